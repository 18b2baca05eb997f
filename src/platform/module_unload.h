// What each of the driver's modules gives back when a program unloads it.
#pragma once

#include <windows.h>

#include <cstring>

namespace __gnu_cxx {
// The statically linked C++ runtime's, which frees its reserve for exceptions.
void __freeres() noexcept;  // NOLINT(bugprone-reserved-identifier): the runtime's own name
}  // namespace __gnu_cxx

namespace module_unload {

/// The thread-local storage slots that the module's own runtime took. Its threads runtime takes one as the module
/// starts and never gives it back; the process has about a thousand, and the spooler loads modules again and again.
struct TakenSlots {
    static constexpr LONG kMost = 8;
    DWORD slots[kMost] = {};
    LONG count = 0;
    DWORD(WINAPI* take)() = nullptr;  // the system's TlsAlloc
};
inline TakenSlots takenSlots;

inline DWORD WINAPI TakeSlot() {
    const DWORD slot = takenSlots.take();
    if (slot != TLS_OUT_OF_INDEXES) {
        const LONG index = InterlockedIncrement(&takenSlots.count) - 1;
        if (index < TakenSlots::kMost) takenSlots.slots[index] = slot;
    }
    return slot;
}

inline const IMAGE_DATA_DIRECTORY& Directory(const BYTE* image, int which) {
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    return headers->OptionalHeader.DataDirectory[which];
}

/// Before anything of the module runs, points the module's own import of TlsAlloc at TakeSlot.
inline void NTAPI CountSlotsFromTheStart(void* module, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return;
    auto* image = static_cast<BYTE*>(module);
    const IMAGE_DATA_DIRECTORY& imports = Directory(image, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (imports.VirtualAddress == 0) return;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
         library->Name; ++library) {
        if (lstrcmpiA(reinterpret_cast<const char*>(image + library->Name), "kernel32.dll") != 0 ||
            library->OriginalFirstThunk == 0)
            continue;
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(image + library->OriginalFirstThunk);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(image + library->FirstThunk);
        for (; name->u1.AddressOfData; ++name, ++address) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            const auto* named = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(named->Name), "TlsAlloc") != 0) continue;
            if (address->u1.Function == reinterpret_cast<ULONG_PTR>(&TakeSlot)) return;
            DWORD protection = 0;
            if (!VirtualProtect(&address->u1.Function, sizeof address->u1.Function, PAGE_READWRITE, &protection))
                return;
            takenSlots.take = reinterpret_cast<DWORD(WINAPI*)()>(address->u1.Function);
            address->u1.Function = reinterpret_cast<ULONG_PTR>(&TakeSlot);
            VirtualProtect(&address->u1.Function, sizeof address->u1.Function, protection, &protection);
            return;
        }
    }
}
// The first of the module's thread-local storage callbacks, which the system calls before the module's entry.
[[gnu::section(".CRT$XLB"), gnu::used]] inline const PIMAGE_TLS_CALLBACK countSlotsFromTheStart =
    &CountSlotsFromTheStart;

/// Tells the module's own runtime that the calling thread detaches, as the system would when the thread ends: the
/// module is gone by then. Its threads runtime frees the record that it made for the thread as the module started
/// (a thread handle and an event, on 32-bit Windows), and the thread's variables of the module are destroyed.
inline void DetachCallingThread() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&DetachCallingThread), &self))
        return;
    const IMAGE_DATA_DIRECTORY& entry = Directory(reinterpret_cast<const BYTE*>(self), IMAGE_DIRECTORY_ENTRY_TLS);
    if (entry.VirtualAddress == 0) return;
    const auto* tls =
        reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(reinterpret_cast<const BYTE*>(self) + entry.VirtualAddress);
    for (auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks); callback && *callback;
         ++callback)
        if (*callback != &CountSlotsFromTheStart) (*callback)(self, DLL_THREAD_DETACH, nullptr);
}

}  // namespace module_unload

/// Call from DllMain. When FreeLibrary unloads the module (not when the process ends, which `reserved` tells), frees
/// what the module's own runtime took as it started and would otherwise keep for each load, as the spooler loads
/// modules again and again: the calling thread's records, the C++ runtime's reserve for exceptions on the shared C
/// runtime's heap, and the thread-local storage slots.
inline void ReleaseRuntimeOnUnload(DWORD reason, void* reserved) {
    if (reason != DLL_PROCESS_DETACH || reserved) return;
    module_unload::DetachCallingThread();
    __gnu_cxx::__freeres();
    const LONG taken = module_unload::takenSlots.count;
    for (LONG i = 0; i < taken && i < module_unload::TakenSlots::kMost; ++i)
        TlsFree(module_unload::takenSlots.slots[i]);
}
