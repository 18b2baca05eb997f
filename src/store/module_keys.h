// The module's keys: opened below HKEY_LOCAL_MACHINE or below an open key, and created when missing.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/store/engine/open_keys.h"

namespace TRVS {

/// A key of the module is used only by the thread that opened it. Its path is found again at each use, so that a key
/// deleted meanwhile answers ERROR_KEY_DELETED.
class ModuleKeys {
public:
    /// Opens a key below HKEY_LOCAL_MACHINE or below an open key. With a `disposition` it creates a missing key.
    static LONG Open(HKEY root, const wchar_t* subkey, REGSAM access, HKEY* key, DWORD* disposition);
    static LONG Close(HKEY key);

    /// Runs `LONG action(StoreSession&, StoreKey&)` on a key that this thread has open.
    template <class Action>
    static LONG WithKey(HKEY key, Action action) {
        const OpenKeys::Key* open = OfThisThread(key);
        if (!open) return ERROR_INVALID_DATA;
        StoreKey* record = open->session->Image().FindKey(open->path);
        return record ? action(*open->session, *record) : ERROR_KEY_DELETED;
    }

private:
    static const OpenKeys::Key* OfThisThread(HKEY key);
    static LONG Add(std::unique_ptr<OpenKeys::Key> open, HKEY* key, DWORD* disposition);
};

}  // namespace TRVS
