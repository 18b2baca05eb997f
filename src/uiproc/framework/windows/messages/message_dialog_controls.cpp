#include "uiproc/framework/windows/messages/message_dialog_controls.h"

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/factory/factory_rows.h"
#include "uiproc/framework/windows/messages/dont_show_again.h"
#include "uiproc/framework/windows/messages/message_buttons.h"
#include "uiproc/framework/windows/messages/message_dialog.h"

namespace UIProc {
namespace {

/// A control of the message dialog; its owner is null where the style template has put it into another kind.
template <class T>
using CMessageCtrl = COwnedCtrl<CDialogCustomMessage, T>;

class COKButtonCustomMsgDlg : public CMessageCtrl<COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnClick() override {
        auto* dialog = Owner();
        if (!dialog || !dialog->OnApply()) return false;
        dialog->EndModal(ButtonsOf(dialog->Message()).firstAnswer);
        return true;
    }

    ControlState FilterState(ControlState state) override {
        return state != ControlState::kHidden && Owner() ? ControlState::kNormal : state;
    }
};

class CCancelButtonCustomMsgDlg : public CMessageCtrl<CCancelButton> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnClick() override {
        const auto* dialog = Owner();
        if (dialog) dialog->EndModal(ButtonsOf(dialog->Message()).secondAnswer);
        return dialog != nullptr;
    }

    ControlState FilterState(ControlState state) override {
        const auto* dialog = Owner();
        if (state == ControlState::kHidden || !dialog) return state;
        const MessageButtons buttons = ButtonsOf(dialog->Message());
        return buttons.firstCaption && !buttons.secondCaption ? ControlState::kHidden : ControlState::kNormal;
    }
};

class CNotShowCheckBox : public CMessageCtrl<CCheckBox> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnClick() override {
        const auto* dialog = Owner();
        return dialog && SetDontShowAgain(*Hub(), dialog->Message().messageId, GetCheck());
    }

    ControlState FilterState(ControlState state) override {
        const auto* dialog = Owner();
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
