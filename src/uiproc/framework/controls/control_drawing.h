// Measuring and greying for the controls that draw themselves.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "platform/handles.h"

namespace UIProc {

/// Measures texts in a window's own font.
class TextMeasure {
public:
    explicit TextMeasure(HWND window);

    int Width(std::wstring_view text) const;
    int AverageCharWidth() const;

private:
    WindowDC dc_;
    ScopedSelect font_;
};

/// Sets a device context's layout for one scope.
class ScopedLayout {
public:
    ScopedLayout(HDC dc, DWORD layout) : dc_(dc), previous_(SetLayout(dc, layout)) {}
    ScopedLayout(const ScopedLayout&) = delete;
    ScopedLayout& operator=(const ScopedLayout&) = delete;
    ~ScopedLayout() {
        if (previous_ != GDI_ERROR) SetLayout(dc_, previous_);
    }

private:
    HDC dc_;
    DWORD previous_;
};

/// The icon's size in pixels; nothing when its parts cannot be read.
std::optional<SIZE> IconSize(HICON icon);

/// A copy in which every colour has gone half-way to white, except where `mask`, if given, is set.
/// The bitmap must not be selected into a device context. Null on failure.
UniqueBitmap MakeDisabledBitmap(HDC dc, HBITMAP bitmap, HBITMAP mask = nullptr);

}  // namespace UIProc
