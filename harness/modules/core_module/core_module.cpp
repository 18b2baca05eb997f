// The companion tools' core module of a printer that answers as the test scripts it (harness/stand_in_script.h).
#include <kxui/core_module.h>

#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

namespace {

namespace script = harness::stand_in;

/// The one session that the stand-in opens.
HANDLE const kSession = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x5E55));

// Puts a space before each number, so the result can be appended straight to a name: {3, 7} gives
// " 3 7".
std::wstring Numbers(std::initializer_list<DWORD> numbers) {
    std::wstring text;
    for (const DWORD number : numbers) text += L" " + std::to_wstring(number);
    return text;
}

// Records the call first and then looks up the answer under the entry's own name, so a test can
// script each entry's return value.
int Answer(const wchar_t* entry, int fallback, const std::wstring& arguments = {}) {
    harness::RecordCall(entry + arguments);
    return script::ReadNumber(script::kCore, entry, fallback);
}

// Builds the script's name for one value: kind "Value" with id 12 and subId 3 gives "Value12.3".
std::wstring ValueKey(const wchar_t* kind, DWORD id, DWORD subId) {
    return kind + std::to_wstring(id) + L"." + std::to_wstring(subId);
}

}  // namespace

HANDLE WINAPI Initialize(LPCWSTR printerName, DWORD mode) {
    // A scripted 0 makes the opening fail with a null handle. The printer's name must not be null.
    const int opened = Answer(L"Initialize", 1, L" " + std::wstring(printerName) + Numbers({mode}));
    return opened ? kSession : nullptr;
}

void WINAPI Release(HANDLE) {
    harness::RecordCall(L"Release");
}

int WINAPI CheckModelNameHasChanged(HANDLE) {
    return Answer(L"CheckModelNameHasChanged", 0);
}

int WINAPI UpdatePrinterInfo(HANDLE, int first, int second, int third) {
    // The casts make a negative argument appear as its unsigned value: -1 is recorded as
    // 4294967295.
    return Answer(L"UpdatePrinterInfo", 0, Numbers({DWORD(first), DWORD(second), DWORD(third)}));
}

int WINAPI UpdateCFGXFile(HANDLE, int first, int second, int third) {
    return Answer(L"UpdateCFGXFile", 1, Numbers({DWORD(first), DWORD(second), DWORD(third)}));
}

// The value and the return code are scripted separately, so the value is written even when the
// call is scripted to fail.
int WINAPI GetDWORDValue(HANDLE, DWORD id, DWORD subId, LPDWORD value) {
    *value = script::ReadNumber(script::kCore, ValueKey(L"Value", id, subId).c_str(), 0);
    return Answer(L"GetDWORDValue", 1, Numbers({id, subId}));
}

int WINAPI GetStringValueW(HANDLE, DWORD id, DWORD subId, LPWSTR text, DWORD size) {
    const std::wstring value =
        script::Read(script::kCore, ValueKey(L"String", id, subId).c_str()).value_or(L"KAVON KX-100");
    // Without room for a terminator nothing is written, and the call is not recorded either.
    if (size == 0) return 0;
    // Cuts the text to size - 1 characters and terminates it: a size of 6 leaves "KAVON" of the
    // default name.
    lstrcpynW(text, value.c_str(), static_cast<int>(size));
    return Answer(L"GetStringValueW", 1, Numbers({id, subId}));
}

int WINAPI GetStructValue(HANDLE, DWORD id, DWORD subId, LPVOID buffer, DWORD size) {
    // Cleared first, so that a scripted record of 4 bytes in a buffer of 16 leaves 12 zero bytes;
    // a longer record is cut to the buffer.
    ZeroMemory(buffer, size);
    if (const auto record = script::ReadBytes(script::kCore, ValueKey(L"Struct", id, subId).c_str())) {
        CopyMemory(buffer, record->data(), record->size() < size ? record->size() : size);
    }
    return Answer(L"GetStructValue", 1, Numbers({id, subId, size}));
}

int WINAPI SetDWORDValue(HANDLE, DWORD id, DWORD subId, DWORD value) {
    return Answer(L"SetDWORDValue", 1, Numbers({id, subId, value}));
}

int WINAPI SetStringValueW(HANDLE, DWORD id, DWORD subId, LPCWSTR text) {
    return Answer(L"SetStringValueW", 1, Numbers({id, subId}) + L" \"" + text + L"\"");
}

// Only the size reaches the record of calls, not the bytes of the structure.
int WINAPI SetStructValue(HANDLE, DWORD id, DWORD subId, LPCVOID, DWORD size) {
    return Answer(L"SetStructValue", 1, Numbers({id, subId, size}));
}

int WINAPI PrintJobsExists(HANDLE) {
    return Answer(L"PrintJobsExists", 0);
}

int WINAPI DeletePrintJobs(HANDLE) {
    return Answer(L"DeletePrintJobs", 1);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
