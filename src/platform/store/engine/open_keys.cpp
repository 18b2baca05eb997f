#include "platform/store/engine/open_keys.h"

#include <utility>

#include "platform/guard.h"

namespace TRVS {
namespace {

constinit SRWLOCK openKeysLock = SRWLOCK_INIT;
constinit OpenKeys::Key* openKeys = nullptr;

class OpenKeysLock {
public:
    OpenKeysLock() { AcquireSRWLockExclusive(&openKeysLock); }
    OpenKeysLock(const OpenKeysLock&) = delete;
    OpenKeysLock& operator=(const OpenKeysLock&) = delete;
    ~OpenKeysLock() { ReleaseSRWLockExclusive(&openKeysLock); }
};

/// The address in the list that holds the handle's key, or null; compared, never followed, until found.
OpenKeys::Key** FindLink(HKEY handle) {
    if (!handle) return nullptr;
    for (OpenKeys::Key** link = &openKeys; *link; link = &(*link)->next) {
        if (reinterpret_cast<HKEY>(*link) == handle) return link;
    }
    return nullptr;
}

bool IsOpen(const StoreSession& session) {
    for (const OpenKeys::Key* open = openKeys; open; open = open->next) {
        if (open->session.get() == &session) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<StoreSession> OpenKeys::SessionOfThisThread() {
    const OpenKeysLock lock;
    for (const Key* open = openKeys; open; open = open->next) {
        if (open->thread == GetCurrentThreadId()) return open->session;
    }
    return nullptr;
}

HKEY OpenKeys::Add(std::unique_ptr<Key> key) {
    const OpenKeysLock lock;
    key->next = std::exchange(openKeys, key.get());
    return reinterpret_cast<HKEY>(key.release());
}

OpenKeys::Key* OpenKeys::Find(HKEY handle) {
    const OpenKeysLock lock;
    Key** link = FindLink(handle);
    return link ? *link : nullptr;
}

LONG OpenKeys::Close(HKEY handle) {
    std::shared_ptr<StoreSession> last;
    {
        const OpenKeysLock lock;
        Key** link = FindLink(handle);
        if (!link) return ERROR_INVALID_DATA;
        const std::unique_ptr<Key> key(std::exchange(*link, (*link)->next));
        if (!IsOpen(*key->session)) last = std::move(key->session);
    }
    if (!last) return ERROR_SUCCESS;
    // Written outside the list's lock, so that the other threads' keys need not wait for the file.
    return Guarded(ERROR_CANTWRITE, [&] { return last->Commit(); });
}

}  // namespace TRVS
