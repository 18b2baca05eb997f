// The standard controls where a person meets them: on the sample's Printing Preferences.
#include <gmock/gmock.h>

#include "harness/sheets.h"
#include "kxui/resource_ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/more_options/ids.h"

namespace {

using testing::HasSubstr;

// Reads the public structure at the front of the bytes; private driver data behind it is ignored.
DEVMODEW PublicPart(const Bytes& devmode) {
    return ByteReader(devmode).Read<DEVMODEW>().value();
}

TEST(SampleControls, ChoicesReachTheDevmode) {
    const harness::TestPrinter printer;
    harness::Preferences ui(printer);
    ui.Pick(IDC_PAPER_SIZE, L"A5 148 x 210 mm");
    ui.Press(IDC_GRAYSCALE);
    ui.SetCheck(IDC_COLLATE, false);
    // Zero copies is below the minimum, so the box corrects itself to 1.
    ui.Type(IDC_COPIES, L"0");
    EXPECT_EQ(ui.Text(IDC_COPIES), L"1");
    ui.Type(IDC_COPIES, L"12");
    // Two steps up from the typed 12 give 14, the count expected in the DEVMODE.
    ui.Spin(IDC_COPIES_SPIN, 2);
    EXPECT_EQ(ui.Text(IDC_COPIES), L"14");

    const DEVMODEW devmode = PublicPart(ui.Finish());
    EXPECT_EQ(std::tuple(devmode.dmPaperSize, devmode.dmColor, devmode.dmCollate, devmode.dmCopies),
              std::tuple(DMPAPER_A5, DMCOLOR_MONOCHROME, DMCOLLATE_FALSE, 14));
}

TEST(SampleControls, APaperTooWideForThePrinterIsReducedOntoAnother) {
    const harness::TestPrinter printer;
    harness::Preferences ui(printer);
    ui.Pick(IDC_PAPER_SIZE, L"A3 297 x 420 mm");
    // Cancel answers the output paper dialog that the A3 choice opened, and the selection goes
    // back to A4.
    ui.Cancel();
    EXPECT_EQ(ui.Selection(IDC_PAPER_SIZE), L"A4 210 x 297 mm");

    ui.Pick(IDC_PAPER_SIZE, L"A3 297 x 420 mm");
    // This pick is made inside the dialog; Ok then commits A3 together with Letter, which also
    // turns on fit to page.
    ui.Pick(IDC_DEFERRED_OUTPUT_PAPER, L"Letter 8.5 x 11 in");
    ui.Ok();
    EXPECT_THAT(ui.Selection(IDC_PAPER_SIZE), testing::AllOf(HasSubstr(L"A3"), HasSubstr(L"Letter")));
    ui.OpenPageWith(IDC_ZOOM_OUTPUT_PAPER);
    EXPECT_EQ(ui.Selection(IDC_ZOOM_OUTPUT_PAPER), L"Letter 8.5 x 11 in");
    EXPECT_TRUE(ui.IsChecked(IDC_FIT_TO_PAGE));
}

}  // namespace
