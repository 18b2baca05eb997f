/*
 * Walks through the user paper, binding, poster, settings list, output paper and paper source
 * dialogs. Many rows are counted from the end of a list, where the entries that open a dialog
 * stand. Two tests also check what lasts: they end a first sheet, then open a second one and read
 * the choices back, from the printer's saved papers or from the DEVMODE bytes.
 */
#include <gmock/gmock.h>

#include "harness/driver_calls.h"
#include "kxui/resource_ids.h"

#include "sample/ui/binding/ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/more_options/ids.h"
#include "sample/ui/paper_source/ids.h"
#include "sample/ui/poster/ids.h"
#include "sample/ui/settings_list/ids.h"
#include "sample/ui/user_paper/ids.h"
#include "tests/tour/tour.h"

using testing::Contains;
using testing::Not;

namespace {

/// Opens the user paper sizes dialog through the document size's "User-defined", which comes before the saved
/// papers and after the model's own.
void OpenUserPapers(harness::UiDriver& ui, int savedPapers = 0) {
    // With ten entries and no saved paper this picks row 9; with one saved paper it picks row 8.
    ui.PickIndex(IDC_PAPER_SIZE, static_cast<int>(ui.Entries(IDC_PAPER_SIZE).size()) - 1 - savedPapers);
}

}  // namespace

TEST_P(Tour, UserPaperSizes) {
    // The width is typed and read back with the edition's decimal separator: "8,27" in Arabic,
    // "8.27" in English.
    const std::wstring separator = GetParam().languageTag == L"ar" ? L"," : L".";
    {
        harness::Preferences ui(printer_);
        OpenUserPapers(ui);
        Look(ui, L"user-paper");
        ui.Press(IDC_USER_PAPER_INCHES);
        ui.Type(IDC_USER_PAPER_NAME, L"Mine");
        ui.Type(IDC_USER_PAPER_WIDTH, L"8" + separator + L"27");
        ui.Press(IDC_USER_PAPER_SAVE);
        EXPECT_THAT(ui.Entries(IDC_USER_PAPER_LIST), Contains(L"Mine"));
        Look(ui, L"user-paper-saved");
        ui.Ok();
        EXPECT_THAT(ui.Entries(IDC_PAPER_SIZE), Contains(L"Mine"));
        // The paper was saved in its own dialog, so cancelling the sheet does not take it back;
        // the checks below rely on that.
        ui.Cancel();
    }
    const harness::DriverCalls driver(printer_);
    EXPECT_THAT(driver.List<WORD>(DC_PAPERS), Contains(10000)) << "the first user paper";
    // DC_PAPERSIZE counts in tenths of a millimetre: 8.27 inches times 254 is 2100.58, rounded to
    // 2101. The height was not typed, so it may be anything.
    EXPECT_THAT(driver.List<POINT>(DC_PAPERSIZE), Contains(testing::FieldsAre(2101, testing::_)));
    harness::Preferences ui(printer_);
    EXPECT_EQ(ui.Entries(IDC_PAPER_SIZE).back(), L"Mine") << "in a new sheet";
    // "Mine" now stands after "User-defined", hence the 1.
    OpenUserPapers(ui, 1);
    // The unit is switched before the paper is picked, so its width shows up in millimetres.
    ui.Press(IDC_USER_PAPER_MILLIMETERS);
    ui.Pick(IDC_USER_PAPER_LIST, L"Mine");
    EXPECT_EQ(ui.Text(IDC_USER_PAPER_WIDTH), L"210" + separator + L"1") << "8.27 inches are kept as 210.1 mm";
    ui.Press(IDC_USER_PAPER_DELETE);
    ui.Press(IDOK);  // the question
    EXPECT_THAT(ui.Entries(IDC_USER_PAPER_LIST), Not(Contains(L"Mine")));
    ui.Cancel();
}

TEST_P(Tour, TwoSidedBinding) {
    harness::Preferences ui(printer_);
    // The kx200 has a check box for two-sided printing where the kx100 has a list, so each is
    // switched on in its own way.
    if (IsKx200()) {
        ui.SetCheck(IDC_TWO_SIDED_CHECK, true);
    } else {
        ui.PickIndex(IDC_TWO_SIDED, 1);
    }
    ui.Press(IDC_TWO_SIDED_SETTINGS);
    Look(ui, L"binding");
    ui.Press(IDC_BOOKLET);
    EXPECT_TRUE(ui.IsEnabled(IDC_BOOKLET_CENTER));
    Look(ui, L"binding-booklet");
    ui.Cancel();
}

TEST_P(Tour, Poster) {
    harness::Preferences ui(printer_);
    const auto layouts = ui.Entries(IDC_MULTI_PAGE);
    ui.PickIndex(IDC_MULTI_PAGE, static_cast<int>(layouts.size()) - 2);  // the 3 x 3 poster
    ui.Press(IDC_MULTI_PAGE_SETTINGS);
    ui.Do([&] {
        // A person's click on the picture reaches the dialog, since a static lets it through.
        RECT area{};
        GetWindowRect(ui.Item(IDC_POSTER_TILES), &area);
        // The middle of a 3 x 3 picture falls in the centre tile, well away from the lines between
        // tiles.
        POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        // Mouse messages carry client coordinates of the window they are sent to, while
        // GetWindowRect gives screen ones.
        ScreenToClient(ui.Top(), &centre);
        SendMessageW(ui.Top(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        SendMessageW(ui.Top(), WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    });
    Look(ui, L"poster");
    ui.Ok();
}

TEST_P(Tour, SettingsList) {
    harness::Preferences ui(printer_);
    // The same id serves twice: first to find the page that holds the button, then to press it.
    ui.OpenPageWith(IDC_SETTINGS_LIST);
    ui.Press(IDC_SETTINGS_LIST);
    Look(ui, L"settings-list");
    EXPECT_TRUE(ui.IsChecked(IDC_SETTINGS_LIST_THIS_PRINTER));
    ui.Cancel();
}

TEST_P(Tour, OutputPaper) {
    harness::Preferences ui(printer_);
    // A3, wider than the printer, is the last of the model's own sizes before "User-defined".
    ui.PickIndex(IDC_PAPER_SIZE, static_cast<int>(ui.Entries(IDC_PAPER_SIZE).size()) - 2);
    Look(ui, L"output-paper");
    ui.Cancel();
}

TEST_P(Tour, PaperSourceByPage) {
    Bytes devmode;
    {
        harness::Preferences ui(printer_);
        const auto sources = ui.Entries(IDC_PAPER_SOURCE);
        ui.PickIndex(IDC_PAPER_SOURCE, static_cast<int>(sources.size()) - 1);  // the entry that opens the dialog
        Look(ui, L"paper-source");
        ui.SetCheck(IDC_BY_PAGE_SWITCH, true);
        ui.PickIndex(IDC_OTHER_PAGES_SOURCE, 1);
        Look(ui, L"paper-source-chosen");
        ui.Ok();
        EXPECT_EQ(ui.Selection(IDC_PAPER_SOURCE), sources.back()) << "the sources differ by page";
        // Ok closed only the dialog. Finish ends the sheet itself and returns the DEVMODE from
        // which the second sheet starts.
        devmode = ui.Finish();
    }
    harness::Preferences ui(printer_, {.devmode = devmode});
    const auto sources = ui.Entries(IDC_PAPER_SOURCE);
    EXPECT_EQ(ui.Selection(IDC_PAPER_SOURCE), sources.back()) << "kept in the DEVMODE";
    // This row is already selected; picking it again is what reopens the dialog.
    ui.PickIndex(IDC_PAPER_SOURCE, static_cast<int>(sources.size()) - 1);
    EXPECT_TRUE(ui.IsChecked(IDC_BY_PAGE_SWITCH));
    // Row 1 is the one picked in the first sheet. With at(), a list that is too short throws
    // instead of being read past its end.
    EXPECT_EQ(ui.Selection(IDC_OTHER_PAGES_SOURCE), ui.Entries(IDC_OTHER_PAGES_SOURCE).at(1));
    ui.SetCheck(IDC_BY_PAGE_SWITCH, false);
    ui.Ok();
    EXPECT_EQ(ui.Selection(IDC_PAPER_SOURCE), sources.front()) << "one source again";
    ui.Cancel();
}
