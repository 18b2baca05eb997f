// Installing the driver for a queue: one made on this computer, or a connection to another computer's queue.
#include "ddi/events/printer_events.h"

#include <optional>
#include <vector>

#include "commuutil/programs/ext_module_ctrl.h"
#include "commuutil/setup/install_values.h"
#include "commuutil/setup/silent_elevation.h"
#include "commuutil/stm_control.h"
#include "datamgr/access_without_hub.h"
#include "datamgr/data_manager.h"
#include "datamgr/install_default.h"
#include "datamgr/ui_info.h"
#include "ddi/events/admin_backup.h"
#include "ddi/events/default_printer.h"
#include "ddi/events/device_setup.h"
#include "ddi/install_custom.h"
#include "ddi/load_modes.h"
#include "platform/files/io/file_ctrl.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/machine_folders.h"
#include "platform/language/language_manager.h"
#include "platform/spooler/printer_info.h"
#include "platform/spooler/remote_connection.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "uicore/files/model_sources.h"
#include "uicore/ids.h"
#include "uicore/ui_core.h"

namespace DDI {
namespace {

using DataMgr::CDataManagerInk;

/// What the steps of one installation share.
struct Installation {
    InstallRoad road;
    HANDLE printer;
    const wchar_t* printerName;
    CDataManagerInk& hub;
    bool remote;                                     ///< the queue is another computer's
    std::vector<KXVNX::ShortcutId> hiddenShortcuts;  ///< of sub-functions that the model hides or disables
    std::optional<uint32_t> monitorSetting;          ///< the "STMSetting" that the monitor switch settled on

    FileUtil::CFilePathManagerInk& paths() const { return *hub.GetFilePathManager(); }
    const PRINTER_INFO_2W& printerInfo() const { return *hub.GetPrinterInfo2(); }
    ITRVSCtrl& store() const { return *hub.GetTRVSController(); }
};

void PrepareStore(Installation& call) {
    call.store().PrepareStore(KEY_WRITE);
}

void CopyInstallerRestrictions(Installation& call) {
    CommuUtil::CInitRegCopy copy;
    if (copy.Init(call.printer)) copy.CopyValues();
}

/// The region and the install language, the registry values of the INI data file and the Start-menu shortcuts.
void InstallLanguage(Installation& call) {
    KXVNX::CKXMLManager* language = call.hub.GetMLManager();
    if (!language) return;
    const bool regionSet = SUCCEEDED(language->InstallRegion(call.remote));
    if (call.remote) {
        for (const auto id :
             {KXVNX::ShortcutId::kUpdate, KXVNX::ShortcutId::kWebPortal, KXVNX::ShortcutId::kStatusMonitor}) {
            call.hiddenShortcuts.push_back(id);
        }
        if (regionSet) language->CreateInstallLanguageInformation();
    }
    language->ApplyAddRegInfo();
    language->CreateShortcuts(&call.store(), call.hiddenShortcuts);
    if (call.remote) {
        if (regionSet) language->DestroyLangInformation();
        call.hub.SetPointAndPrintClient(1);
    }
}

void StoreModelFiles(Installation& call) {
    // A queue of another computer has the model files in its server's printer data, language module or not.
    if (call.road == InstallRoad::kQueue && call.remote) return;
    const UICore::ModelSources* sources[] = {&UICore::kModelConfigurationSources, &UICore::kStyleTemplateSources};
    for (const UICore::ModelSources* source : sources) {
        // Without a customised copy the package's own file is the queue's: a package of a newer stamp then
        // outranks the cache that an older one left, and a changed model takes effect on its next installation.
        auto path = call.paths().GetFilePath(source->customized);
        if (!path || !PathExists(*path)) path = call.paths().GetFilePath(source->package);
        if (path) call.hub.StoreFileInPrinterData(source->dataValue, source->infoValue, *path);
    }
}

void CreatePropertyData(Installation& call) {
    RenewInvalidPropertyData(call.printer, call.hub);
}

void ApplyInstallDefaults(Installation& call) {
    UICore::CUICoreDataValidater* model = call.hub.GetUICore();
    if (!model) return;
    ConvDev::CInstallDefaultInk(call.printerInfo(), call.store(), *model, call.paths())
        .ReapplyUIRegDefault(call.printer);
}

void NoteFilesPath(Installation& call) {
    CommuUtil::UpdateFilesPathValue(call.hub);
}

void SyncMonitorSwitch(Installation& call) {
    UICore::CUICore* model = call.hub.GetUICore();
    if (!model) return;
    call.monitorSetting =
        CommuUtil::CSTMCtrlInk().SyncSTMSetting(call.printer, CommuUtil::DefaultSTMSetting(*model)).value;
}

void CopyDriverData(Installation& call) {
    CommuUtil::CRegQBAPICommon(call.printer, &call.paths()).Setup();
}

void RegisterMonitor(Installation& call) {
    const auto event = call.road == InstallRoad::kQueue ? CommuUtil::MonitorEvent::kPrinterAdded
                                                        : CommuUtil::MonitorEvent::kConnectionAdded;
    RegisterStatusMonitor(call.paths(), call.monitorSetting.value_or(0), call.printerName, event,
                          InkCapabilities(call.hub));
}

void WriteUpdateSetting(Installation& call) {
    CommuUtil::CRegUpdaterCommon(call.printer, &call.paths()).WriteUpdateSetting();
}

/// Previews stay off for a queue whose model offers neither preview nor job combining by default.
void WritePreviewSwitch(Installation& call) {
    UICore::CUICore* model = call.hub.GetUICore();
    const auto isOff = [&](uint32_t fid) { return model->DefaultElement(fid).value_or(0) == 0; };
    const DWORD off = !model || (isOff(fid::kJobCombining) && isOff(fid::kPrintPreview)) ? 1 : 0;
    call.store().SetPrinterDwordValue(QueueKey(call.printerInfo()), stored_value::kPrintPreviewOff, off);
}

void RegisterElevation(Installation& call) {
    CommuUtil::CRegSilentElevationInk elevation;
    if (!elevation.Init(call.printerInfo().pDriverName, &call.paths(), call.printer)) return;
    for (const auto helper : CommuUtil::kHelperApps) {
        elevation.RegisterHelperApp(helper, CommuUtil::kSilentMediumPolicy);
    }
}

void RenewDeviceId(Installation& call) {
    RefreshDeviceId(call.hub);
}

void MarkSupportedDevice(Installation& call) {
    MarkDeviceSupport(call.printer, InkCapabilities(call.hub));
}

void ApplyDefaultPrinter(Installation& call) {
    PreInstCommon preinstall;
    if (preinstall.Init(call.printer, call.printerName)) preinstall.ApplyDefaultPrinter();
}

void RegisterTaskCore(Installation& call) {
    if (const auto launcher = DataMgr::CDataManagerInk::CreateExtModuleCtrlFor(call.printer, CommuUtil::kNoJob))
        launcher->RunTaskCore(CommuUtil::TaskCoreMode::kRegister);
}

/// The steps in their order, and which road takes each. No step's failure stops the others.
struct InstallStep {
    void (*run)(Installation&);
    bool queue;
    bool connection;
};
constexpr InstallStep kInstallSteps[] = {
    {PrepareStore, true, false},       {CopyInstallerRestrictions, true, true},
    {InstallLanguage, true, true},     {StoreModelFiles, true, true},
    {CreatePropertyData, true, false}, {ApplyInstallDefaults, true, true},
    {NoteFilesPath, true, true},       {SyncMonitorSwitch, true, true},
    {CopyDriverData, true, false},     {RegisterMonitor, true, true},
    {WriteUpdateSetting, true, false}, {WritePreviewSwitch, true, true},
    {RegisterElevation, true, true},   {RenewDeviceId, true, true},
    {MarkSupportedDevice, true, true}, {ApplyDefaultPrinter, true, false},
    {RegisterTaskCore, true, true},
};

/// The sub-functions that the model hides or disables: their shortcuts are not created.
std::vector<KXVNX::ShortcutId> HiddenShortcuts(const DataMgr::CUIInfoInk& info) {
    std::vector<KXVNX::ShortcutId> hidden;
    for (const uint32_t id : info.GetFunctionIds()) {
        const auto state = info.GetFunctionUIState(id);
        if (state == DataMgr::UIState::kHidden || state == DataMgr::UIState::kDisabled) {
            hidden.push_back(static_cast<KXVNX::ShortcutId>(id));
        }
    }
    return hidden;
}

}  // namespace

BOOL InstallQueue(HANDLE printer, const wchar_t* printerName, InstallRoad road) {
    if (road == InstallRoad::kQueue) {
        const auto info = GetPrinterInfo2(printer);
        const auto driver = QueryPrinterDriverInfo2(printer);
        // The driver's common data folder must exist before anything is kept in it, and nobody but the machine may
        // have left anything in it that the installation would take.
        const auto light =
            info && driver && driver->pDataFile ? DataMgr::CreateLightFilePathManager(driver->pDataFile) : nullptr;
        const auto installName = light ? light->GetIniString(DriverFileId::kDriverNameForInstall) : std::nullopt;
        const FolderOfItsOwn backup[] = {AdminBackupFolder()};
        if (!installName ||
            !IFilePath::SecureCommonDataFolder(*installName, light->GetIniString(DriverFileId::kUcfbFile).value_or(L""),
                                               backup) ||
            !IFilePath::CreateCommonDataFolder(TextOrEmpty(info->pDriverName))) {
            return FALSE;
        }
        // A customised package's delta goes into the model files before anything reads them.
        CInstallCustomInk customisation;
        if (customisation.PrepareForPrinter(printer)) customisation.Install();
        // The hub's model reads the administrator's configuration once, and may do so as soon as the hub opens.
        const auto folder = light->GetCommonDataFolder();
        if (const auto backup = folder ? AdminBackupPath(*folder, printerName) : std::nullopt) {
            RestoreAdminConfiguration(printer, *backup);
        }
    }

    CDataManagerInk hub({.printer = printer,
                         .converterOption = ConvDev::ConverterOption::kInstallation,
                         .loadMode = UICore::load_mode::kKeepCache});
    if (!hub.GetFilePathManager() || !hub.GetPrinterInfo2() || !hub.GetTRVSController()) return FALSE;
    const DataMgr::CUIInfoInk* uiInfo = hub.GetUIInfo();
    if (!uiInfo) return FALSE;

    Installation call{.road = road,
                      .printer = printer,
                      .printerName = printerName,
                      .hub = hub,
                      .remote = IsRemotePrinterConnection(printerName),
                      .hiddenShortcuts = HiddenShortcuts(*uiInfo)};
    for (const InstallStep& step : kInstallSteps) {
        if (road == InstallRoad::kQueue ? step.queue : step.connection) step.run(call);
    }
    return TRUE;
}

}  // namespace DDI
