#include <vector>

#include "kxui/resource_ids.h"
#include "sample/ui/color/ids.h"
#include "sample/ui/more_options/ids.h"
#include "tests/tour/tour.h"

namespace {

/// A click of the left button on the dialog at a point of the colour circle (x right, y up from its centre).
void ClickCircle(harness::UiDriver& ui, POINT point) {
    ui.Do([&] {
        RECT area{};
        GetWindowRect(ui.Item(IDC_COLOR_CIRCLE), &area);
        POINT at{area.left + 75 + point.x, area.top + 75 - point.y};
        ScreenToClient(ui.Top(), &at);
        ++at.x, ++at.y;  // the control reads the pixel above and before the cursor
        SendMessageW(ui.Top(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageW(ui.Top(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    });
}

/// The adjusted preview's pixels as 0xRRGGBB, top row first.
std::vector<uint32_t> AdjustedPreview(harness::UiDriver& ui) {
    std::vector<uint32_t> pixels;
    ui.Do([&] {
        const auto bitmap =
            reinterpret_cast<HBITMAP>(SendMessageW(ui.Item(IDC_COLOR_ADJUSTED), STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP header{};
        if (!bitmap || !GetObjectW(bitmap, sizeof header, &header)) return;
        BITMAPINFO format{{sizeof(BITMAPINFOHEADER), header.bmWidth, -header.bmHeight, 1, 32, BI_RGB}};
        pixels.resize(static_cast<size_t>(header.bmWidth) * header.bmHeight);
        const HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, header.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    });
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

}  // namespace

TEST_P(Tour, ColorAdjustment) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_CORRECTION_ADVANCED);
    ui.Press(IDC_CORRECTION_CUSTOM);
    ui.Press(IDC_CORRECTION_ADVANCED);
    Look(ui, L"color");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_CYAN), 0);
    const auto neutral = AdjustedPreview(ui);
    ASSERT_FALSE(neutral.empty());

    const int mirrored = GetParam().languageTag == L"ar" ? -1 : 1;
    ClickCircle(ui, {0, 60});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60");
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_FOCUS), L"0");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_YELLOW) * mirrored, 20) << "the sliders follow the circle";
    const auto shifted = AdjustedPreview(ui);
    ASSERT_EQ(shifted.size(), neutral.size());
    EXPECT_NE(shifted, neutral) << "the preview follows at once";
    size_t white = 0, tinted = 0;
    for (size_t i = 0; i < neutral.size(); ++i) {
        if (neutral[i] != 0xFFFFFF) continue;
        ++white;
        if (shifted[i] != 0xFFFFFF) ++tinted;
    }
    EXPECT_GT(white, 0u) << "the picture has a white wall";
    EXPECT_EQ(tinted, 0u) << "white stays white";
    ClickCircle(ui, {80, 0});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60") << "outside the circle nothing changes";
    Look(ui, L"color-circle");

    ui.Cancel();
    ui.Press(IDC_CORRECTION_ADVANCED);
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"0") << "Cancel brought back the old settings";
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_YELLOW), 0);
    EXPECT_EQ(AdjustedPreview(ui), neutral) << "and the preview with them";
}
