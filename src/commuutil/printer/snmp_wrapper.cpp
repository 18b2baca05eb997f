#include "commuutil/printer/snmp_wrapper.h"

#include <winsock2.h>
#include <ntsecapi.h>
#include <ws2tcpip.h>

#include <memory>

#include "platform/handles.h"

namespace CommuUtil {
namespace {

constexpr DWORD kPollMs = 50;
/// Room for a transport address as text.
constexpr smiUINT32 kEntityTextCapacity = 64;

/// A request id that a host which does not see the request cannot guess; nothing when the system has no random
/// numbers to give, since a guessable id would let any host answer in the agent's place.
std::optional<smiINT32> NewRequestId() {
    uint32_t id = 0;
    while (id == 0) {
        if (!RtlGenRandom(&id, sizeof id)) return std::nullopt;
        id &= 0x7FFFFFFF;
    }
    return static_cast<smiINT32>(id);
}

/// The numeric form of a host name or address, the form in which replies name their source; nothing when it does
/// not resolve.
std::optional<std::string> NumericAddress(const std::string& address) {
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return std::nullopt;
    const ScopeExit cleanUp([] { WSACleanup(); });
    const addrinfo hints{.ai_family = AF_UNSPEC};
    Unique<addrinfo*, freeaddrinfo> found;
    if (getaddrinfo(address.c_str(), nullptr, &hints, found.put()) != 0 || !found) return std::nullopt;
    char text[NI_MAXHOST];
    if (getnameinfo(found.get()->ai_addr, static_cast<socklen_t>(found.get()->ai_addrlen), text, sizeof text, nullptr,
                    0, NI_NUMERICHOST) != 0) {
        return std::nullopt;
    }
    return text;
}

SNMPAPI_STATUS CALLBACK IgnoreMessage(HSNMP_SESSION, HWND, UINT, WPARAM, LPARAM, LPVOID) {
    return SNMPAPI_SUCCESS;
}

}  // namespace

struct CSnmpWrapper::Api {
    decltype(&SnmpStartup) startup = nullptr;
    decltype(&SnmpCleanup) cleanup = nullptr;
    decltype(&SnmpSetRetransmitMode) setRetransmitMode = nullptr;
    decltype(&SnmpSetTranslateMode) setTranslateMode = nullptr;
    decltype(&SnmpCreateSession) createSession = nullptr;
    decltype(&SnmpClose) close = nullptr;
    decltype(&SnmpStrToEntity) strToEntity = nullptr;
    decltype(&SnmpEntityToStr) entityToStr = nullptr;
    decltype(&SnmpFreeEntity) freeEntity = nullptr;
    decltype(&SnmpStrToContext) strToContext = nullptr;
    decltype(&SnmpFreeContext) freeContext = nullptr;
    decltype(&SnmpStrToOid) strToOid = nullptr;
    decltype(&SnmpFreeDescriptor) freeDescriptor = nullptr;
    decltype(&SnmpCreateVbl) createVbl = nullptr;
    decltype(&SnmpFreeVbl) freeVbl = nullptr;
    decltype(&SnmpCreatePdu) createPdu = nullptr;
    decltype(&SnmpFreePdu) freePdu = nullptr;
    decltype(&SnmpSendMsg) sendMsg = nullptr;
    decltype(&SnmpRecvMsg) recvMsg = nullptr;
    decltype(&SnmpGetPduData) getPduData = nullptr;
    decltype(&SnmpGetVb) getVb = nullptr;
    decltype(&SnmpGetLastError) getLastError = nullptr;

    bool Bind(const FileUtil::CDllModule& library) {
        return library.Bind(startup, "SnmpStartup") && library.Bind(cleanup, "SnmpCleanup") &&
               library.Bind(setRetransmitMode, "SnmpSetRetransmitMode") &&
               library.Bind(setTranslateMode, "SnmpSetTranslateMode") &&
               library.Bind(createSession, "SnmpCreateSession") && library.Bind(close, "SnmpClose") &&
               library.Bind(strToEntity, "SnmpStrToEntity") && library.Bind(entityToStr, "SnmpEntityToStr") &&
               library.Bind(freeEntity, "SnmpFreeEntity") && library.Bind(strToContext, "SnmpStrToContext") &&
               library.Bind(freeContext, "SnmpFreeContext") && library.Bind(strToOid, "SnmpStrToOid") &&
               library.Bind(freeDescriptor, "SnmpFreeDescriptor") && library.Bind(createVbl, "SnmpCreateVbl") &&
               library.Bind(freeVbl, "SnmpFreeVbl") && library.Bind(createPdu, "SnmpCreatePdu") &&
               library.Bind(freePdu, "SnmpFreePdu") && library.Bind(sendMsg, "SnmpSendMsg") &&
               library.Bind(recvMsg, "SnmpRecvMsg") && library.Bind(getPduData, "SnmpGetPduData") &&
               library.Bind(getVb, "SnmpGetVb") && library.Bind(getLastError, "SnmpGetLastError");
    }
};

CSnmpWrapper::CSnmpWrapper(std::string defaultCommunity, uint64_t timeoutMs)
    : defaultCommunity_(std::move(defaultCommunity)), timeoutMs_(timeoutMs) {}

CSnmpWrapper::~CSnmpWrapper() {
    if (session_) api_->close(session_);
    if (started_) api_->cleanup();
}

SnmpError CSnmpWrapper::Start() {
    if (!started_) {
        auto api = std::make_unique<Api>();
        if (!library_.LoadFromSystemFolder(L"wsnmp32.dll") || !api->Bind(library_)) return SnmpError::kStartup;
        api_ = std::move(api);
        lastResult_ = api_->startup(&version_[0], &version_[1], &version_[2], &version_[3], &version_[4]);
        if (lastResult_ != SNMPAPI_SUCCESS) return SnmpError::kStartup;
        started_ = true;
        if ((lastResult_ = api_->setRetransmitMode(SNMPAPI_ON)) != SNMPAPI_SUCCESS) return SnmpError::kRetransmitMode;
        if ((lastResult_ = api_->setTranslateMode(SNMPAPI_UNTRANSLATED_V1)) != SNMPAPI_SUCCESS) {
            return SnmpError::kTranslateMode;
        }
    }
    if (!session_) session_ = api_->createSession(nullptr, 0, IgnoreMessage, nullptr);
    if (!session_) return SnmpError::kSession;
    return SnmpError::kNone;
}

SnmpAnswer CSnmpWrapper::Get(const std::string& address, const std::string& community, const std::string& oid) {
    SnmpAnswer answer;
    if ((answer.error = Start()) != SnmpError::kNone) return answer;
    Api& api = *api_;

    // Every handle and descriptor made on the way is freed on every road out. The agent is named by its numeric
    // address, so that its replies, which come from that address, can be told from anyone else's.
    const auto numeric = NumericAddress(address);
    HSNMP_ENTITY agent = numeric ? api.strToEntity(session_, numeric->c_str()) : nullptr;
    const ScopeExit freeAgent([&] {
        if (agent) api.freeEntity(agent);
    });
    if (!agent) {
        answer.error = SnmpError::kEntity;
        return answer;
    }
    std::string name = community.empty() ? defaultCommunity_ : community;
    if (name.size() > kCommunityCapacity) name.resize(kCommunityCapacity);
    smiOCTETS communityOctets{static_cast<smiUINT32>(name.size()), reinterpret_cast<smiLPBYTE>(name.data())};
    HSNMP_CONTEXT context = api.strToContext(session_, &communityOctets);
    const ScopeExit freeContext([&] {
        if (context) api.freeContext(context);
    });
    if (!context) {
        answer.error = SnmpError::kContext;
        return answer;
    }
    smiOID object{};
    if (api.strToOid(oid.c_str(), &object) == SNMPAPI_FAILURE) {
        answer.error = SnmpError::kOid;
        return answer;
    }
    const ScopeExit freeObject([&] { api.freeDescriptor(SNMP_SYNTAX_OID, reinterpret_cast<smiLPOPAQUE>(&object)); });
    smiVALUE null{};
    null.syntax = SNMP_SYNTAX_NULL;
    HSNMP_VBL list = api.createVbl(session_, &object, &null);
    const ScopeExit freeList([&] {
        if (list) api.freeVbl(list);
    });
    if (!list) {
        answer.error = SnmpError::kVariableList;
        return answer;
    }
    const auto requestId = NewRequestId();
    HSNMP_PDU request = requestId ? api.createPdu(session_, SNMP_PDU_GET, *requestId, 0, 0, list) : nullptr;
    const ScopeExit freeRequest([&] {
        if (request) api.freePdu(request);
    });
    if (!request) {
        answer.error = SnmpError::kPdu;
        return answer;
    }
    answer.error = Exchange({agent, *requestId}, context, request, answer);
    return answer;
}

std::optional<std::string> CSnmpWrapper::EntityText(HSNMP_ENTITY entity) const {
    char text[kEntityTextCapacity] = {};
    if (!entity || api_->entityToStr(entity, sizeof text, text) == SNMPAPI_FAILURE) return std::nullopt;
    text[sizeof text - 1] = 0;
    return text;
}

SnmpError CSnmpWrapper::Exchange(const Peer& agent, HSNMP_CONTEXT context, HSNMP_PDU request, SnmpAnswer& answer) {
    Api& api = *api_;
    const auto agentText = EntityText(agent.entity);
    if (!agentText) return SnmpError::kEntity;
    if ((lastResult_ = api.sendMsg(session_, nullptr, agent.entity, context, request)) != SNMPAPI_SUCCESS) {
        return SnmpError::kSend;
    }
    HSNMP_ENTITY source = nullptr, destination = nullptr;
    HSNMP_CONTEXT replyContext = nullptr;
    HSNMP_PDU reply = nullptr;
    HSNMP_VBL list = nullptr;
    const auto freeReply = [&] {
        if (source) api.freeEntity(source);
        if (destination) api.freeEntity(destination);
        if (replyContext) api.freeContext(replyContext);
        if (reply) api.freePdu(reply);
        if (list) api.freeVbl(list);
        source = destination = nullptr;
        replyContext = nullptr;
        reply = nullptr;
        list = nullptr;
    };
    const ScopeExit freeLast(freeReply);
    const uint64_t start = GetTickCount64();
    bool received = false;
    while (!received && GetTickCount64() - start < timeoutMs_) {
        Sleep(kPollMs);
        // Anyone on the network can send a message: only the agent's reply, with this request's id, is taken, and
        // whatever else has arrived is read and dropped before the next wait.
        while (!received && api.recvMsg(session_, &source, &destination, &replyContext, &reply) == SNMPAPI_SUCCESS) {
            smiINT type = 0, errorIndex = 0;
            smiINT32 id = 0;
            received = api.getPduData(reply, &type, &id, &answer.errorStatus, &errorIndex, &list) == SNMPAPI_SUCCESS &&
                       type == SNMP_PDU_RESPONSE && id == agent.requestId && EntityText(source) == agentText;
            if (!received) freeReply();
        }
    }
    if (!received) return SnmpError::kTimeout;

    smiOID name{};
    smiVALUE value{};
    if (api.getVb(list, 1, &name, &value) != SNMPAPI_SUCCESS) return SnmpError::kVariable;
    api.freeDescriptor(SNMP_SYNTAX_OID, reinterpret_cast<smiLPOPAQUE>(&name));
    answer.syntax = value.syntax;
    if (value.syntax == SNMP_SYNTAX_OCTETS || value.syntax == SNMP_SYNTAX_OPAQUE) {
        if (value.value.string.ptr) {
            answer.octets.assign(value.value.string.ptr, value.value.string.ptr + value.value.string.len);
        }
        api.freeDescriptor(value.syntax, &value.value.string);
    } else if (value.syntax == SNMP_SYNTAX_OID) {
        api.freeDescriptor(value.syntax, reinterpret_cast<smiLPOPAQUE>(&value.value.oid));
    }
    return SnmpError::kNone;
}

}  // namespace CommuUtil
