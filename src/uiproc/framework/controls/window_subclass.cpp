#include "uiproc/framework/controls/window_subclass.h"

#include <commctrl.h>

#include "platform/guard.h"

namespace UIProc {

bool WindowSubclass::Install(HWND window, Handler handler) {
    Remove();
    handler_ = std::move(handler);
    // The object's address is also the id, so that controls that share a dialog item do not displace each other.
    const auto self = reinterpret_cast<DWORD_PTR>(this);
    if (!window || !SetWindowSubclass(window, Procedure, self, self)) return false;
    window_ = window;
    return true;
}

void WindowSubclass::Remove() {
    if (window_) RemoveWindowSubclass(std::exchange(window_, nullptr), Procedure, reinterpret_cast<UINT_PTR>(this));
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                           DWORD_PTR self) {
    auto& subclass = *reinterpret_cast<WindowSubclass*>(self);
    if (message == WM_NCDESTROY) {
        subclass.Remove();
    } else if (const auto answer = Guarded(std::nullopt, [&] { return subclass.handler_(message, wParam, lParam); })) {
        return *answer;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void ModifyStyle(HWND window, DWORD set, DWORD clear) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // A style that stands so already is not set again: the control would hear of a change and lay itself out anew.
    const DWORD changed = (style & ~clear) | set;
    if (changed != style) SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(changed));
}

}  // namespace UIProc
