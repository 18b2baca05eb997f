#include "uiproc/framework/windows/window_base.h"

#include <utility>

namespace UIProc {
namespace {

constexpr wchar_t kObjectProperty[] = L"KXWND_CLASS";

}  // namespace

bool CWndBaseCommon::Attach(HWND window) {
    if (!window) return false;
    window_ = window;
    SetPropW(window, kObjectProperty, this);
    return true;
}

bool CWndBaseCommon::Detach() {
    if (!window_) return false;
    RemovePropW(std::exchange(window_, nullptr), kObjectProperty);
    return true;
}

CWndBaseCommon* CWndBaseCommon::FromWindow(HWND window) {
    return static_cast<CWndBaseCommon*>(GetPropW(window, kObjectProperty));
}

bool CWndBaseCommon::IsRtlReading() const {
    return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
}

}  // namespace UIProc
