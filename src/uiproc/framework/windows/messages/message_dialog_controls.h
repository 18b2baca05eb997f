// The buttons and the check box of the driver's own message box, which answer by the message's button type.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// Ends the dialog with the first answer of the message's button type, once the dialog has applied.
class COKButtonCustomMsgDlg : public COKButton {
public:
    using COKButton::COKButton;

    bool OnClick() override;
    ControlState FilterState(ControlState state) override;
};

/// Ends the dialog with the second answer; hidden for a type that has a first button only.
class CCancelButtonCustomMsgDlg : public CCancelButton {
public:
    using CCancelButton::CCancelButton;

    bool OnClick() override;
    ControlState FilterState(ControlState state) override;
};

/// Keeps the user's "do not show again" choice for the message; hidden when the message does not offer it.
class CNotShowCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    bool OnClick() override;
    ControlState FilterState(ControlState state) override;
};

}  // namespace UIProc
