// Where windows are.
#pragma once

#include <windows.h>

namespace UIProc {

constexpr LONG Width(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr LONG Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

/// On the screen; empty for no window.
inline RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

inline RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

/// A dialog item's client area in the dialog's coordinates, which count from the right in a mirrored dialog.
inline RECT ClientRectIn(HWND dialog, HWND item) {
    RECT rect = ClientRect(item);
    if (item) MapWindowPoints(item, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

/// The id of the dialog item that is the window or contains it, as a combo box does its edit field; 0 for none.
inline WORD DialogItemIdOf(HWND dialog, HWND window) {
    while (window && GetAncestor(window, GA_PARENT) != dialog) window = GetAncestor(window, GA_PARENT);
    return window ? static_cast<WORD>(GetDlgCtrlID(window)) : 0;
}

/// A dialog item's window, border included, in the dialog's coordinates: where `MoveWindowTo` puts it.
inline RECT WindowRectIn(HWND dialog, HWND item) {
    RECT rect = WindowRect(item);
    if (item) MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline void MoveWindowTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

inline void ResizeWindow(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace UIProc
