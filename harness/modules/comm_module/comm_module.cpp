// The communication module of a networked printer: it notes what it was asked to show, and answers an
// authentication as the test scripts it.
#include <kxui/communication_module.h>

#include <string>

#include "harness/call_log.h"
#include "harness/stand_in_script.h"
#include "platform/module_unload.h"

extern "C" void WINAPI QCDServerQueue(LPCWSTR printerName, HWND owner) {
    harness::RecordCall(L"QCDServerQueue " + std::wstring(printerName ? printerName : L"") +
                        (owner ? L" window" : L" null"));
}

extern "C" int WINAPI QCDAuthenticate(HWND owner, WORD language, DWORD purpose, LPCWSTR printerName,
                                      LPCWSTR driverName) {
    harness::RecordCall(L"QCDAuthenticate " + std::to_wstring(language) + L" " + std::to_wstring(purpose) + L" " +
                        (printerName ? printerName : L"") + L" " + (driverName ? driverName : L"") +
                        (owner ? L" window" : L" null"));
    return harness::stand_in::ReadNumber(harness::stand_in::kCommunication, L"QCDAuthenticate", 0);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
