// The inkjet family's paper source list, which refuses a source that does not take the chosen media type.
#pragma once

#include "uiproc/dialogs/main_page/setting_combos.h"

namespace UIProc {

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

}  // namespace UIProc
