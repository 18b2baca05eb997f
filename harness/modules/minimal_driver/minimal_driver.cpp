// The least that Wine's spooler asks of a driver when a queue is added. A test's queue is added with it, so
// that the real driver has not yet run, and has left nothing behind, when the test begins.

#include "platform/driver_interface.h"
#include "platform/module_unload.h"

LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    if (info) return -1;
    auto& header = *reinterpret_cast<DOCUMENTPROPERTYHEADER*>(parameter);
    if (header.fMode == 0 || !header.pdmOut) return header.cbOut = sizeof(DEVMODEW);
    *header.pdmOut = DEVMODEW{.dmSpecVersion = DM_SPECVERSION, .dmSize = sizeof(DEVMODEW)};
    return CPSUI_OK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
