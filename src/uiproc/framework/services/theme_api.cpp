#include "uiproc/framework/services/theme_api.h"

namespace UIProc {

CThemeAPIWrapper::CThemeAPIWrapper() {
    LoadFromSystemFolder(L"UxTheme.dll");
}

template <class Function, class... Arguments>
auto CThemeAPIWrapper::Forward(Function*& entry, const char* name, Arguments... arguments) const {
    using Result = decltype(entry(arguments...));
    return IsLoaded() && (entry || Bind(entry, name)) ? entry(arguments...) : Result{};
}

BOOL CThemeAPIWrapper::IsThemeActive() const {
    return Forward(isThemeActive_, "IsThemeActive");
}

HTHEME CThemeAPIWrapper::OpenThemeData(HWND window, const wchar_t* classList) const {
    return Forward(openThemeData_, "OpenThemeData", window, classList);
}

HRESULT CThemeAPIWrapper::CloseThemeData(HTHEME theme) const {
    return Forward(closeThemeData_, "CloseThemeData", theme);
}

HRESULT CThemeAPIWrapper::EnableThemeDialogTexture(HWND window, DWORD flags) const {
    return Forward(enableThemeDialogTexture_, "EnableThemeDialogTexture", window, flags);
}

BOOL CThemeAPIWrapper::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const {
    return Forward(isPartiallyTransparent_, "IsThemeBackgroundPartiallyTransparent", theme, part, state);
}

HRESULT CThemeAPIWrapper::DrawThemeParentBackground(HWND window, HDC dc, const RECT* area) const {
    // Some headers declare the rectangle without const; it is only read.
    return Forward(drawThemeParentBackground_, "DrawThemeParentBackground", window, dc, const_cast<RECT*>(area));
}

HRESULT CThemeAPIWrapper::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* area,
                                              const RECT* clip) const {
    return Forward(drawThemeBackground_, "DrawThemeBackground", theme, dc, part, state, area, clip);
}

}  // namespace UIProc
