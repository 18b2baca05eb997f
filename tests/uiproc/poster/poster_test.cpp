/*
 * Checks the poster layout, the dialog that uses it and the edit for the zoom scale. The layout is
 * computed from a paper and a client area without a window; the dialog tests use the same
 * computation to find a tile, click it and read the bit mask of skipped tiles. What happens inside
 * the sub-dialog is put into visits before the opener is clicked. The zoom tests type a scale and
 * then leave the edit, which is when it is corrected.
 */
#include <gmock/gmock.h>

#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/poster/poster_layout.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using testing::ElementsAre;

constexpr int kPicture = 30;
constexpr int kOpener = 20;
constexpr RECT kClient{0, 0, 200, 200};

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

TEST(PosterLayout, CutsTheFrameIntoTilesRowByRow) {
    const auto grid = LayOutPoster({.layout = 3, .paperWidth = 2100, .paperLength = 2970}, kClient);
    // Layout 3 gives 3 x 3 tiles, so tiles 0 to 2 form the first row.
    ASSERT_EQ(grid.tiles.size(), 9u);
    EXPECT_LT(grid.tiles[0].left, grid.tiles[1].left);
    EXPECT_LT(grid.tiles[2].top, grid.tiles[3].top) << "the fourth tile starts the second row";
    EXPECT_EQ(Height(grid.poster), 190) << "a portrait page fills the area's height";

    const auto stretched = LayOutPoster({.layout = 2, .paperWidth = 1000, .paperLength = 10000}, kClient);
    // Integer division: 190 / 63 is 3. Without the limit, this paper would be just 19 wide at a
    // height of 190.
    EXPECT_EQ(Height(stretched.poster) / Width(stretched.poster), 3) << "a paper of 10 : 1 is drawn at 3 : 1";
    EXPECT_EQ(Height(stretched.poster), 190);
    EXPECT_EQ(Width(stretched.poster), 63);

    // Each row zeroes one of the three numbers and leaves the others usable, so each zero has to
    // be caught by itself.
    const struct {
        const char* what;
        PosterShape shape;
    } empty[] = {
        {"no width", {.layout = 3, .paperWidth = 0, .paperLength = 2970}},
        {"no length", {.layout = 3, .paperWidth = 2100, .paperLength = 0}},
        {"no layout", {.layout = 0, .paperWidth = 2100, .paperLength = 2970}},
    };
    for (const auto& c : empty) EXPECT_TRUE(LayOutPoster(c.shape, kClient).tiles.empty()) << c.what;
}

TEST(PosterLayout, TwoTilesLieAlongTheLongSideOfThePrintedPage) {
    const auto upright = LayOutPoster({.layout = 1, .paperWidth = 2100, .paperLength = 2970}, kClient);
    ASSERT_EQ(upright.tiles.size(), 2u);
    // Halving 2100 x 2970 across its long side gives tiles of about 2100 x 1485, wider than high.
    EXPECT_LT(upright.tiles[0].bottom, upright.tiles[1].top) << "one above the other";
    EXPECT_GT(Width(upright.tiles[0]), Height(upright.tiles[0])) << "each landscape-shaped";

    const auto turned =
        LayOutPoster({.layout = 1, .paperWidth = 2100, .paperLength = 2970, .portrait = false}, kClient);
    ASSERT_EQ(turned.tiles.size(), 2u);
    EXPECT_LT(turned.tiles[0].right, turned.tiles[1].left) << "side by side";
    EXPECT_LT(Width(turned.tiles[0]), Height(turned.tiles[0])) << "each portrait-shaped";
}

// skipped is the start value of the tile mask, function 24, to which the dialog's picture control
// is bound; its range up to 65535 leaves one bit for each of sixteen tiles.
std::string PosterModel(int skipped) {
    return R"(<Function fid="9" ftype="0"><Element eid="9" default="true" paper_width="2100" paper_length="2970">)"
           "<Name>A4</Name></Element></Function>" +
           List(16, {"", ""}) + List(23, {"", "", "", "", ""}) + Integer(24, 0, 65535, skipped) + List(34, {""});
}

class PosterDialog : public ControlBench {
protected:
    void OpenWith(int layout, int skipped, bool rightToLeft = false) {
        Open({.functions = PosterModel(skipped),
              .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
              .dialogs = R"(<Dialog did="2" type="293">)" + Control(kPosterMaskPicture, kPicture, 24) +
                         Control(kOkButton, IDOK, 0) + "</Dialog>",
              .rightToLeft = rightToLeft});
        manager().SetValue(fid::kPoster, layout, {});
    }
    /// A click of the left button on the dialog, at the middle of a tile.
    void ClickTile(uint32_t layout, int tile) {
        RECT client{};
        GetClientRect(Item(kPicture), &client);
        // Worked out again for the window's real client area, with the paper of PosterModel; other
        // numbers here would aim at the wrong place. The at() below throws for a tile the layout
        // does not have.
        const auto picture = LayOutPoster({.layout = layout, .paperWidth = 2100, .paperLength = 2970}, client);
        const RECT& area = picture.tiles.at(tile);
        // In a mirrored client area 200 wide, a drawn x of 50 becomes 200 - 1 - 50 = 149.
        POINT point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        // The tiles are drawn as they print; a mirrored window counts its points from the right.
        if (GetWindowLongW(Item(kPicture), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) point.x = client.right - 1 - point.x;
        const HWND dialog = GetParent(Item(kPicture));
        // The point belongs to the picture but the message goes to its parent, and lParam carries
        // client coordinates of the window that gets the message.
        MapWindowPoints(Item(kPicture), dialog, &point, 1);
        SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
};

TEST_F(PosterDialog, AClickTogglesItsTileButOneTileIsAlwaysPrinted) {
    OpenWith(3, 0);
    visits = {[&] {
        ClickTile(3, 4);
        // Tile n is bit n of the mask: tile 4 gives 1 << 4 = 16.
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 16u) << "the centre of 3 x 3";
        ClickTile(3, 4);
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 0u) << "and back";
    }};
    Click(kOpener);

    // 7 skips tiles 0, 1 and 2 of four, so clicking tile 3 changes nothing, while clicking tile 0
    // clears bit 0 and leaves 6.
    OpenWith(2, 7);
    visits = {[&] {
        ClickTile(2, 3);
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 7u) << "the last printed tile";
        ClickTile(2, 0);
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 6u);
    }};
    Click(kOpener);
}

TEST_F(PosterDialog, AMirroredDialogTogglesTheTileThatIsDrawnUnderTheClick) {
    OpenWith(2, 0, true);
    visits = {[&] {
        // As in a dialog of a right-to-left language, whose children take over its mirrored layout.
        const HWND picture = Item(kPicture);
        SetWindowLongW(picture, GWL_EXSTYLE, GetWindowLongW(picture, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        ClickTile(2, 0);
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 1u) << "the top left tile, not its mirror image";
        ClickTile(2, 3);
        // Bit 0 from the first click and bit 3 from this one: 1 + 8.
        EXPECT_EQ(Value(fid::kPosterSkippedTiles), 9u);
    }};
    Click(kOpener);
}

class ZoomControls : public ControlBench {};

TEST_F(ZoomControls, AScaleOfZeroBecomesAHundredAndOneOutOfRangeIsReported) {
    strings = {{7, L"Out of range."}};
    Open({.functions = List(fid::kZoom, {"", "", ""}) + Integer(fid::kZoomPercent, 10, 400, 50),
          .controls = Control(kScaleEdit, 30, fid::kZoomPercent, R"(buddy_ctrlid="31")"),
          .messages = Message(7, 0)});
    EXPECT_EQ(TextOf(30), L"") << "blank while the page is not zoomed";
    Set(fid::kZoom, 2);
    EXPECT_EQ(TextOf(30), L"50");
    Retype(30, L"0");
    // Leaving does not take 0 to the nearest limit, which would be 10, whereas the 1000 of the
    // next test does end at its limit of 400.
    Leave(30);
    EXPECT_EQ(TextOf(30), L"100");
    EXPECT_EQ(Value(fid::kZoomPercent), 100u);
    EXPECT_THAT(shown, ElementsAre(L"Out of range.")) << "0 lies below the minimum of 10";
    Retype(30, L"200");
    Leave(30);
    EXPECT_EQ(Value(fid::kZoomPercent), 200u);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ZoomControls, TheScaleTakesAnyNumberOfDigitsUntilItIsLeft) {
    strings = {{7, L"Out of range."}};
    Open({.functions = List(fid::kZoom, {"", "", ""}, "") + Integer(fid::kZoomPercent, 10, 400, 50),
          .controls = Control(kScaleEdit, 30, fid::kZoomPercent, R"(buddy_ctrlid="31")"),
          .messages = Message(7, 0)});
    Set(fid::kZoom, 2);
    Retype(30, L"1000");
    EXPECT_EQ(TextOf(30), L"1000") << "longer than the largest scale";
    Leave(30);
    EXPECT_EQ(TextOf(30), L"400");
    EXPECT_EQ(Value(fid::kZoomPercent), 400u);
    EXPECT_THAT(shown, ElementsAre(L"Out of range."));
}

}  // namespace
}  // namespace control_test
