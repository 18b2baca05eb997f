// The inkjet family's quiet mode, paper source and density controls.
#pragma once

#include "uiproc/dialogs/main_page/setting_combos.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/sliders.h"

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

/// Refuses a paper source that does not take the chosen media type; while the card mode fixes the source, it offers
/// only that one. The second version takes its message from the media type.
class CPaperSourceComboInk : public CPaperSourceCombo {
public:
    CPaperSourceComboInk(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                         bool messageFromMedia = false)
        : CPaperSourceCombo(dialog, info, package, 0), messageFromMedia_(messageFromMedia) {}

    bool OnInitDialog() override;
    void Refresh() override;
    bool OnSelChange() override;

private:
    bool IsSourceFixed() const;

    bool messageFromMedia_;
    uint32_t refused_ = 0;  // 1 while a choice is being checked, and after a refused one
};

/// Makes the document type user-defined when the density is moved.
class CDensitySlider : public CSlider {
public:
    CDensitySlider(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CSlider(dialog, info, package, kSliderPageSize, kSliderLineSize) {}

    bool StoreValue(const StoreOptions& options) override;
};

}  // namespace UIProc
