// The accessor of the shared settings store.
#pragma once

#include "platform/store/store_exports.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/system/dll_module.h"

namespace TRVS {

enum class StoreMode {
    kModule = 1,  // the driver's store module
    kEngine = 2,  // the built-in engine: existing keys only, and no one-call operations
};

class CTRVSController : public ITRVSCtrl {
public:
    /// The printer handle (borrowed, may be null) serves only to resolve connection names. E_INVALIDARG for the module
    /// mode without a path, E_FAIL when the module does not load. A missing export fails only its own operation.
    HRESULT Initialize(StoreMode mode, HANDLE printer, const std::wstring& modulePath);

    LONG OpenKey(HKEY root, const wchar_t* subkey, DWORD options, REGSAM access, HKEY* key) override;
    LONG CloseKey(HKEY key) override;
    LONG CreateKey(HKEY root, const wchar_t* subkey, DWORD reserved, wchar_t* keyClass, DWORD options, REGSAM access,
                   SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) override;
    LONG DeleteKey(HKEY key, const wchar_t* subkey) override;
    LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved, wchar_t* keyClass,
                 DWORD* classLength, FILETIME* lastWrite) override;
    LONG QueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classLength, DWORD* reserved, DWORD* subkeys,
                      DWORD* longestSubkey, DWORD* longestClass, DWORD* values, DWORD* longestValueName,
                      DWORD* longestValue, DWORD* descriptorSize, FILETIME* lastWrite) override;
    LONG QueryValue(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) override;
    LONG DeleteValue(HKEY key, const wchar_t* name) override;
    LONG SetValue(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) override;
    LONG EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength, DWORD* reserved, DWORD* type, BYTE* data,
                   DWORD* size) override;
    LONG PrepareStore(REGSAM access, DWORD* reserved = nullptr, DWORD* fileSize = nullptr) override;
    bool CleanupVirtualStore() override;

    std::optional<std::wstring> MakePrinterKeyName(std::wstring_view name) const override;

private:
    bool HasModule() const override { return module_.IsLoaded(); }

    HANDLE printer_ = nullptr;
    FileUtil::CDllModule module_;
    StoreExports exports_;
};

}  // namespace TRVS

/// The accessor for a lookup by someone who has only the INI data file.
class CTRVSWrapper : public TRVS::CTRVSController {
public:
    /// Loads the store module that the INI names. E_INVALIDARG for an empty path, E_FAIL when there is no such module.
    HRESULT Load(const std::wstring& iniPath);
};
