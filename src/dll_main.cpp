#include "platform/module_instance.h"
#include "platform/module_unload.h"
#include "uicore/nodes/spare_blocks.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (LOWORD(reason) == DLL_PROCESS_ATTACH) SetModuleInstance(instance);
    if (reason == DLL_PROCESS_DETACH && !reserved) UICore::spare_blocks::FreeKept();
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
