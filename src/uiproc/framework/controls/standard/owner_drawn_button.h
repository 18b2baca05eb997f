#pragma once

#include <windows.h>

#include <vssym32.h>

#include <optional>

#include "uiproc/framework/controls/window_subclass.h"
#include "uiproc/framework/services/theme_api.h"

namespace UIProc {

/// Draws an icon button, and tracks the mouse over it, on the systems whose themed buttons cannot show an icon.
class OwnerDrawnButton {
public:
    /// True on version 5 of Windows NT.
    static bool IsNeeded();

    /// Makes the button owner-drawn. The theme library is borrowed.
    OwnerDrawnButton(HWND button, CThemeAPIWrapper& themes);
    ~OwnerDrawnButton() { CloseTheme(); }

    /// `latched` is nothing for a push button, else whether the radio is the chosen one.
    void Draw(const DRAWITEMSTRUCT& item, HICON icon, std::optional<bool> latched) const;

private:
    void Track(UINT message, WPARAM wParam);
    void OpenTheme();
    void CloseTheme();
    bool DrawThemedFace(const DRAWITEMSTRUCT& item, bool pressed) const;

    HWND button_;
    CThemeAPIWrapper& themes_;
    HTHEME theme_ = nullptr;
    int hotState_;  // PBS_NORMAL, PBS_HOT or PBS_DISABLED
    WindowSubclass subclass_;
};

}  // namespace UIProc
