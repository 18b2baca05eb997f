// The sub-dialogs that the manager runs, and the sheet's modeless pop-up, which none of them may reach.
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/window_pause.h"

namespace UIProc {

int CUIProcManagerCommon::RunSubDialog(CDialogCommon* opener, const UIRes::CUSTControlInfo* control,
                                       CUIDataPackageCommon* package, uint32_t dialogId) {
    if (!control) return IDCANCEL;
    if (dialogId == 0) dialogId = control->GetOpenDid().value_or(0);

    // A modal loop does not disable the modeless pop-up by itself.
    const WindowPause pause(GetSheetPopupWindow());
    const auto dialog = CreateDialog(dialogId, package, control, opener);
    if (!dialog) return IDCANCEL;
    const int endCode = dialog->DoModal(opener);
    return endCode == CDialogCommon::kNotCreated ? IDCANCEL : endCode;
}

bool CUIProcManagerCommon::CreateSheetPopup(CUIDataPackageCommon* package) {
    if (sheetPopup_) sheetPopup_->DestroyModeless();
    sheetPopup_.reset();
    sheetPopup_ = CreateDialog(GetSheetPopupIds().dialog, package);
    return sheetPopup_ != nullptr;
}

HWND CUIProcManagerCommon::GetSheetPopupWindow() const {
    return sheetPopup_ ? sheetPopup_->GetHwnd() : nullptr;
}

}  // namespace UIProc
