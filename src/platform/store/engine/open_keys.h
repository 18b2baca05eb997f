// The keys of the store that are open in this process.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/store/engine/store_session.h"

namespace TRVS {

/// The store's mutex may be taken again by the thread that owns it, so the keys that one thread has open share one
/// session: a second image of its own would be written over the first's changes, or the other way round. The last of
/// them to be closed writes what all of them changed, and ends the session. A handle is the address of its key, and is
/// looked up here before it is used, so that one that was closed, or that never came from here, is refused instead of
/// followed.
class OpenKeys {
public:
    struct Key {
        std::shared_ptr<StoreSession> session;
        std::wstring path;  // found again in the image at each use
        DWORD thread = GetCurrentThreadId();
        Key* next = nullptr;  // in the list of this process's open keys
    };

    /// The session of the keys that this thread has open already, or null.
    static std::shared_ptr<StoreSession> SessionOfThisThread();
    /// Adds a key that holds its session and path. Allocates nothing.
    static HKEY Add(std::unique_ptr<Key> key);
    /// The key of an open handle, or null.
    static Key* Find(HKEY handle);
    /// Takes the key out, so that a second close of the handle finds nothing; the last key of its session writes the
    /// session's changes. ERROR_INVALID_DATA for a handle that is not open, ERROR_CANTWRITE when the write failed.
    static LONG Close(HKEY handle);
};

}  // namespace TRVS
