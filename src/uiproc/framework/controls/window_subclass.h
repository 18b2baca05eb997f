#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace UIProc {

/// Sees a window's messages before the window does, until this object or the window is destroyed.
class WindowSubclass {
public:
    /// Answers a message, or nothing to pass it on. A handler may also call `DefSubclassProc` itself.
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    ~WindowSubclass() { Remove(); }

    bool Install(HWND window, Handler handler);
    void Remove();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);

    HWND window_ = nullptr;
    Handler handler_;
};

/// Sets and clears bits of a window's style.
void ModifyStyle(HWND window, DWORD set, DWORD clear = 0);

}  // namespace UIProc
