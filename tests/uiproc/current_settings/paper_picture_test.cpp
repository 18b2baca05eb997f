/*
 * Checks which bitmaps the paper picture loads for given settings. A redirect of LoadBitmapW notes
 * each resource number and passes the call on; the test writes settings straight into the model,
 * and Painted forces one paint and returns the numbers noted during it. This relies on the picture
 * loading its bitmaps anew at each paint.
 */
#include <gmock/gmock.h>

#include <kxui/resource_ids.h>

#include <vector>

#include "harness/redirect.h"
#include "tests/uiproc/controls/control_bench.h"

namespace control_test {
namespace {

using namespace UIProc;
using testing::Contains;

constexpr int kPicture = 10;

/// The bitmaps that the paper picture loads as it paints, in turn.
class PaperPicture : public ControlBench {
protected:
    std::vector<WORD> Painted() {
        // Drops what the opening or an earlier paint loaded, so that the result belongs to this
        // paint alone.
        loaded.clear();
        SendMessageW(Item(kPicture), WM_PAINT, 0, 0);  // the bench's dialog is not shown
        return loaded;
    }

    std::vector<WORD> loaded;
};

TEST_F(PaperPicture, ShowsTheLayoutBindingAndFitOfTheSettings) {
    const auto loads = REDIRECT(LoadBitmapW, [&](auto original, HINSTANCE module, LPCWSTR name) {
        // A name can also be a pointer to a string, whose low word would be no resource number.
        if (IS_INTRESOURCE(name)) loaded.push_back(LOWORD(name));
        return original(module, name);
    });
    const std::vector<std::string> seven(7, "");
    // The paper is 2100 by 2970, taller than wide, so the overlays are the TALL ones until two
    // pages per sheet call for WIDE. Each function that the loop resets has to be defined here.
    Open({.functions = List(fid::kOutputColor, {"", "", ""}) +
                       List(fid::kPaperSize, {R"(paper_width="2100" paper_length="2970")"}) +
                       List(fid::kOrientation, {"", "", ""}) + List(fid::kPagesPerSheet, {"", "", ""}) +
                       List(fid::kPageOrder, seven) + List(fid::kPoster, {"", "", "", "", ""}) +
                       List(fid::kTwoSided, {"", "", ""}) + List(fid::kBinding, {"", "", "", ""}) +
                       List(fid::kBooklet, {"", ""}) + List(fid::kZoom, {"", "", ""}),
          .controls = Control(ControlType::kPaperPicture, kPicture, 0)});
    const struct {
        std::vector<std::pair<int, uint32_t>> settings;
        // The offset from IDB_PAPER_BASE carries the layout: landscape gives +20, monochrome +100,
        // and poster element n gives 6 + n, so 1 is +7 and 4 is +10. A booklet wins over a poster:
        // with poster 2 it gives +11, not +8.
        WORD paper;
        // Two-sided printing marks the binding edge. With two pages per sheet, left binding is
        // drawn as IDB_BINDING_TOP_WIDE.
        WORD overlay;  // 0 for none
    } cases[] = {
        {{}, IDB_PAPER_BASE, 0},
        {{{fid::kOutputColor, output_color::kMonochrome}}, IDB_PAPER_BASE + 100, 0},
        {{{fid::kOrientation, orientation::kLandscape}}, IDB_PAPER_BASE + 20, 0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kTwo}, {fid::kPageOrder, page_order::kLeftToRight}},
         IDB_PAPER_BASE + 1,
         0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kTwo}, {fid::kPageOrder, page_order::kTopToBottom}},
         IDB_PAPER_BASE + 1,
         0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kTwo}, {fid::kPageOrder, page_order::kRightToLeft}},
         IDB_PAPER_BASE + 2,
         0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kFour}, {fid::kPageOrder, 0}}, IDB_PAPER_BASE + 3, 0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kFour}, {fid::kPageOrder, 2}}, IDB_PAPER_BASE + 4, 0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kFour}, {fid::kPageOrder, 1}}, IDB_PAPER_BASE + 5, 0},
        {{{fid::kPagesPerSheet, pages_per_sheet::kFour}, {fid::kPageOrder, 3}}, IDB_PAPER_BASE + 6, 0},
        {{{fid::kPoster, 1}}, IDB_PAPER_BASE + 7, 0},
        {{{fid::kPoster, 4}}, IDB_PAPER_BASE + 10, 0},
        {{{fid::kBooklet, toggle::kOn}, {fid::kBinding, binding::kLeft}}, IDB_PAPER_BASE + 11, 0},
        {{{fid::kBooklet, toggle::kOn}, {fid::kBinding, binding::kRight}}, IDB_PAPER_BASE + 12, 0},
        {{{fid::kBooklet, toggle::kOn}, {fid::kBinding, binding::kTop}}, IDB_PAPER_BASE, 0},
        {{{fid::kBooklet, toggle::kOn}, {fid::kPoster, 2}}, IDB_PAPER_BASE + 11, 0},
        {{{fid::kTwoSided, two_sided::kAutomatic}, {fid::kBinding, binding::kLeft}},
         IDB_PAPER_BASE,
         IDB_BINDING_LEFT_TALL},
        {{{fid::kTwoSided, two_sided::kManual}, {fid::kBinding, binding::kTop}}, IDB_PAPER_BASE, IDB_BINDING_TOP_TALL},
        {{{fid::kTwoSided, two_sided::kAutomatic}, {fid::kBinding, binding::kRight}},
         IDB_PAPER_BASE,
         IDB_BINDING_RIGHT_TALL},
        {{{fid::kTwoSided, two_sided::kAutomatic},
          {fid::kBinding, binding::kLeft},
          {fid::kPagesPerSheet, pages_per_sheet::kTwo}},
         IDB_PAPER_BASE,
         IDB_BINDING_TOP_WIDE},
        {{{fid::kZoom, zoom::kFitToPage}}, IDB_PAPER_BASE, IDB_FIT_TALL},
        {{{fid::kZoom, zoom::kPercent}, {fid::kPagesPerSheet, pages_per_sheet::kTwo}}, IDB_PAPER_BASE, IDB_FIT_WIDE},
    };
    for (const auto& c : cases) {
        // A row names only the settings it needs, so whatever an earlier row changed has to go
        // back to element 0 first. Orientation is reset by name after the loop.
        for (const int fid : {fid::kOutputColor, fid::kPagesPerSheet, fid::kPageOrder, fid::kPoster, fid::kTwoSided,
                              fid::kBinding, fid::kBooklet, fid::kZoom}) {
            model().SetCurrentElement(fid, 0);
        }
        model().SetCurrentElement(fid::kOrientation, orientation::kPortrait);
        for (const auto& [fid, value] : c.settings) model().SetCurrentElement(fid, value);
        const auto painted = Painted();
        const std::string row = testing::PrintToString(c.settings);
        // Tells a paint that loaded nothing from one that loaded a wrong bitmap; an empty list
        // would pass the overlay counts of every row without an overlay.
        ASSERT_FALSE(painted.empty()) << row;
        EXPECT_THAT(painted, Contains(c.paper)) << row;
        for (const WORD overlay :
             {IDB_BINDING_LEFT_TALL, IDB_BINDING_RIGHT_TALL, IDB_BINDING_TOP_TALL, IDB_BINDING_TOP_WIDE,
              IDB_BINDING_BOTTOM_WIDE, IDB_BINDING_LEFT_WIDE, IDB_FIT_TALL, IDB_FIT_WIDE}) {
            // The expected overlay must be loaded exactly once and the others not at all. An
            // overlay of 0 matches no number in the list, so then all counts must be 0.
            EXPECT_EQ(std::ranges::count(painted, overlay), overlay == c.overlay ? 1 : 0) << row << " " << overlay;
        }
    }
}

}  // namespace
}  // namespace control_test
