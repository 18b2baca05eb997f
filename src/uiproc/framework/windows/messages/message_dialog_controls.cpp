#include "uiproc/framework/windows/messages/message_dialog_controls.h"

#include "uiproc/framework/factory/factory_rows.h"
#include "uiproc/framework/windows/messages/dont_show_again.h"
#include "uiproc/framework/windows/messages/message_buttons.h"
#include "uiproc/framework/windows/messages/message_dialog.h"

namespace UIProc {
namespace {

/// Null for a control that the style template has put into another kind of dialog.
CDialogCustomMessage* MessageDialogOf(CComCtrl& control) {
    return dynamic_cast<CDialogCustomMessage*>(control.GetParentDialog());
}

constexpr ControlRow kControls[] = {
    {ControlType::kMessageOkButton, Make<COKButtonCustomMsgDlg>},
    {ControlType::kMessageCancelButton, Make<CCancelButtonCustomMsgDlg>},
    {ControlType::kNotShowCheckBox, Make<CNotShowCheckBox>},
};

}  // namespace

constinit const FeatureTable kMessageControls{kControls};

bool COKButtonCustomMsgDlg::OnClick() {
    auto* dialog = MessageDialogOf(*this);
    if (!dialog || !dialog->OnApply()) return false;
    dialog->EndModal(ButtonsOf(dialog->Message()).firstAnswer);
    return true;
}

ControlState COKButtonCustomMsgDlg::FilterState(ControlState state) {
    return state != ControlState::kHidden && MessageDialogOf(*this) ? ControlState::kNormal : state;
}

bool CCancelButtonCustomMsgDlg::OnClick() {
    const auto* dialog = MessageDialogOf(*this);
    if (dialog) dialog->EndModal(ButtonsOf(dialog->Message()).secondAnswer);
    return dialog != nullptr;
}

ControlState CCancelButtonCustomMsgDlg::FilterState(ControlState state) {
    const auto* dialog = MessageDialogOf(*this);
    if (state == ControlState::kHidden || !dialog) return state;
    const MessageButtons buttons = ButtonsOf(dialog->Message());
    return buttons.firstCaption && !buttons.secondCaption ? ControlState::kHidden : ControlState::kNormal;
}

bool CNotShowCheckBox::OnClick() {
    const auto* dialog = MessageDialogOf(*this);
    return dialog && SetDontShowAgain(*Hub(), dialog->Message().messageId, GetCheck());
}

ControlState CNotShowCheckBox::FilterState(ControlState state) {
    const auto* dialog = MessageDialogOf(*this);
    return dialog && !dialog->Message().offerDontShowAgain ? ControlState::kHidden : state;
}

}  // namespace UIProc
