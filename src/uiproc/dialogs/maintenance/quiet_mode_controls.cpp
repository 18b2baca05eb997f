#include "uiproc/dialogs/maintenance/quiet_mode_controls.h"

#include "datamgr/data_manager.h"
#include "uicore/ids.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

/// Writes the working value when it differs from the stored one, and makes it the model's choice.
bool StoreQuietMode(DataMgr::CDataManagerInk* hub, UICore::CUICoreDataValidater* model, uint32_t fid) {
    if (!hub || !model) return false;
    const uint32_t working = hub->GetWorkingSilentMode();
    if (working == hub->GetSilentMode()) return true;
    if (!hub->StoreSilentMode(working)) return false;
    model->SetCurrentElement(fid, working, kStandardStore);
    return true;
}

}  // namespace

void CQuietModeCheckBox::Refresh() {
    if (!Hub() || !Manager()) return;
    SetCheck(Hub()->GetWorkingSilentMode() == quiet_mode::kOn && Manager()->IsElementEnabled(GetItemId(), 1));
}

bool CQuietModeCheckBox::IsModified() {
    return Hub() && Hub()->GetWorkingSilentMode() != Hub()->GetSilentMode();
}

bool CQuietModeCheckBox::OnApply() {
    return StoreQuietMode(Hub(), Model(), GetItemId());
}

bool CQuietModeCheckBox::OnClick() {
    if (!Hub() || !Manager()) return false;
    Hub()->SetWorkingSilentMode(GetCheck() ? quiet_mode::kOn : quiet_mode::kOff);
    if (const uint32_t bits = Info()->GetChangeFlag().value_or(0)) Manager()->SetChangeFlags(bits, true);
    NotifySheet();
    return true;
}

void CQuietModeComboBox::Refresh() {
    CCombo::Refresh();
    if (!Hub() || !Manager()) return;
    const uint32_t working = Hub()->GetWorkingSilentMode();
    if (Manager()->IsElementEnabled(GetItemId(), working)) SelectItemData(working);
}

bool CQuietModeComboBox::IsModified() {
    return Hub() && Hub()->GetWorkingSilentMode() != Hub()->GetSilentMode();
}

bool CQuietModeComboBox::OnApply() {
    return StoreQuietMode(Hub(), Model(), GetItemId());
}

bool CQuietModeComboBox::OnSelChange() {
    if (!Hub() || !Manager() || GetCurSel() == CB_ERR) return false;
    const uint32_t working = GetControlValue();
    Hub()->SetWorkingSilentMode(working);
    const bool quieter = working == quiet_mode::kQuieter;
    Manager()->SetChangeFlags(quiet_change_flag::kQuiet, !quieter && working == quiet_mode::kOn);
    Manager()->SetChangeFlags(quiet_change_flag::kQuieter, quieter);
    NotifySheet();
    return true;
}

}  // namespace UIProc
