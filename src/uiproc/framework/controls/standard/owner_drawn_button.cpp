#include "uiproc/framework/controls/standard/owner_drawn_button.h"

#include <span>

#include "uiproc/framework/controls/control_drawing.h"

namespace UIProc {

namespace {

constexpr DWORD kOwnerDrawMajorVersion = 5;
constexpr int kThemedFocusInset = 3;
constexpr int kClassicFocusInset = 4;

/// The system colours of one pixel-wide frame of a classic button.
struct Frame {
    int topLeft, bottomRight;
};
constexpr int kNoLine = -1;

// From the outside in.
constexpr Frame kRaised[] = {{COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW}, {COLOR_3DLIGHT, COLOR_BTNSHADOW}};
constexpr Frame kFocused[] = {
    {COLOR_3DDKSHADOW, COLOR_3DDKSHADOW}, {COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW}, {COLOR_3DLIGHT, COLOR_BTNSHADOW}};
constexpr Frame kPressed[] = {{COLOR_3DDKSHADOW, COLOR_3DDKSHADOW}, {COLOR_BTNSHADOW, COLOR_BTNSHADOW}};
constexpr Frame kSunken[] = {{COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT}, {COLOR_BTNSHADOW, kNoLine}};

void DrawFrames(HDC dc, RECT area, std::span<const Frame> frames) {
    const auto line = [dc](RECT pixels, int color) {
        if (color != kNoLine) FillRect(dc, &pixels, GetSysColorBrush(color));
    };
    for (const Frame& frame : frames) {
        line({area.left, area.top, area.right, area.top + 1}, frame.topLeft);
        line({area.left, area.top, area.left + 1, area.bottom}, frame.topLeft);
        line({area.right - 1, area.top, area.right, area.bottom}, frame.bottomRight);
        line({area.left, area.bottom - 1, area.right, area.bottom}, frame.bottomRight);
        InflateRect(&area, -1, -1);
    }
}

void FillChecked(HDC dc, const RECT& area) {
    constexpr WORD kRows[] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    const UniqueBitmap pattern(CreateBitmap(8, 8, 1, 1, kRows));
    const UniqueBrush brush(CreatePatternBrush(pattern.get()));
    const COLORREF text = SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &area, brush.get());
    SetTextColor(dc, text);
    SetBkColor(dc, background);
}

void DrawClassicFace(const DRAWITEMSTRUCT& item, bool radio, bool pressed) {
    const RECT face{item.rcItem.left, item.rcItem.top, item.rcItem.right + 1, item.rcItem.bottom + 1};
    if (radio && pressed) {
        FillChecked(item.hDC, face);
        return DrawFrames(item.hDC, item.rcItem, kSunken);
    }
    FillRect(item.hDC, &face, GetSysColorBrush(COLOR_BTNFACE));
    if (pressed) return DrawFrames(item.hDC, item.rcItem, kPressed);
    if (!radio && (item.itemState & ODS_FOCUS)) return DrawFrames(item.hDC, item.rcItem, kFocused);
    DrawFrames(item.hDC, item.rcItem, kRaised);
}

void DrawCentredIcon(const DRAWITEMSTRUCT& item, HICON icon, int shift) {
    const auto shape = IconSize(icon);
    if (!shape) return;

    UniqueIcon greyed;
    ICONINFO parts{};
    if ((item.itemState & ODS_DISABLED) && GetIconInfo(icon, &parts)) {
        const UniqueBitmap color(parts.hbmColor);
        const UniqueBitmap mask(parts.hbmMask);
        const UniqueBitmap pale = color ? MakeDisabledBitmap(item.hDC, color.get(), mask.get()) : UniqueBitmap();
        parts.hbmColor = pale.get();
        if (pale) greyed.reset(CreateIconIndirect(&parts));
    }
    const RECT& area = item.rcItem;
    DrawIconEx(item.hDC, area.left + (area.right - area.left - shape->cx) / 2 + shift,
               area.top + (area.bottom - area.top - shape->cy) / 2 + shift, greyed ? greyed.get() : icon, 0, 0, 0,
               nullptr, DI_NORMAL);
}

}  // namespace

bool OwnerDrawnButton::IsNeeded() {
    OSVERSIONINFOW version{.dwOSVersionInfoSize = sizeof version};
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion == kOwnerDrawMajorVersion;
}

OwnerDrawnButton::OwnerDrawnButton(HWND button, CThemeAPIWrapper& themes)
    : button_(button), themes_(themes), hotState_(IsWindowEnabled(button) ? PBS_NORMAL : PBS_DISABLED) {
    OpenTheme();
    ModifyStyle(button, BS_OWNERDRAW, BS_TYPEMASK);
    subclass_.Install(button, [this](UINT message, WPARAM wParam, LPARAM) {
        Track(message, wParam);
        return std::nullopt;
    });
}

void OwnerDrawnButton::OpenTheme() {
    CloseTheme();
    theme_ = themes_.OpenThemeData(button_, L"Button");
}

void OwnerDrawnButton::CloseTheme() {
    if (theme_) themes_.CloseThemeData(std::exchange(theme_, nullptr));
}

void OwnerDrawnButton::Track(UINT message, WPARAM wParam) {
    if (message == WM_ENABLE) {
        hotState_ = wParam ? PBS_NORMAL : PBS_DISABLED;
    } else if (message == WM_MOUSEMOVE && hotState_ == PBS_NORMAL) {
        TRACKMOUSEEVENT tracking{.cbSize = sizeof tracking, .dwFlags = TME_LEAVE, .hwndTrack = button_};
        TrackMouseEvent(&tracking);
        hotState_ = PBS_HOT;
    } else if (message == WM_MOUSELEAVE && hotState_ == PBS_HOT) {
        hotState_ = PBS_NORMAL;
    } else if (message == WM_THEMECHANGED) {
        OpenTheme();
    } else {
        return;
    }
    if (themes_.IsThemed()) InvalidateRect(button_, nullptr, TRUE);
}

bool OwnerDrawnButton::DrawThemedFace(const DRAWITEMSTRUCT& item, bool pressed) const {
    if (!theme_ || !themes_.IsThemed()) return false;
    int state = hotState_;
    if (state != PBS_DISABLED && pressed) {
        state = PBS_PRESSED;
    } else if (state == PBS_NORMAL && (item.itemState & ODS_FOCUS)) {
        state = PBS_DEFAULTED;
    }
    if (themes_.IsThemeBackgroundPartiallyTransparent(theme_, BP_PUSHBUTTON, state)) {
        RECT clip{};
        GetClipBox(item.hDC, &clip);
        themes_.DrawThemeParentBackground(button_, item.hDC, &clip);
    }
    return SUCCEEDED(themes_.DrawThemeBackground(theme_, item.hDC, BP_PUSHBUTTON, state, &item.rcItem, nullptr));
}

void OwnerDrawnButton::Draw(const DRAWITEMSTRUCT& item, HICON icon, std::optional<bool> latched) const {
    const bool pressed = latched.value_or(false) || (item.itemState & ODS_SELECTED);
    const bool themed = DrawThemedFace(item, pressed);
    if (!themed) DrawClassicFace(item, latched.has_value(), pressed);
    DrawCentredIcon(item, icon, pressed && !themed ? 1 : 0);
    if (item.itemState & ODS_FOCUS) {
        const int inset = themed ? kThemedFocusInset : kClassicFocusInset;
        RECT focus = item.rcItem;
        InflateRect(&focus, -inset, -inset);
        DrawFocusRect(item.hDC, &focus);
    }
}

}  // namespace UIProc
