// The button that puts every setting of the sheet back to its default.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

class CButtonResetDefault : public CButton {
public:
    using CButton::CButton;

    /// Collects the settings that a reset concerns.
    bool OnInitDialog() override;
    /// After the user agrees: defaults, then the install defaults, and every message that was turned off comes back.
    bool OnClick() override;

private:
    std::vector<UICore::Fid> resettable_;
};

}  // namespace UIProc
