#include "platform/store/engine/store_engine.h"

#include <memory>
#include <utility>

#include "platform/guard.h"
#include "platform/store/engine/store_log.h"
#include "platform/store/engine/store_session.h"
#include "platform/text.h"

namespace TRVS {
namespace {

/// What the keys that one thread has open share: the store's mutex may be taken again by its owner, so a second image
/// of its own would be written over the first's changes, or the other way round.
struct EngineStore {
    StoreSession session;
    bool emptied = false;  // both files were broken: nothing is read or set until the last key is closed
};

struct EngineKey {
    std::shared_ptr<EngineStore> store;
    StoreKey* key = nullptr;  // null when the store was emptied
    DWORD thread = GetCurrentThreadId();
    EngineKey* nextOpen = nullptr;  // in the list of this process's open keys
};

// The keys that are open in this process. A handle is looked up here before it is used, so that one that was closed,
// or that never came from the engine, is refused instead of followed.
constinit SRWLOCK openKeysLock = SRWLOCK_INIT;
constinit EngineKey* openKeys = nullptr;

class OpenKeysLock {
public:
    OpenKeysLock() { AcquireSRWLockExclusive(&openKeysLock); }
    OpenKeysLock(const OpenKeysLock&) = delete;
    OpenKeysLock& operator=(const OpenKeysLock&) = delete;
    ~OpenKeysLock() { ReleaseSRWLockExclusive(&openKeysLock); }
};

HKEY AddOpenKey(std::unique_ptr<EngineKey> open) {
    const OpenKeysLock lock;
    open->nextOpen = std::exchange(openKeys, open.get());
    return reinterpret_cast<HKEY>(open.release());
}

/// The address in the list that holds the handle's key, or null; compared, never followed, until found.
EngineKey** FindOpenKey(HKEY handle) {
    for (EngineKey** link = &openKeys; *link; link = &(*link)->nextOpen) {
        if (reinterpret_cast<HKEY>(*link) == handle) return link;
    }
    return nullptr;
}

EngineKey* FromHandle(HKEY handle) {
    const OpenKeysLock lock;
    EngineKey** link = handle ? FindOpenKey(handle) : nullptr;
    return link ? *link : nullptr;
}

/// The store that this thread has open already, if any.
std::shared_ptr<EngineStore> StoreOfThisThread() {
    const OpenKeysLock lock;
    for (const EngineKey* open = openKeys; open; open = open->nextOpen) {
        if (open->thread == GetCurrentThreadId()) return open->store;
    }
    return nullptr;
}

/// Takes the key out of the list, so that a second close of the same handle finds nothing.
std::unique_ptr<EngineKey> RemoveOpenKey(HKEY handle) {
    const OpenKeysLock lock;
    EngineKey** link = handle ? FindOpenKey(handle) : nullptr;
    if (!link) return nullptr;
    return std::unique_ptr<EngineKey>(std::exchange(*link, (*link)->nextOpen));
}

bool IsPredefinedRoot(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS ||
           key == HKEY_CURRENT_CONFIG;
}

LONG Refuse(const wchar_t* message) {
    LogStoreEvent(message);
    return ERROR_INVALID_DATA;
}

}  // namespace

LONG WINAPI CIFTRVS::StoreOpenKey(HKEY root, const wchar_t* subkey, DWORD, REGSAM access, HKEY* key) {
    if (!root || !key) return ERROR_INVALID_DATA;
    *key = nullptr;
    return Guarded(ERROR_INVALID_DATA, [&]() -> LONG {
        if (!IsPredefinedRoot(root)) return Refuse(L"Error-Specified a child-key on Create/OpenKey.");
        if (root != HKEY_LOCAL_MACHINE) return Refuse(L"Error-Not specified HKEY_LOCAL_MACHINE on Open/CreateKey.");
        auto open = Guarded(nullptr, [] { return std::make_unique<EngineKey>(); });
        if (!open) return Refuse(L"Error-Allocate Memory for pKxTRVS.");

        open->store = StoreOfThisThread();
        if (!open->store) {
            open->store = std::make_shared<EngineStore>();
            const auto loaded = open->store->session.Load(access);
            open->store->emptied = loaded == StoreSession::LoadResult::kEmptied;
            if (loaded != StoreSession::LoadResult::kLoaded && !open->store->emptied) return ERROR_INVALID_DATA;
        }
        if (!open->store->emptied) {
            open->key = open->store->session.Image().FindKey(TextOrEmpty(subkey));
            if (!open->key) return ERROR_FILE_NOT_FOUND;
        }
        *key = AddOpenKey(std::move(open));
        return ERROR_SUCCESS;
    });
}

LONG WINAPI CIFTRVS::StoreCloseKey(HKEY key) {
    std::unique_ptr<EngineKey> open = RemoveOpenKey(key);
    if (!open) return ERROR_INVALID_DATA;
    // The thread's last key writes the changes of all, and releases the lock.
    const std::shared_ptr<EngineStore> store = std::move(open->store);
    open.reset();
    if (store.use_count() > 1) return ERROR_SUCCESS;
    return Guarded(ERROR_CANTWRITE, [&] { return store->session.Commit(); });
}

LONG WINAPI CIFTRVS::StoreQueryValue(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    const EngineKey* open = FromHandle(key);
    if (!open || !open->key || !name) return ERROR_INVALID_DATA;
    const StoreValue* value = open->key->FindValue(name);
    return value ? value->CopyOut(type, data, size) : ERROR_FILE_NOT_FOUND;
}

LONG WINAPI CIFTRVS::StoreSetValue(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    EngineKey* open = FromHandle(key);
    if (!open || !name || !data) return ERROR_INVALID_DATA;
    if (size == 0) return ERROR_SUCCESS;
    if (!open->key) return ERROR_INVALID_DATA;
    if (open->key->IsRoot()) return ERROR_SUCCESS;
    return Guarded(ERROR_INVALID_DATA, [&]() -> LONG {
        open->key->SetValue(name, type, {data, size});
        open->store->session.MarkChanged();
        return ERROR_SUCCESS;
    });
}

LONG WINAPI CIFTRVS::StorePrepare(REGSAM access, DWORD* reserved, DWORD* fileSize) {
    const DWORD size = Guarded(0, [&]() -> DWORD {
        StoreFiles files;
        // Prepared at installation: a caller with the machine's rights takes the folders back and makes both files.
        if (!files.Lock(access, true)) return 0;
        const DWORD dataSize = files.Open(StoreFile::kData).size;
        files.CreateBackup();
        return dataSize;
    });
    if (reserved) *reserved = 0;
    if (fileSize) *fileSize = size;
    return ERROR_SUCCESS;
}

void WINAPI CIFTRVS::StoreCleanupVirtualStore() {
    Guarded(StoreFiles::DeleteVirtualizedCopies);
}

}  // namespace TRVS
