// The communication module of a networked printer: it notes what it was asked to show.
#include <kxui/communication_module.h>

#include <string>

#include "harness/call_log.h"
#include "platform/module_unload.h"

extern "C" void WINAPI QCDServerQueue(LPCWSTR printerName, HWND owner) {
    harness::RecordCall(L"QCDServerQueue " + std::wstring(printerName ? printerName : L"") +
                        (owner ? L" window" : L" null"));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
