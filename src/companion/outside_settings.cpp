#include "companion/outside_settings.h"

#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "uicore/ids.h"

namespace DevmodeAPI {

// The maker's tools read the switch as it stands and restore it when they close, so, unlike the property sheet,
// nothing is settled from the model's default here: only a printer without a status library is switched off.
bool RefreshMonitorSwitch(DataMgr::CDataManagerInk& hub) {
    HANDLE printer = hub.GetPrinterHandle();
    UICore::CUICoreDataValidater* model = hub.GetUICore();
    if (!printer || !model) return false;
    bool on = false;
    if (const auto setting = CommuUtil::GetSTMSettingPrinterData(printer)) {
        on = (*setting & CommuUtil::kMonitorOff) == 0;
    } else {
        CommuUtil::CSTMCtrlInk monitor;
        if (monitor.LoadMonitorInfo(printer)) {
            on = monitor.IsMonitorInstalled();
        } else if (!monitor.LoadStatusLibrary().IsLoaded()) {
            monitor.SetSTMSetting(printer, CommuUtil::kMonitorOff);
        }
    }
    if (model->HasFunction(fid::kStatusMonitor)) hub.SetFunctionValue(fid::kStatusMonitor, on ? 1 : 0);
    return on;
}

void ApplyMonitorSwitch(DataMgr::CDataManagerInk& hub, uint32_t fid, bool previous) {
    if (fid != fid::kStatusMonitor) return;
    HANDLE printer = hub.GetPrinterHandle();
    const bool on = hub.GetFunctionValue(fid::kStatusMonitor) == 1;
    CommuUtil::CSTMCtrlInk monitor;
    if (on != previous) monitor.SetSTMSetting(printer, on ? CommuUtil::kMonitorOn : CommuUtil::kMonitorOff);
    if (on && monitor.LoadMonitorInfo(printer) && monitor.IsMonitorInstalled())
        monitor.StartMonitor(CommuUtil::MonitorCommand::kStartWatching);
}

void RefreshDuplexInfo(DataMgr::CDataManagerInk& hub) {
    const DataMgr::CLogPrinterInk* caps = hub.GetLogPrinter();
    UICore::CUICoreDataValidater* model = hub.GetUICore();
    if (!caps || !model || !(caps->capsInk1 & caps_ink1::kOptionalDuplexUnit) || !model->HasFunction(fid::kDuplexUnit))
        return;
    const PRINTER_INFO_2W* info = hub.GetPrinterInfo2();
    TRVS::CTRVSController* store = hub.GetTRVSController();
    std::optional<DWORD> reported;
    if (info && store) reported = store->QueryPrinterDwordValue(QueueKey(*info), stored_value::kDuplexInfo);
    // The maker's tools see what the printer last reported; without a report, a unit that the model lists as fitted
    // or as built in counts as there, as the printer-information page shows a built-in unit checked without reading
    // the value. The printer properties take only a report, and that page falls back on the fitted flag alone.
    const bool installed = reported
                               ? *reported == 1
                               : (caps->capsInk1 & (caps_ink1::kDuplexUnitInstalled | caps_ink1::kBuiltInDuplex)) != 0;
    hub.SetFunctionValue(fid::kDuplexUnit, installed ? 1 : 0);
}

}  // namespace DevmodeAPI
