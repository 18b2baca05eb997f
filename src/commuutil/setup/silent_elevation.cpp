#include "commuutil/setup/silent_elevation.h"

#include <cwctype>

#include "commuutil/stm_control.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace CommuUtil {
namespace {

constexpr wchar_t kPolicyKeyBase[] = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\";
constexpr size_t kGuidLength = 36;

std::wstring PolicyKey(std::wstring_view guid) {
    return kPolicyKeyBase + (L"{" + std::wstring(guid)) + L"}";
}

std::wstring RegistrationValue(HelperApp helper) {
    return FormatText(L"%s%d", L"APP", static_cast<int>(helper));
}

/// Beside the driver's other machine settings, where only administrators write, unlike the shared store that holds the
/// registration: the program that the registration names, so that removal can tell this driver's key from another's.
std::wstring RecordedProgramValue(HelperApp helper) {
    return RegistrationValue(helper) + L"Program";
}

/// In the lower-case form of the RPC runtime.
std::wstring GuidText(const GUID& guid) {
    return FormatText(L"%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", guid.Data1, guid.Data2, guid.Data3,
                      guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                      guid.Data4[6], guid.Data4[7]);
}

/// The stored text names a key of the machine that is deleted: anything but a GUID would let it name another.
bool IsGuidText(std::wstring_view text) {
    if (text.size() != kGuidLength) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != L'-' : !std::iswxdigit(text[i])) return false;
    }
    return true;
}

bool SameText(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

/// A registry text without its terminator.
bool SetBareString(CKXRegCtrl& key, const wchar_t* name, std::wstring_view text) {
    return key.SetValue(name, REG_SZ, {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(wchar_t)});
}

}  // namespace

bool CRegSilentElevationInk::Init(const wchar_t* driverName, const IFilePath* paths, HANDLE printer) {
    store_.reset();
    const auto module = paths ? paths->GetFilePath(DriverFileId::kStoreModule) : std::nullopt;
    if (!driverName || !module || std::wstring_view(driverName).size() >= kNameCapacity) return false;
    auto store = std::make_unique<TRVS::CTRVSController>();
    if (FAILED(store->Initialize(TRVS::StoreMode::kModule, printer, *module))) return false;
    driverName_ = driverName;
    paths_ = paths;
    printer_ = printer;
    store_ = std::move(store);
    return true;
}

std::optional<std::wstring> CRegSilentElevationInk::GetProgramName(HelperApp helper) const {
    if (helper == HelperApp::kPreview || helper == HelperApp::kJobCombining) {
        const auto id = helper == HelperApp::kPreview ? DriverFileId::kPreviewJobEditExe : DriverFileId::kDocStackerExe;
        const auto value = paths_->GetIniString(id);
        if (!value || value->empty()) return std::nullopt;
        return FileNameOf(*value);
    }
    if (!printer_) return std::nullopt;
    // A monitor that is switched off does not describe itself.
    const auto setting = GetSTMSettingPrinterData(printer_);
    const bool switchedOff = setting == kMonitorOff;
    if (switchedOff) SetPrinterDataDword(printer_, kMonitorSettingValue, kMonitorOn);
    CSTMCtrlInk monitor;
    const bool loaded = monitor.LoadMonitorInfo(printer_, paths_);
    if (switchedOff) SetPrinterDataDword(printer_, kMonitorSettingValue, kMonitorOff);
    if (!loaded || monitor.GetMonitorInfo()->serviceProgram.empty()) return std::nullopt;
    return monitor.GetMonitorInfo()->serviceProgram.substr(0, kNameCapacity - 1);
}

bool CRegSilentElevationInk::RegisterHelperApp(HelperApp helper, DWORD policy) {
    if (!store_ || !paths_) return false;
    const PrinterKey driverKey{kPrinterKeyBase, driverName_};
    const std::wstring registration = RegistrationValue(helper);
    // Any user may write the store: only a GUID counts as a registration made before.
    const auto stored = store_->QueryPrinterStringValue(driverKey, registration.c_str(), kGuidLength + 1);
    if (stored && IsGuidText(*stored)) return true;

    const auto program = GetProgramName(helper);
    const auto ini = paths_->GetFilePath(DriverFileId::kIniFile);
    if (!program || !ini) return false;
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) return false;
    const std::wstring text = GuidText(guid);
    CKXRegCtrl key;
    if (key.Open(HKEY_LOCAL_MACHINE, PolicyKey(text))) return true;
    if (!key.Create(HKEY_LOCAL_MACHINE, PolicyKey(text))) return false;
    if (!SetBareString(key, L"AppName", *program) ||
        !SetBareString(key, L"AppPath", WithoutTrailingBackslash(FolderOf(*ini))) || !key.SetDword(L"Policy", policy)) {
        return false;
    }
    CKXRegCtrl machine;
    if (!machine.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_), KEY_SET_VALUE) ||
        !machine.SetString(RecordedProgramValue(helper).c_str(), *program)) {
        return false;
    }
    return store_->SetPrinterStringValue(driverKey, registration.c_str(), text);
}

bool CRegSilentElevationInk::UnregisterHelperApp(HelperApp helper) {
    if (!store_) return false;
    const PrinterKey driverKey{kPrinterKeyBase, driverName_};
    const std::wstring registration = RegistrationValue(helper);
    const auto text = store_->QueryPrinterStringValue(driverKey, registration.c_str(), kGuidLength + 1);
    if (!text) return true;
    if (IsGuidText(*text) && IsOwnPolicy(helper, PolicyKey(*text))) {
        if (!CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, PolicyKey(*text))) return false;
    }
    CKXRegCtrl machine;
    if (machine.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_), KEY_SET_VALUE)) {
        machine.DeleteValue(RecordedProgramValue(helper).c_str());
    }
    return store_->DeletePrinterValue(driverKey, registration.c_str());
}

/// The store that names the key is shared, and so is the driver folder, by every driver of this kind: only a key that
/// names this helper's program in that folder is this driver's to delete.
bool CRegSilentElevationInk::IsOwnPolicy(HelperApp helper, const std::wstring& policyKey) const {
    CKXRegCtrl key;
    const auto ini = paths_ ? paths_->GetFilePath(DriverFileId::kIniFile) : std::nullopt;
    if (!ini || !key.Open(HKEY_LOCAL_MACHINE, policyKey)) return false;
    const auto text = [&](const wchar_t* name) -> std::wstring {
        const auto value = key.QueryValue(name);
        return value && value->type == REG_SZ ? TextFromBytes(value->data) : std::wstring();
    };
    const std::wstring name = text(L"AppName");
    if (!SameText(text(L"AppPath"), WithoutTrailingBackslash(FolderOf(*ini))) || name.empty()) return false;
    if (const auto program = GetProgramName(helper)) return SameText(name, *program);
    // The status monitor names its program only for a queue, and none is left when the driver goes: the name recorded
    // at registration says which program's key this driver made. Another maker's program in the shared folder has
    // a key of the same shape.
    CKXRegCtrl machine;
    const auto recorded = machine.Open(HKEY_LOCAL_MACHINE, DriverKeyPath(driverName_))
                              ? machine.QueryString(RecordedProgramValue(helper).c_str(), kNameCapacity)
                              : std::nullopt;
    return recorded && !recorded->empty() && SameText(name, *recorded);
}

}  // namespace CommuUtil
