// The maintenance-utility library of a printer that answers as the test scripts it (harness/stand_in_script.h):
// every command succeeds unless a test says otherwise.
#include <kxui/utility_modules.h>

#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

namespace {

namespace script = harness::stand_in;

// Starts with a space so that it can follow either the entry's name or the word for the handle.
// Names P, D and M with a reserved value of 0 give "P" "D" 0 "M", quotes included, so a name with
// spaces stays readable as one argument. None of the names may be null.
std::wstring Names(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName) {
    return L" \"" + std::wstring(printerName) + L"\" \"" + driverName + L"\" " + std::to_wstring(reserved) + L" \"" +
           modelName + L"\"";
}

// The entry's full name is both the start of the log line and the key in the script. A test can
// thus make UtCleanHeadW fail while UtCleanHeadExW still returns the default 0.
DWORD Answer(const wchar_t* entry, const std::wstring& arguments) {
    harness::RecordCall(entry + arguments);
    return static_cast<DWORD>(script::ReadNumber(script::kUtility, entry, 0));
}

}  // namespace

// One use defines two functions: UtCleanHead gives UtCleanHeadW and UtCleanHeadExW. The second
// takes a printer handle first and logs whether it was null. The empty L"" in front makes the
// whole joined literal wide, since #name alone yields a narrow one.
#define KX_UTILITY_COMMAND(name)                                                                                \
    DWORD WINAPI name##W(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName) {          \
        return Answer(L"" #name "W", Names(printerName, driverName, reserved, modelName));                      \
    }                                                                                                           \
    DWORD WINAPI name##ExW(HANDLE printer, LPCWSTR printerName, LPCWSTR driverName, DWORD reserved,             \
                           LPCWSTR modelName) {                                                                 \
        return Answer(L"" #name "ExW",                                                                          \
                      (printer ? L" handle" : L" null") + Names(printerName, driverName, reserved, modelName)); \
    }

KX_UTILITY_COMMAND(UtPrintNozzleTestPattern)
KX_UTILITY_COMMAND(UtCleanHead)
KX_UTILITY_COMMAND(UtAlignGap)
KX_UTILITY_COMMAND(UtAbsInkRep)
KX_UTILITY_COMMAND(UtAutoCleanHead)
KX_UTILITY_COMMAND(UtCleanRoller)
KX_UTILITY_COMMAND(UtPowerInkFlush)

DWORD WINAPI UtAlignCutterW(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName) {
    // Written out because the macro would define an ExW form beside it.
    return Answer(L"UtAlignCutterW", Names(printerName, driverName, reserved, modelName));
}

DWORD WINAPI UtCleanCutterW(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName) {
    return Answer(L"UtCleanCutterW", Names(printerName, driverName, reserved, modelName));
}

DWORD WINAPI UtGetBRSResponseW(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName,
                               LPCWSTR driverKey, ULONG_PTR argument) {
    // The driver key and the argument follow the usual names, the argument in decimal. The key
    // must not be null either.
    return Answer(L"UtGetBRSResponseW", Names(printerName, driverName, reserved, modelName) + L" \"" + driverKey +
                                            L"\" " + std::to_wstring(argument));
}

DWORD WINAPI UtGetBRSResponseExW(HANDLE printer, LPCWSTR printerName, LPCWSTR driverName, DWORD reserved,
                                 LPCWSTR modelName, LPCWSTR driverKey, ULONG_PTR argument) {
    // The handle's word comes before the names, as in the macro's ExW forms, so log lines of both
    // kinds are laid out alike.
    return Answer(L"UtGetBRSResponseExW", (printer ? L" handle" : L" null") +
                                              Names(printerName, driverName, reserved, modelName) + L" \"" + driverKey +
                                              L"\" " + std::to_wstring(argument));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
