// The colour management dialog, which is wide or narrow by the colour management that its radio chooses.
#pragma once

#include <optional>

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

class CDialogColorManage : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;
    bool IsExpanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    /// Computed once, from the widening control and the reference control.
    std::optional<int> expansionWidth;

private:
    bool expanded_ = true;
};

/// Value 0 of its item asks for the wide dialog, 1 to 4 for the narrow one.
class CColorManageRadio : public COwnedCtrl<CDialogColorManage, CRadio> {
public:
    using COwnedCtrl::COwnedCtrl;
    void Refresh() override;
};

}  // namespace UIProc
