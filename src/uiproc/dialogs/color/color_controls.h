// The colour adjustment dialog: cyan, magenta and yellow sliders and the colour circle describe one shift, and each
// side follows the other; a preview shows the effect as it is made.
#pragma once

#include <optional>

#include "platform/handles.h"
#include "uiproc/dialogs/color/color_engine.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/sliders.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/window_subclass.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// Writes the circle point and density (items 92-94) that the offsets 88-90 stand for; 0 where they have none.
void FollowOffsetsWithCircle(UICore::CUICore& model);
/// Writes the offsets 88-90 of the circle point and density, holding the density inside its range.
void FollowCircleWithOffsets(UICore::CUICore& model);

/// The engine's parameters for the current settings; nothing for an output colour that has no preview. The
/// printer's own gamma stands in for a gamma setting of 0.
std::optional<ColorAdjustParameters> PreviewParameters(const UICore::CUICore& model, uint32_t printerGamma = 0);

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
class CColorManageRadio : public CRadio {
public:
    using CRadio::CRadio;
    void Refresh() override;
};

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

/// The reference picture, or the adjusted one that is drawn again at each refresh.
class CPreviewImage : public CStaticBitmap {
public:
    CPreviewImage(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                  bool adjusted)
        : CStaticBitmap(dialog, info, package), adjusted_(adjusted) {}

    bool OnInitDialog() override;
    void Refresh() override;

private:
    WORD ChooseImage() const;

    bool adjusted_;
    WORD imageId_ = 0;
};

/// The picture of its item's current value.
class CXICImage : public CStaticBitmap {
public:
    using CStaticBitmap::CStaticBitmap;
    void Refresh() override;

private:
    WORD shown_ = 0;
};

/// The colour circle with a cross at the chosen point; a click or a drag inside it chooses another.
class CColorCirclePicture : public CButton {
public:
    using CButton::CButton;

    bool OnInitDialog() override;
    void Refresh() override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    /// It takes no clicks of its own: the dialog's mouse messages reach it.
    ControlState FilterState(ControlState state) override;
    bool OnClick() override { return false; }

    /// In circle coordinates: x to the right, y up, the centre at 0.
    static bool IsInside(POINT point) { return point.x * point.x + point.y * point.y <= 75 * 75; }

private:
    bool IsUsable() const;
    std::optional<LRESULT> OnDialogMouse(UINT message, WPARAM wParam, LPARAM lParam);
    /// The circle point under a point of the dialog's client area.
    POINT CirclePoint(POINT client) const;
    POINT ShownPoint() const;
    void Pick(POINT point, bool fromMouse);
    void DrawMarker(HDC dc, POINT point, COLORREF color) const;

    WindowSubclass dialogHook_;
    UniqueCursor cursor_;
    POINT marker_{};
};

}  // namespace UIProc
