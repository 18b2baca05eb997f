// What the stamp tests draw, and how they look at it.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "stamp/drawing/stamp_image.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b);
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << rect.left << ',' << rect.top << ' ' << rect.right << ',' << rect.bottom;
}

namespace stamp_test {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

/// Black text in the page's centre, at half its width.
Stamp::SStampSet TextStamp(const std::wstring& text = L"HHHH");
Stamp::SStampSet PatternStamp(int placement, int method, const std::wstring& text = L"HH");
Stamp::SStampSet PictureStamp(const std::wstring& path);

/// A BMP file of 40 x 20 pixels, blue with a red top-left quarter. It has a colour table at 8 bits.
std::string PictureFile(int depth);

class Pixels {
public:
    explicit Pixels(HBITMAP bitmap);
    Pixels(const BITMAPINFO& info, const void* bits);

    int width = 0;
    int height = 0;

    COLORREF At(int x, int y) const;
    /// Around all that is not white.
    RECT InkBox() const;
    int Count(COLORREF color, RECT within) const;
    int Count(COLORREF color) const { return Count(color, {0, 0, width, height}); }
    bool operator==(const Pixels&) const = default;
    /// As a BMP file, for a person to look at.
    void Save(const std::wstring& path) const;

private:
    void Read(HBITMAP bitmap);

    std::vector<uint32_t> pixels_;
};

/// Throws when the image gives no bitmap.
Pixels Render(Stamp::CStampImage& image, Stamp::RenderMode mode = Stamp::RenderMode::kFullPage);
/// On an area of 300 x 400, for a paper of 3000 x 4000.
Pixels Preview(const Stamp::SStampSet& record);

}  // namespace stamp_test
