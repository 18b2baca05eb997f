// Drawing of bitmaps with a colour that stands for "transparent".
#pragma once

#include <windows.h>

namespace UIProc {

/// The key colour of the pictures, unless the resources give an image one of its own.
inline constexpr COLORREF kStandardKeyColor = RGB(0, 128, 128);

/// Copies `source` onto `target` leaving out the pixels of `key`. Uses the system's TransparentBlt where the system
/// folder has it, else masks.
bool CopyTransparent(HDC target, POINT at, HBITMAP source, COLORREF key);
/// The size of a bitmap; zero for null.
SIZE BitmapSize(HBITMAP bitmap);
/// Copies `source` with `operation` (SRCCOPY, SRCAND...).
void CopyBitmap(HDC target, POINT at, HBITMAP source, DWORD operation);

}  // namespace UIProc
