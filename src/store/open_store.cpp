#include "store/open_store.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/text.h"

namespace TRVS {
namespace {

// Written only by the thread that holds the store's mutex; any other finds that the id is not its own.
constinit std::atomic<DWORD> owningThread{0};
constinit OpenStore* openStore = nullptr;

/// The registry takes any mask; the files know only reading and writing.
REGSAM FileAccess(REGSAM access, bool creates) {
    constexpr REGSAM kChanges = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE | GENERIC_WRITE | GENERIC_ALL;
    return creates || (access & kChanges) ? KEY_ALL_ACCESS : KEY_READ;
}

}  // namespace

OpenStore* OpenStore::OfThisThread() {
    return owningThread == GetCurrentThreadId() ? openStore : nullptr;
}

const std::wstring* OpenStore::PathOf(HKEY key) const {
    const auto path = std::ranges::find_if(paths_, [&](const auto& open) { return &open == static_cast<void*>(key); });
    return path != paths_.end() ? &*path : nullptr;
}

LONG OpenStore::AddKey(const std::wstring& path, HKEY* key, DWORD* disposition) {
    if (disposition) {
        const bool created = session_.Image().CreateKey(path);
        if (created) session_.MarkChanged();
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    } else if (!session_.Image().FindKey(path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *key = reinterpret_cast<HKEY>(&paths_.emplace_back(path));
    return ERROR_SUCCESS;
}

LONG OpenStore::Open(HKEY root, const wchar_t* subkey, REGSAM access, HKEY* key, DWORD* disposition) {
    if (!key) return ERROR_INVALID_DATA;
    *key = nullptr;
    const std::wstring path(TextOrEmpty(subkey));
    OpenStore* store = OfThisThread();
    if (root != HKEY_LOCAL_MACHINE) {
        return WithKey(
            root, [&](auto&, auto&) { return store->AddKey(*store->PathOf(root) + L'\\' + path, key, disposition); });
    }
    if (store) return store->AddKey(path, key, disposition);

    auto first = std::make_unique<OpenStore>();
    const auto loaded = first->session_.Load(FileAccess(access, disposition != nullptr));
    if (loaded == StoreSession::LoadResult::kFailed) return ERROR_INVALID_DATA;
    const LONG result = first->AddKey(path, key, disposition);
    if (result == ERROR_SUCCESS) {
        openStore = first.release();
        owningThread = GetCurrentThreadId();
    }
    return result;
}

LONG OpenStore::Close(HKEY key) {
    OpenStore* store = OfThisThread();
    const std::wstring* path = store ? store->PathOf(key) : nullptr;
    if (!path) return ERROR_INVALID_DATA;
    store->paths_.remove_if([&](const auto& open) { return &open == path; });
    if (!store->paths_.empty()) return ERROR_SUCCESS;

    owningThread = 0;
    const std::unique_ptr<OpenStore> last(std::exchange(openStore, nullptr));
    return last->session_.Commit();
}

}  // namespace TRVS
