/*
 * Builds the records and picture files that the stamp tests start from, and turns rendered bitmaps
 * into pixels that can be compared. A record goes through CStampImage to a bitmap handle, which
 * Render copies into a Pixels object; exported bits are first converted to a 32-bit bitmap and
 * then read the same way. In memory the rows run from top to bottom, which At, InkBox, Count and
 * Save all rely on.
 */
#include "tests/stamp/pixels.h"

#include <stdexcept>

#include "platform/bytes.h"

namespace stamp_test {

using namespace Stamp;

// Fields that are not named start at zero, so the stamp is black, not turned and without style
// flags.
SStampSet TextStamp(const std::wstring& text) {
    SStampSet record{.number = 1,
                     .type = type::kText,
                     .placement = placement::kPreset,
                     .positionPreset = position_preset::kCentre,
                     .sizeReference = size_reference::kPage,
                     .size = 50,
                     .density = 100,
                     .face = L"Arial",
                     .method = method::kWatermark};
    // Copies at most kPathBound characters and adds no terminator; a shorter text is ended by the
    // zeros already in the record.
    text.copy(record.text, kPathBound);
    return record;
}

SStampSet PatternStamp(int placement, int method, const std::wstring& text) {
    SStampSet record = TextStamp(text);
    record.placement = placement;
    record.method = method;
    record.size = 20;
    record.tileSize = tile::kSmall;
    return record;
}

// For a picture stamp the text field carries the path; size, density and placement stay those of
// the text stamp.
SStampSet PictureStamp(const std::wstring& path) {
    SStampSet record = TextStamp(path);
    record.type = type::kPicture;
    return record;
}

// Makes a 40 x 20 bitmap that is red in its upper left quarter and blue elsewhere, so that a
// flipped or mirrored drawing can be told from a right one.
std::string PictureFile(int depth) {
    constexpr int kWidth = 40, kHeight = 20;
    const DWORD colors = depth == 8 ? 2 : 0;
    const DWORD start = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + colors * sizeof(RGBQUAD);
    Bytes file;
    // Rows take 40, 80 or 120 bytes, already multiples of four, so the size needs no padding. At
    // 24 bits the file is 54 + 2400 = 2454 bytes. A change of width has to keep this.
    Append(file, BITMAPFILEHEADER{0x4D42, start + kWidth * kHeight * depth / 8, 0, 0, start});
    Append(file, BITMAPINFOHEADER{40, kWidth, kHeight, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, colors, 0});
    if (colors) Append(file, std::array<RGBQUAD, 2>{{{255, 0, 0, 0}, {0, 0, 255, 0}}});
    // A positive height means that the bottom row is stored first.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool red = x < kWidth / 2 && y < kHeight / 2;
            // At 8 bits the truth value is itself the index, 1 for red and 0 for blue. At 16 bits
            // each colour has five bits, so red is 0x7C00 and blue 0x1F.
            const uint32_t pixel = depth == 8 ? red : depth == 16 ? (red ? 0x7C00 : 0x1F) : (red ? 0xFF0000 : 0xFF);
            AppendBytes(file, BytesOf(pixel).first(depth / 8));
        }
    }
    return {file.begin(), file.end()};
}

Pixels::Pixels(HBITMAP bitmap) {
    Read(bitmap);
}

Pixels::Pixels(const BITMAPINFO& info, const void* bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const WindowDC screen;
    // The height may be negative for bits stored from the top, hence the absolute value here and
    // in the number of rows below.
    const UniqueBitmap bitmap = CreateStampDib(screen.get(), {header.biWidth, std::abs(header.biHeight)}, {32});
    // GDI converts from the source depth and applies its colour table, so indexed bits arrive as
    // full colours.
    SetDIBits(screen.get(), bitmap.get(), 0, std::abs(header.biHeight), bits, &info, DIB_RGB_COLORS);
    Read(bitmap.get());
}

void Pixels::Read(HBITMAP bitmap) {
    BITMAP description;
    // A null handle ends up here too, so rendering a blank stamp in print mode throws instead of
    // giving an empty page.
    if (!GetObjectW(bitmap, sizeof description, &description)) throw std::runtime_error("no bitmap");
    width = description.bmWidth;
    height = description.bmHeight;
    pixels_.resize(width * height);
    // The negative height asks for the top row first, and at 32 bits rows have no padding, so the
    // pixel at (x, y) is at y * width + x.
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32}};
    GetDIBits(WindowDC().get(), bitmap, 0, height, pixels_.data(), &info, DIB_RGB_COLORS);
}

void Pixels::Save(const std::wstring& path) const {
    const auto bytes = static_cast<DWORD>(pixels_.size() * sizeof pixels_[0]);
    const DWORD start = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    Bytes file;
    Append(file, BITMAPFILEHEADER{0x4D42, start + bytes, 0, 0, start});
    // Written with a negative height to match the order in memory; a positive one would show the
    // picture upside down.
    Append(file, BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, bytes, 0, 0, 0, 0});
    AppendBytes(file, ViewOf(pixels_.data(), bytes));
    // Replaces a file of the same name but creates no folder.
    const UniqueHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!out || !WriteFile(out.get(), file.data(), static_cast<DWORD>(file.size()), &written, nullptr)) {
        throw std::runtime_error("cannot write the picture");
    }
}

// Throws for an index past the last pixel. An x beyond the width can still fall on the next row,
// so callers must keep it below width.
COLORREF Pixels::At(int x, int y) const {
    const Color color = Color::FromInteger(pixels_.at(y * width + x));
    return RGB(color.red, color.green, color.blue);
}

RECT Pixels::InkBox() const {
    // Starts inside out, so the first pixel that is not white sets all four sides. Right and
    // bottom lie one past the ink: a single dot at (3, 5) gives {3, 5, 4, 6}.
    RECT box{width, height, 0, 0};
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            if (At(x, y) == kWhite) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    // Right is still 0 only if no ink was found, and the empty rectangle then stands for a blank
    // page.
    return box.right ? box : RECT{};
}

// Right and bottom are not included, so neighbouring rectangles that share an edge count no pixel
// twice.
int Pixels::Count(COLORREF color, RECT within) const {
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) count += At(x, y) == color;
    }
    return count;
}

// Throws if the image gives no value. The bitmap stays with the image, and the pixels are copied,
// so the result remains valid after the image changes or is gone.
Pixels Render(CStampImage& image, RenderMode mode) {
    return Pixels(image.GetStampBitmap(WindowDC().get(), mode).value());
}

// Builds a new image for each call, so nothing from an earlier drawing can affect the result. The
// paper is ten times the area in both directions.
Pixels Preview(const SStampSet& record) {
    CStampImage image(record, CStampImage::Purpose::kPreview);
    image.SetStampAreaSize(300, 400);
    image.SetPaperSize(3000, 4000);
    return Render(image);
}

}  // namespace stamp_test
