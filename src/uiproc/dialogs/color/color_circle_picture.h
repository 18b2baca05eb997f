// The colour circle, on which a click or a drag chooses the point of the colour shift.
#pragma once

#include <optional>

#include "platform/handles.h"
#include "uiproc/dialogs/color/color_circle_conversions.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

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
    static bool IsInside(POINT point) {
        return point.x * point.x + point.y * point.y <= kColorCircleRadius * kColorCircleRadius;
    }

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
