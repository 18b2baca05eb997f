#include "stamp/drawing/stamp_picture.h"

#include <olectl.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/bytes.h"
#include "stamp/drawing/geometry.h"
#include "stamp/drawing/stamp_dib.h"
#include "stamp/drawing/stamp_error.h"

namespace Stamp {
namespace {

constexpr int kHimetricPerInch = 2540;
constexpr WORD kBitmapMagic = 0x4D42;  // "BM"
constexpr size_t kLongestHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPV5HEADER) + 256 * sizeof(RGBQUAD);

/// The first bytes of the file and its size.
struct FileHead {
    Bytes headers;
    uint64_t size = 0;
};

std::optional<FileHead> ReadHead(HANDLE file) {
    FileHead head{Bytes(kLongestHeaders)};
    DWORD read = 0;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || !ReadFile(file, head.headers.data(), kLongestHeaders, &read, nullptr)) {
        return std::nullopt;
    }
    head.headers.resize(read);
    head.size = static_cast<uint64_t>(size.QuadPart);
    return head;
}

std::optional<DibFormat> ParseHeaders(const ByteReader& headers, uint64_t fileSize) {
    const auto file = headers.At<BITMAPFILEHEADER>(0);
    if (!file || file->bfType != kBitmapMagic || file->bfOffBits > fileSize) return std::nullopt;
    const auto core = headers.At<BITMAPCOREHEADER>(sizeof *file);
    if (!core) return std::nullopt;

    DibFormat format{core->bcBitCount};
    size_t entrySize = sizeof(RGBTRIPLE), count = 0;
    if (core->bcSize != sizeof *core) {
        const auto info = headers.At<BITMAPINFOHEADER>(sizeof *file);
        if (!info || info->biSize < sizeof *info) return std::nullopt;
        format.depth = info->biBitCount;
        entrySize = sizeof(RGBQUAD);
        count = std::min<size_t>(info->biClrUsed, ColorTableSize(format.depth));
    }
    if (count == 0) count = ColorTableSize(format.depth);

    const uint64_t table = uint64_t{core->bcSize} + sizeof *file;
    if (!IsDibDepth(format.depth) || table + count * entrySize > file->bfOffBits) return std::nullopt;
    for (size_t index = 0; index < count; ++index) {
        const auto entry = headers.At<RGBTRIPLE>(table + index * entrySize);
        if (!entry) return std::nullopt;
        format.colors.push_back({entry->rgbtBlue, entry->rgbtGreen, entry->rgbtRed, 0});
    }
    return format;
}

/// Whether a BMP file holds all the pixels that its headers promise, which the loader takes on trust. Other formats
/// are left to the loader.
bool IsWholeBitmap(const FileHead& head) {
    const ByteReader headers(head.headers);
    const auto file = headers.At<BITMAPFILEHEADER>(0);
    if (!file || file->bfType != kBitmapMagic) return true;
    // The loader trusts the header size and the colour table as well.
    const auto core = headers.At<BITMAPCOREHEADER>(sizeof *file);
    if (!core || !ParseHeaders(headers, head.size)) return false;
    int64_t width = core->bcWidth, height = core->bcHeight;
    int depth = core->bcBitCount;
    uint64_t pixelBytes = 0;
    if (core->bcSize != sizeof *core) {
        const auto info = headers.At<BITMAPINFOHEADER>(sizeof *file);
        if (!info) return false;
        width = info->biWidth;
        height = info->biHeight < 0 ? -int64_t{info->biHeight} : info->biHeight;
        depth = info->biBitCount;
        // Compressed pixels are as long as the header says.
        if (info->biCompression != BI_RGB && info->biCompression != BI_BITFIELDS) pixelBytes = info->biSizeImage;
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || !IsDibDepth(depth)) return false;
    if (!pixelBytes) pixelBytes = RowBytes(static_cast<int>(width), depth) * static_cast<uint64_t>(height);
    return pixelBytes <= head.size && file->bfOffBits <= head.size - pixelBytes;
}

/// Closes the file again before the loader opens it.
bool IsWholeBitmapFile(const std::wstring& path) {
    const UniqueHandle file = OpenPictureFile(path);
    const auto head = file ? ReadHead(file.get()) : std::nullopt;
    return head && IsWholeBitmap(*head);
}

}  // namespace

UniqueHandle OpenPictureFile(const std::wstring& path) {
    // Should the path be a pipe, its server must not get to act in the user's name.
    constexpr DWORD kAnonymous = SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS;
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, kAnonymous, nullptr));
    if (file && GetFileType(file.get()) != FILE_TYPE_DISK) file.reset();
    return file;
}

StampPicture::StampPicture(const std::wstring& path) {
    // The loader takes for a URL whatever is not a full path.
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size() || !IsWholeBitmapFile(full)) return;

    if (FAILED(OleLoadPicturePath(full.data(), nullptr, 0, 0, IID_IPicture, picture_.put_void())) || !picture_) return;
    const bool measured =
        SUCCEEDED(picture_->get_Width(&himetric_.cx)) && SUCCEEDED(picture_->get_Height(&himetric_.cy));
    if (!measured || himetric_.cx <= 0 || himetric_.cy <= 0) picture_.reset();
}

SIZE StampPicture::GetPictureSize(int widest) const {
    const UniqueDC display = CreateDisplayDC();
    Require(display && picture_);
    SIZE size{MulDiv(GetDeviceCaps(display.get(), LOGPIXELSX), himetric_.cx, kHimetricPerInch),
              MulDiv(GetDeviceCaps(display.get(), LOGPIXELSY), himetric_.cy, kHimetricPerInch)};
    if (size.cx > widest) size = {widest, MulDiv(widest, himetric_.cy, himetric_.cx)};
    return {std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)};
}

void StampPicture::DrawPicture(HDC dc, const RECT& target) const {
    Require(picture_);
    SetStretchBltMode(dc, COLORONCOLOR);
    // HIMETRIC's y axis points up.
    Require(SUCCEEDED(picture_->Render(dc, target.left, target.top, SizeOf(target).cx, SizeOf(target).cy, 0,
                                       himetric_.cy, himetric_.cx, -himetric_.cy, nullptr)));
}

DibFormat ReadPictureFormat(const std::wstring& path) {
    DibFormat fallback{kDefaultPictureDepth};
    const UniqueHandle file = OpenPictureFile(path);
    const auto head = file ? ReadHead(file.get()) : std::nullopt;
    if (!head) return fallback;
    return ParseHeaders(ByteReader(head->headers), head->size).value_or(fallback);
}

}  // namespace Stamp
