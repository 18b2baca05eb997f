// The store while keys of it are open.
#pragma once

#include <windows.h>

#include <list>
#include <string>

#include "platform/store/engine/store_session.h"

namespace TRVS {

/// All keys that a thread has open share one lock and one image, which is written when the last of them is closed.
/// The store's mutex lets only one thread of the machine have it.
class OpenStore {
public:
    /// Opens a key below HKEY_LOCAL_MACHINE or below an open key. With a `disposition` it creates a missing key.
    static LONG Open(HKEY root, const wchar_t* subkey, REGSAM access, HKEY* key, DWORD* disposition);
    static LONG Close(HKEY key);

    /// Runs `LONG action(StoreSession&, StoreKey&)` on a key that this thread has open.
    template <class Action>
    static LONG WithKey(HKEY key, Action action) {
        OpenStore* store = OfThisThread();
        const std::wstring* path = store ? store->PathOf(key) : nullptr;
        if (!path) return ERROR_INVALID_DATA;
        StoreKey* record = store->session_.Image().FindKey(*path);
        return record ? action(store->session_, *record) : ERROR_KEY_DELETED;
    }

private:
    static OpenStore* OfThisThread();
    const std::wstring* PathOf(HKEY key) const;
    LONG AddKey(const std::wstring& path, HKEY* key, DWORD* disposition);

    StoreSession session_;
    std::list<std::wstring> paths_;  // a key's handle is the address of its path
};

}  // namespace TRVS
