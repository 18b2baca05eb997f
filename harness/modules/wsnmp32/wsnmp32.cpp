// WinSNMP with one agent, which answers as the test scripts it (harness/stand_in_script.h):
//   [Agent] Address (default: any), Numeric (the numeric address that Address, a host name, resolves to),
//           Community (default "zadode"), Value (the text of every object; default the device ID of a healthy
//           KX-100), Silent=1 (it never answers), Forged=1 (before the agent's reply, two with the text "MFG:FORGED;"
//           arrive: one from the agent with another request id, one with the request's id from another address),
//           Forged=2 (also, from the agent with the request's id, a trap and a message that cannot be read)
// A request to the agent's name or to its numeric address is answered with the request's id from the numeric
// address, as the network does; without Numeric, from the address that the request was sent to.
// Each sent request and its id ("RequestId") is recorded, and the clean-up records how many handles and descriptors
// were left unfreed.
#include <windows.h>
#include <winsnmp.h>

#include <string>
#include <vector>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

namespace {

std::wstring Setting(const wchar_t* key, const wchar_t* fallback) {
    return harness::stand_in::Read(harness::stand_in::kAgent, key).value_or(fallback);
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

struct Object {
    std::string text;  // an entity's address, a context's community, a list's object
    std::string value;
    bool reply = false;
    smiINT32 id = 0;     // of a PDU
    std::string source;  // of a reply
    smiINT type = SNMP_PDU_RESPONSE;
    bool unreadable = false;
};

int live = 0;  // handles and descriptors not yet freed
std::vector<Object*> inbox;

HANDLE Make(Object object) {
    ++live;
    return new Object(std::move(object));
}

SNMPAPI_STATUS Free(HANDLE handle) {
    if (!handle) return SNMPAPI_FAILURE;
    --live;
    delete static_cast<Object*>(handle);
    return SNMPAPI_SUCCESS;
}

Object& Of(HANDLE handle) {
    return *static_cast<Object*>(handle);
}

}  // namespace

extern "C" {

SNMPAPI_STATUS WINAPI SnmpStartup(smiLPUINT32 major, smiLPUINT32 minor, smiLPUINT32 level, smiLPUINT32 translate,
                                  smiLPUINT32 retransmit) {
    *major = 2;
    *minor = 0;
    *level = SNMPAPI_V2_SUPPORT;
    *translate = SNMPAPI_UNTRANSLATED_V1;
    *retransmit = SNMPAPI_ON;
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpCleanup() {
    harness::RecordCall(L"SnmpCleanup " + std::to_wstring(live));
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpSetRetransmitMode(smiUINT32) {
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpSetTranslateMode(smiUINT32) {
    return SNMPAPI_SUCCESS;
}

HSNMP_SESSION WINAPI SnmpCreateSession(HWND, UINT, SNMPAPI_CALLBACK, LPVOID) {
    return Make({});
}

SNMPAPI_STATUS WINAPI SnmpClose(HSNMP_SESSION session) {
    return Free(session);
}

HSNMP_ENTITY WINAPI SnmpStrToEntity(HSNMP_SESSION, LPCSTR address) {
    return address && *address ? Make({address}) : nullptr;
}

SNMPAPI_STATUS WINAPI SnmpEntityToStr(HSNMP_ENTITY entity, smiUINT32 size, LPSTR text) {
    const std::string& address = Of(entity).text;
    if (!text || address.size() >= size) return SNMPAPI_FAILURE;
    std::copy(address.begin(), address.end() + 1, text);
    return static_cast<SNMPAPI_STATUS>(address.size() + 1);
}

SNMPAPI_STATUS WINAPI SnmpFreeEntity(HSNMP_ENTITY entity) {
    return Free(entity);
}

HSNMP_CONTEXT WINAPI SnmpStrToContext(HSNMP_SESSION, smiLPCOCTETS community) {
    return Make({std::string(reinterpret_cast<const char*>(community->ptr), community->len)});
}

SNMPAPI_STATUS WINAPI SnmpFreeContext(HSNMP_CONTEXT context) {
    return Free(context);
}

SNMPAPI_STATUS WINAPI SnmpStrToOid(LPCSTR text, smiLPOID oid) {
    std::vector<smiUINT32> arcs;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        arcs.push_back(strtoul(p, &end, 10));
        if (end == p) return SNMPAPI_FAILURE;
        p = *end == '.' ? end + 1 : end;
    }
    oid->len = arcs.size();
    oid->ptr = new smiUINT32[arcs.size()];
    std::copy(arcs.begin(), arcs.end(), oid->ptr);
    ++live;
    return oid->len;
}

SNMPAPI_STATUS WINAPI SnmpFreeDescriptor(smiUINT32 syntax, smiLPOPAQUE descriptor) {
    if (syntax == SNMP_SYNTAX_OID) {
        delete[] reinterpret_cast<smiLPOID>(descriptor)->ptr;
    } else {
        delete[] descriptor->ptr;
    }
    --live;
    return SNMPAPI_SUCCESS;
}

HSNMP_VBL WINAPI SnmpCreateVbl(HSNMP_SESSION, smiLPCOID oid, smiLPCVALUE) {
    std::string text;
    for (smiUINT32 i = 0; i < oid->len; ++i) text += (i ? "." : "") + std::to_string(oid->ptr[i]);
    return Make({text});
}

SNMPAPI_STATUS WINAPI SnmpFreeVbl(HSNMP_VBL list) {
    return Free(list);
}

HSNMP_PDU WINAPI SnmpCreatePdu(HSNMP_SESSION, smiINT type, smiINT32 id, smiINT, smiINT, HSNMP_VBL list) {
    if (type != SNMP_PDU_GET) return nullptr;
    harness::RecordCall(L"RequestId " + std::to_wstring(id));
    return Make({.text = Of(list).text, .id = id});
}

SNMPAPI_STATUS WINAPI SnmpFreePdu(HSNMP_PDU pdu) {
    return Free(pdu);
}

SNMPAPI_STATUS WINAPI SnmpSendMsg(HSNMP_SESSION, HSNMP_ENTITY, HSNMP_ENTITY agent, HSNMP_CONTEXT context,
                                  HSNMP_PDU pdu) {
    const std::string& address = Of(agent).text;
    const std::string& community = Of(context).text;
    harness::RecordCall(L"SnmpSendMsg " + std::wstring(address.begin(), address.end()) + L" " +
                        std::wstring(community.begin(), community.end()) + L" " +
                        std::wstring(Of(pdu).text.begin(), Of(pdu).text.end()));
    const std::string expected = Narrow(Setting(L"Address", L""));
    const std::string numeric = Narrow(Setting(L"Numeric", L""));
    const bool addressed = expected.empty() || expected == address || (!numeric.empty() && numeric == address);
    const bool answers =
        Setting(L"Silent", L"0") != L"1" && addressed && community == Narrow(Setting(L"Community", L"zadode"));
    if (answers) {
        const std::string from = numeric.empty() ? address : numeric;
        const std::wstring fallback(std::begin(harness::status_library::kHealthyDeviceId),
                                    std::end(harness::status_library::kHealthyDeviceId) - 1);
        const Object& request = Of(pdu);
        const std::wstring forged = Setting(L"Forged", L"0");
        if (forged == L"1" || forged == L"2") {
            inbox.push_back(new Object{request.text, "MFG:FORGED;", true, request.id + 1, from});
            inbox.push_back(new Object{request.text, "MFG:FORGED;", true, request.id, "192.0.2.66"});
        }
        if (forged == L"2") {
            inbox.push_back(new Object{request.text, "MFG:FORGED;", true, request.id, from, SNMP_PDU_TRAP});
            inbox.push_back(new Object{request.text, "MFG:FORGED;", true, request.id, from, SNMP_PDU_RESPONSE, true});
        }
        inbox.push_back(new Object{request.text, Narrow(Setting(L"Value", fallback.c_str())), true, request.id, from});
    }
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpRecvMsg(HSNMP_SESSION, LPHSNMP_ENTITY source, LPHSNMP_ENTITY destination,
                                  LPHSNMP_CONTEXT context, LPHSNMP_PDU pdu) {
    if (inbox.empty()) return SNMPAPI_FAILURE;
    *source = Make({inbox.front()->source});
    *destination = Make({});
    *context = Make({});
    *pdu = inbox.front();
    ++live;
    inbox.erase(inbox.begin());
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpGetPduData(HSNMP_PDU pdu, smiLPINT type, smiLPINT32 id, smiLPINT status, smiLPINT index,
                                     LPHSNMP_VBL list) {
    if (Of(pdu).unreadable) return SNMPAPI_FAILURE;
    *type = Of(pdu).type;
    *id = Of(pdu).id;
    *status = SNMP_ERROR_NOERROR;
    *index = 0;
    *list = Make({Of(pdu).text, Of(pdu).value});
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpGetVb(HSNMP_VBL list, smiUINT32 index, smiLPOID name, smiLPVALUE value) {
    if (index != 1) return SNMPAPI_FAILURE;
    SnmpStrToOid(Of(list).text.c_str(), name);
    const std::string& text = Of(list).value;
    value->syntax = SNMP_SYNTAX_OCTETS;
    value->value.string.len = text.size();
    value->value.string.ptr = new smiBYTE[text.size() + 1];
    std::copy(text.begin(), text.end(), value->value.string.ptr);
    ++live;
    return SNMPAPI_SUCCESS;
}

SNMPAPI_STATUS WINAPI SnmpGetLastError(HSNMP_SESSION) {
    return 0;
}

}  // extern "C"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
