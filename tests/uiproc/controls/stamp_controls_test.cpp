/*
 * Checks the controls of the stamp dialogs: their states, their list contents and what they write
 * to the model. The main sheet holds just a button that opens dialog 2, so a test prepares the
 * model, queues its checks in visits and clicks kOpener. Opened dialogs take the queued functions
 * in order. An empty queue after the click proves that the dialog really opened and its checks
 * ran, since they would otherwise be skipped without a failure.
 */
#include <gtest/gtest.h>

#include <commdlg.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "tests/uiproc/controls/control_bench.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;

constexpr int kOpener = 20;
constexpr int kLineCheck = 30;

/// A stamp dialog of the first family with the check box on an on/off setting of its own.
Sources StampDialog(const std::string& functions) {
    // The button's opendid and the dialog's did have to agree, and the type attribute is what
    // makes dialog 2 a stamp dialog.
    return {.functions = List(241, {"", ""}) + functions,
            .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
            .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(DialogType::kStamp)) + "\">" +
                       Control(kStampTextOrderCheck, kLineCheck, 241) + Control(kOkButton, IDOK, 0) + "</Dialog>"};
}

using StampControls = ControlBench;

// A line counts only if it has text: a break at the end adds none, and a run of mixed breaks
// separates two lines just as a single one does.
TEST_F(StampControls, TheLineCheckBoxIsEnabledOnlyForATextOfTwoLinesOrMore) {
    const struct {
        const wchar_t* text;
        ControlState state;
    } cases[] = {
        {L"", kDisabled},
        {L"TOP", kDisabled},
        {L"TOP\r\n", kDisabled},
        {L"TOP\r\nSECRET", kNormal},
        {L"TOP\n\r\n\rSECRET", kNormal},
        {L"TOP\rSECRET", kNormal},
        {L"TOP\nSECRET\nFILE", kNormal},
    };
    Open(StampDialog(Text(fid::kStampText, 255, "")));
    for (const auto& c : cases) {
        ASSERT_HRESULT_SUCCEEDED(model().SetStringValue(fid::kStampText, c.text));
        // The state is read inside the dialog, which is opened anew for each text. The text is
        // printed with its escapes, as the breaks would be invisible in a failure message.
        visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), c.state) << testing::PrintToString(std::wstring(c.text)); }};
        Click(kOpener);
    }
    ASSERT_TRUE(visits.empty());

    // Only the first 64 characters of the text count.
    ASSERT_HRESULT_SUCCEEDED(model().SetStringValue(fid::kStampText, std::wstring(64, L'A') + L"\nB"));
    visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), kDisabled); }};
    Click(kOpener);
}

TEST_F(StampControls, TheLineCheckBoxIsDisabledWithoutAReadableText) {
    // The text function is declared as a list here, so it has no string value to read.
    Open(StampDialog(List(fid::kStampText, {""})));
    visits = {[&] { EXPECT_EQ(StateOf(kLineCheck), kDisabled); }};
    Click(kOpener);
    ASSERT_TRUE(visits.empty());
}

TEST_F(StampControls, TheAdministratorsLockOffersEveryVisibleStamp) {
    constexpr int kLockedStamp = 30;
    // E2 is switched off and E4 prohibited: neither can be chosen for a job, both can be locked; E3 is hidden.
    Open({.functions =
              List(241, {"", ""}) + List(fid::kLockedStamp, {"", "", R"(enable="false")", R"(show="false")", ""}),
          .rules = Prohibit(fid::kLockedStamp, 4, 241, 0),
          .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
          .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(DialogType::kStamp)) + "\">" +
                     Control(kStampAdminLockCombo, kLockedStamp, fid::kLockedStamp) + Control(kOkButton, IDOK, 0) +
                     "</Dialog>"});
    visits = {[&] { EXPECT_EQ(Rows(kLockedStamp), L"[E0]|E1|E2|E4"); }};
    Click(kOpener);
    ASSERT_TRUE(visits.empty());
}

TEST_F(StampControls, TheAdministratorChoosesAPictureUnderTheSettingsLock) {
    constexpr int kBrowse = 30;
    // One white pixel.
    const BITMAPINFOHEADER header{
        .biSize = sizeof header, .biWidth = 1, .biHeight = 1, .biPlanes = 1, .biBitCount = 24};
    // One 24-bit pixel takes 3 bytes, and a bitmap row is padded to 4. With headers of 14 and 40
    // bytes the pixel starts at 54 and the file is 58 bytes long.
    const BITMAPFILEHEADER file{
        .bfType = 0x4D42, .bfSize = sizeof file + sizeof header + 4, .bfOffBits = sizeof file + sizeof header};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    // The length is given because the last byte is zero and would otherwise end the string early.
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header).append("\xff\xff\xff\0", 4);
    const std::wstring picture = printer_.commonDataFolder() + L"\\seal.bmp";
    harness::PutFile(picture, bytes);

    Open({.functions = List(fid::kStamp, {"", ""}) + Text(fid::kStampPicturePath, 287, "") +
                       List(fid::kStampType, {"", "", "", ""}) + List(fid::kSettingsLock, {"", ""}),
          .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
          .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(DialogType::kStamp)) + "\">" +
                     Control(kStampBrowseButton, kBrowse, fid::kStampPicturePath) + Control(kOkButton, IDOK, 0) +
                     "</Dialog>",
          .sheet = DataMgr::SheetKind::kDevice});
    Set(fid::kStampType, stamp_type::kPicture);
    Set(fid::kSettingsLock, toggle::kOn);
    // Stands in for the file dialog and answers with the picture's path. The copy adds no
    // terminator and leaves the last character of the buffer untouched.
    const auto chosen = REDIRECT(GetOpenFileNameW, [&](auto, OPENFILENAMEW* request) {
        picture.copy(request->lpstrFile, request->nMaxFile - 1);
        return TRUE;
    });
    visits = {[&] {
        ASSERT_EQ(StateOf(kBrowse), kNormal) << "the lock holds for users, not for the administrator";
        Click(kBrowse);
        EXPECT_EQ(model().StringValue(fid::kStampPicturePath), picture);
    }};
    Click(kOpener);
    ASSERT_TRUE(visits.empty());
}

// Follows the caret through an accepted variable, a refused one and a change of the text from
// outside.
TEST_F(StampControls, AVariableThatTheTextCannotTakeLeavesTheTextAndTheCaret) {
    constexpr int kVariables = 30, kUser = 40, kComputer = 41;
    const auto dialog = [](DialogType type, int did, const std::string& controls) {
        return "<Dialog did=\"" + std::to_string(did) + "\" type=\"" + std::to_string(static_cast<int>(type)) + "\">" +
               controls + "</Dialog>";
    };
    // The text takes 19 characters at most.
    Open({.functions =
              List(fid::kStamp, {"", ""}) + Text(fid::kStampText, 20, "ABCDEF") + List(fid::kStampType, {"", "", ""}),
          .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
          .dialogs = dialog(DialogType::kStamp, 2,
                            Control(kStampSecurityStringButton, kVariables, 0, R"(opendid="3")") +
                                Control(kOkButton, IDOK, 0)) +
                     dialog(DialogType::kSecurityStringAdd, 3,
                            Control(kAddUserButton, kUser, 0) + Control(kAddComputerButton, kComputer, 0)),
          .sheet = DataMgr::SheetKind::kDevice});
    Set(fid::kStampType, stamp_type::kText);
    // The first function runs in the stamp dialog. Each click on kVariables opens dialog 3, which
    // takes the next function in the queue: user, user, computer.
    visits = {[&] {
                  Click(kVariables);
                  EXPECT_EQ(model().StringValue(fid::kStampText), L"'user'\r\nABCDEF") << "the caret was at 0";
                  // The text has 14 characters by now, and another 'user' with its line break
                  // would add 8, which makes 22 and exceeds 19. It is refused as a whole, not cut.
                  Click(kVariables);
                  EXPECT_EQ(model().StringValue(fid::kStampText), L"'user'\r\nABCDEF") << "22 characters";
                  // The caret is still behind the first variable, before the line break that follows it.
                  ASSERT_HRESULT_SUCCEEDED(model().SetStringValue(fid::kStampText, L"ABCDEFG\r\nH"));
                  // The caret at 6, behind the six characters of 'user', falls inside the first
                  // line ABCDEFG. The variable does not split that line but goes on a line of its
                  // own below it, and the result of 16 characters fits.
                  Click(kVariables);
                  EXPECT_EQ(model().StringValue(fid::kStampText), L"ABCDEFG\r\n'pc'\r\nH");
                  Click(IDOK);
              },
              [&] { Click(kUser); }, [&] { Click(kUser); }, [&] { Click(kComputer); }};
    Click(kOpener);
    ASSERT_TRUE(visits.empty());
}

// Both locks are on in both cases, so the different states come from the dialog type alone.
TEST_F(StampControls, OnlyTheWatermarkEditorStandsAboveTheLock) {
    constexpr int kSetting = 30;
    const struct {
        DialogType editor;
        ControlState underTheLock;
    } cases[] = {{DialogType::kUserStamp, kNormal}, {DialogType::kUserCopyGuard, kDisabled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.editor));
        Open({.functions = List(241, {"", ""}) + List(fid::kStampLock, {"", ""}) + List(fid::kCopyGuardLock, {"", ""}),
              .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
              .dialogs = "<Dialog did=\"2\" type=\"" + std::to_string(static_cast<int>(c.editor)) + "\">" +
                         Control(kStampCombo, kSetting, 241) + Control(kOkButton, IDOK, 0) + "</Dialog>"});
        // The locks are set before the click, because the state is read when the editor opens.
        Set(fid::kStampLock, toggle::kOn);
        Set(fid::kCopyGuardLock, toggle::kOn);
        visits = {[&] { EXPECT_EQ(StateOf(kSetting), c.underTheLock); }};
        Click(kOpener);
        ASSERT_TRUE(visits.empty());
        Close();
    }
}

}  // namespace
}  // namespace control_test
