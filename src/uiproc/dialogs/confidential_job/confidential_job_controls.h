// The confidential-job switch, which makes sure that the job carries a password, a user name and a job name.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

class CCheckBoxConfidentialJob : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    bool OnInitDialog() override;
    /// Hidden on a printer without confidential printing.
    ControlState FilterState(ControlState state) override;
    /// Switching on fills the user name from the logon name where the model allows it, and otherwise opens the job
    /// password dialog; cancelling that dialog switches confidential printing off again.
    bool OnClick() override;

private:
    bool supported_ = false;
};

/// Opens the job password dialog.
class CButtonConfidentialJob : public CButton {
public:
    using CButton::CButton;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;

private:
    bool supported_ = false;
};

}  // namespace UIProc
