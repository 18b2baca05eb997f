// The spooler's events of the driver itself: its installation and its removal.
#include <cwctype>

#include "commuutil/setup/silent_elevation.h"
#include "commuutil/setup/stm_registration.h"
#include "datamgr/access_without_hub.h"
#include "ddi/dispatcher.h"
#include "ddi/events/admin_backup.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/language/language_manager.h"
#include "platform/system/driver_keys.h"
#include "platform/system/install_generation.h"
#include "platform/system/registry.h"
#include "platform/text.h"

namespace DDI {
namespace {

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
    for (const wchar_t* key : {kPrinterKey, kMakerKey}) {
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

}  // namespace

BOOL CKXInkDDI::DrvDriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM) {
    switch (event) {
        case DRIVER_EVENT_INITIALIZE: return DriverInitialize(level, driverInfo);
        case DRIVER_EVENT_DELETE: return DriverDelete(level, driverInfo);
        default: return FALSE;
    }
}

}  // namespace DDI
