// Check boxes of the device page whose setting is kept for the printer or the driver, outside the DEVMODE.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

/// The status monitor's switch, kept in the queue's "STMSetting".
class CStmCheck : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
    bool OnApply() override;
    /// True only when the queue keeps a first value to return to.
    bool ResetToDefault() override;

private:
    bool changeable_ = false;
    bool shown_ = false;
    bool monitorWasOn_ = true;
};

/// A printer check that the driver keeps for all its printers, under a value of its key in the shared store.
class CDriverValueCheck : public CCheckBox {
public:
    CDriverValueCheck(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                      const wchar_t* valueName)
        : CCheckBox(dialog, info, package), valueName_(valueName) {}

    bool OnInitDialog() override;
    bool OnApply() override;

private:
    const wchar_t* valueName_;
};

using CPaperThickCheck = CDriverValueCheck;
using CPaperWidthCheck = CDriverValueCheck;

}  // namespace UIProc
