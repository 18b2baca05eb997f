#include "platform/store/trvs_controller.h"

#include "platform/guard.h"

#include <algorithm>

#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/locator/driver_file_table.h"
#include "platform/spooler/csr_connection.h"
#include "platform/store/engine/store_engine.h"

namespace TRVS {
namespace {

template <class Function, class... Arguments>
LONG CallOnKey(Function* function, HKEY key, Arguments... arguments) {
    return function && key ? function(key, arguments...) : ERROR_INVALID_DATA;
}

StoreExports BindExports(const FileUtil::CDllModule& module) {
    StoreExports exports;
    module.BindOrdinal(exports.createKey, store_ordinal::kCreateKey);
    module.BindOrdinal(exports.openKey, store_ordinal::kOpenKey);
    module.BindOrdinal(exports.deleteKey, store_ordinal::kDeleteKey);
    module.BindOrdinal(exports.closeKey, store_ordinal::kCloseKey);
    module.BindOrdinal(exports.enumKey, store_ordinal::kEnumKey);
    module.BindOrdinal(exports.queryValue, store_ordinal::kQueryValue);
    module.BindOrdinal(exports.deleteValue, store_ordinal::kDeleteValue);
    module.BindOrdinal(exports.setValue, store_ordinal::kSetValue);
    module.BindOrdinal(exports.enumValue, store_ordinal::kEnumValue);
    module.BindOrdinal(exports.queryInfoKey, store_ordinal::kQueryInfoKey);
    module.BindOrdinal(exports.prepareStore, store_ordinal::kPrepareStore);
    module.BindOrdinal(exports.cleanupVirtualStore, store_ordinal::kCleanupVirtualStore);
    return exports;
}

constexpr StoreExports kEngineExports{
    .openKey = CIFTRVS::StoreOpenKey,
    .closeKey = CIFTRVS::StoreCloseKey,
    .queryValue = CIFTRVS::StoreQueryValue,
    .setValue = CIFTRVS::StoreSetValue,
    .prepareStore = CIFTRVS::StorePrepare,
    .cleanupVirtualStore = CIFTRVS::StoreCleanupVirtualStore,
};

}  // namespace

HRESULT CTRVSController::Initialize(StoreMode mode, HANDLE printer, const std::wstring& modulePath) {
    if (mode == StoreMode::kModule && modulePath.empty()) return E_INVALIDARG;
    printer_ = printer;
    ForgetOwnReads();
    exports_ = {};
    module_.Free();
    if (mode != StoreMode::kModule) {
        exports_ = kEngineExports;
        return S_OK;
    }
    if (!module_.Load(modulePath)) return E_FAIL;
    exports_ = BindExports(module_);
    return S_OK;
}

LONG CTRVSController::OpenKey(HKEY root, const wchar_t* subkey, DWORD options, REGSAM access, HKEY* key) {
    return CallOnKey(exports_.openKey, root, subkey, options, access, key);
}

LONG CTRVSController::CloseKey(HKEY key) {
    return CallOnKey(exports_.closeKey, key);
}

LONG CTRVSController::CreateKey(HKEY root, const wchar_t* subkey, DWORD reserved, wchar_t* keyClass, DWORD options,
                                REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    ForgetReads();
    return CallOnKey(exports_.createKey, root, subkey, reserved, keyClass, options, access, security, key, disposition);
}

LONG CTRVSController::DeleteKey(HKEY key, const wchar_t* subkey) {
    ForgetReads();
    return CallOnKey(exports_.deleteKey, key, subkey);
}

LONG CTRVSController::EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved,
                              wchar_t* keyClass, DWORD* classLength, FILETIME* lastWrite) {
    return CallOnKey(exports_.enumKey, key, index, name, nameLength, reserved, keyClass, classLength, lastWrite);
}

LONG CTRVSController::QueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classLength, DWORD* reserved, DWORD* subkeys,
                                   DWORD* longestSubkey, DWORD* longestClass, DWORD* values, DWORD* longestValueName,
                                   DWORD* longestValue, DWORD* descriptorSize, FILETIME* lastWrite) {
    return CallOnKey(exports_.queryInfoKey, key, keyClass, classLength, reserved, subkeys, longestSubkey, longestClass,
                     values, longestValueName, longestValue, descriptorSize, lastWrite);
}

LONG CTRVSController::QueryValue(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
    return CallOnKey(exports_.queryValue, key, name, reserved, type, data, size);
}

LONG CTRVSController::DeleteValue(HKEY key, const wchar_t* name) {
    ForgetReads();
    return CallOnKey(exports_.deleteValue, key, name);
}

LONG CTRVSController::SetValue(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                               DWORD size) {
    ForgetReads();
    return CallOnKey(exports_.setValue, key, name, reserved, type, data, size);
}

LONG CTRVSController::EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved, DWORD* type,
                                BYTE* data, DWORD* size) {
    return CallOnKey(exports_.enumValue, key, index, name, nameLength, reserved, type, data, size);
}

LONG CTRVSController::PrepareStore(REGSAM access, DWORD* reserved, DWORD* fileSize) {
    ForgetReads();
    if (!exports_.prepareStore) return ERROR_SUCCESS;
    DWORD unwanted[2] = {};
    return exports_.prepareStore(access, reserved ? reserved : &unwanted[0], fileSize ? fileSize : &unwanted[1]);
}

bool CTRVSController::CleanupVirtualStore() {
    if (!exports_.cleanupVirtualStore) return false;
    exports_.cleanupVirtualStore();
    return true;
}

std::optional<std::wstring> CTRVSController::MakePrinterKeyName(std::wstring_view name) const {
    const auto resolved = GetCsrPrinterUncName(printer_, name);
    std::wstring keyName(resolved && resolved->size() < kNameCapacity ? *resolved : name);
    if (keyName.size() >= kNameCapacity) return std::nullopt;
    std::ranges::replace(keyName, L'\\', L',');
    return keyName;
}

}  // namespace TRVS

HRESULT CTRVSWrapper::Load(const std::wstring& iniPath) {
    if (iniPath.empty()) return E_INVALIDARG;
    return Guarded(E_UNEXPECTED, [&]() -> HRESULT {
        const auto* row = FileUtil::FindDriverFile(DriverFileId::kStoreModule);
        const auto name = ReadIniString(row->section, row->key, iniPath);
        return name ? Initialize(TRVS::StoreMode::kModule, nullptr, FolderOf(iniPath) + *name) : E_FAIL;
    });
}
