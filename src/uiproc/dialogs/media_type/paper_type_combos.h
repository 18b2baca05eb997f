// Media-type combos that move the paper source to the one that the chosen media type recommends.
#pragma once

#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

class CPaperTypeComboInk : public CCombo {
public:
    using CCombo::CCombo;

    /// When the media type asks for a source, selects it first; when that source is chosen already, the media type's
    /// optional messages are not shown for this change.
    bool OnSelChange() override;
};

class CPaperTypeComboV2 : public CPaperTypeComboInk {
public:
    using CPaperTypeComboInk::CPaperTypeComboInk;

    /// A commit of its own: between media types of one kind the paper source stays and no optional message is
    /// shown; a declined message takes the change back. The page is not told.
    bool OnSelChange() override;
    /// Whether two media types with these "flag" words are of one kind.
    virtual bool IsSameKind(uint32_t first, uint32_t second) { return first == second; }
};

}  // namespace UIProc
