#include "uiproc/framework/controls/printer/reset_default_button.h"

#include "datamgr/conv_dev.h"
#include "platform/system/registry.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/message_box.h"

namespace UIProc {

namespace {

/// The user's choices about the printer's message dialogs, under the driver's key of the current user, where every
/// per-user value of the driver lives and where the pre-print check reads it.
constexpr wchar_t kMessageDialogFlag[] = L"MESDLG_FLAG";

bool IsResettable(const UICore::CUICore& model, UICore::Fid fid) {
    if (const auto excluded = model.FunctionAttribute(fid, UICore::Attr::kResetdefExclusion)) return *excluded == 0;
    return (model.FunctionAttribute(fid, UICore::Attr::kFlag).value_or(0) & function_flag::kNoReset) == 0;
}

void ClearMessageDialogFlag(const PRINTER_INFO_2W* printer) {
    if (!printer || !printer->pDriverName) return;
    CKXRegCtrl key;
    const std::wstring path = std::wstring(kPrinterKeyBase) + printer->pDriverName;
    if (key.Open(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS) && key.QueryDword(kMessageDialogFlag)) {
        key.SetDword(kMessageDialogFlag, 0);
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
