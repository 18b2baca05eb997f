#include "store/module_keys.h"

#include <memory>
#include <utility>

#include "platform/text.h"

namespace TRVS {
namespace {

/// The registry takes any mask; the files know only reading and writing.
REGSAM FileAccess(REGSAM access, bool creates) {
    constexpr REGSAM kChanges = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE | GENERIC_WRITE | GENERIC_ALL;
    return creates || (access & kChanges) ? KEY_ALL_ACCESS : KEY_READ;
}

}  // namespace

const OpenKeys::Key* ModuleKeys::OfThisThread(HKEY key) {
    const OpenKeys::Key* open = OpenKeys::Find(key);
    return open && open->thread == GetCurrentThreadId() ? open : nullptr;
}

LONG ModuleKeys::Add(std::unique_ptr<OpenKeys::Key> open, HKEY* key, DWORD* disposition) {
    StoreSession& session = *open->session;
    if (disposition) {
        const bool created = session.Image().CreateKey(open->path);
        if (created) session.MarkChanged();
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    } else if (!session.Image().FindKey(open->path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *key = OpenKeys::Add(std::move(open));
    return ERROR_SUCCESS;
}

LONG ModuleKeys::Open(HKEY root, const wchar_t* subkey, REGSAM access, HKEY* key, DWORD* disposition) {
    if (!key) return ERROR_INVALID_DATA;
    *key = nullptr;
    auto open = std::make_unique<OpenKeys::Key>();
    open->path = TextOrEmpty(subkey);
    if (root != HKEY_LOCAL_MACHINE) {
        return WithKey(root, [&](auto&, auto&) {
            const OpenKeys::Key& parent = *OfThisThread(root);
            open->session = parent.session;
            open->path = parent.path + L'\\' + open->path;
            return Add(std::move(open), key, disposition);
        });
    }
    open->session = OpenKeys::SessionOfThisThread();
    if (!open->session) {
        open->session = std::make_shared<StoreSession>();
        const auto loaded = open->session->Load(FileAccess(access, disposition != nullptr));
        if (loaded == StoreSession::LoadResult::kFailed) return ERROR_INVALID_DATA;
    }
    return Add(std::move(open), key, disposition);
}

LONG ModuleKeys::Close(HKEY key) {
    return OfThisThread(key) ? OpenKeys::Close(key) : ERROR_INVALID_DATA;
}

}  // namespace TRVS
