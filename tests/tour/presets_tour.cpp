/*
 * Saves a user preset, checks that it reaches the main page although the dialog is cancelled, then
 * hides it and checks that it is gone. The entries noted at the start give both the expected count
 * and the new preset's row.
 */
#include <gmock/gmock.h>

#include "sample/ui/main/ids.h"
#include "sample/ui/user_presets/ids.h"
#include "tests/tour/tour.h"

using testing::Contains;
using testing::Not;

TEST_P(Tour, UserPresets) {
    harness::Preferences ui(printer_);
    const auto before = ui.Entries(IDC_PRESETS);
    ui.Press(IDC_EDIT_PRESETS);
    Look(ui, L"user-presets");

    ui.Type(IDC_UP_NAME, L"Mine");
    ui.Type(IDC_UP_COMMENT, L"For letters");
    ui.Press(IDC_UP_SAVE);
    EXPECT_THAT(ui.Entries(IDC_UP_LIST), Contains(L"Mine"));
    EXPECT_NE(ui.Text(IDC_UP_DATE), L"");
    Look(ui, L"user-presets-saved");
    ui.Cancel();
    EXPECT_THAT(ui.Entries(IDC_PRESETS), Contains(L"Mine")) << "a saved preset outlives Cancel";
    EXPECT_EQ(ui.Entries(IDC_PRESETS).size(), before.size() + 1);

    ui.Press(IDC_EDIT_PRESETS);
    // Rows count from zero, so with five presets before, the new one is row 5.
    ui.PickIndex(IDC_UP_LIST, static_cast<int>(before.size()));
    ui.Press(IDC_UP_HIDE);
    ui.Ok();
    EXPECT_THAT(ui.Entries(IDC_PRESETS), Not(Contains(L"Mine"))) << "hidden";
}
