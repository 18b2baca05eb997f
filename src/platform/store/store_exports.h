// The store module's entry points, which it exports by ordinal only.
#pragma once

#include <windows.h>

namespace TRVS {

namespace store_ordinal {
inline constexpr WORD kCreateKey = 2;
inline constexpr WORD kOpenKey = 4;
inline constexpr WORD kDeleteKey = 6;
inline constexpr WORD kCloseKey = 7;
inline constexpr WORD kEnumKey = 9;
inline constexpr WORD kQueryValue = 11;
inline constexpr WORD kDeleteValue = 13;
inline constexpr WORD kSetValue = 15;
inline constexpr WORD kEnumValue = 17;
inline constexpr WORD kQueryInfoKey = 19;
inline constexpr WORD kPrepareStore = 20;
inline constexpr WORD kCleanupVirtualStore = 22;
}  // namespace store_ordinal

/// Each is null when its provider lacks it.
struct StoreExports {
    decltype(&RegCreateKeyExW) createKey = nullptr;
    decltype(&RegOpenKeyExW) openKey = nullptr;
    decltype(&RegDeleteKeyW) deleteKey = nullptr;
    decltype(&RegCloseKey) closeKey = nullptr;
    decltype(&RegEnumKeyExW) enumKey = nullptr;
    decltype(&RegQueryValueExW) queryValue = nullptr;
    decltype(&RegDeleteValueW) deleteValue = nullptr;
    decltype(&RegSetValueExW) setValue = nullptr;
    decltype(&RegEnumValueW) enumValue = nullptr;
    decltype(&RegQueryInfoKeyW) queryInfoKey = nullptr;
    LONG(WINAPI* prepareStore)(REGSAM access, DWORD* reserved, DWORD* fileSize) = nullptr;
    void(WINAPI* cleanupVirtualStore)() = nullptr;
};

}  // namespace TRVS
