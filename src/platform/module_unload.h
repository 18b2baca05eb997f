// What each of the driver's modules gives back when a program unloads it.
#pragma once

#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;  // the statically linked C++ runtime's, which frees its reserve for exceptions
}  // namespace __gnu_cxx

/// Call from DllMain. When FreeLibrary unloads the module (not when the process ends, which `reserved` tells), frees
/// the reserve that the module's own copy of the C++ runtime took from the shared C runtime's heap as it loaded:
/// otherwise a program that loads and unloads the module, as the spooler does, keeps that memory for each load.
inline void ReleaseRuntimeOnUnload(DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_DETACH && !reserved) __gnu_cxx::__freeres();
}
