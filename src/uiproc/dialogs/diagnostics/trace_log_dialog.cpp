#include "uiproc/dialogs/diagnostics/trace_log_dialog.h"

#include "datamgr/data_manager.h"
#include "platform/system/driver_keys.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/diagnostics/diagnostic_files.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
namespace {

constexpr uint32_t kRadioModes[] = {trace_mode::kOff, trace_mode::kDetails, trace_mode::kCalls,
                                    trace_mode::kEverything};

}  // namespace

bool CDialogOutputTraceLogSettings::OnInitDialog() {
    const CUIProcManagerCommon* manager = Manager();
    if (!manager) return false;
    const OutputMyselfIds& ids = manager->GetOutputMyselfIds();
    const WORD items[] = {ids.traceOff, ids.traceMode3, ids.traceMode1, ids.traceMode19};
    for (size_t i = 0; i < radios_.size(); ++i) {
        radios_[i] = dynamic_cast<CRadio*>(FindControlById(items[i]));
        if (!radios_[i]) return false;
    }
    if (!loaded_) {
        TRVS::CTRVSController* store = Hub() ? Hub()->GetTRVSController() : nullptr;
        mode_ =
            store ? store->QueryDwordValue(kPrinterKey, kTraceModeValue).value_or(trace_mode::kOff) : trace_mode::kOff;
        loaded_ = true;
    }
    size_t checked = 0;  // any level that the dialog does not offer shows as off
    for (size_t i = 0; i < radios_.size(); ++i) {
        if (kRadioModes[i] == mode_) checked = i;
    }
    for (size_t i = 0; i < radios_.size(); ++i) radios_[i]->SetChecked(i == checked);
    return true;
}

bool CDialogOutputTraceLogSettings::StoreTraceMode() {
    uint32_t mode = trace_mode::kOff;
    for (size_t i = radios_.size(); i-- > 1;) {
        if (radios_[i] && radios_[i]->IsChecked()) {
            mode = kRadioModes[i];
            break;
        }
    }
    TRVS::CTRVSController* store = Hub() ? Hub()->GetTRVSController() : nullptr;
    if (!store || !store->SetDwordValue(kPrinterKey, kTraceModeValue, mode)) return false;
    mode_ = mode;
    return true;
}

bool CButtonRenameCopyOutputTarceLogFile::OnClick() {
    const auto log = CommonDataFile(kTraceLogFile);
    if (!log) return false;
    const auto target = AskSaveFile({.owner = OwnerOf(*this),
                                     .filter = L"txt files(*.txt)\0*.txt\0all files(*.*)\0*.*\0",
                                     .defaultExtension = L"txt"});
    return target && CopyFileW(log->c_str(), target->c_str(), FALSE);
}

bool CButtonDeleteOutputTarceLogFile::OnClick() {
    if (ShowControlMessage(diagnostic_message::kDeleteTraceLog) == IDCANCEL) return true;
    const auto log = CommonDataFile(kTraceLogFile);
    if (log && DeleteFileW(log->c_str())) return true;
    ShowControlMessage(diagnostic_message::kTraceLogNotDeleted);
    return false;
}

bool CButtonUpdateOutputTraceLog::OnClick() {
    auto* dialog = Owner();
    const bool stored = dialog && dialog->StoreTraceMode();
    ShowControlMessage(stored ? diagnostic_message::kStored : diagnostic_message::kNotStored);
    return stored;
}

}  // namespace UIProc
