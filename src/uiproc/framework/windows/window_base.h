#pragma once

#include <windows.h>

namespace UIProc {

/// An object that is bound to one window.
class CWndBaseCommon {
public:
    CWndBaseCommon() = default;
    CWndBaseCommon(const CWndBaseCommon&) = delete;
    CWndBaseCommon& operator=(const CWndBaseCommon&) = delete;
    virtual ~CWndBaseCommon() { Detach(); }

    /// False for null.
    bool Attach(HWND window);
    /// False when no window was attached.
    bool Detach();
    /// The object that is attached to the window, or null.
    static CWndBaseCommon* FromWindow(HWND window);

    HWND GetHwnd() const { return window_; }
    bool IsRtlReading() const;

    /// A message that has no handler of its own; 0 leaves it to the system.
    virtual LRESULT OnMessage(HWND /*window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

private:
    HWND window_ = nullptr;
};

}  // namespace UIProc
