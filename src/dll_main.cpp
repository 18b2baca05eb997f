#include "platform/module_instance.h"
#include "platform/module_unload.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (LOWORD(reason) == DLL_PROCESS_ATTACH) SetModuleInstance(instance);
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
