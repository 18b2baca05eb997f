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

}  // namespace

TEST_P(Tour, ColorAdjustment) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_CORRECTION_ADVANCED);
    ui.Press(IDC_CORRECTION_CUSTOM);
    ui.Press(IDC_CORRECTION_ADVANCED);
    Look(ui, L"color");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_CYAN), 0);

    const int mirrored = GetParam().languageTag == L"ar" ? -1 : 1;
    ClickCircle(ui, {0, 60});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60");
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_FOCUS), L"0");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_YELLOW) * mirrored, 20) << "the sliders follow the circle";
    ClickCircle(ui, {80, 0});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60") << "outside the circle nothing changes";
    Look(ui, L"color-circle");

    ui.Cancel();
    ui.Press(IDC_CORRECTION_ADVANCED);
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"0") << "Cancel brought back the old settings";
}
