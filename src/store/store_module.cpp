// The exports of the shared-store module. They have the shapes and result codes of the Reg...W functions, but keys have
// no class, time or rights of their own, and an unusable handle gives ERROR_INVALID_DATA.
#include <windows.h>

#include <algorithm>

#include "platform/guard.h"
#include "platform/module_unload.h"
#include "platform/store/engine/store_engine.h"
#include "platform/text.h"
#include "store/module_keys.h"

using TRVS::ModuleKeys;
using TRVS::StoreKey;
using TRVS::StoreSession;

namespace {

template <class Action>
LONG OnKey(HKEY key, Action action) {
    return Guarded(ERROR_INVALID_DATA, [&] { return ModuleKeys::WithKey(key, action); });
}

void Report(DWORD* output, size_t value) {
    if (output) *output = static_cast<DWORD>(value);
}

/// The length goes in as the capacity, and comes out without the terminator.
LONG CopyName(const std::wstring& source, wchar_t* name, DWORD* length) {
    if (!name || !length) return ERROR_INVALID_PARAMETER;
    if (source.size() >= *length) return ERROR_MORE_DATA;
    SafeCopyString({name, *length}, source);
    Report(length, source.size());
    return ERROR_SUCCESS;
}

void ReportNoClassOrTime(wchar_t* keyClass, DWORD* classLength, FILETIME* lastWrite) {
    if (keyClass && classLength && *classLength != 0) *keyClass = L'\0';
    Report(classLength, 0);
    if (lastWrite) *lastWrite = {};
}

}  // namespace

extern "C" {

LONG WINAPI TRVSOpenKey(HKEY root, const wchar_t* subkey, DWORD, REGSAM access, HKEY* key) {
    return Guarded(ERROR_INVALID_DATA, [&] { return ModuleKeys::Open(root, subkey, access, key, nullptr); });
}

LONG WINAPI TRVSCreateKey(HKEY root, const wchar_t* subkey, DWORD, wchar_t*, DWORD, REGSAM access, SECURITY_ATTRIBUTES*,
                          HKEY* key, DWORD* disposition) {
    DWORD unwanted = 0;
    return Guarded(ERROR_INVALID_DATA,
                   [&] { return ModuleKeys::Open(root, subkey, access, key, disposition ? disposition : &unwanted); });
}

LONG WINAPI TRVSCloseKey(HKEY key) {
    return Guarded(ERROR_CANTWRITE, [&] { return ModuleKeys::Close(key); });
}

LONG WINAPI TRVSDeleteKey(HKEY root, const wchar_t* subkey) {
    if (!subkey) return ERROR_INVALID_PARAMETER;
    HKEY key = nullptr;
    if (const LONG opened = TRVSOpenKey(root, subkey, 0, KEY_ALL_ACCESS, &key); opened != ERROR_SUCCESS) return opened;
    const LONG deleted = OnKey(key, [](StoreSession& session, StoreKey& record) -> LONG {
        if (record.IsRoot() || !session.Image().Subkeys(record).empty()) return ERROR_ACCESS_DENIED;
        session.Image().DeleteKey(record);
        session.MarkChanged();
        return ERROR_SUCCESS;
    });
    const LONG closed = TRVSCloseKey(key);
    return deleted != ERROR_SUCCESS ? deleted : closed;
}

LONG WINAPI TRVSEnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD*, wchar_t* keyClass,
                        DWORD* classLength, FILETIME* lastWrite) {
    return OnKey(key, [&](StoreSession& session, StoreKey& record) -> LONG {
        const auto subkeys = session.Image().Subkeys(record);
        if (index >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
        ReportNoClassOrTime(keyClass, classLength, lastWrite);
        return CopyName(subkeys[index]->name, name, nameLength);
    });
}

LONG WINAPI TRVSQueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classLength, DWORD*, DWORD* subkeyCount,
                             DWORD* longestSubkey, DWORD* longestClass, DWORD* valueCount, DWORD* longestValueName,
                             DWORD* longestValue, DWORD* descriptorSize, FILETIME* lastWrite) {
    return OnKey(key, [&](StoreSession& session, StoreKey& record) -> LONG {
        const auto subkeys = session.Image().Subkeys(record);
        size_t subkeyName = 0, valueName = 0, valueData = 0;
        for (const StoreKey* subkey : subkeys) subkeyName = std::max(subkeyName, subkey->name.size());
        for (const auto& value : record.values) {
            valueName = std::max(valueName, value.name.size());
            valueData = std::max(valueData, value.data.size());
        }
        Report(subkeyCount, subkeys.size());
        Report(longestSubkey, subkeyName);
        Report(valueCount, record.values.size());
        Report(longestValueName, valueName);
        Report(longestValue, valueData);
        Report(longestClass, 0);
        Report(descriptorSize, 0);
        ReportNoClassOrTime(keyClass, classLength, lastWrite);
        return ERROR_SUCCESS;
    });
}

LONG WINAPI TRVSQueryValue(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    return OnKey(key, [&](StoreSession&, StoreKey& record) -> LONG {
        const auto* value = record.FindValue(TextOrEmpty(name));
        return value ? value->CopyOut(type, data, size) : ERROR_FILE_NOT_FOUND;
    });
}

LONG WINAPI TRVSSetValue(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    return OnKey(key, [&](StoreSession& session, StoreKey& record) -> LONG {
        if (!data && size != 0) return ERROR_INVALID_DATA;
        if (record.IsRoot()) return ERROR_ACCESS_DENIED;
        record.SetValue(TextOrEmpty(name), type, ViewOf(data, size));
        session.MarkChanged();
        return ERROR_SUCCESS;
    });
}

LONG WINAPI TRVSDeleteValue(HKEY key, const wchar_t* name) {
    return OnKey(key, [&](StoreSession& session, StoreKey& record) -> LONG {
        if (!record.DeleteValue(TextOrEmpty(name))) return ERROR_FILE_NOT_FOUND;
        session.MarkChanged();
        return ERROR_SUCCESS;
    });
}

LONG WINAPI TRVSEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                          DWORD* size) {
    return OnKey(key, [&](StoreSession&, StoreKey& record) -> LONG {
        if (index >= record.values.size()) return ERROR_NO_MORE_ITEMS;
        const LONG named = CopyName(record.values[index].name, name, nameLength);
        return named != ERROR_SUCCESS ? named : record.values[index].CopyOut(type, data, size);
    });
}

LONG WINAPI TRVSPrepareStore(REGSAM access, DWORD* reserved, DWORD* fileSize) {
    return TRVS::CIFTRVS::StorePrepare(access, reserved, fileSize);
}

void WINAPI TRVSCleanupVirtualStore() {
    TRVS::CIFTRVS::StoreCleanupVirtualStore();
}

}  // extern "C"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    ReleaseRuntimeOnUnload(reason, reserved);
    return TRUE;
}
