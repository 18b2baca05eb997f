/*
 * Measures text and icons through GDI and makes paler copies of bitmaps for disabled controls. A
 * bitmap is read into 32-bit pixels, blended towards white in memory and copied into a new DIB
 * section. Reading and writing share one format, so the pixel order is the same on both sides and
 * the buffer can be copied as it stands.
 */
#include "uiproc/framework/controls/control_drawing.h"

#include <algorithm>
#include <vector>

namespace UIProc {

namespace {

BITMAPINFO TrueColorFormat(const BITMAP& shape) {
    return {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = shape.bmWidth,
                          .biHeight = shape.bmHeight,
                          .biPlanes = 1,
                          .biBitCount = 32}};
}

/// Empty on failure.
std::vector<RGBQUAD> ReadPixels(HDC dc, HBITMAP bitmap, const BITMAP& shape) {
    BITMAPINFO format = TrueColorFormat(shape);
    // At 32 bits a pixel the rows need no padding, so width times height entries hold the whole
    // image.
    std::vector<RGBQUAD> pixels(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    if (!GetDIBits(dc, bitmap, 0, shape.bmHeight, pixels.data(), &format, DIB_RGB_COLORS)) pixels.clear();
    return pixels;
}

}  // namespace

// The font is selected into dc_, so dc_ has to be constructed first and outlive font_.
TextMeasure::TextMeasure(HWND window)
    : dc_(window), font_(dc_.get(), reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0))) {}

int TextMeasure::Width(std::wstring_view text) const {
    SIZE extent{};
    GetTextExtentPoint32W(dc_.get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

int TextMeasure::AverageCharWidth() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_.get(), &metrics);
    return metrics.tmAveCharWidth;
}

UniqueBitmap MakeDisabledBitmap(HDC dc, HBITMAP bitmap, HBITMAP mask) {
    BITMAP shape{};
    if (!GetObjectW(bitmap, sizeof shape, &shape)) return {};
    std::vector<RGBQUAD> pixels = ReadPixels(dc, bitmap, shape);
    if (pixels.empty()) return {};
    // The mask is read with the bitmap's shape, so index i means the same pixel in both. If it
    // cannot be read, the list is empty and the whole picture is greyed.
    const std::vector<RGBQUAD> transparent = mask ? ReadPixels(dc, mask, shape) : std::vector<RGBQUAD>{};
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i < transparent.size() && transparent[i].rgbRed != 0) continue;
        // For example 0 becomes 127, 100 becomes 177 and 255 stays 255. The fourth byte is left
        // alone.
        for (BYTE* part : {&pixels[i].rgbRed, &pixels[i].rgbGreen, &pixels[i].rgbBlue}) *part = (*part + 255) / 2;
    }

    const BITMAPINFO format = TrueColorFormat(shape);
    void* bits = nullptr;
    UniqueBitmap disabled(CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (disabled) std::ranges::copy(pixels, static_cast<RGBQUAD*>(bits));
    return disabled;
}

std::optional<SIZE> IconSize(HICON icon) {
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return std::nullopt;
    // GetIconInfo hands over copies of both bitmaps that the caller must delete, which these
    // owners do on return.
    const UniqueBitmap color(parts.hbmColor);
    const UniqueBitmap mask(parts.hbmMask);
    BITMAP bitmap{};
    GetObjectW(mask.get(), sizeof bitmap, &bitmap);
    return SIZE{bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};  // a monochrome mask holds both halves
}

}  // namespace UIProc
