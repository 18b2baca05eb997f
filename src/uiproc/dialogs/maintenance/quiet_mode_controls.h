// The inkjet family's quiet mode, which holds for the whole driver.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// The quiet mode of the whole driver: both controls share the hub's working value, and applying stores it.
class CQuietModeCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    void Refresh() override;
    bool IsModified() override;
    bool OnApply() override;
    bool OnClick() override;
};

class CQuietModeComboBox : public CCombo {
public:
    using CCombo::CCombo;

    void Refresh() override;
    bool IsModified() override;
    bool OnApply() override;
    bool OnSelChange() override;
};

}  // namespace UIProc
