/*
 * Tests the colour page: the controls that keep cyan, magenta, yellow, density and the colour
 * circle in agreement, the layout that moves items when the dialog narrows, and the numbers and
 * bitmaps chosen for the preview. The tests share the model text from ColorModel, extended with
 * the functions a test needs. Work on a second dialog is queued in visits before the click that
 * opens it.
 */
#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/color/color_shift_controls.h"
#include "uiproc/dialogs/color/preview_parameters.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;

// The channels, density, brightness, contrast and saturation run from -25 to 25, the circle's axes
// from -75 to 75. Gamma is held in tenths, so 15 becomes 150 in the preview parameters. The
// argument adds functions to the same model.
std::string ColorModel(const std::string& more = "") {
    return Integer(fid::kCyan, -25, 25, 0) + Integer(fid::kMagenta, -25, 25, 0) + Integer(fid::kYellow, -25, 25, 0) +
           Integer(fid::kColorCircleX, -75, 75, 0) + Integer(fid::kColorCircleY, -75, 75, 0) +
           Integer(fid::kColorDensity, -25, 25, 0) + Integer(fid::kBrightness, -25, 25, 0) +
           Integer(fid::kContrast, -25, 25, 0) + Integer(fid::kSaturation, -25, 25, 0) +
           Integer(fid::kColorAdjustMethod, 0, 2, 2) + Integer(fid::kGamma, 0, 22, 0) + more;
}

using ColorControls = ControlBench;

TEST_F(ColorControls, SlidersAndCircleFollowEachOtherAndResetBringsBackAll) {
    Open({.functions = ColorModel(),
          .controls = Control(kCmySlider, 10, fid::kCyan) + Control(kCmySlider, 11, fid::kMagenta) +
                      Control(kCmySlider, 12, fid::kYellow) +
                      Control(kColorCircleDensitySlider, 13, fid::kColorDensity) +
                      Control(kColorCirclePosSpin, 14, fid::kColorCircleX, R"(buddy_ctrlid="15")") +
                      Control(kResetColorAdjustButton, 16, 0)});
    const auto circle = [&] {
        return std::array{Value(fid::kColorCircleX), Value(fid::kColorCircleY), Value(fid::kColorDensity)};
    };
    Slide(12, 20);
    // Density is the mean, 21 / 3 = 7. Density minus channel gives 7, 7 and -14, and the circle
    // point for these offsets is (0, 42).
    EXPECT_EQ(circle(), (std::array<uint32_t, 3>{0, 42, 7})) << "yellow 20 counts as 21";
    Slide(12, -20);
    Slide(11, 10);
    Slide(10, 10);
    // With the channels at 10, 10 and -20 the mean is 0. Values are read back unsigned, so -60 has
    // to be cast for the comparison.
    EXPECT_EQ(circle(), (std::array<uint32_t, 3>{0, static_cast<uint32_t>(-60), 0}));

    Retype(14, L"70");
    Leave(14);
    // y is still -60, and 45 x 45 + 60 x 60 = 75 x 75, so 45 is the furthest x on the rim at that
    // height.
    EXPECT_EQ(Value(fid::kColorCircleX), 45u) << "pulled onto the rim";
    EXPECT_EQ(TextOf(14), L"45");
    EXPECT_EQ(static_cast<int32_t>(Value(fid::kCyan)) + static_cast<int32_t>(Value(fid::kMagenta)) +
                  static_cast<int32_t>(Value(fid::kYellow)),
              0);

    // At (45, -60) the channels are -3, 23 and -20. Magenta has 2 left before its limit of 25, so
    // density stops at 2 although 25 was asked for.
    Slide(13, 25);
    EXPECT_EQ(Value(fid::kColorDensity), 2u) << "held so that no channel leaves its range";
    EXPECT_EQ(Value(fid::kMagenta), 25u);
    EXPECT_EQ(ControlOf<CSlider>(11).GetValue(), 25) << "the sliders follow";

    Click(16);
    for (const int fid : {fid::kCyan, fid::kMagenta, fid::kYellow, fid::kColorCircleX, fid::kColorDensity}) {
        EXPECT_EQ(Value(fid), 0u) << fid;
    }
}

TEST_F(ColorControls, NarrowingMovesTheItemsAtTheRightEdgeAndNotTheDialogsButtons) {
    constexpr int kOpener = 20, kExpand = 30, kCollapse = 31;
    const std::string dialog =
        Control(kColorManageRadio, kExpand, fid::kColorManagement, "", Elements("On", {0})) +
        Control(kColorManageRadio, kCollapse, fid::kColorManagement, "", Elements("On", {1})) +
        Control(kStatic, IDC_COLOR_WIDENING_GROUP, 0) + Control(kStatic, IDC_COLOR_REFERENCE_GROUP, 0) +
        Control(kButton, IDC_COLOR_EDGE_FIRST, 0) + Control(kButton, IDC_COLOR_EDGE_SECOND, 0) +
        Control(kButton, IDC_COLOR_EDGE_THIRD, 0) + Control(kOkButton, IDOK, 0) + Control(kCancelButton, IDCANCEL, 0);
    Open({.functions = ColorModel(List(fid::kColorManagement, {"", ""})),
          .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
          .dialogs = R"(<Dialog did="2" type="296">)" + dialog + "</Dialog>"});
    const auto leftOf = [&](int id) {
        RECT area{};
        GetWindowRect(Item(id), &area);
        // The RECT is passed as two points, which turns both corners from screen coordinates into
        // those of the parent, the ones MoveWindow takes.
        MapWindowPoints(nullptr, GetParent(Item(id)), reinterpret_cast<POINT*>(&area), 2);
        return area.left;
    };
    visits = {[&] {
        // The reference group is 300 pixels narrower than the line that widens.
        MoveWindow(Item(IDC_COLOR_WIDENING_GROUP), 10, 200, 500, 2, FALSE);
        MoveWindow(Item(IDC_COLOR_REFERENCE_GROUP), 10, 10, 200, 100, FALSE);
        // OK starts at the same place as the edge items, so its staying there shows that position
        // alone does not make an item move.
        for (const int id : {IDC_COLOR_EDGE_FIRST, IDC_COLOR_EDGE_SECOND, IDC_COLOR_EDGE_THIRD, IDOK}) {
            MoveWindow(Item(id), 400, 210, 30, 10, FALSE);
        }
        Click(kCollapse);
        ASSERT_EQ(Value(fid::kColorManagement), 1u);
        // The line is 500 wide and the reference group 200; the difference of 300 takes the edge
        // items from 400 to 100.
        for (const int id : {IDC_COLOR_EDGE_FIRST, IDC_COLOR_EDGE_SECOND, IDC_COLOR_EDGE_THIRD}) {
            EXPECT_EQ(leftOf(id), 100) << id;
        }
        EXPECT_EQ(leftOf(IDOK), 400) << "not one of the layout's items";
        Click(kExpand);
        EXPECT_EQ(leftOf(IDC_COLOR_EDGE_FIRST), 400);
    }};
    Click(kOpener);
}

TEST_F(ColorControls, ThePreviewFollowsTheOutputColourAndTheMonochromePhoto) {
    Open({.functions =
              ColorModel(List(fid::kOutputColor, {"", "", ""}) + List(fid::kPrinterLanguage, {"", "", "", "", ""}) +
                         List(fid::kMonochromePhoto, {"", ""}) + List(fid::kMonochromeContrast, {"", ""}) +
                         List(fid::kMonochromeBrightness, {"", "", "", ""}))});
    EXPECT_FALSE(PreviewParameters(model())) << "output colour 0 has no preview";
    Set(fid::kOutputColor, 2);
    model().SetIntegerValue(fid::kCyan, 5);
    model().SetIntegerValue(fid::kBrightness, -3);
    auto colour = PreviewParameters(model());
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->mode, static_cast<int32_t>(ColorAdjustMode::kChannelOffsets));
    // Cyan takes red away, so 5 more cyan arrives as -5 red.
    EXPECT_EQ(colour->redOrShadows, -5);
    EXPECT_EQ(colour->brightness, -3);
    EXPECT_EQ(colour->gamma, 180);
    EXPECT_EQ(PreviewParameters(model(), 22)->gamma, 220) << "the printer's gamma stands in for 0";
    // A gamma in the model wins over the printer's: 15 gives 150 although 22 is passed.
    model().SetIntegerValue(fid::kGamma, 15);
    EXPECT_EQ(PreviewParameters(model(), 22)->gamma, 150);

    Set(fid::kOutputColor, 1);
    Set(fid::kPrinterLanguage, 4);
    Set(fid::kMonochromePhoto, 1);
    Set(fid::kMonochromeContrast, 1);
    Set(fid::kMonochromeBrightness, 1);
    const auto photo = PreviewParameters(model());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->mode, static_cast<int32_t>(ColorAdjustMode::kToneOnly));
    // The cyan of 5 and the brightness of -3 set earlier play no part here; choice 1 of each photo
    // setting gives contrast -10 and brightness 20.
    EXPECT_EQ(photo->redOrShadows, 0);
    EXPECT_EQ(photo->contrast, -10);
    EXPECT_EQ(photo->brightness, 20);
}

TEST_F(ColorControls, ThePreviewsTakeTheReferenceAndTheAdjustedPictureOfTheOutputColour) {
    // The numbers that a language module gives these pictures.
    constexpr WORD kReferenceColor = 4251, kAdjustedColor = 4252, kReferenceMonochrome = 4253,
                   kAdjustedMonochrome = 4254;
    constexpr int kOpener = 20, kReference = 30, kAdjusted = 31;
    std::vector<WORD> loaded, found;
    // The reference picture is expected through LoadBitmapW and the adjusted one through
    // FindResourceW, so the two lists tell which path took which picture. Both hooks pass the call
    // on, so loading goes on as usual.
    const auto loads = REDIRECT(LoadBitmapW, [&](auto original, HINSTANCE module, LPCWSTR name) {
        if (IS_INTRESOURCE(name)) loaded.push_back(LOWORD(name));
        return original(module, name);
    });
    const auto finds = REDIRECT(FindResourceW, [&](auto original, HMODULE module, LPCWSTR name, LPCWSTR type) {
        if (type == RT_BITMAP && IS_INTRESOURCE(name)) found.push_back(LOWORD(name));
        return original(module, name, type);
    });
    const struct {
        uint32_t output;
        WORD reference, adjusted;
    } cases[] = {{2, kReferenceColor, kAdjustedColor}, {1, kReferenceMonochrome, kAdjustedMonochrome}};
    for (const auto& c : cases) {
        Open({.functions = ColorModel(List(fid::kOutputColor, {"", "", ""})),
              .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
              .dialogs = R"(<Dialog did="2" type="296">)" + Control(kReferencePreviewImage, kReference, 0) +
                         Control(kAdjustedPreviewImage, kAdjusted, 0) + Control(kOkButton, IDOK, 0) + "</Dialog>"});
        Set(fid::kOutputColor, c.output);
        // Drops what was loaded so far, so the lists hold what opening the second dialog asks for.
        loaded.clear();
        found.clear();
        visits = {[] {}};
        Click(kOpener);
        EXPECT_THAT(loaded, testing::Contains(c.reference)) << c.output;
        EXPECT_THAT(found, testing::Contains(c.adjusted)) << c.output;
        EXPECT_THAT(loaded, testing::Not(testing::Contains(c.adjusted))) << c.output;
        EXPECT_THAT(found, testing::Not(testing::Contains(c.reference))) << c.output;
        Close();
    }
}

TEST_F(ColorControls, TheMonochromePhotoSettingsMayBeNumbers) {
    // The photo settings are integers here instead of lists. Their defaults are 1, so nothing but
    // the output colour has to be set to get the same contrast and brightness as with lists.
    Open({.functions =
              ColorModel(List(fid::kOutputColor, {"", "", ""}) + Integer(fid::kMonochromePhoto, 0, 1, 1) +
                         Integer(fid::kMonochromeContrast, 0, 1, 1) + Integer(fid::kMonochromeBrightness, 0, 3, 1))});
    Set(fid::kOutputColor, 1);
    const auto photo = PreviewParameters(model());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->contrast, -10);
    EXPECT_EQ(photo->brightness, 20);
}

}  // namespace
}  // namespace control_test
