#include "uiproc/dialogs/device_page/device_checks.h"

#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

std::optional<PrinterKey> DriverKeyOf(DataMgr::CDataManagerInk& hub) {
    const PRINTER_INFO_2W* printer = hub.GetPrinterInfo2();
    if (!printer) return std::nullopt;
    return DriverKey(*printer);
}

}  // namespace

bool CStmCheck::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!Package() || !Manager() || !hub || !hub->GetFilePathManager()) return false;
    CommuUtil::CSTMCtrlInk monitor;
    const CommuUtil::MonitorSwitch stored = monitor.SyncSTMSetting(hub->GetPrinterHandle());
    std::wstring list;
    const auto listed = hub->IsBidiValueListed(&list);
    const bool offered = listed ? !*listed : list != L"1";
    if (!offered) {
        shown_ = false;
        return CCheckBox::OnInitDialog();
    }
    shown_ = true;
    changeable_ = !stored.locked;  // the queue's value could not be written
    monitorWasOn_ = Manager()->GetValue(fid::kStatusMonitor) == toggle::kOn;
    return CCheckBox::OnInitDialog();
}

ControlState CStmCheck::FilterState(ControlState state) {
    if (state == ControlState::kHidden || !shown_) return ControlState::kHidden;
    if (state != ControlState::kDisabled) state = changeable_ ? ControlState::kNormal : ControlState::kDisabled;
    if (!Hub() || !Manager()) return state;
    const uint32_t combining = Manager()->GetValue(fid::kJobCombining);
    if (state != ControlState::kDisabled &&
        (combining == job_combining::kOn || combining == job_combining::kRestricted)) {
        const uint32_t flags = Manager()->GetFunctionFlags(GetItemId());
        if ((combining == job_combining::kOn && (flags & function_flag::kDisabledByJobCombining)) ||
            (combining == job_combining::kRestricted && (flags & function_flag::kDisabledByRestrictedLayout))) {
            state = ControlState::kDisabled;
        }
    }
    if (state == ControlState::kNormal && Hub()->GetStatusMonitor()->monitor.IsMonitorUnsupported()) {
        state = ControlState::kDisabled;
    }
    return state;
}

bool CStmCheck::OnApply() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!Package() || !Manager() || !hub) return false;
    if (!changeable_ || !shown_) return true;
    CommuUtil::CSTMCtrlInk monitor;
    if (!GetCheck()) {
        monitor.SetSTMSetting(hub->GetPrinterHandle(), CommuUtil::kMonitorOff);
        return true;
    }
    monitor.SetSTMSetting(hub->GetPrinterHandle(), CommuUtil::kMonitorOn);
    if (!monitorWasOn_ && monitor.LoadMonitorInfo(hub->GetPrinterHandle()) && monitor.IsMonitorInstalled()) {
        monitor.StartMonitor(CommuUtil::MonitorCommand::kStartWatching);
    }
    return true;
}

bool CStmCheck::ResetToDefault() {
    DataMgr::CDataManagerInk* hub = Hub();
    if (!hub || !Manager()) return false;
    const auto first = CommuUtil::GetDefSTMPrinterData(hub->GetPrinterHandle());
    const auto value = first ? first : CommuUtil::GetSTMSettingPrinterData(hub->GetPrinterHandle());
    if (value) Manager()->SetValue(fid::kStatusMonitor, *value == CommuUtil::kMonitorOn ? toggle::kOn : toggle::kOff);
    return first.has_value();
}

bool CDriverValueCheck::OnInitDialog() {
    DataMgr::CDataManagerInk* hub = Hub();
    auto* store = hub ? hub->GetTRVSController() : nullptr;
    const auto key = hub ? DriverKeyOf(*hub) : std::nullopt;
    if (!Model() || !Manager() || !store || !key) return false;
    if (const auto stored = store->QueryPrinterDwordValue(*key, valueName_)) {
        Manager()->SetValue(GetItemId(), *stored != 0 ? toggle::kOn : toggle::kOff);
    } else {
        const bool on = Manager()->GetValue(GetItemId()) == toggle::kOn;
        store->SetPrinterDwordValue(*key, valueName_, on ? 1 : 0);
    }
    return CCheckBox::OnInitDialog();
}

bool CDriverValueCheck::OnApply() {
    DataMgr::CDataManagerInk* hub = Hub();
    auto* store = hub ? hub->GetTRVSController() : nullptr;
    const auto key = hub ? DriverKeyOf(*hub) : std::nullopt;
    if (!Manager() || !store || !key) return false;
    const bool checked = GetCheck();
    Manager()->SetValue(GetItemId(), checked ? toggle::kOn : toggle::kOff);
    return store->SetPrinterDwordValue(*key, valueName_, checked ? 1 : 0);
}

}  // namespace UIProc
