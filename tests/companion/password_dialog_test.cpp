#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/test_printer.h"
#include "harness/ui_driver.h"
#include "kxui/companion.h"
#include "kxui/resource_ids.h"
#include "platform/system/user_name.h"
#include "platform/text.h"
#include "sample/ui/passwords/ids.h"
#include "tests/support/custom_ui.h"

namespace {

using harness::TestPrinter;

class PasswordDialog : public ::testing::Test {
protected:
    /// Shows the dialog through the driver's export, lets `act` work in it, and answers the export's result.
    int Show(KX_JOB_PASSWORD& record, const std::function<void(harness::UiDriver&)>& act) {
        int result = -1;
        {
            harness::UiDriver ui(
                [&] { result = DRIVER_EXPORT(printer, DispPasswordDialog)(printer.handle(), &record, nullptr); });
            if (act) act(ui);
        }
        return result;
    }

    static KX_JOB_PASSWORD Record(const wchar_t* userName, const wchar_t* jobName, const wchar_t* password) {
        KX_JOB_PASSWORD record;
        std::memset(&record, 0xA5, sizeof record);
        SafeCopyString(record.userName, userName);
        SafeCopyString(record.jobName, jobName);
        SafeCopyString(record.password, password);
        return record;
    }

    TestPrinter printer;
};

TEST_F(PasswordDialog, ConfirmedFieldsComeBackAndCancelLeavesTheRecord) {
    KX_JOB_PASSWORD record = Record(L"ann", L"", L"");
    const int confirmed = Show(record, [](harness::UiDriver& ui) {
        EXPECT_EQ(ui.Text(IDC_JOB_USER_NAME), L"ann");
        ui.Type(IDC_JOB_NAME, L"report");
        ui.Type(IDC_JOB_PASSWORD, L"4711");
        ui.Ok();
    });
    EXPECT_EQ(confirmed, KXPW_CONFIRMED);
    EXPECT_EQ(BoundedText(record.userName), L"ann");
    EXPECT_EQ(BoundedText(record.jobName), L"report");
    EXPECT_EQ(BoundedText(record.password), L"4711");
    for (const BYTE mine : record.reserved) EXPECT_EQ(mine, 0xA5) << "the caller's own bytes";

    const KX_JOB_PASSWORD before = record;
    const int cancelled = Show(record, [](harness::UiDriver& ui) {
        EXPECT_EQ(ui.Text(IDC_JOB_PASSWORD), L"4711");
        ui.Type(IDC_JOB_PASSWORD, L"9999");
        ui.Cancel();
    });
    EXPECT_EQ(cancelled, KXPW_FAILED);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(PasswordDialog, ConfirmingWithoutPasswordFails) {
    KX_JOB_PASSWORD record = Record(L"", L"", L"");
    const KX_JOB_PASSWORD before = record;
    EXPECT_EQ(Show(record, [](harness::UiDriver& ui) { ui.Ok(); }), KXPW_FAILED);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST_F(PasswordDialog, WithoutAPrinterOrARecordNothingIsShown) {
    KX_JOB_PASSWORD record = Record(L"", L"", L"");
    EXPECT_EQ(DRIVER_EXPORT(printer, DispPasswordDialog)(nullptr, &record, nullptr), KXPW_NO_DIALOG);
    EXPECT_EQ(DRIVER_EXPORT(printer, DispPasswordDialog)(printer.handle(), nullptr, nullptr), KXPW_FAILED);
}

TEST_F(PasswordDialog, DialogThatCannotBeShownGivesTheDefaults) {
    // A dialog template with an item of a class that nobody registered cannot be created.
    custom_ui::AddDialogTemplate(printer, IDD_JOB_PASSWORD, {{L"NoSuchClass", IDC_JOB_USER_NAME}});
    std::wstring logon = LogonUserName().value_or(L"KAVONUser");
    logon.resize(std::min<size_t>(logon.size(), 15));
    const struct {
        const wchar_t* password;
        const wchar_t* expected;
    } cases[] = {{L"", L"9173"}, {L"1111", L"1111"}};
    for (const auto& c : cases) {
        KX_JOB_PASSWORD record = Record(L"someone", L"job", c.password);
        EXPECT_EQ(DRIVER_EXPORT(printer, DispPasswordDialog)(printer.handle(), &record, nullptr), KXPW_CONFIRMED);
        EXPECT_EQ(BoundedText(record.userName), logon);
        EXPECT_EQ(BoundedText(record.jobName), L"job");
        EXPECT_EQ(BoundedText(record.password), c.expected);
    }
}

}  // namespace
