// The panel-setting library of a printer that answers as the test scripts it (harness/stand_in_script.h).
#include <kxui/utility_modules.h>

#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

DWORD WINAPI UtPanelSet(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName, HANDLE printer) {
    // The names go straight into std::wstring, so none of them may be null. The handle may be, and
    // only whether it is null is recorded, which keeps a value that changes from run to run out of
    // the log.
    harness::RecordCall(L"UtPanelSet \"" + std::wstring(printerName) + L"\" \"" + driverName + L"\" " +
                        std::to_wstring(reserved) + L" \"" + modelName + L"\"" + (printer ? L" handle" : L" null"));
    // The fallback here is 1, where the utility library's commands pass 0.
    return static_cast<DWORD>(harness::stand_in::ReadNumber(harness::stand_in::kPanel, L"UtPanelSet", 1));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
