/*
 * Tests the confidential job check box when the user name or password it needs may be missing.
 * OpenWith builds the page with both values and a password dialog; a click then switches the
 * feature, and openedDialogs records whether the user was asked. A queued visit ends the dialog
 * with OK, otherwise it counts as cancelled.
 */
#include <gmock/gmock.h>

#include <lmcons.h>

#include "datamgr/data_manager.h"
#include "platform/store/trvs_ctrl.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPasswordDialog = 5550;

class ConfidentialJob : public ControlBench {
protected:
    // userNameTyped decides what an empty user name leads to: with 0 the logon name is filled in,
    // with 1 the dialog asks for it. The password is declared with exactly four characters, so an
    // empty one is asked for too.
    void OpenWith(const std::string& password, const std::string& userName, int userNameTyped) {
        Open({.functions = List(fid::kConfidentialJob, {"", ""}) +
                           Text(fid::kJobUserName, 21, userName, R"(min="1" max="20")") +
                           Text(fid::kJobName, 17, "report", R"(min="1" max="16")") +
                           Text(fid::kJobPassword, 5, password, R"(min="4" max="4")") +
                           Integer(fid::kJobUserNameTyped, 0, 1, userNameTyped) + Integer(fid::kJobNameTyped, 0, 1, 1),
              .controls = Control(kConfidentialJobCheckBox, 10, fid::kConfidentialJob,
                                  "opendid=\"" + std::to_string(kPasswordDialog) + "\" log_entry=\"Confidential\"",
                                  Elements("On", {1}) + Elements("Off", {0})) +
                          Control(kConfidentialJobButton, 11, 0, "opendid=\"" + std::to_string(kPasswordDialog) + "\""),
              .dialogs = "<Dialog did=\"" + std::to_string(kPasswordDialog) + "\">" + Control(kOkButton, IDOK, 0) +
                         "</Dialog>"});
    }
};

TEST_F(ConfidentialJob, TheLogonNameFillsAMissingUserNameWithoutAsking) {
    OpenWith("1234", "", 0);
    Click(10);
    EXPECT_EQ(Value(fid::kConfidentialJob), 1u);
    // UNLEN does not count the terminating null, hence the extra element.
    wchar_t logon[UNLEN + 1] = {};
    DWORD length = std::size(logon);
    ASSERT_TRUE(GetUserNameW(logon, &length));
    EXPECT_EQ(model().StringValue(fid::kJobUserName), logon);
    EXPECT_THAT(openedDialogs, IsEmpty());
}

TEST_F(ConfidentialJob, WhatIsMissingIsAskedForAndCancellingSwitchesItOff) {
    const struct {
        const char* what;
        std::string password, userName;
        int userNameTyped;
    } cases[] = {{"no password", "", "ann", 0}, {"a user name to type", "1234", "", 1}};
    for (const auto& c : cases) {
        OpenWith(c.password, c.userName, c.userNameTyped);
        // From the second round on, the list still holds the openings of the round before, which
        // would spoil the comparison with a single entry.
        openedDialogs.clear();
        Click(10);
        EXPECT_THAT(openedDialogs, ElementsAre(kPasswordDialog)) << c.what;
        EXPECT_EQ(Value(fid::kConfidentialJob), 0u) << c.what << ": the dialog was cancelled";
        EXPECT_FALSE(IsChecked(10)) << c.what;

        // A visit serves one opening of the dialog, so the next round is cancelled again at its
        // first click.
        visits = {[this] { Click(IDOK); }};
        Click(10);
        EXPECT_EQ(Value(fid::kConfidentialJob), 1u) << c.what << ": the dialog was ended with OK";
    }
}

TEST_F(ConfidentialJob, SwitchingItOffIsAClickThatCounts) {
    OpenWith("1234", "ann", 0);
    package_->GetDataManager()->GetTRVSController()->SetPrinterStringValue(
        {kPrinterKeyBase, printer_.driverName(), printer_.name()}, L"USBID", L"X42");
    Click(10);
    Click(10);
    EXPECT_EQ(Value(fid::kConfidentialJob), 0u);
    EXPECT_THAT(openedDialogs, IsEmpty());
    DWORD clicks = 0;
    // The name must equal the log_entry of the check box in OpenWith. Both clicks are counted, so
    // switching on and off makes 2.
    EXPECT_TRUE(manager().LogAppletEvent(L"Confidential", UIProc::CounterOperation::kRead, &clicks));
    EXPECT_EQ(clicks, 2u) << "on, then off";
}

TEST_F(ConfidentialJob, HiddenWhereThePrinterHasNoConfidentialPrinting) {
    // The model has no kConfidentialJob at all, and both controls are bound to it here, which
    // hides them.
    Open({.functions = List(fid::kQuietMode, {"", ""}),
          .controls = Control(kConfidentialJobCheckBox, 10, fid::kConfidentialJob) +
                      Control(kConfidentialJobButton, 11, fid::kConfidentialJob)});
    EXPECT_EQ(StateOf(10), kHidden);
    EXPECT_EQ(StateOf(11), kHidden);
}

}  // namespace
}  // namespace control_test
