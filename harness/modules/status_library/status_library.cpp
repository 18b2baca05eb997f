// The status library of a printer that answers as the test scripts it (harness/stand_in_script.h).
#include <kxui/status_library.h>

#include <cstdlib>
#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

namespace {

namespace script = harness::status_library;

// The fallback becomes a string only when the script has no entry for the key; an entry that is
// there wins.
std::wstring Text(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
    return script::Read(section, key).value_or(fallback);
}

int Number(const wchar_t* section, const wchar_t* key, int fallback) {
    return script::ReadNumber(section, key).value_or(fallback);
}

// The extra byte keeps malloc from being asked for zero bytes, for which it may return null, so an
// empty reply still has a block of its own. That byte is left unset and is not counted. The caller
// owns the block, and it has to go back through free.
LPBYTE Copy(const Bytes& bytes) {
    auto* copy = static_cast<LPBYTE>(malloc(bytes.size() + 1));
    memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// Shared by the three status calls. The call is recorded before anything is read from the script,
// so a scripted failure shows up in the log too. The channel may be null, for the oldest call has
// no such parameter.
int GiveStatus(const wchar_t* entry, const std::wstring& printer, LPBYTE* reply, LPDWORD channel) {
    harness::RecordCall(entry + (L" " + printer));
    const Bytes bytes = script::ReadBytes(script::kStatus, L"Reply").value_or(script::HealthyStatusReply());
    // Without a scripted Result the return value is the reply's length, so a reply of 40 bytes
    // returns 40. A scripted Result of zero or less makes the call fail: the reply is then null,
    // though the channel is still set.
    const int result = Number(script::kStatus, L"Result", static_cast<int>(bytes.size()));
    if (channel) *channel = Number(script::kStatus, L"Channel", 1);
    *reply = result > 0 ? Copy(bytes) : nullptr;
    return result;
}

/// The printer's settings: power off after 60 minutes, sleep after 15, switched on by a job.
Bytes HealthyCommandReply(ByteView command) {
    // Only the first two bytes choose the answer. The min keeps a command of one byte, or none,
    // from being read past its end; such a command matches no code and gets the header line alone.
    const std::string code(command.begin(), command.begin() + std::min<size_t>(2, command.size()));
    std::string text = "@BDC PS\r\n";
    // The code is echoed in the case in which it was sent, so "ot" is answered with "ot:013C00".
    // The 3C is hexadecimal for the 60 minutes.
    if (code == "OT" || code == "ot") text += code + ":013C00";
    if (code == "EX" || code == "ex") text += code + ":00000034:8403";
    if (code == "ON" || code == "on") text += code + ":01";
    return Bytes(text.begin(), text.end());
}

// Shared by both command calls. The bytes sent are logged as hex, and without a scripted reply
// they also choose the answer.
int Exchange(const wchar_t* entry, LPCWSTR printer, LPBYTE command, DWORD length, LPBYTE* reply, LPDWORD size) {
    const ByteView sent(command, length);
    harness::RecordCall(entry + (L" " + std::wstring(printer)) + L" " + script::ToHex(sent));
    const Bytes bytes = script::ReadBytes(script::kCommand, L"Reply").value_or(HealthyCommandReply(sent));
    // Zero is the default here, not the reply's length as in GiveStatus. The reply and its size
    // are handed out whatever the result, so the caller has a block to free even after a scripted
    // failure.
    const int result = Number(script::kCommand, L"Result", 0);
    *reply = Copy(bytes);
    *size = static_cast<DWORD>(bytes.size());
    return result;
}

// Each char becomes one wchar_t without any code page, which is exact for ASCII text only.
std::wstring Widen(const char* text) {
    return std::wstring(text, text + strlen(text));
}

}  // namespace

// Meant to be called twice: without a buffer to learn the size, then with one of at least that
// size to get the record and its texts.
int WINAPI QSM_GetInfoW(LPCWSTR printerName, LPCWSTR driverName, DWORD level, LPBYTE buffer, DWORD size,
                        LPDWORD needed) {
    harness::RecordCall(L"QSM_GetInfoW " + std::wstring(printerName) + L" " + driverName + L" " +
                        std::to_wstring(level) + (buffer ? L" buffer" : L""));
    // The order must match that of the fields below, since the two arrays are walked with one
    // index.
    const std::wstring texts[] = {
        Text(script::kMonitor, L"Identity", L"KAVON Status Monitor"),
        Text(script::kMonitor, L"MainProgram", L"kxstm.exe"),
        Text(script::kMonitor, L"SecondProgram", L"kxstmset.exe"),
        Text(script::kMonitor, L"ServiceProgram", L"kxstmsvc.exe"),
        Text(script::kMonitor, L"IdentityProgram", L"kxstmid.exe"),
        Text(script::kMonitor, L"Library", L"kxstatus.dll"),
    };
    // The record and its texts share one block, so each text counts with its terminator:
    // "kxstm.exe" adds 10 characters, which is 20 bytes.
    DWORD total = sizeof(QSM_INFO_3W);
    for (const auto& text : texts) total += (text.size() + 1) * sizeof(wchar_t);
    *needed = total;
    const int result = Number(script::kMonitor, L"Result", QSM_STATE_INSTALLED);
    // A buffer that is too small gets the same result as a full answer and is left untouched. Only
    // comparing the size with needed tells the two apart.
    if (!buffer || size < total) return result;

    auto* record = reinterpret_cast<QSM_INFO_3W*>(buffer);
    *record = {};
    record->generation = Number(script::kMonitor, L"Generation", 2);
    LPWSTR* fields[] = {&record->identity,       &record->mainProgram,     &record->secondProgram,
                        &record->serviceProgram, &record->identityProgram, &record->statusLibrary};
    // The texts start right behind the record, and the fields point into the caller's own buffer.
    // They last as long as that buffer and are not freed one by one.
    auto* next = reinterpret_cast<wchar_t*>(record + 1);
    for (size_t i = 0; i < std::size(texts); ++i) {
        *fields[i] = next;
        next = std::copy(texts[i].begin(), texts[i].end(), next);
        *next++ = L'\0';
    }
    return result;
}

int WINAPI PrGetPrinterStatus3(LPCWSTR printerName, LPBYTE* reply, LPDWORD channel, HANDLE) {
    return GiveStatus(L"PrGetPrinterStatus3", printerName, reply, channel);
}

int WINAPI PrGetPrinterStatus2(LPCWSTR printerName, LPBYTE* reply, LPDWORD channel) {
    return GiveStatus(L"PrGetPrinterStatus2", printerName, reply, channel);
}

int WINAPI PrGetPrinterStatus(LPCSTR printerName, LPBYTE* reply) {
    LPBYTE copy = nullptr;
    // The copy is set only when the result is positive, so GlobalAlloc below is not asked for zero
    // or a negative number of bytes.
    const int result = GiveStatus(L"PrGetPrinterStatus", Widen(printerName), &copy, nullptr);
    *reply = nullptr;
    // This call hands out its reply in GlobalAlloc memory, unlike the two later forms. It
    // therefore belongs to GlobalFree and must not go to PrReleasePrinterStatus, which uses free.
    if (copy) {
        *reply = static_cast<LPBYTE>(GlobalAlloc(GMEM_FIXED, result));
        memcpy(*reply, copy, result);
        free(copy);
    }
    return result;
}

void WINAPI PrReleasePrinterStatus(LPBYTE reply) {
    harness::RecordCall(L"PrReleasePrinterStatus");
    free(reply);
}

int WINAPI PrCheckCurrentChannel(LPCWSTR printerName) {
    harness::RecordCall(L"PrCheckCurrentChannel " + std::wstring(printerName));
    return Number(script::kChannel, L"Current", PR_CHANNEL_REMOTE);
}

int WINAPI PrCheckCurrentChannel2(LPCWSTR printerName) {
    harness::RecordCall(L"PrCheckCurrentChannel2 " + std::wstring(printerName));
    // The key differs from the one above, so a script can make the two calls disagree.
    return Number(script::kChannel, L"Current2", PR_CHANNEL_REMOTE);
}

int WINAPI PrSendReceiveD4Command(LPCWSTR printerName, LPBYTE command, DWORD length, LPBYTE* reply,
                                  LPDWORD replyLength) {
    // This call and the remote one read the same script section; only the entry name in the log
    // tells which way a command went.
    return Exchange(L"PrSendReceiveD4Command", printerName, command, length, reply, replyLength);
}

int WINAPI PrSendReceiveRemoteCommand(LPCWSTR printerName, LPBYTE command, DWORD length, LPBYTE* reply,
                                      LPDWORD replyLength) {
    return Exchange(L"PrSendReceiveRemoteCommand", printerName, command, length, reply, replyLength);
}

void WINAPI PrD4ReplyFree(LPBYTE reply) {
    harness::RecordCall(L"PrD4ReplyFree");
    free(reply);
}

void WINAPI PrRemoteReplyFree(LPBYTE reply) {
    // Frees just as PrD4ReplyFree does, but under its own name, so the log shows whether a reply
    // was released by the function that matches its call.
    harness::RecordCall(L"PrRemoteReplyFree");
    free(reply);
}

BOOL WINAPI PrGetDeviceID(LPCWSTR printerName, LPSTR buffer, LPDWORD size) {
    harness::RecordCall(L"PrGetDeviceID " + std::wstring(printerName) + (buffer ? L" buffer" : L""));
    const std::wstring scripted = Text(script::kDeviceId, L"Id", Widen(script::kHealthyDeviceId).c_str());
    const std::string id(scripted.begin(), scripted.end());
    const BOOL result = Number(script::kDeviceId, L"Result", TRUE);
    // The size asked for can be scripted apart from the ID's real length. With a buffer, size is
    // read as its capacity and is not updated.
    if (!buffer) {
        *size = Number(script::kDeviceId, L"Size", static_cast<int>(id.size()));
        return result;
    }
    // Counted, as the module's answer is: the caller adds the terminator.
    memcpy(buffer, id.data(), std::min<size_t>(id.size(), *size));  // NOLINT(bugprone-not-null-terminated-result)
    return result;
}

int WINAPI PrGetPrinterUsage(LPCWSTR printerName, DWORD selector, LPDWORD count, LPBYTE buffer, LPDWORD size) {
    harness::RecordCall(L"PrGetPrinterUsage " + std::wstring(printerName) + L" " + std::to_wstring(selector) +
                        (buffer ? L" buffer" : L""));
    // Three steps lead to the data: the count, then the size without a buffer, then the value with
    // one. Asking for the count with a buffer falls through to -1.
    if (selector == PR_USAGE_SELECT_COUNT && !buffer) {
        *count = Number(script::kUsage, L"Count", 1);
        return PR_USAGE_COUNT_REPORTED;
    }
    if (selector != PR_USAGE_SELECT_DATA) return -1;
    if (!buffer) {
        *size = PR_USAGE_MINIMUM_SIZE;
        return PR_USAGE_SIZE_REPORTED;
    }
    if (*size < PR_USAGE_MINIMUM_SIZE) return -1;
    const DWORD value = Number(script::kUsage, L"Value", 1000);
    // Only the first four bytes are written; the rest of the buffer stays as the caller left it.
    memcpy(buffer, &value, sizeof value);
    return 0;
}

int WINAPI PrGetWebPortUrlForDriver(LPCWSTR printerName, DWORD kind, DWORD subKind, LPDWORD, LPWSTR* url) {
    // Kind 2 with subkind 1 ends the address in "page=2.1". _wcsdup allocates with malloc, which
    // is why PrWebPortUrlFreeForDriver can release it with free.
    harness::RecordCall(L"PrGetWebPortUrlForDriver " + std::wstring(printerName) + L" " + std::to_wstring(kind) + L" " +
                        std::to_wstring(subKind));
    *url = _wcsdup(
        (L"https://portal.kavon.example/?page=" + std::to_wstring(kind) + L"." + std::to_wstring(subKind)).c_str());
    return 0;
}

void WINAPI PrWebPortUrlFreeForDriver(LPWSTR url) {
    harness::RecordCall(L"PrWebPortUrlFreeForDriver");
    free(url);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
