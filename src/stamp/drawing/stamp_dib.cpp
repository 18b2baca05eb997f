#include "stamp/drawing/stamp_dib.h"

#include <algorithm>
#include <array>
#include <climits>

#include "stamp/drawing/geometry.h"
#include "stamp/drawing/stamp_error.h"

namespace Stamp {
namespace {

constexpr size_t kLargestTable = 256;

using ChannelMap = std::array<uint8_t, 256>;

void LightenPixel(uint8_t* pixel, int depth, const ChannelMap& lighter) {
    if (depth != 16) {
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = lighter[pixel[channel]];
        return;
    }
    const int before = pixel[0] | pixel[1] << 8;
    int after = 0;
    for (const int shift : {0, 5, 10}) after |= lighter[(before >> shift & 0x1F) << 3] >> 3 << shift;
    pixel[0] = LOBYTE(after);
    pixel[1] = HIBYTE(after);
}

}  // namespace

bool IsDibDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

size_t ColorTableSize(int depth) {
    return IsDibDepth(depth) && depth <= 8 ? size_t{1} << depth : 0;
}

uint64_t RowBytes(int width, int depth) {
    return (static_cast<uint64_t>(width) * depth + 31) / 32 * 4;
}

uint8_t LightenChannel(uint8_t channel, int density) {
    return static_cast<uint8_t>(std::clamp(255 - ((255 - channel) * density + 50) / 100, 0, 255));
}

DibFormat TextFormat(int depth) {
    DibFormat format{depth, std::vector(ColorTableSize(depth), kBlackEntry)};
    if (!format.colors.empty()) format.colors[1] = kWhiteEntry;
    return format;
}

UniqueDC CreateDisplayDC() {
    return UniqueDC(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
}

UniqueBitmap CreateStampDib(HDC dc, SIZE size, const DibFormat& format) {
    Require(size.cx > 0 && size.cy > 0, ErrorEnum::kInvalidArgument);
    Require(RowBytes(size.cx, format.depth ? format.depth : 32) * size.cy <= INT_MAX);
    UniqueBitmap bitmap;
    if (format.depth == kCompatibleDepth) {
        bitmap.reset(CreateCompatibleBitmap(dc, size.cx, size.cy));
    } else {
        const size_t count = std::min(format.colors.size(), ColorTableSize(format.depth));
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[kLargestTable];
        } info{{.biSize = sizeof(BITMAPINFOHEADER),
                .biWidth = size.cx,
                .biHeight = size.cy,
                .biPlanes = 1,
                .biBitCount = static_cast<WORD>(format.depth),
                .biCompression = BI_RGB,
                .biClrUsed = static_cast<DWORD>(count)}};
        std::copy_n(format.colors.begin(), count, info.colors);
        void* bits = nullptr;
        bitmap.reset(CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    }
    Require(bitmap);
    return bitmap;
}

Canvas::Canvas(HDC reference, HBITMAP bitmap) : dc_(CreateCompatibleDC(reference)), selected_(dc_.get(), bitmap) {
    Require(dc_ && selected_ && GetObjectW(bitmap, sizeof info_, &info_));
    SetBkMode(get(), TRANSPARENT);
    SetTextColor(get(), RGB(0, 0, 0));
}

void Canvas::FillWhite() const {
    // WHITENESS would give a colour table's last entry, whatever its colour.
    const ScopedSelect brush(get(), GetStockObject(WHITE_BRUSH));
    Require(PatBlt(get(), 0, 0, info_.bmWidth, info_.bmHeight, PATCOPY));
}

void Canvas::Stretch(const RECT& target, const Canvas& source, int mode, DWORD operation) const {
    SetStretchBltMode(get(), mode);
    Require(StretchBlt(get(), target.left, target.top, SizeOf(target).cx, SizeOf(target).cy, source.get(), 0, 0,
                       source.size().cx, source.size().cy, operation));
}

void Canvas::SetColors(std::span<const RGBQUAD> colors) const {
    Require(SetDIBColorTable(get(), 0, static_cast<UINT>(colors.size()), colors.data()), ErrorEnum::kInvalidArgument);
}

void Canvas::Lighten(const RECT& area, int density) const {
    ChannelMap lighter;
    for (size_t value = 0; value < lighter.size(); ++value) {
        lighter[value] = LightenChannel(static_cast<uint8_t>(value), density);
    }

    if (HasColorTable()) {
        std::vector<RGBQUAD> colors(kLargestTable);
        colors.resize(GetDIBColorTable(get(), 0, kLargestTable, colors.data()));
        for (RGBQUAD& entry : colors)
            entry = {lighter[entry.rgbBlue], lighter[entry.rgbGreen], lighter[entry.rgbRed], 0};
        SetColors(colors);
        return;
    }

    const RECT whole{0, 0, info_.bmWidth, info_.bmHeight};
    RECT inside;
    if (!info_.bmBits || !IntersectRect(&inside, &area, &whole)) return;
    GdiFlush();
    const int depth = info_.bmBitsPixel;
    for (LONG y = inside.top; y < inside.bottom; ++y) {
        uint8_t* row = static_cast<uint8_t*>(info_.bmBits) + RowBytes(info_.bmWidth, depth) * (info_.bmHeight - 1 - y);
        for (LONG x = inside.left; x < inside.right; ++x) LightenPixel(row + x * (depth / 8), depth, lighter);
    }
}

}  // namespace Stamp
