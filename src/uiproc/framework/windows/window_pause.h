// Keeping a window out of the user's reach for a while.
#pragma once

#include <windows.h>

#include <utility>

namespace UIProc {

/// Disables the window for the pause's life. One that was disabled already (by a modal loop around it, or by an
/// outer pause) is left for whoever disabled it, so that only the outermost pause enables it again.
class WindowPause {
public:
    WindowPause() = default;
    explicit WindowPause(HWND window) {
        if (window && IsWindowEnabled(window)) {
            window_ = window;
            EnableWindow(window_, FALSE);
        }
    }
    WindowPause(WindowPause&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    WindowPause& operator=(WindowPause&& other) noexcept {
        if (this != &other) {
            End();
            window_ = std::exchange(other.window_, nullptr);
        }
        return *this;
    }
    ~WindowPause() { End(); }

    /// Enables the window again now, when this pause disabled it.
    void End() {
        if (window_) EnableWindow(std::exchange(window_, nullptr), TRUE);
    }

private:
    HWND window_ = nullptr;
};

}  // namespace UIProc
