/*
 * Shows the colour circle with a cross at the current point and lets the mouse move that point.
 * The control itself is kept disabled, so a hook on the dialog receives the mouse messages, turns
 * them into circle coordinates and passes hits to Pick. Pick writes the point to the model, has
 * the ink offsets derived from it and redraws. Painting uses the cached marker_, which must be
 * read again from the model after each change there.
 */
#include "uiproc/dialogs/color/color_circle_picture.h"

#include <algorithm>
#include <cstdlib>

#include <windowsx.h>

#include "uiproc/dialogs/color/color_circle_conversions.h"
#include "uiproc/framework/context/setting_value.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

// 75 points on either side of the centre pixel make 151.
constexpr int kSide = 2 * kColorCircleRadius + 1;
constexpr int32_t kOutputColorColor = output_color::kColor;
constexpr int32_t kCircleMethod = color_adjust_method::kCircle;

}  // namespace

bool CColorCirclePicture::OnInitDialog() {
    CButton::OnInitDialog();
    ModifyStyle(GetHwnd(), BS_OWNERDRAW);
    RECT area{};
    GetWindowRect(GetHwnd(), &area);
    const HWND dialog = GetParent(GetHwnd());
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    const int left = std::min(area.left, area.right), top = area.top;
    // The control is resized about the centre of its old area: 171 pixels wide at 10 gives centre
    // 95 and a new left edge at 20. min and abs keep this right whichever side coordinate is
    // larger.
    const int centreX = left + std::abs(area.right - area.left) / 2, centreY = top + (area.bottom - top) / 2;
    SetWindowPos(GetHwnd(), nullptr, centreX - kColorCircleRadius, centreY - kColorCircleRadius, kSide, kSide,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The point is derived from the offsets before the marker is read; in the other order the
    // marker would show the previous point.
    if (Model()) FollowOffsetsWithCircle(*Model());
    marker_ = ShownPoint();
    // The handler captures this, so the hook must not outlive the control.
    dialogHook_.Install(
        dialog, [this](UINT message, WPARAM wParam, LPARAM lParam) { return OnDialogMouse(message, wParam, lParam); });
    return true;
}

bool CColorCirclePicture::IsUsable() const {
    // An adjustment method without an answer is taken as 0, while an output colour without one
    // makes the circle unusable.
    return Model() && SettingValue(*Model(), fid::kOutputColor) == kOutputColorColor &&
           SettingValue(*Model(), fid::kColorAdjustMethod).value_or(0) == kCircleMethod;
}

ControlState CColorCirclePicture::FilterState(ControlState state) {
    // Windows sends the mouse input of a disabled child to its parent, where the hook picks it up.
    return state == ControlState::kHidden ? state : ControlState::kDisabled;
}

POINT CColorCirclePicture::ShownPoint() const {
    if (!Model()) return {};
    const int32_t x = IntegerSetting(*Model(), fid::kColorCircleX);
    // Right-to-left layouts mirror x for display only; Pick turns the sign back before it stores
    // the point.
    return {IsRightToLeft() ? -x : x, IntegerSetting(*Model(), fid::kColorCircleY)};
}

POINT CColorCirclePicture::CirclePoint(POINT client) const {
    RECT area{};
    GetWindowRect(GetHwnd(), &area);
    POINT screen = client;
    ClientToScreen(GetParent(GetHwnd()), &screen);
    // Screen y grows downwards and circle y upwards, hence the swapped subtraction. With the
    // control at 200, 100, the screen point 290, 160 becomes 15, 15.
    return {screen.x - (area.left + kColorCircleRadius), (area.top + kColorCircleRadius) - screen.y};
}

std::optional<LRESULT> CColorCirclePicture::OnDialogMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK && message != WM_MOUSEMOVE) return std::nullopt;
    // The cursor's point is taken one pixel up and to the left.
    const POINT at = CirclePoint({GET_X_LPARAM(lParam) - 1, GET_Y_LPARAM(lParam) - 1});
    const bool inside = IsInside(at);
    if (message == WM_MOUSEMOVE && inside && IsUsable()) {
        // The cursor is loaded on the first move over a usable circle and kept for later ones.
        if (!cursor_ && Manager() && Resource()) {
            cursor_.reset(static_cast<HCURSOR>(
                Resource()->LoadResImage(Manager()->GetColorCircleIds().cursor, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
        }
        if (cursor_) SetCursor(cursor_.get());
    }
    // A move without the left button only sets the cursor; with the button held it picks, so
    // dragging works like repeated clicks.
    if (message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON)) return std::nullopt;
    if (inside && IsUsable()) Pick(at, true);
    return std::nullopt;
}

void CColorCirclePicture::Pick(POINT point, bool fromMouse) {
    auto* model = Model();
    if (!model || !IsUsable()) return;
    const POINT stored = ShownPoint();
    // An unchanged point skips the writes and the sheet notice, but a mouse pick still moves the
    // focus and refreshes the dialog.
    if (point.x != stored.x || point.y != stored.y) {
        model->SetIntegerValue(fid::kColorCircleX, IsRightToLeft() ? -point.x : point.x);
        model->SetIntegerValue(fid::kColorCircleY, point.y);
        // Needs both coordinates in the model already. It can also reset the point to 0, so the
        // marker is read back afterwards and not taken from the argument.
        FollowCircleWithOffsets(*model);
        marker_ = ShownPoint();
        InvalidateRect(GetHwnd(), nullptr, FALSE);
        // Paints at once, so that the cross keeps up with a drag.
        UpdateWindow(GetHwnd());
        NotifySheet();
    }
    if (fromMouse && Manager()) {
        if (HWND focus = DialogItem(Manager()->GetColorCircleIds().focusControl)) SetFocus(focus);
    }
    const std::set<WORD> self{GetCtrlId()};
    if (fromMouse) GetParentDialog()->Refresh(&self);
}

void CColorCirclePicture::Refresh() {
    marker_ = ShownPoint();
    // No background erase is needed, because OnDrawItem fills the whole area itself.
    InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CColorCirclePicture::DrawMarker(HDC dc, POINT point, COLORREF color) const {
    const POINT centre{kColorCircleRadius + point.x, kColorCircleRadius - point.y};
    const UniquePen pen(CreatePen(PS_SOLID, 1, color));
    const HGDIOBJ before = SelectObject(dc, pen.get());
    MoveToEx(dc, centre.x - 3, centre.y, nullptr);
    // LineTo leaves out its end point, so -3 to +4 draws seven pixels centred on the point.
    LineTo(dc, centre.x + 4, centre.y);
    MoveToEx(dc, centre.x, centre.y - 3, nullptr);
    LineTo(dc, centre.x, centre.y + 4);
    // The old pen goes back in before the new one is deleted, as GDI must not delete a selected
    // object.
    SelectObject(dc, before);
}

bool CColorCirclePicture::OnDrawItem(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (Manager() && Resource()) {
        const UniqueBitmap circle(Resource()->LoadResBitmap(Manager()->GetColorCircleIds().bitmap));
        // If the bitmap cannot be loaded, the cross is still drawn on the plain background.
        if (circle) {
            const UniqueDC memory(CreateCompatibleDC(item.hDC));
            const HGDIOBJ before = SelectObject(memory.get(), circle.get());
            BitBlt(item.hDC, 0, 0, kSide, kSide, memory.get(), 0, 0, SRCCOPY);
            // Releases the bitmap from the memory context before both are destroyed at the end of
            // the block.
            SelectObject(memory.get(), before);
        }
    }
    DrawMarker(item.hDC, marker_, RGB(255, 255, 255));
    return true;
}

}  // namespace UIProc
