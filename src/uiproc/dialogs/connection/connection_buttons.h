// The buttons that connect to the printer again, or switch the queue to the model that the printer now reports.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// Starts the companion device-operation program, switching the connection on or off.
class CRetryConnectPrinterButton : public CIconButton {
public:
    CRetryConnectPrinterButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                               bool connect)
        : CIconButton(dialog, info, package), connect_(connect) {}

    bool OnClick() override;
    /// Disabled while the companion tools' core module is not installed.
    ControlState FilterState(ControlState state) override;

private:
    bool connect_;
};

/// After the user has been authenticated, takes in the model that the printer reports when it is another.
class CChangeDestPrinterButton : public CButton {
public:
    using CButton::CButton;
    /// False when the user was not authenticated or the new model could not be taken in.
    bool OnClick() override;
};

}  // namespace UIProc
