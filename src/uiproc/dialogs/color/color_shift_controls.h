// The controls of the colour shift: cyan, magenta and yellow sliders and the circle's point and density describe one
// shift, and each side follows the other.
#pragma once

#include "uiproc/dialogs/color/color_circle_conversions.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/sliders.h"

namespace UIProc {

class CResetColorAdjustButton : public CButton {
public:
    using CButton::CButton;
    ControlState FilterState(ControlState state) override { return state; }
    bool OnClick() override;
};

/// A slider that, once it has stored its value, makes the other side of the shift follow.
template <void (*follow)(UICore::CUICore& model)>
class CColorShiftSlider : public CSlider {
public:
    using CSlider::CSlider;
    bool StoreValue(const StoreOptions& options) override {
        if (!CSlider::StoreValue(options) || !Model()) return false;
        follow(*Model());
        return true;
    }
};

/// Cyan, magenta or yellow.
using CCMYSlider = CColorShiftSlider<FollowOffsetsWithCircle>;
using CColorCircleDensitySlider = CColorShiftSlider<FollowCircleWithOffsets>;

/// Circle x or y; a point outside the circle is pulled onto its rim.
class CColorCirclePosSpinText : public CSpinText {
public:
    using CSpinText::CSpinText;
    bool StoreValue(const StoreOptions& options) override;
};

}  // namespace UIProc
