// The built-in store engine.
#pragma once

#include <windows.h>

namespace TRVS {

/// Reads and sets the values of existing keys, in the same files and under the same mutex as the store module. The
/// operations have the shapes of its exports; a failure without a code of its own is ERROR_INVALID_DATA.
class CIFTRVS {
public:
    /// The root must be HKEY_LOCAL_MACHINE. The key holds the store's mutex until it is closed; the keys that one
    /// thread has open share one image, which the last of them writes.
    static LONG WINAPI StoreOpenKey(HKEY root, const wchar_t* subkey, DWORD options, REGSAM access, HKEY* key);
    /// Writes what was set; ERROR_CANTWRITE leaves the earlier values.
    static LONG WINAPI StoreCloseKey(HKEY key);
    static LONG WINAPI StoreQueryValue(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                                       DWORD* size);
    /// A size of 0 succeeds and changes nothing.
    static LONG WINAPI StoreSetValue(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                                     DWORD size);
    /// Creates the store's folder and, for write access, its data file. Always ERROR_SUCCESS.
    static LONG WINAPI StorePrepare(REGSAM access, DWORD* reserved, DWORD* fileSize);
    static void WINAPI StoreCleanupVirtualStore();
};

}  // namespace TRVS
