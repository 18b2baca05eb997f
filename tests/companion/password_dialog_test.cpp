#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "harness/ui_driver.h"
#include "kxui/companion.h"
#include "kxui/resource_ids.h"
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

TEST_F(PasswordDialog, ConfirmingWithoutPasswordFailsButHandsBackTheNames) {
    KX_JOB_PASSWORD record = Record(L"", L"", L"");
    EXPECT_EQ(Show(record,
                   [](harness::UiDriver& ui) {
                       ui.Type(IDC_JOB_USER_NAME, L"bob");
                       ui.Type(IDC_JOB_NAME, L"draft");
                       ui.Ok();
                   }),
              KXPW_FAILED);
    EXPECT_EQ(BoundedText(record.userName), L"bob");
    EXPECT_EQ(BoundedText(record.jobName), L"draft");
    EXPECT_EQ(BoundedText(record.password), L"");
}

TEST_F(PasswordDialog, WithoutAPrinterOrARecordNothingIsShown) {
    KX_JOB_PASSWORD record = Record(L"", L"", L"");
    EXPECT_EQ(DRIVER_EXPORT(printer, DispPasswordDialog)(nullptr, &record, nullptr), KXPW_NO_DIALOG);
    EXPECT_EQ(DRIVER_EXPORT(printer, DispPasswordDialog)(printer.handle(), nullptr, nullptr), KXPW_FAILED);
}

TEST_F(PasswordDialog, DialogThatCannotBeShownGivesTheDefaults) {
    // A dialog template with an item of a class that nobody registered cannot be created.
    custom_ui::AddDialogTemplate(printer, IDD_JOB_PASSWORD, {{L"NoSuchClass", IDC_JOB_USER_NAME}});
    const auto show = [&](const wchar_t* logon, KX_JOB_PASSWORD& record) {
        const auto user = REDIRECT(GetUserNameW, [&](auto, LPWSTR buffer, DWORD* size) -> BOOL {
            if (!logon) return FALSE;
            SafeCopyString(std::span(buffer, *size), logon);
            return TRUE;
        });
        return DRIVER_EXPORT(printer, DispPasswordDialog)(printer.handle(), &record, nullptr);
    };
    const struct {
        const wchar_t* logon;  // null: the logon name cannot be read
        const wchar_t* password;
        const wchar_t* userName;
        const wchar_t* expectedPassword;
    } cases[] = {
        {L"ann", L"", L"ann", L"9173"},
        {L"ann", L"1111", L"ann", L"1111"},
        {L"abcdefghijklmnopqrst", L"", L"abcdefghijklmno", L"9173"},
        {nullptr, L"", L"KAVONUser", L"9173"},
    };
    for (const auto& c : cases) {
        KX_JOB_PASSWORD record = Record(L"someone", L"job", c.password);
        EXPECT_EQ(show(c.logon, record), KXPW_CONFIRMED);
        EXPECT_EQ(BoundedText(record.userName), c.userName);
        EXPECT_EQ(BoundedText(record.jobName), L"job");
        EXPECT_EQ(BoundedText(record.password), c.expectedPassword);
    }

    // Both defaults are the installation's settings.
    printer.SetIni(L"UISettings", L"DefaultJobUserName", L"frontdesk");
    printer.SetIni(L"UISettings", L"DefaultJobPassword", L"2468");
    KX_JOB_PASSWORD record = Record(L"someone", L"job", L"");
    EXPECT_EQ(show(nullptr, record), KXPW_CONFIRMED);
    EXPECT_EQ(BoundedText(record.userName), L"frontdesk");
    EXPECT_EQ(BoundedText(record.password), L"2468");

    // An installation without a default password cannot give the job one: no password is no success.
    printer.SetIni(L"UISettings", L"DefaultJobPassword", nullptr);
    record = Record(L"someone", L"job", L"");
    const KX_JOB_PASSWORD before = record;
    EXPECT_EQ(show(L"ann", record), KXPW_FAILED);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

}  // namespace
