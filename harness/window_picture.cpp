/*
 * Draws windows into a 32-bit bitmap in memory and writes its pixels behind two headers as a BMP
 * file. For the dialogs, the bounds of all windows are joined first, then each window repaints and
 * is copied to its place in that area, on the dialogs' thread. For a window of any program, its
 * rectangle is copied from the screen without a repaint.
 */
#include "harness/window_picture.h"

#include "harness/test_printer.h"
#include "platform/bytes.h"

namespace harness {
namespace {

RECT BoundsOf(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return bounds;
}

void Copy(HWND window, HDC picture, const RECT& whole) {
    // Paints frame, background and children before the call returns, so that the copy below does
    // not pick up stale content.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const RECT bounds = BoundsOf(window);
    const HDC source = GetWindowDC(window);
    // A mirrored (right-to-left) window has a mirrored device context; layout 0 makes x run from
    // the left, as in the picture.
    SetLayout(source, 0);
    // Screen position becomes picture position: a window at left 300 in an area that starts at 200
    // lands at x = 100.
    BitBlt(picture, bounds.left - whole.left, bounds.top - whole.top, bounds.right - bounds.left,
           bounds.bottom - bounds.top, source, 0, 0, SRCCOPY);
    ReleaseDC(window, source);
}

void WriteBitmapFile(const BITMAPINFO& info, const void* pixels, const std::wstring& path) {
    // The pixels follow both headers, at 14 + 40 = 54. A picture of 100 by 50 has 20000 bytes of
    // pixels, so the file has 20054.
    const DWORD start = sizeof(BITMAPFILEHEADER) + sizeof info.bmiHeader;
    const DWORD size = info.bmiHeader.biWidth * info.bmiHeader.biHeight * sizeof(RGBQUAD);
    Bytes file;
    Append(file, BITMAPFILEHEADER{.bfType = MAKEWORD('B', 'M'), .bfSize = start + size, .bfOffBits = start});
    Append(file, info.bmiHeader);
    AppendBytes(file, ViewOf(pixels, size));
    PutFile(path, {reinterpret_cast<const char*>(file.data()), file.size()});
}

}  // namespace

void SavePicture(UiDriver& ui, const std::wstring& path) {
    std::vector<HWND> windows = {ui.Top()};
    if (ui.Popup()) windows.push_back(ui.Popup());
    // UnionRect ignores an empty rectangle, so the first window alone sets the initial bounds.
    RECT whole{};
    for (const HWND window : windows) {
        const RECT bounds = BoundsOf(window);
        UnionRect(&whole, &whole, &bounds);
    }

    // A positive height means rows from the bottom up, the order that a BMP file expects; at 32
    // bits a row needs no padding.
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), whole.right - whole.left, whole.bottom - whole.top, 1, 32}};
    void* pixels = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    ui.Do([&] {
        const UniqueDC picture(CreateCompatibleDC(nullptr));
        const ScopedSelect selected(picture.get(), bitmap.get());
        for (const HWND window : windows) Copy(window, picture.get(), whole);
    });
    WriteBitmapFile(info, pixels, path);
}

void SaveScreenPicture(HWND window, const std::wstring& path) {
    const RECT bounds = BoundsOf(window);
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), bounds.right - bounds.left, bounds.bottom - bounds.top, 1, 32}};
    void* pixels = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    {
        const UniqueDC picture(CreateCompatibleDC(nullptr));
        const ScopedSelect selected(picture.get(), bitmap.get());
        const WindowDC screen;
        BitBlt(picture.get(), 0, 0, info.bmiHeader.biWidth, info.bmiHeader.biHeight, screen.get(), bounds.left,
               bounds.top, SRCCOPY);
    }
    WriteBitmapFile(info, pixels, path);
}

}  // namespace harness
