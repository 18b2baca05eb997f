/*
 * Drives the advanced colour correction dialog and checks its width, its circle and sliders, and
 * its preview. Both tests reach it the same way: open the page, press the custom choice, then
 * press the button that puts the dialog on top. The helpers make their window calls inside ui.Do
 * and hand back plain values, so the expectations stay in the test bodies.
 */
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
        // The centre lies 75 pixels right of and below the control's corner, and screen y grows
        // downwards: {0, 60} becomes left + 75, top + 15.
        POINT at{area.left + 75 + point.x, area.top + 75 - point.y};
        // The click is sent to the dialog and not to the circle, so it needs the dialog's client
        // coordinates.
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
        // Without a bitmap the result stays empty, which the test asserts against before it
        // compares anything.
        if (!bitmap || !GetObjectW(bitmap, sizeof header, &header)) return;
        // The negative height asks for the rows from the top down. At 32 bits a pixel no row is
        // padded, so width times height entries hold the picture.
        BITMAPINFO format{{sizeof(BITMAPINFOHEADER), header.bmWidth, -header.bmHeight, 1, 32, BI_RGB}};
        pixels.resize(static_cast<size_t>(header.bmWidth) * header.bmHeight);
        const HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, header.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    });
    // The top byte of a 32-bit BI_RGB pixel carries no colour; with it cleared, white is exactly
    // 0xFFFFFF.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

/// The screen rectangle of a window.
RECT Area(harness::UiDriver& ui, HWND window) {
    RECT area{};
    ui.Do([&] { GetWindowRect(window, &area); });
    return area;
}

bool Inside(const RECT& inner, const RECT& outer) {
    // Shared edges count as inside.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace

// Any colour management but the colour controls narrows the dialog to its choice; the dialog's buttons follow its
// edge, and the colour controls widen it again, in either reading direction.
TEST_P(Tour, ColorAdjustmentNarrowsToTheColorManagementWithoutTheColorControls) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_CORRECTION_ADVANCED);
    ui.Press(IDC_CORRECTION_CUSTOM);
    ui.Press(IDC_CORRECTION_ADVANCED);
    const HWND dialog = ui.Top();
    const RECT wide = Area(ui, dialog), ok = Area(ui, ui.Item(IDC_COLOR_EDGE_FIRST));
    // The sizes just measured stand for the full width only if the colour controls are the choice
    // at the start.
    ASSERT_TRUE(ui.IsChecked(IDC_COLOR_MANAGE_CONTROLS));

    for (const int choice : {IDC_COLOR_MANAGE_OFF, IDC_COLOR_MANAGE_ICM}) {
        ui.Press(choice);
        const RECT narrow = Area(ui, dialog);
        EXPECT_LT(narrow.right - narrow.left, (wide.right - wide.left) / 2) << choice;
        const RECT line = Area(ui, ui.Item(IDC_COLOR_WIDENING_GROUP)),
                   choices = Area(ui, ui.Item(IDC_COLOR_REFERENCE_GROUP));
        // Comparing both edges holds for either reading direction, whichever side the dialog gives
        // up.
        EXPECT_EQ(line.left, choices.left) << choice;
        EXPECT_EQ(line.right, choices.right) << choice;
        for (const int button : {IDC_COLOR_EDGE_FIRST, IDC_COLOR_EDGE_SECOND, IDC_COLOR_EDGE_THIRD}) {
            const RECT area = Area(ui, ui.Item(button));
            EXPECT_TRUE(Inside(area, narrow)) << "button " << button << " stays in sight";
            EXPECT_EQ(area.right - area.left, ok.right - ok.left) << "button " << button << " keeps its width";
        }
        // One edge beyond the dialog is enough for this, so the circle need not be a hidden
        // window.
        EXPECT_FALSE(Inside(Area(ui, ui.Item(IDC_COLOR_CIRCLE)), narrow)) << "the adjustments are out of sight";
    }

    ui.Press(IDC_COLOR_MANAGE_CONTROLS);
    const RECT again = Area(ui, dialog), okAgain = Area(ui, ui.Item(IDC_COLOR_EDGE_FIRST));
    EXPECT_EQ(again.right - again.left, wide.right - wide.left);
    // Offsets from the dialog's own edge are compared, so a dialog that moved on the screen still
    // passes.
    EXPECT_EQ(okAgain.left - again.left, ok.left - wide.left) << "OK is back where it was";
    ui.Cancel();
}

TEST_P(Tour, ColorAdjustment) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_CORRECTION_ADVANCED);
    ui.Press(IDC_CORRECTION_CUSTOM);
    ui.Press(IDC_CORRECTION_ADVANCED);
    Look(ui, L"color");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_CYAN), 0);
    const auto neutral = AdjustedPreview(ui);
    ASSERT_FALSE(neutral.empty());

    // In Arabic the slider counts the other way: a position of -20 times -1 meets the same
    // expected 20.
    const int mirrored = GetParam().languageTag == L"ar" ? -1 : 1;
    ClickCircle(ui, {0, 60});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60");
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_FOCUS), L"0");
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_YELLOW) * mirrored, 20) << "the sliders follow the circle";
    const auto shifted = AdjustedPreview(ui);
    // The loop below indexes both pictures with one counter, so their sizes must agree first.
    ASSERT_EQ(shifted.size(), neutral.size());
    EXPECT_NE(shifted, neutral) << "the preview follows at once";
    size_t white = 0, tinted = 0;
    for (size_t i = 0; i < neutral.size(); ++i) {
        // Only pixels that were white before the click count. The check on `white` keeps the test
        // from passing on a picture that has none.
        if (neutral[i] != 0xFFFFFF) continue;
        ++white;
        if (shifted[i] != 0xFFFFFF) ++tinted;
    }
    EXPECT_GT(white, 0u) << "the picture has a white wall";
    EXPECT_EQ(tinted, 0u) << "white stays white";
    // 80 is more than the 75 pixels from the centre to the control's edge. Had the click counted,
    // Y would have become 0.
    ClickCircle(ui, {80, 0});
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"60") << "outside the circle nothing changes";
    Look(ui, L"color-circle");

    ui.Cancel();
    ui.Press(IDC_CORRECTION_ADVANCED);
    EXPECT_EQ(ui.Text(IDC_COLOR_CIRCLE_Y), L"0") << "Cancel brought back the old settings";
    EXPECT_EQ(ui.SliderPosition(IDC_COLOR_YELLOW), 0);
    EXPECT_EQ(AdjustedPreview(ui), neutral) << "and the preview with them";
}
