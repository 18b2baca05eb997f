// The controls of the colour shift: cyan, magenta and yellow sliders and the circle's point and density describe one
// shift, and each side follows the other.
#pragma once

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

class CCMYSlider : public CSlider {
public:
    using CSlider::CSlider;
    bool StoreValue(const StoreOptions& options) override;
};

class CColorCircleDensitySlider : public CSlider {
public:
    using CSlider::CSlider;
    bool StoreValue(const StoreOptions& options) override;
};

/// Circle x or y; a point outside the circle is pulled onto its rim.
class CColorCirclePosSpinText : public CSpinText {
public:
    using CSpinText::CSpinText;
    bool StoreValue(const StoreOptions& options) override;
};

}  // namespace UIProc
