#include "uiproc/framework/controls/printer/reset_default_button.h"

#include "datamgr/conv_dev.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/messages/dont_show_again.h"

namespace UIProc {

namespace {

bool IsResettable(const UICore::CUICore& model, UICore::Fid fid) {
    if (const auto excluded = model.FunctionAttribute(fid, UICore::Attr::kResetdefExclusion)) return *excluded == 0;
    return (model.FunctionAttribute(fid, UICore::Attr::kFlag).value_or(0) & function_flag::kNoReset) == 0;
}

void ClearMessageDialogFlag(const PRINTER_INFO_2W* printer) {
    // A queue that names no driver has no key of its own here, and the base key above all drivers is left alone.
    if (!printer || !printer->pDriverName) return;
    // Under the driver's key, where every per-user value of the driver lives and where the pre-print check reads it.
    CKXRegCtrl key;
    if (key.Open(HKEY_CURRENT_USER, DriverKeyPath(*printer), KEY_ALL_ACCESS) &&
        key.QueryDword(stored_value::kMessageDialogFlag)) {
        key.SetDword(stored_value::kMessageDialogFlag, 0);
    }
}

}  // namespace

bool CButtonResetDefault::OnInitDialog() {
    if (const UICore::CUICore* model = Model()) {
        resettable_.clear();
        for (const UICore::Fid fid : model->GetFunctionIds()) {
            if (IsResettable(*model, fid)) resettable_.push_back(fid);
        }
    }
    return CButton::OnInitDialog();
}

bool CButtonResetDefault::OnClick() {
    UICore::CUICore* model = Model();
    CDialogCommon* dialog = GetParentDialog();
    if (!model || !Manager() || !dialog || ShowControlMessage(style_message::kResetToDefaults) != IDOK) return false;

    ClearDontShowAgain(*Hub());
    const bool restricted = Manager()->GetValue(fid::kJobCombining) == job_combining::kRestricted;
    for (const UICore::Fid fid : resettable_) {
        if (fid != fid::kJobCombining || !restricted) model->SetDefault(fid);
    }
    ClearMessageDialogFlag(Hub()->GetPrinterInfo2());
    ConvDev::CConvDevInk* converter = Hub()->GetConvDev();
    if (converter && converter->LoadInstallDefault())
        converter->ApplyInstallDefault(ConvDev::ItemFilter::Only(resettable_));
    Manager()->OnResetToDefaults();
    return dialog->Refresh();
}

}  // namespace UIProc
