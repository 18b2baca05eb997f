// The picture file of a picture stamp, which a stranger's DEVMODE may name.

#include "fuzz/fuzz.h"
#include "harness/test_printer.h"
#include "platform/files/io/file_replacement.h"
#include "platform/handles.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/drawing/stamp_picture.h"

namespace fuzz {
namespace {

/// A BMP file of that depth, with a grey colour table where the depth has one.
Bytes Bitmap(int width, int height, int depth) {
    // A depth of 1 gives 2 entries and 8 gives 256; 24 and 32 bits hold their colours in the
    // pixels and get no table.
    const size_t colors = depth <= 8 ? size_t{1} << depth : 0;
    // BMP rows are padded to whole 32-bit units. Five pixels of 24 bits are 120 bits, which become
    // 4 units or 16 bytes; 17 pixels of 1 bit become 4 bytes.
    const size_t rowBytes = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const size_t headers = sizeof file + sizeof info + colors * sizeof(RGBQUAD);
    file.bfType = 0x4D42;
    file.bfOffBits = static_cast<DWORD>(headers);
    file.bfSize = static_cast<DWORD>(headers + rowBytes * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(depth);
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    info.biClrUsed = static_cast<DWORD>(colors);
    Bytes bytes;
    Append(bytes, file);
    Append(bytes, info);
    for (size_t i = 0; i < colors; ++i) {
        // Spreads the levels from black to white: 0 and 255 for two colours, i itself for 256. The
        // loop runs only when there is a table, so the divisor is at least 1.
        const auto level = static_cast<BYTE>(i * 255 / (colors - 1));
        Append(bytes, RGBQUAD{level, level, level, 0});
    }
    for (size_t i = 0; i < rowBytes * height; ++i) bytes.push_back(static_cast<uint8_t>(i * 37));
    return bytes;
}

// Made once and shared by all inputs; each one overwrites the same picture file in the folder.
struct PictureFolder {
    harness::TempFolder folder;
    UniqueDC dc = Stamp::CreateDisplayDC();
};

// The seeds cover four depths, with and without a colour table, and widths that need row padding.
Setup StampPictures() {
    auto pictures = std::make_shared<PictureFolder>();
    return {{Bitmap(5, 3, 24), Bitmap(9, 4, 8), Bitmap(17, 2, 1), Bitmap(4, 4, 32)}, [pictures](ByteView input) {
                const std::wstring path = pictures->folder / L"picture.bmp";
                harness::Require(ReplaceFileContents(path, input), "writing a picture");
                Stamp::ReadPictureFormat(path);
                const Stamp::StampPicture picture(path);
                // A file that could not be read as a picture has nothing to draw.
                if (!picture) return;
                const SIZE size = picture.GetPictureSize(200);
                // The size derives from the input, so each side is held between 1 and 64 pixels: a
                // huge claimed size cannot ask for a huge bitmap, and a zero one still draws.
                const RECT target{0, 0, std::clamp<LONG>(size.cx, 1, 64), std::clamp<LONG>(size.cy, 1, 64)};
                const UniqueBitmap bitmap(CreateCompatibleBitmap(pictures->dc.get(), target.right, target.bottom));
                const HGDIOBJ previous = SelectObject(pictures->dc.get(), bitmap.get());
                picture.DrawPicture(pictures->dc.get(), target);
                // A bitmap cannot be deleted while it is selected into a DC, so the old one goes
                // back before bitmap is destroyed.
                SelectObject(pictures->dc.get(), previous);
            }};
}

const Target kStampPictures("stamp-pictures", Kind::kParser, Form::kBinary, StampPictures);

}  // namespace
}  // namespace fuzz
