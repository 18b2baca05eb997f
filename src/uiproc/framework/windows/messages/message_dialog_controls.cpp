#include "uiproc/framework/windows/messages/message_dialog_controls.h"

#include "uiproc/framework/controls/standard/buttons.h"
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

class COKButtonCustomMsgDlg : public COKButton {
public:
    using COKButton::COKButton;

    bool OnClick() override {
        auto* dialog = MessageDialogOf(*this);
        if (!dialog || !dialog->OnApply()) return false;
        dialog->EndModal(ButtonsOf(dialog->Message()).firstAnswer);
        return true;
    }

    ControlState FilterState(ControlState state) override {
        return state != ControlState::kHidden && MessageDialogOf(*this) ? ControlState::kNormal : state;
    }
};

class CCancelButtonCustomMsgDlg : public CCancelButton {
public:
    using CCancelButton::CCancelButton;

    bool OnClick() override {
        const auto* dialog = MessageDialogOf(*this);
        if (dialog) dialog->EndModal(ButtonsOf(dialog->Message()).secondAnswer);
        return dialog != nullptr;
    }

    ControlState FilterState(ControlState state) override {
        const auto* dialog = MessageDialogOf(*this);
        if (state == ControlState::kHidden || !dialog) return state;
        const MessageButtons buttons = ButtonsOf(dialog->Message());
        return buttons.firstCaption && !buttons.secondCaption ? ControlState::kHidden : ControlState::kNormal;
    }
};

class CNotShowCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    bool OnClick() override {
        const auto* dialog = MessageDialogOf(*this);
        return dialog && SetDontShowAgain(*Hub(), dialog->Message().messageId, GetCheck());
    }

    ControlState FilterState(ControlState state) override {
        const auto* dialog = MessageDialogOf(*this);
        return dialog && !dialog->Message().offerDontShowAgain ? ControlState::kHidden : state;
    }
};

constexpr ControlRow kControls[] = {
    {ControlType::kMessageOkButton, Make<COKButtonCustomMsgDlg>},
    {ControlType::kMessageCancelButton, Make<CCancelButtonCustomMsgDlg>},
    {ControlType::kNotShowCheckBox, Make<CNotShowCheckBox>},
};

}  // namespace

constinit const FeatureTable kMessageControls{kControls};

bool IsStandardMessagePair(CComCtrl* first, CComCtrl* second) {
    return dynamic_cast<COKButtonCustomMsgDlg*>(first) && dynamic_cast<CCancelButtonCustomMsgDlg*>(second);
}

}  // namespace UIProc
