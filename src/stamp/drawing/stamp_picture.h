// The picture file of a picture stamp.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <string>

#include "platform/com.h"
#include "platform/handles.h"
#include "stamp/drawing/stamp_dib.h"

namespace Stamp {

/// A picture from OLE's loader. The path may come from a stranger's DEVMODE, so nothing is loaded but a file.
class StampPicture {
public:
    explicit StampPicture(const std::wstring& path);

    explicit operator bool() const { return static_cast<bool>(picture_); }

    /// In pixels of the display, reduced in proportion to at most `widest`. Both throw `ErrorEnum`.
    SIZE GetPictureSize(int widest) const;
    void DrawPicture(HDC dc, const RECT& target) const;

private:
    ComScope com_;
    ComPtr<IPicture> picture_;
    SIZE himetric_{};
};

/// The picture file opened for reading; null for a pipe or a device too, whose server must not act in the user's name.
UniqueHandle OpenPictureFile(const std::wstring& path);

constexpr int kDefaultPictureDepth = 24;

/// The depth and colour table of a BMP file; for any other or a damaged file the default depth and no table.
DibFormat ReadPictureFormat(const std::wstring& path);

}  // namespace Stamp
