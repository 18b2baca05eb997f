#include "uiproc/dialogs/maintenance/maintenance_buttons.h"

#include "commuutil/modules/ijp_utility.h"
#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/alternative_keys.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/window_pause.h"

namespace UIProc {
namespace {

using CommuUtil::CSTMCtrlInk;
using CommuUtil::MonitorCommand;
using IJPUtil::CIJPUtility;

void RunMaintenance(CIJPUtility& utility, uint32_t item) {
    switch (item) {
        case fid::kNozzleCheck: utility.PrintNozzleTestPattern(); break;
        case fid::kHeadCleaning: utility.CleanHead(); break;
        case fid::kHeadAlignment: utility.AlignGap(); break;
        case fid::kInkReplacement: utility.AbsInkRep(); break;
        case fid::kRollerCleaning: utility.CleanRoller(); break;
        case fid::kPanelSettings: utility.RunPanelSetting(); break;
        case fid::kPowerInkFlush: utility.PowerInkFlush(); break;
        default: break;
    }
}

}  // namespace

ControlState MonitorButtonState(DataMgr::CDataManagerInk* hub, ControlState state) {
    if (state == ControlState::kHidden || !hub) return state;
    // Only a printer that has no use for a monitor holds the button back; a monitor that is missing or switched
    // off is the click's to report, and the ink levels offer to switch it on.
    return hub->GetStatusMonitor()->monitor.IsMonitorUnsupported() ? ControlState::kDisabled : state;
}

bool CIJPUtilButton::OnClick() {
    if (!Package() || !Manager()) return false;
    {
        CIJPUtility utility(Hub());
        // The pop-up cannot be used while a command runs: it would change settings under the library's feet.
        const WindowPause popup(Manager()->GetSheetPopupWindow());
        RunMaintenance(utility, GetItemId());
    }
    return CIconButton::OnClick();
}

ControlState CIJPUtilButton::FilterState(ControlState state) {
    state = CIconButton::FilterState(state);
    if (state == ControlState::kHidden) return state;
    const uint32_t item = GetItemId();
    const CIJPUtility utility(Hub());
    if (item >= fid::kNozzleCheck && item <= fid::kRollerCleaning && !utility.IsUtilityModulePresent()) {
        return ControlState::kDisabled;
    }
    if (item == fid::kPanelSettings && !utility.IsPanelModulePresent()) return ControlState::kDisabled;
    return state;
}

bool CStatusMonitorButton::OnClick() {
    if (!Package() || !Manager() || !Hub()) return false;
    const uint32_t item = GetItemId();
    const MonitorCommand kind =
        item == fid::kOpenStatusMonitor ? MonitorCommand::kShowStatus : MonitorCommand::kShowPreferences;
    if (item != fid::kOpenStatusMonitor && item != fid::kMonitorPreferences) return true;
    CSTMCtrlInk monitor;
    if (!Hub()->LoadStatusMonitor(monitor) || !monitor.StartMonitor(kind)) {
        ShowControlMessage(device_message::kMonitorNotStarted);
    }
    return true;
}

ControlState CStatusMonitorButton::FilterState(ControlState state) {
    return MonitorButtonState(Hub(), CIconButton::FilterState(state));
}

bool CInkLevelsButton::OnClick() {
    if (!Package() || !Manager() || !Hub()) return false;
    const HANDLE printer = Hub()->GetPrinterHandle();
    CSTMCtrlInk monitor;
    bool switchedOn = false;
    const CommuUtil::MonitorSwitch current = monitor.SyncSTMSetting(printer);
    if (current.value != CommuUtil::kMonitorOn) {
        if (current.locked) {
            ShowControlMessage(device_message::kMonitorSwitchLocked);
            return true;
        }
        if (ShowControlMessage(device_message::kMonitorSwitchOn) == IDNO) return true;
        monitor.SetSTMSetting(printer, CommuUtil::kMonitorOn);
        Manager()->SetValue(fid::kStatusMonitor, toggle::kOn);
        switchedOn = true;
    }
    if (!Hub()->LoadStatusMonitor(monitor) || !monitor.StartMonitor(MonitorCommand::kShowInkLevels)) {
        ShowControlMessage(device_message::kMonitorNotStarted);
        return true;
    }
    if (switchedOn) monitor.StartMonitor(MonitorCommand::kStartWatching);
    return true;
}

ControlState CInkLevelsButton::FilterState(ControlState state) {
    return MonitorButtonState(Hub(), CButton::FilterState(state));
}

bool CExtendSettingButton::OnClick() {
    if (!Package() || !Manager()) return false;
    const auto alternative = Info() ? Info()->GetOpenDid2() : std::nullopt;
    if (alternative && IsAlternativeKeyHeld(Hub(), 3)) return OpenDialog(*alternative) != IDCANCEL;
    return CIconButton::OnClick();
}

}  // namespace UIProc
