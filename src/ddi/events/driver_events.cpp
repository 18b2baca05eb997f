// The spooler's events of the driver itself: its installation and removal, and a queue's move to a new version.
#include <cstring>
#include <cwctype>
#include <optional>

#include "commuutil/printer/device_id.h"
#include "commuutil/setup/install_values.h"
#include "commuutil/setup/silent_elevation.h"
#include "commuutil/setup/stm_registration.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/factories.h"
#include "datamgr/log_printer.h"
#include "datamgr/property/conv_prop.h"
#include "datamgr/property/property_data.h"
#include "ddi/dispatcher.h"
#include "ddi/events/admin_backup.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/open_printer.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/printer_info.h"
#include "platform/system/driver_keys.h"
#include "platform/system/install_generation.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace DDI {
namespace {

constexpr wchar_t kKavonKey[] = L"SOFTWARE\\KAVON";
constexpr wchar_t kDeviceSupportValue[] = L"DeviceSupport";

/// The driver's files that its removal deletes.
constexpr DriverFileId kDriverOwnFiles[] = {DriverFileId::kCfgxFile, DriverFileId::kUstxFile,
                                            DriverFileId::kDeltaCfgxFile};

bool IsInside(std::wstring_view path, std::wstring_view folder) {
    if (folder.empty() || path.size() < folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        if (std::towlower(path[i]) != std::towlower(folder[i])) return false;
    }
    return path.size() == folder.size() || path[folder.size()] == L'\\';
}

/// The folder of the binary model caches, when it lies in the driver's data folder or the caller's own. Other users'
/// caches are beyond reach here; each is dropped at its next load, being of an earlier install generation.
void DeleteCacheFolder(const IFilePath& paths) {
    const auto cache = paths.GetFilePath(DriverFileId::kCfgbFile);
    const auto installName = paths.GetIniString(DriverFileId::kDriverNameForInstall);
    if (!cache || !installName) return;
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(*cache));
    for (const auto& owner : {paths.GetCommonDataFolder(), IFilePath::UserDataFolder(*installName)}) {
        if (owner && IsInside(folder, WithoutTrailingBackslash(*owner))) DeleteTreeByHandle(folder);
    }
}

void DeleteDriverKeys(ITRVSCtrl& store, const std::wstring& driverName) {
    const std::wstring driverKey = DriverKeyPath(driverName);
    store.DeleteKeyTree(HKEY_LOCAL_MACHINE, driverKey);
    CKXRegCtrl::DeleteKeyTree(HKEY_LOCAL_MACHINE, driverKey);
    for (const wchar_t* key : {kPrinterKey, kKavonKey}) {
        store.DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, key);
        CKXRegCtrl::DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, key);
    }
}

BOOL DriverInitialize(DWORD level, const BYTE* information) {
    if (!information) return FALSE;
    if (level != 3) return TRUE;
    const auto& driver = *reinterpret_cast<const DRIVER_INFO_3W*>(information);
    const std::wstring name(TextOrEmpty(driver.pName)), dataFile(TextOrEmpty(driver.pDataFile));
    const auto paths = DataMgr::CreateLightFilePathManager(dataFile);
    const auto storeModule = paths ? paths->GetFilePath(DriverFileId::kStoreModule) : std::nullopt;
    if (!storeModule) return FALSE;
    if (const auto installName = paths->GetIniString(DriverFileId::kDriverNameForInstall)) {
        RenewInstallGeneration(*installName);
        const FolderOfItsOwn backup[] = {AdminBackupFolder()};
        IFilePath::SecureCommonDataFolder(*installName, paths->GetIniString(DriverFileId::kUcfbFile).value_or(L""),
                                          backup);
    }
    const auto store = DataMgr::CreateTRVSController(*storeModule, nullptr);
    if (!store) return FALSE;
    store->PrepareStore(KEY_WRITE);

    KXVNX::CKXMLManager language;
    if (SUCCEEDED(language.Initialize(name, dataFile))) {
        language.CleanUp();
        language.ApplyAddRegInfo();
    }
    return TRUE;
}

/// Takes away what the driver left outside its package: the helpers' registrations, the shortcuts, the model files and
/// caches of its data folder, and its registry keys.
BOOL DriverDelete(DWORD level, const BYTE* information) {
    if (!information) return FALSE;
    if (level != 3) return TRUE;
    const auto& driver = *reinterpret_cast<const DRIVER_INFO_3W*>(information);
    const std::wstring name(TextOrEmpty(driver.pName)), dataFile(TextOrEmpty(driver.pDataFile));
    // Without a name the driver's key would be the parent of every driver's settings.
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto paths = DataMgr::CreateFilePathManager(name, dataFile);
    if (!paths) return FALSE;

    CommuUtil::CRegSilentElevationInk elevation;
    if (elevation.Init(name.c_str(), paths.get())) {
        for (const auto helper : CommuUtil::kHelperApps) elevation.UnregisterHelperApp(helper);
    }
    CommuUtil::CRegSTMInk(paths.get(), std::nullopt, &driver, nullptr)
        .Unregister(CommuUtil::MonitorEvent::kDriverRemoved);

    const auto storeModule = paths->GetFilePath(DriverFileId::kStoreModule);
    const auto store = storeModule ? DataMgr::CreateTRVSController(*storeModule, nullptr) : nullptr;
    KXVNX::CKXMLManager language;
    if (SUCCEEDED(language.Initialize(name, dataFile))) {
        language.DeleteShortcuts(store.get());
        language.CleanUp();
    }
    DeleteCacheFolder(*paths);
    // Other users' caches are beyond reach here: a new generation makes each user's drop theirs at its next load.
    if (const auto installName = paths->GetIniString(DriverFileId::kDriverNameForInstall)) {
        RenewInstallGeneration(*installName);
    }
    for (const DriverFileId id : kDriverOwnFiles) {
        if (const auto path = paths->GetFilePath(id)) DeleteFileByHandle(*path);
    }
    if (store) DeleteDriverKeys(*store, name);
    return TRUE;
}

/// The queue's default as an earlier version may have stored it, with passwords that every user of the queue could
/// read; nothing when it holds none.
std::optional<ConvDev::DriverDevmode> WithoutStoredSecrets(const DEVMODEW* stored) {
    auto devmode = stored ? ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(stored)) : std::nullopt;
    if (!devmode) return std::nullopt;
    const ConvDev::DriverDevmode before = *devmode;
    ConvDev::KeepSecretsFor(*devmode, ConvDev::DevmodeAudience::kDefault);
    if (std::memcmp(&before, &*devmode, sizeof before) == 0) return std::nullopt;
    return devmode;
}

/// Rewrites the queue's defaults without the passwords that an earlier version left in them.
void DropStoredSecrets(HANDLE printer) {
    constexpr DWORD kGlobalDefaultLevel = 8;
    if (const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer, 2)) {
        if (auto devmode = WithoutStoredSecrets(info->pDevMode)) {
            info->pDevMode = &devmode->pub;
            info->pSecurityDescriptor = nullptr;  // the queue's security stays as it is
            SetPrinterW(printer, 2, reinterpret_cast<BYTE*>(info.get()), 0);
        }
    }
    if (const auto info = QueryPrinterInfo<PRINTER_INFO_8W>(printer, kGlobalDefaultLevel)) {
        if (auto devmode = WithoutStoredSecrets(info->pDevMode)) {
            PRINTER_INFO_8W cleared{&devmode->pub};
            SetPrinterW(printer, kGlobalDefaultLevel, reinterpret_cast<BYTE*>(&cleared), 0);
        }
    }
}

/// The name before the first comma, as a queue of another computer may be known by.
std::wstring QueueNameOf(std::wstring_view name) {
    return std::wstring(name.substr(0, name.find(L',')));
}

}  // namespace

BOOL CKXInkDDI::DrvDriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM) {
    switch (event) {
        case DRIVER_EVENT_INITIALIZE: return DriverInitialize(level, driverInfo);
        case DRIVER_EVENT_DELETE: return DriverDelete(level, driverInfo);
        default: return FALSE;
    }
}

/// A queue that moves to this version keeps its device settings, and gets those that it lacked.
BOOL CKXInkDDI::DrvUpgradePrinter(DWORD level, BYTE* upgradeInfo) {
    if ((level != 1 && level != 2) || !upgradeInfo) return TRUE;
    const wchar_t* printerName = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(upgradeInfo)->pPrinterName;
    if (!printerName) return TRUE;
    UniquePrinter printer = OpenPrinterByName(printerName, PRINTER_ALL_ACCESS);
    if (!printer) printer = OpenPrinterByName(QueueNameOf(printerName), PRINTER_ALL_ACCESS);
    if (!printer) return TRUE;

    DataMgr::CDataManagerInk hub({.printer = printer.get()});
    FileUtil::CFilePathManagerInk* paths = hub.GetFilePathManager();
    if (ConvDev::CConvProp* properties = hub.GetConvDev() ? hub.GetConvProp() : nullptr; properties && paths) {
        const auto stored = ConvDev::ReadStoredPropertyData(printer.get());
        if (!stored || ConvDev::CheckPropertyData(BytesOf(*stored)) != ConvDev::PropertyClass::kValid) {
            ConvDev::WriteStoredPropertyData(printer.get(), properties->BuildPropertyData());
            CommuUtil::CRegQBAPICommon(printer.get(), paths).Setup();
            CommuUtil::UpdateFilesPathValue(hub);
        }
    }
    const uint32_t inkFlags = hub.GetLogPrinter() ? hub.GetLogPrinter()->GetCapsInk1() : 0;
    if (paths) {
        CommuUtil::CRegSTMInk(paths, std::nullopt, nullptr, printerName)
            .Register(CommuUtil::MonitorEvent::kPrinterAdded, (inkFlags & caps_ink1::kBandingReduction) != 0);
    }
    if (CommuUtil::CKXMSBIDI* deviceId = hub.GetMSBidi()) {
        deviceId->DeleteCachedDeviceId();
        deviceId->RefreshDeviceId();
        hub.UpdateDuplexInfo();
    }
    if (inkFlags & caps_ink1::kDeviceSupport) SetPrinterDataDword(printer.get(), kDeviceSupportValue, 1);
    DropStoredSecrets(printer.get());
    return TRUE;
}

}  // namespace DDI
