#include "harness/redirect.h"

#include <psapi.h>
#include <shlwapi.h>
#include <winternl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace harness {
namespace {

struct Redirected {
    void* system = nullptr;
    std::vector<void*> replacements;  // innermost last

    void* Current() const { return replacements.empty() ? system : replacements.back(); }
};

struct Registry {
    std::recursive_mutex lock;
    std::map<std::string, Redirected, std::less<>> functions;
};

// Never destroyed: DLLs still come and go while the process ends.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

bool IsSystemModule(const wchar_t* path) {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return _wcsnicmp(path, windows, length) == 0 && !StrStrIW(path, L"\\spool\\");
}

void Overwrite(void** slot, void* value) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_EXECUTE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

/// Brings one module's import table in line with the registry. An image's headers need not lie where their types
/// would be aligned.
__attribute__((no_sanitize("alignment"))) void PatchImports(HMODULE module) {
    // A module loaded as a data file or image resource has a handle with low bits set, and no imports to bind.
    if (reinterpret_cast<uintptr_t>(module) & 3) return;
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    if (!imports) return;

    auto& registry = TheRegistry();
    const std::lock_guard lock(registry.lock);
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library) {
        if (!library->OriginalFirstThunk) continue;
        auto* slot = reinterpret_cast<void**>(base + library->FirstThunk);
        for (auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
             entry->u1.AddressOfData; ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;
            const auto* name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
            const auto found = registry.functions.find(reinterpret_cast<const char*>(name->Name));
            if (found == registry.functions.end()) continue;
            Redirected& function = found->second;
            if (!function.system) function.system = *slot;
            if (*slot != function.Current()) Overwrite(slot, function.Current());
        }
    }
}

void PatchLoadedModules() {
    HMODULE modules[512];
    DWORD size = 0;
    EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &size);
    for (size_t i = 0; i < std::min<size_t>(size / sizeof(HMODULE), std::size(modules)); ++i) {
        wchar_t path[MAX_PATH];
        if (GetModuleFileNameW(modules[i], path, MAX_PATH) && !IsSystemModule(path)) PatchImports(modules[i]);
    }
}

struct LoaderNotice {
    ULONG flags;
    const UNICODE_STRING* path;
    const UNICODE_STRING* name;
    void* base;
};

void CALLBACK OnLoaderNotice(ULONG reason, const LoaderNotice* notice, void*) {
    constexpr ULONG kLoaded = 1;
    if (reason == kLoaded && !IsSystemModule(notice->path->Buffer)) PatchImports(static_cast<HMODULE>(notice->base));
}

FARPROC WINAPI LookUp(HMODULE module, const char* name) {
    auto& registry = TheRegistry();
    std::unique_lock lock(registry.lock);
    const auto system = reinterpret_cast<decltype(&GetProcAddress)>(registry.functions["GetProcAddress"].system);
    lock.unlock();
    const FARPROC address = system(module, name);
    if (!address || IS_INTRESOURCE(name)) return address;

    lock.lock();
    const auto found = registry.functions.find(name);
    if (found == registry.functions.end() || found->second.replacements.empty()) return address;
    if (!found->second.system) found->second.system = reinterpret_cast<void*>(address);
    return reinterpret_cast<FARPROC>(found->second.Current());
}

void WatchTheLoader() {
    using Register = LONG(NTAPI*)(ULONG, decltype(&OnLoaderNotice), void*, void**);
    const auto subscribe = reinterpret_cast<Register>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrRegisterDllNotification")));
    void* cookie = nullptr;
    subscribe(0, OnLoaderNotice, nullptr, &cookie);
    TheRegistry().functions["GetProcAddress"].replacements.push_back(reinterpret_cast<void*>(&LookUp));
}

}  // namespace

ImportPatch::ImportPatch(const char* function, void* replacement) : function_(function), replacement_(replacement) {
    static std::once_flag watching;
    std::call_once(watching, WatchTheLoader);
    {
        const std::lock_guard lock(TheRegistry().lock);
        TheRegistry().functions[function].replacements.push_back(replacement);
    }
    PatchLoadedModules();
}

ImportPatch::~ImportPatch() {
    {
        const std::lock_guard lock(TheRegistry().lock);
        std::erase(TheRegistry().functions[function_].replacements, replacement_);
    }
    PatchLoadedModules();
}

void* ImportPatch::Original() const {
    const std::lock_guard lock(TheRegistry().lock);
    const Redirected& function = TheRegistry().functions.find(function_)->second;
    const auto self = std::ranges::find(function.replacements, replacement_);
    return self == function.replacements.begin() ? function.system : *(self - 1);
}

}  // namespace harness
