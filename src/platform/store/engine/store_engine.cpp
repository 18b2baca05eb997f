#include "platform/store/engine/store_engine.h"

#include <memory>
#include <utility>

#include "platform/guard.h"
#include "platform/store/engine/open_keys.h"
#include "platform/store/engine/store_log.h"
#include "platform/text.h"

namespace TRVS {
namespace {

/// The record of an open key; null when its store was emptied, since nothing is read or set then until the last key of
/// the thread is closed.
StoreKey* RecordOf(const OpenKeys::Key& open) {
    if (open.session->Emptied()) return nullptr;
    return Guarded(nullptr, [&] { return open.session->Image().FindKey(open.path); });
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
        auto open = Guarded(nullptr, [] { return std::make_unique<OpenKeys::Key>(); });
        if (!open) return Refuse(L"Error-Allocate Memory for pKxTRVS.");

        open->session = OpenKeys::SessionOfThisThread();
        if (!open->session) {
            open->session = std::make_shared<StoreSession>();
            const auto loaded = open->session->Load(access);
            if (loaded != StoreSession::LoadResult::kLoaded && loaded != StoreSession::LoadResult::kEmptied)
                return ERROR_INVALID_DATA;
        }
        if (!open->session->Emptied()) {
            open->path = TextOrEmpty(subkey);
            if (!open->session->Image().FindKey(open->path)) return ERROR_FILE_NOT_FOUND;
        }
        *key = OpenKeys::Add(std::move(open));
        return ERROR_SUCCESS;
    });
}

LONG WINAPI CIFTRVS::StoreCloseKey(HKEY key) {
    return OpenKeys::Close(key);
}

LONG WINAPI CIFTRVS::StoreQueryValue(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    const OpenKeys::Key* open = OpenKeys::Find(key);
    StoreKey* record = open ? RecordOf(*open) : nullptr;
    if (!record || !name) return ERROR_INVALID_DATA;
    const StoreValue* value = record->FindValue(name);
    return value ? value->CopyOut(type, data, size) : ERROR_FILE_NOT_FOUND;
}

LONG WINAPI CIFTRVS::StoreSetValue(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    const OpenKeys::Key* open = OpenKeys::Find(key);
    if (!open || !name || !data) return ERROR_INVALID_DATA;
    if (size == 0) return ERROR_SUCCESS;
    StoreKey* record = RecordOf(*open);
    if (!record) return ERROR_INVALID_DATA;
    if (record->IsRoot()) return ERROR_SUCCESS;
    return Guarded(ERROR_INVALID_DATA, [&]() -> LONG {
        record->SetValue(name, type, {data, size});
        open->session->MarkChanged();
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
