// Messages, sub-dialogs and the sheet's pop-up.
#include <algorithm>

#include "uiproc/framework/context/popup_pause.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/services/placeholders.h"
#include "uiproc/framework/style/style_template_manager.h"
#include "uiproc/framework/windows/dialog.h"
#include "uiproc/framework/windows/message_box.h"

namespace UIProc {
namespace {

constexpr size_t kMessageCapacity = 520;

uint32_t FlagsOf(const UIRes::CUSTMessageInfo* message) {
    return message ? message->GetFlag().value_or(0) : 0;
}

}  // namespace

uint32_t CUIProcManagerCommon::GetMessageFlags(uint32_t mid) const {
    const auto* style = StyleTemplate();
    return style ? FlagsOf(style->FindMessageInfo(mid)) : 0;
}

uint32_t CUIProcManagerCommon::GetMessageItemFlags(uint32_t mid, uint32_t iid) const {
    const auto* style = StyleTemplate();
    return style ? FlagsOf(style->FindMessageItem(mid, iid)) : 0;
}

int CUIProcManagerCommon::ShowMessage(uint32_t mid, CDialogCommon* parent, CUIDataPackageCommon* package,
                                      std::span<const std::wstring> arguments, const DataMgr::MessageSubject& subject) {
    auto message = hub_ ? hub_->BuildMessageInfo(mid, subject) : std::nullopt;
    if (!message || !message->show || message->text.empty()) return IDCANCEL;

    message->text = FillPlaceholders(message->text, arguments).substr(0, kMessageCapacity - 1);
    const PopupPause pause(sheetPopup_.get());
    return CMessageDlg(package).Show(parent, *message);
}

bool CUIProcManagerCommon::HasRightToLeftText(std::wstring_view text) {
    std::vector<WORD> types(text.size());
    return !text.empty() &&
           GetStringTypeExW(LOCALE_SYSTEM_DEFAULT, CT_CTYPE2, text.data(), static_cast<int>(text.size()),
                            types.data()) &&
           std::ranges::find(types, C2_RIGHTTOLEFT) != types.end();
}

int CUIProcManagerCommon::RunSubDialog(CDialogCommon* opener, const UIRes::CUSTControlInfo* control,
                                       CUIDataPackageCommon* package, uint32_t dialogId) {
    if (!control) return IDCANCEL;
    if (dialogId == 0) dialogId = control->GetOpenDid().value_or(0);

    const PopupPause pause(sheetPopup_.get());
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

}  // namespace UIProc
