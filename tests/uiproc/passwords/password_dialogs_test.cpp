/*
 * Checks the dialogs in which a user types job names, passwords and the login for the printer.
 * Each test builds a page with one button that opens the dialog; the visit function plays the user
 * while the dialog is up, and the checks after it look at what outlasted the dialog. The number
 * given as the dialog's type selects the rules for its fields and its OK button. The login tests
 * also write to the driver's key under HKEY_CURRENT_USER and delete it again, because a login left
 * there would reach the next test.
 */
#include <gmock/gmock.h>

#include "datamgr/conv_dev.h"
#include "datamgr/devmode/layout.h"
#include "harness/redirect.h"
#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "platform/system/user_name.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uicore/ids.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using enum ControlState;

// The button's opendid and the dialog's did must be the same number for the click to find the
// dialog.
constexpr int kPasswordDialog = 5550;
enum Item { kOpen = 10, kUserName = 20, kJobName, kPassword, kLoginName, kLoginRadio, kTypedRadio, kOk };

std::string Dialog(int type, const std::string& controls) {
    // Each dialog gets a Cancel button besides its own controls, so that a visit may end without
    // OK.
    return "<Dialog did=\"" + std::to_string(kPasswordDialog) + "\" type=\"" + std::to_string(type) + "\">" + controls +
           Control(kCancelButton, IDCANCEL, 0) + "</Dialog>";
}

class PasswordDialogs : public ControlBench {
protected:
    // The settings are made after the page opens and before the click, so the dialog already finds
    // them when it sets up its fields. The visit runs within the click, so the dialog is closed
    // when this returns.
    void OpenDialog(const std::string& functions, const std::string& dialog, std::function<void()> visit,
                    const std::vector<std::pair<int, uint32_t>>& settings = {}) {
        Open({.functions = functions,
              .controls = Control(kButton, kOpen, 0, "opendid=\"" + std::to_string(kPasswordDialog) + "\""),
              .dialogs = dialog});
        for (const auto& [fid, value] : settings) Set(fid, value);
        visits = {std::move(visit)};
        Click(kOpen);
    }
    void Clear(int id) const {
        // Selects the whole text and replaces it with nothing. The edit control then reports a
        // change as it does for typing, which lets the OK button be checked again.
        SendMessageW(Item(id), EM_SETSEL, 0, -1);
        SendMessageW(Item(id), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    }
    // The path is relative; the tests use it below HKEY_CURRENT_USER.
    std::wstring DriverKey() const { return DriverKeyPath(printer_.driverName()); }
};

std::string JobFunctions() {
    // The sizes include the closing null, so 16 leaves room for 15 characters and 5 for a password
    // of four.
    return List(fid::kConfidentialJob, {"", ""}) + Text(fid::kJobUserName, 16, "") + Text(fid::kJobName, 16, "") +
           Text(fid::kJobPassword, 5, "") + Text(fid::kPanelUserName, 16, "");
}

std::string JobControls() {
    return Control(kPasswordUserName, kUserName, fid::kJobUserName) +
           Control(kPasswordJobName, kJobName, fid::kJobName) +
           Control(kPasswordPassword, kPassword, fid::kJobPassword) + Control(kPasswordOkButton, kOk, 0);
}

TEST_F(PasswordDialogs, StoredJobNeedsBothNamesBeforeOk) {
    OpenDialog(JobFunctions(), Dialog(432, JobControls()), [&] {
        EXPECT_EQ(StateOf(kOk), kDisabled) << "both names empty";
        Retype(kUserName, L"ann");
        EXPECT_EQ(StateOf(kOk), kDisabled) << "the job name is empty";
        Keys(kJobName, L"x");
        EXPECT_EQ(StateOf(kOk), kNormal);
        // OK has to follow each change in both directions, so emptying one name must disable it
        // again.
        Clear(kUserName);
        EXPECT_EQ(StateOf(kOk), kDisabled);
        Keys(kUserName, L"bo");
        Click(kOk);
    });
    // Read from the model after the dialog has closed, which shows that OK passed the names on.
    EXPECT_EQ(model().StringValue(fid::kJobUserName), L"bo");
    EXPECT_EQ(model().StringValue(fid::kJobName), L"x");
}

TEST_F(PasswordDialogs, ConfidentialJobTakesAnyNamesAndOnlyThePanelPasswordKeepsToLettersAndDigits) {
    // The added field is of the same control type as the job's user name but is bound to another
    // setting.
    const std::string controls = JobControls() + Control(kPasswordUserName, kLoginName, fid::kPanelUserName);
    OpenDialog(JobFunctions(), Dialog(352, controls), [&] {
        EXPECT_EQ(StateOf(kOk), kNormal) << "every field empty";
        // The hyphen has to stay, since this field is not held to letters and digits.
        Keys(kLoginName, L"a-b");
        EXPECT_EQ(TextOf(kLoginName), L"a-b") << "a panel user name outside the dialog's rule";
        // Five digits are typed and the fifth is dropped, because the setting's size of 5 includes
        // the closing null.
        Keys(kPassword, L"12345");
        EXPECT_EQ(TextOf(kPassword), L"1234") << "no more than the setting holds";
    });
}

std::string LoginFunctions() {
    // Again counted with the null: 15 characters for the user name and 20 for the password.
    return Text(fid::kAccessUserName, 16, "") + Text(fid::kAccessPassword, 21, "");
}

std::string LoginDialog() {
    return Dialog(372, Control(kRestrictUserName, kUserName, fid::kAccessUserName) +
                           Control(kRestrictPassword, kPassword, fid::kAccessPassword) +
                           Control(kRestrictOkButton, kOk, 0));
}

TEST_F(PasswordDialogs, LoginFieldsRefuseTheCharactersThePrinterCannotTake) {
    OpenDialog(LoginFunctions(), LoginDialog(), [&] {
        // The colon and the semicolon are dropped while the tilde and the space stay.
        Keys(kPassword, L"a:b;c~ 9");
        EXPECT_EQ(TextOf(kPassword), L"abc~ 9");
        // The user name is held to a narrower set than the password: the hyphen and the underscore
        // go, letters and digits stay.
        Keys(kUserName, L"ann-1_B");
        EXPECT_EQ(TextOf(kUserName), L"ann1B");
    });
}

TEST_F(PasswordDialogs, LoginIsStoredProtectedAndEveryLaterDeviceContextCarriesIt) {
    // Starts without the key, so a login from elsewhere cannot make the checks below succeed.
    CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, DriverKey());
    OpenDialog(LoginFunctions(), LoginDialog(), [&] {
        // Twenty letters are typed and the first 15, a to o, are kept.
        Keys(kUserName, L"abcdefghijklmnopqrst");
        Keys(kPassword, L"s3cret pass");
        Click(kOk);
    });
    EXPECT_EQ(model().StringValue(fid::kAccessPassword), L"s3cret pass") << "OK ended the dialog";
    CKXRegCtrl key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, DriverKey()));
    EXPECT_EQ(key.QueryString(stored_value::kAccessUserName), L"abcdefghijklmno") << "15 characters";
    const auto stored = key.QueryValue(stored_value::kAccessPassword);
    // The type and the bytes are read below, so there must be a value.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_BINARY));
    const std::wstring_view clear = L"s3cret pass";
    const auto* bytes = reinterpret_cast<const char*>(clear.data());
    // Looks for the password as it would lie in memory, with two bytes for each character: 11
    // characters make 22 bytes. The protected value must not contain that run anywhere.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(stored->data.data()), stored->data.size())
                  .find(std::string_view(bytes, clear.size() * 2)),
              std::string_view::npos)
        << "no clear text";

    // A DEVMODE that another program made carries the stored login as soon as the driver renders it.
    DataMgr::CDataManagerInk hub(
        {.printer = printer_.handle(), .converterOption = ConvDev::ConverterOption::kDeviceContext});
    ConvDev::DriverDevmode devmode = hub.GetConvDev()->ModelToDevmode();
    // Puts a different password into the DEVMODE, so that the stored login can only appear if it
    // replaces this one.
    SafeCopyString(devmode.common.accessPassword, L"old");
    ASSERT_TRUE(hub.GetConvDev()->DevmodeToModel(ConvDev::DevmodeBytes(&devmode.pub)));
    EXPECT_EQ(hub.GetUICore()->StringValue(fid::kAccessPassword), L"s3cret pass");
    // Converts back from the model, to see that the stored password also goes into a DEVMODE made
    // later.
    const ConvDev::DriverDevmode later = hub.GetConvDev()->ModelToDevmode();
    EXPECT_EQ(BoundedText(later.common.accessPassword), L"s3cret pass");
    CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, DriverKey());
}

TEST_F(PasswordDialogs, EmptyLoginReplacesTheStoredOne) {
    CKXRegCtrl key;
    // The key is filled by hand with an older login and stays open, so that it can be read again
    // after the dialog.
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, DriverKey()));
    ASSERT_TRUE(SetProtectedString(key, stored_value::kAccessPassword, L"old"));
    ASSERT_TRUE(key.SetString(stored_value::kAccessUserName, L"ann"));
    // Nothing is typed before OK. Empty fields count as a login too and must overwrite the older
    // values instead of leaving them.
    OpenDialog(LoginFunctions(), LoginDialog(), [&] { Click(kOk); });
    EXPECT_EQ(QueryProtectedString(key, stored_value::kAccessPassword), L"");
    EXPECT_EQ(key.QueryString(stored_value::kAccessUserName), L"");
    CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, DriverKey());
}

TEST_F(PasswordDialogs, LoginThatCannotBeStoredKeepsTheDialogOpen) {
    CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, DriverKey());
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, DriverKey()));
    // Only reading is allowed, so the driver cannot open the key to write the login.
    SECURITY_DESCRIPTOR readOnly;
    InitializeSecurityDescriptor(&readOnly, SECURITY_DESCRIPTOR_REVISION);
    // Room for the list's header and one entry with a short SID.
    BYTE aclBytes[128];
    auto* acl = reinterpret_cast<ACL*>(aclBytes);
    InitializeAcl(acl, sizeof aclBytes, ACL_REVISION);
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize);
    // Besides reading, the entry allows WRITE_DAC and DELETE, which changing the rights back and
    // removing the key call for. The right to set values is left out on purpose.
    AddAccessAllowedAce(acl, ACL_REVISION, KEY_READ | WRITE_DAC | DELETE, everyone);
    SetSecurityDescriptorDacl(&readOnly, TRUE, acl, FALSE);
    // Works through the handle opened earlier, since access is checked when a key is opened and
    // not at each later use.
    ASSERT_EQ(RegSetKeySecurity(key.GetHandle(), DACL_SECURITY_INFORMATION, &readOnly), ERROR_SUCCESS);
    // Tries to open the key with the rights for writing. If that still works, the login could be
    // stored and the test would prove nothing, so it is skipped.
    CKXRegCtrl probe;
    if (probe.Create(HKEY_CURRENT_USER, DriverKey())) GTEST_SKIP() << "the registry does not enforce key rights";

    OpenDialog(LoginFunctions(), LoginDialog(), [&] {
        Keys(kPassword, L"pw");
        Click(kOk);
    });
    // Takes the restriction away again before the key is deleted.
    SetSecurityDescriptorDacl(&readOnly, FALSE, nullptr, FALSE);
    RegSetKeySecurity(key.GetHandle(), DACL_SECURITY_INFORMATION, &readOnly);
    CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, DriverKey());
    // The typed password must not have reached the model either, because storing the login failed.
    EXPECT_EQ(model().StringValue(fid::kAccessPassword), L"") << "OK did not end the dialog, so nothing was taken";
}

std::string CommFunctions() {
    // The limits belong to the settings: names of 1 to 15 characters and a password of exactly 4.
    // The user name starts as the word model, so a test can tell it from the logon name and from a
    // typed one.
    return List(fid::kConfidentialJob, {"", ""}) + List(fid::kJobUserNameTyped, {"", ""}) +
           List(fid::kJobNameTyped, {"", ""}) + Text(fid::kJobUserName, 16, "model", R"(min="1" max="15")") +
           Text(fid::kJobName, 16, "", R"(min="1" max="15")") + Text(fid::kJobPassword, 5, "", R"(min="4" max="4")");
}

std::string CommDialog(int type) {
    // Two fields share the setting for the user name. One shows the logon name, the other takes a
    // typed name, and the radio button's setting decides which of them counts.
    return Dialog(type, Control(kCommExLoginNameRadio, kLoginRadio, fid::kJobUserNameTyped, "", Elements("On", {0})) +
                            Control(kCommExLoginName, kLoginName, fid::kJobUserName) +
                            Control(kCommExUserName, kUserName, fid::kJobUserName) +
                            Control(kCommExJobName, kJobName, fid::kJobName) +
                            Control(kCommExPassword, kPassword, fid::kJobPassword) + Control(kCommExOkButton, kOk, 0));
}

TEST_F(PasswordDialogs, CommunicationPasswordEnablesOkOnlyForValidFieldsAndWritesOnlyOnOk) {
    const auto visit = [&] {
        EXPECT_EQ(TextOf(kLoginName), LogonUserName().value_or(L""));
        EXPECT_EQ(StateOf(kLoginRadio), kNormal) << "the model has no name rule";
        EXPECT_EQ(StateOf(kOk), kDisabled) << "no password yet";
        // Three characters are below the minimum of 4.
        Keys(kPassword, L"123");
        EXPECT_EQ(StateOf(kOk), kDisabled) << "too short";
        // Typing goes on from the text that is there, so the field now holds 1234.
        Keys(kPassword, L"4");
        EXPECT_EQ(StateOf(kOk), kNormal) << "the names are not typed, so they do not count";
        // OK is already enabled at this point, and still the model must be unchanged until it is
        // clicked.
        EXPECT_EQ(model().StringValue(fid::kJobPassword), L"") << "nothing is written before OK";
        Click(kOk);
    };
    OpenDialog(CommFunctions(), CommDialog(378), visit, {{fid::kConfidentialJob, toggle::kOn}});
    EXPECT_EQ(model().StringValue(fid::kJobPassword), L"1234");
    // The model's own default for the name has been replaced, although no name was typed.
    EXPECT_EQ(model().StringValue(fid::kJobUserName), LogonUserName()) << "the logon name is the user name";
}

TEST_F(PasswordDialogs, TheModelsNameRuleTurnsALogonNameOfOtherCharactersIntoATypedName) {
    // Gives the same logon name on any machine. Its dot is neither a letter nor a digit, and the
    // size reported back counts the null: 7 + 1 = 8.
    const auto logon = REDIRECT(GetUserNameW, [](auto, LPWSTR name, LPDWORD size) {
        wcscpy(name, L"ann.lee");
        *size = 8;
        return TRUE;
    });
    // The logon name is the same both times. Only with option 2 does the model have a rule for
    // names, and only then must the dialog switch to a typed name.
    for (const uint32_t option : {1u, 2u}) {
        const auto visit = [&] {
            EXPECT_EQ(Value(fid::kJobUserNameTyped), option == 2 ? toggle::kOn : toggle::kOff) << option;
        };
        // The device option is added to the functions, as the shared set does not have it and the
        // test sets its value.
        OpenDialog(CommFunctions() + List(fid::kDeviceOption, {"", "", ""}), CommDialog(378), visit,
                   {{fid::kConfidentialJob, toggle::kOn}, {fid::kDeviceOption, option}});
    }
}

TEST_F(PasswordDialogs, TypedNamesAreCheckedAndOutliveTheDialog) {
    // Mode 1 checks the names while the job is stored.
    const std::string functions = CommFunctions() + List(fid::kStoredJob, {"", ""});
    // This visit never clicks OK, so all it types ends with a cancelled dialog.
    const auto typing = [&] {
        EXPECT_EQ(TextOf(kUserName), L"model") << "the model's name, when it is typed";
        Keys(kPassword, L"1234");
        // The password is valid by now, so only the empty job name can be what keeps OK disabled.
        EXPECT_EQ(StateOf(kOk), kDisabled) << "a typed job name may not be empty";
        Keys(kJobName, L"report");
        Retype(kUserName, L"ann");
        EXPECT_EQ(StateOf(kOk), kNormal);
    };
    OpenDialog(
        functions, CommDialog(430), typing,
        {{fid::kStoredJob, toggle::kOn}, {fid::kJobUserNameTyped, toggle::kOn}, {fid::kJobNameTyped, toggle::kOn}});
    EXPECT_EQ(model().StringValue(fid::kJobUserName), L"model") << "cancelled";

    // From here on the user name is not typed while the job name still is. The page stays open
    // between the two visits, so that text from the first can be remembered.
    Set(fid::kJobUserNameTyped, toggle::kOff);
    visits = {[&] {
        EXPECT_EQ(TextOf(kUserName), L"ann") << "what was typed before, though it is not used now";
        // The word report was typed before, but the dialog was cancelled and the model's job name
        // is still empty.
        EXPECT_EQ(TextOf(kJobName), L"") << "a typed name comes from the model when the dialog opens";
    }};
    Click(kOpen);
}

}  // namespace
}  // namespace control_test
