/*
 * Types into two password dialogs as a user would and checks masking and length limits; the job
 * password is followed further, from the edit control through OK to the string stored in the core.
 */
#include <gtest/gtest.h>

#include "kxui/resource_ids.h"
#include "sample/ui/passwords/ids.h"
#include "tests/support/custom_ui.h"
#include "uicore/ids.h"

namespace {

bool IsMasked(harness::UiDriver& ui, int id) {
    return GetWindowLongW(ui.Item(id), GWL_STYLE) & ES_PASSWORD;
}

TEST(SamplePasswordDialogs, JobPasswordIsMaskedAndOkWaitsForAllFourDigits) {
    const harness::TestPrinter printer;
    custom_ui::Context context(printer);
    {
        custom_ui::OpenDialog ui(context, IDD_JOB_PASSWORD);
        EXPECT_TRUE(IsMasked(ui, IDC_JOB_PASSWORD));
        ui.Type(IDC_JOB_PASSWORD, L"47");
        ui.Ok();
        EXPECT_TRUE(ui.IsOpen()) << "a password too short to be stored";
        // Five digits are typed and the edit keeps the first four, which OK then accepts.
        ui.Type(IDC_JOB_PASSWORD, L"47115");
        EXPECT_EQ(ui.Text(IDC_JOB_PASSWORD), L"4711") << "what the DEVMODE holds";
        ui.Ok();
        EXPECT_FALSE(ui.IsOpen());
    }
    EXPECT_EQ(context.hub().GetUICore()->StringValue(fid::kJobPassword), L"4711");
}

TEST(SamplePasswordDialogs, LoginPasswordIsMaskedAndHoldsTwentyCharacters) {
    const harness::TestPrinter printer;
    custom_ui::Context context(printer);
    custom_ui::OpenDialog ui(context, IDD_RESTRICTED_LOGIN);
    EXPECT_TRUE(IsMasked(ui, IDC_LOGIN_PASSWORD));
    // 25 letters are typed, a to y; the edit stops at t, the twentieth.
    ui.Type(IDC_LOGIN_PASSWORD, L"abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(ui.Text(IDC_LOGIN_PASSWORD), L"abcdefghijklmnopqrst");
}

}  // namespace
