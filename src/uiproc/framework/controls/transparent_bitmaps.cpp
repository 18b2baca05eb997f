#include "uiproc/framework/controls/transparent_bitmaps.h"

#include "platform/handles.h"
#include "platform/system/dll_module.h"

namespace UIProc {

namespace {

/// With TransparentBlt of the system folder's library; false when that cannot be had or fails.
bool SystemTransparentCopy(HDC target, POINT at, HDC source, SIZE size, COLORREF key) {
    // Only from the system folder: a library of that name beside the application is not the system's.
    FileUtil::CDllModule library;
    library.LoadFromSystemFolder(L"msimg32.dll");
    const auto copy =
        library.Find<BOOL WINAPI(HDC, int, int, int, int, HDC, int, int, int, int, UINT)>("TransparentBlt");
    return copy && copy(target, at.x, at.y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, key);
}

void MaskedCopy(HDC target, POINT at, HDC source, SIZE size, COLORREF key) {
    const UniqueDC maskDc(CreateCompatibleDC(target));
    const UniqueBitmap mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    if (!maskDc || !mask) return;
    const ScopedSelect selected(maskDc.get(), mask.get());
    const COLORREF background = SetBkColor(source, key);
    BitBlt(maskDc.get(), 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);  // key pixels white, others black
    SetBkColor(source, background);
    const COLORREF text = SetTextColor(target, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(target, RGB(255, 255, 255));
    // Keep the target under the key pixels, clear it under the others, then add the picture without its key.
    BitBlt(target, at.x, at.y, size.cx, size.cy, maskDc.get(), 0, 0, SRCAND);
    const UniqueDC pictureDc(CreateCompatibleDC(target));
    const UniqueBitmap picture(CreateCompatibleBitmap(target, size.cx, size.cy));
    if (pictureDc && picture) {
        const ScopedSelect pictureSelected(pictureDc.get(), picture.get());
        BitBlt(pictureDc.get(), 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
        BitBlt(pictureDc.get(), 0, 0, size.cx, size.cy, maskDc.get(), 0, 0, 0x00220326);  // DSna: black under key
        BitBlt(target, at.x, at.y, size.cx, size.cy, pictureDc.get(), 0, 0, SRCPAINT);
    }
    SetTextColor(target, text);
    SetBkColor(target, back);
}

}  // namespace

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || !GetObjectW(bitmap, sizeof description, &description)) return {};
    return {description.bmWidth, description.bmHeight};
}

bool CopyTransparent(HDC target, POINT at, HBITMAP source, COLORREF key) {
    const SIZE size = BitmapSize(source);
    const UniqueDC sourceDc(CreateCompatibleDC(target));
    if (!sourceDc || size.cx == 0) return false;
    const ScopedSelect selected(sourceDc.get(), source);
    if (!SystemTransparentCopy(target, at, sourceDc.get(), size, key))
        MaskedCopy(target, at, sourceDc.get(), size, key);
    return true;
}

void CopyBitmap(HDC target, POINT at, HBITMAP source, DWORD operation) {
    const SIZE size = BitmapSize(source);
    const UniqueDC sourceDc(CreateCompatibleDC(target));
    if (!sourceDc || size.cx == 0) return;
    const ScopedSelect selected(sourceDc.get(), source);
    BitBlt(target, at.x, at.y, size.cx, size.cy, sourceDc.get(), 0, 0, operation);
}

}  // namespace UIProc
