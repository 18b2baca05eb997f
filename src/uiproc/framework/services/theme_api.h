#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "platform/system/dll_module.h"

namespace UIProc {

/// The visual-styles library, loaded at run time. Where it or an export is missing every operation answers 0, so ask
/// `IsThemed` before drawing.
class CThemeAPIWrapper : public FileUtil::CDllModule {
public:
    CThemeAPIWrapper();

    bool IsThemed() const { return IsThemeActive() > 0; }

    BOOL IsThemeActive() const;
    HTHEME OpenThemeData(HWND window, const wchar_t* classList) const;
    HRESULT CloseThemeData(HTHEME theme) const;
    HRESULT EnableThemeDialogTexture(HWND window, DWORD flags) const;
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const;
    HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* area) const;
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* area, const RECT* clip) const;

private:
    template <class Function, class... Arguments>
    auto Forward(Function*& entry, const char* name, Arguments... arguments) const;

    mutable decltype(&::IsThemeActive) isThemeActive_ = nullptr;
    mutable decltype(&::OpenThemeData) openThemeData_ = nullptr;
    mutable decltype(&::CloseThemeData) closeThemeData_ = nullptr;
    mutable decltype(&::EnableThemeDialogTexture) enableThemeDialogTexture_ = nullptr;
    mutable decltype(&::IsThemeBackgroundPartiallyTransparent) isPartiallyTransparent_ = nullptr;
    mutable decltype(&::DrawThemeParentBackground) drawThemeParentBackground_ = nullptr;
    mutable decltype(&::DrawThemeBackground) drawThemeBackground_ = nullptr;
};

}  // namespace UIProc
