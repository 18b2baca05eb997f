// The bitmaps that stamps are drawn into. Failures throw `ErrorEnum`.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/handles.h"

namespace Stamp {

constexpr RGBQUAD kBlackEntry{0, 0, 0, 0};
constexpr RGBQUAD kWhiteEntry{255, 255, 255, 0};

/// The depth of a bitmap that is compatible with its device context.
constexpr int kCompatibleDepth = 0;

bool IsDibDepth(int depth);
/// 0 for the depths without a colour table.
size_t ColorTableSize(int depth);
uint64_t RowBytes(int width, int depth);

struct DibFormat {
    int depth = kCompatibleDepth;
    /// The colour table, of which entries beyond what the depth allows are dropped.
    std::vector<RGBQUAD> colors;
};

/// For text: black on white, to be given its colour through the table once it is drawn.
DibFormat TextFormat(int depth);

UniqueDC CreateDisplayDC();
UniqueBitmap CreateStampDib(HDC dc, SIZE size, const DibFormat& format);

/// A memory device context with a bitmap selected, a transparent background and black text.
class Canvas {
public:
    Canvas(HDC reference, HBITMAP bitmap);

    HDC get() const { return dc_.get(); }
    SIZE size() const { return {info_.bmWidth, info_.bmHeight}; }
    bool HasColorTable() const { return info_.bmBits && ColorTableSize(info_.bmBitsPixel) != 0; }

    void FillWhite() const;
    /// Stretches the whole of `source` onto `target`.
    void Stretch(const RECT& target, const Canvas& source, int mode, DWORD operation = SRCCOPY) const;
    void SetColors(std::span<const RGBQUAD> colors) const;
    /// Moves the colours toward white: those of the table when there is one, else the pixels within `area`.
    void Lighten(const RECT& area, int density) const;

private:
    UniqueDC dc_;
    ScopedSelect selected_;
    BITMAP info_{};
};

/// One colour channel at a density in percent: 100 leaves it, 0 makes it white.
uint8_t LightenChannel(uint8_t channel, int density);

}  // namespace Stamp
