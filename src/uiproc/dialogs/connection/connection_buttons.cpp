#include "uiproc/dialogs/connection/connection_buttons.h"

#include <kxui/communication_module.h>

#include "commuutil/modules/core_module.h"
#include "commuutil/programs/ext_module_ctrl.h"
#include "datamgr/data_manager.h"
#include "platform/system/dll_module.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

/// What the destination button asks of the core module.
constexpr uint32_t kDestinationMode = 18;
constexpr DWORD kChangeDestination = 2;
constexpr int kWholeRecord = -1;

std::optional<std::wstring> ModulePath(DataMgr::CDataManagerInk& hub, DriverFileId id) {
    const auto* paths = hub.GetFilePathManager();
    auto path = paths ? paths->GetFilePath(id) : std::nullopt;
    if (!path || path->empty() || path->size() >= kPathCapacity) return std::nullopt;
    return path;
}

}  // namespace

bool CRetryConnectPrinterButton::OnClick() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub || !Manager()) return false;
    CommuUtil::CExtModuleCtrlCommon launcher;
    if (launcher.Init(hub->GetPrinterHandle(), CommuUtil::kNoJob, hub)) {
        launcher.Launch(connect_ ? CommuUtil::LaunchKind::kDeviceOperationOn
                                 : CommuUtil::LaunchKind::kDeviceOperationOff);
    }
    return true;
}

ControlState CRetryConnectPrinterButton::FilterState(ControlState state) {
    if (state == ControlState::kHidden || !Package() || !Hub() || !Hub()->GetFilePathManager()) return state;
    const auto path = ModulePath(*Hub(), DriverFileId::kMorvaCoreModule);
    if (!path || GetFileAttributesW(path->c_str()) == INVALID_FILE_ATTRIBUTES) return ControlState::kDisabled;
    return CIconButton::FilterState(state);
}

bool CChangeDestPrinterButton::OnClick() {
    DataMgr::CDataManagerInk* hub = Hub();
    const CDialogCommon* dialog = GetParentDialog();
    if (!hub || !Manager() || !dialog) return false;
    const PRINTER_INFO_2W* printer = hub->GetPrinterInfo2();
    const auto communication = ModulePath(*hub, DriverFileId::kQcdComModule);
    if (!printer || !communication) return false;
    {
        FileUtil::CDllModule module;
        if (!module.Load(*communication)) return false;
        const auto authenticate = module.Find<QCD_AUTHENTICATE>("QCDAuthenticate");
        if (!authenticate) return false;
        const auto language = static_cast<WORD>(Manager()->GetValue(fid::kLanguage));
        const std::wstring printerName(TextOrEmpty(printer->pPrinterName));
        const std::wstring driverName(TextOrEmpty(printer->pDriverName));
        if (authenticate(dialog->GetHwnd(), language, kChangeDestination, printerName.c_str(), driverName.c_str()) !=
            0) {
            return false;
        }
    }

    const auto corePath = ModulePath(*hub, DriverFileId::kMorvaCoreModule);
    CommuUtil::CMORVACoreModule core;
    if (!corePath || !core.Load(std::wstring(TextOrEmpty(printer->pPrinterName)), kDestinationMode, *corePath))
        return false;
    const int changed = core.CheckModelNameHasChanged();
    if (changed < 0) {
        ShowControlMessage(printer_model_message::kModelNotUpdated);
        return false;
    }
    if (changed != 1) return true;
    if (core.UpdatePrinterInfo(kWholeRecord, kWholeRecord, 0) != 0) {
        ShowControlMessage(printer_model_message::kModelNotUpdated);
        return false;
    }
    if (core.UpdateCFGXFile(kWholeRecord, kWholeRecord, 0) == 0) return false;
    ShowControlMessage(printer_model_message::kModelUpdated);
    return true;
}

}  // namespace UIProc
