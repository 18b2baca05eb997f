// What each of the driver's modules gives back when a program unloads it.
#pragma once

#include <windows.h>

namespace __gnu_cxx {
void __freeres() noexcept;  // the statically linked C++ runtime's, which frees its reserve for exceptions
}  // namespace __gnu_cxx

/// Tells the module's own runtime that the calling thread detaches, as the system would when the thread ends: the
/// module is gone by then. Its threads runtime frees the record that it made for the thread as the module loaded
/// (a thread handle and an event, kept on 32-bit Windows by the registration of the unwind tables), and the thread's
/// variables of the module are destroyed.
inline void DetachCallingThread() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&DetachCallingThread), &self))
        return;
    const auto* image = reinterpret_cast<const BYTE*>(self);
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (entry.VirtualAddress == 0) return;
    const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(image + entry.VirtualAddress);
    for (auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks); callback && *callback;
         ++callback)
        (*callback)(self, DLL_THREAD_DETACH, nullptr);
}

/// Call from DllMain. When FreeLibrary unloads the module (not when the process ends, which `reserved` tells), frees
/// the reserve that the module's own copy of the C++ runtime took from the shared C runtime's heap as it loaded, and
/// the calling thread's records of the module's runtime: otherwise a program that loads and unloads the module, as
/// the spooler does, keeps that memory and those handles for each load.
inline void ReleaseRuntimeOnUnload(DWORD reason, void* reserved) {
    if (reason != DLL_PROCESS_DETACH || reserved) return;
    DetachCallingThread();
    __gnu_cxx::__freeres();
}
