#include "platform/system/install_generation.h"

#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace {

constexpr wchar_t kInstallGenerationValue[] = L"InstallGeneration";

}  // namespace

std::optional<DWORD> InstallGeneration(std::wstring_view driverName) {
    return ReadRegistryDword(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName), kInstallGenerationValue);
}

bool RenewInstallGeneration(std::wstring_view driverName) {
    CKXRegCtrl key;
    if (!key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName), KEY_QUERY_VALUE | KEY_SET_VALUE)) return false;
    return key.SetDword(kInstallGenerationValue, key.QueryDword(kInstallGenerationValue).value_or(0) + 1);
}
