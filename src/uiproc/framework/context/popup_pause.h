#pragma once

#include <windows.h>

#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// Keeps the user out of the sheet's pop-up for as long as it lives; a modal loop does not disable the pop-up by
/// itself. A pop-up that was disabled already is left to whoever disabled it, so that only the outermost pause
/// enables it again.
class PopupPause {
public:
    explicit PopupPause(const CDialogCommon* popup) {
        const HWND window = popup ? popup->GetHwnd() : nullptr;
        if (window && IsWindowEnabled(window)) {
            window_ = window;
            EnableWindow(window_, FALSE);
        }
    }
    PopupPause(const PopupPause&) = delete;
    PopupPause& operator=(const PopupPause&) = delete;
    ~PopupPause() {
        if (window_) EnableWindow(window_, TRUE);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace UIProc
