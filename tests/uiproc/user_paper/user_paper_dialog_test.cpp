/*
 * Tests the dialog in which users name, save, overwrite and delete their own paper sizes. Each
 * test builds the configuration as XML, opens it, puts the steps for the dialog into visits, and
 * then clicks kOpener, which brings up the dialog and runs them; the model and the shown messages
 * are checked afterwards. Saved papers belong to the printer and not to the XML, so a second Open
 * within a test shows what was really stored. Papers live in function 9, user papers get ids from
 * 10000 and administrator papers from 20000.
 */
#include <gmock/gmock.h>

#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/dialogs/user_paper/user_paper_dialog.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using std::to_string;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

enum Item { kList = 30, kName, kWidth, kWidthSpin, kHeight, kHeightSpin, kRange, kSave, kDelete, kAdmin };
constexpr int kOpener = 20;

// Sizes are in tenths of a millimetre, so 2100 by 2970 is 210 by 297 mm. The name is P and the id,
// which is what the list shows.
std::string Paper(int eid, int width, int length, const std::string& more = "") {
    return "<Element eid=\"" + to_string(eid) + "\" paper_width=\"" + to_string(width) + "\" paper_length=\"" +
           to_string(length) + "\" " + more + "><Name>P" + to_string(eid) + "</Name></Element>";
}

// Element 256 is the custom size. Functions 10 and 11 hold its width and length in tenths of a
// millimetre, 12 and 13 the same in hundredths of an inch: 1000 / 254 gives 3.94 inches, stored as
// 394. Inches are the default unit, so the tests type and read inches.
std::string Sizes(int userMaximum, const std::string& widthAttributes = "") {
    return R"(<Function fid="9" ftype="0" max_entry=")" + to_string(userMaximum) + R"(" max_adminentry="1">)" +
           Paper(9, 2100, 2970, R"(default="true")") + Paper(256, 1000, 1500, R"(mid="8")") + "</Function>" +
           R"(<Function fid="7" ftype="0"><Element eid="257" default="true" min_sizew="892" max_sizew="3300")"
           R"( min_sizeh="1270" max_sizeh="4000"><Name>Tray</Name></Element></Function>)" +
           Integer(10, 890, 3300, 1000, widthAttributes) + Integer(11, 1270, 4000, 1500) + Integer(12, 350, 1300, 394) +
           Integer(13, 500, 1575, 591) +
           R"(<Function fid="109" ftype="0"><Element eid="0"><Name>mm</Name></Element>)"
           R"(<Element eid="1" default="true"><Name>in</Name></Element></Function>)" +
           Integer(110, 0, 1, 1);
}

// The two values of 1 are no real widths, so a test can tell that deleting the paper has rewritten
// them.
std::string UsingPreset(int paper) {
    return R"(<Function fid="111" ftype="0"><Element eid="0" default="true"><Name>None</Name></Element>)"
           R"(<Element eid="10000" userdef="true"><Name>Mine</Name><Recommend>)"
           "<Element fid=\"9\" eid=\"" +
           to_string(paper) +
           "\" userdef=\"true\"/>"
           "<Element fid=\"10\"><Value>1</Value></Element><Element fid=\"12\"><Value>1</Value></Element>"
           "</Recommend></Element></Function>";
}

Sources DialogSources(const std::string& functions) {
    const std::string dialog =
        Control(kUserPaperList, kList, 0) + Control(kUserPaperName, kName, 0) +
        Control(kUserPaperWidthSpin, kWidth, 0, "buddy_ctrlid=\"" + to_string(kWidthSpin) + "\"") +
        Control(kUserPaperHeightSpin, kHeight, 0, "buddy_ctrlid=\"" + to_string(kHeightSpin) + "\"") +
        Control(kUserPaperRange, kRange, 10) + Control(kUserPaperSaveButton, kSave, 0) +
        Control(kUserPaperDeleteButton, kDelete, 0) + Control(kUserPaperAdminLockCheckBox, kAdmin, 0) +
        Control(kUserPaperOkButton, IDOK, 0) + Control(kCancelButton, IDCANCEL, 0);
    return {.functions = functions,
            .controls = Control(kButton, kOpener, 0, R"(opendid="2")"),
            .dialogs = R"(<Dialog did="2" type="292">)" + dialog + "</Dialog>",
            .messages = Message(1, 0) + Message(2, 0) + Message(3, 0) + Message(50, 0)};
}

class UserPapers : public ControlBench {
protected:
    // The keys are the message ids that DialogSources defines. A test that needs more messages
    // must add both the text and the definition.
    UserPapers() { strings = {{1, L"Overwrite?"}, {2, L"No more than %d."}, {3, L"Delete?"}, {50, L"Admin %d."}}; }

    std::vector<std::wstring> ListTexts() {
        std::vector<std::wstring> texts;
        for (int i = 0; i < SendMessageW(Item(kList), LB_GETCOUNT, 0, 0); ++i) {
            // LB_GETTEXT is not told the size of the buffer, so paper names in these tests must
            // stay below 100 characters.
            wchar_t text[100]{};
            SendMessageW(Item(kList), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    std::optional<int32_t> Width(UICore::Eid id) { return model().ElementAttribute(9, id, UICore::Attr::kPaperWidth); }
};

TEST_F(UserPapers, ASizeTypedInInchesIsSavedInTenthsOfAMillimetreAndOutlivesCancel) {
    Open(DialogSources(Sizes(30)));
    visits = {[&] {
        EXPECT_THAT(ListTexts(), ElementsAre(L"P256"));
        EXPECT_EQ(TextOf(kWidth), L"3.94");
        // The lower limit comes from the tray: 892 / 254 is 3.51, while the 890 of function 10
        // would show as 3.50. The upper limit is 3300 / 254 = 12.99.
        EXPECT_EQ(TextOf(kRange), L"[3.51 ... 12.99]") << "the limits rounded to nearest";
        EXPECT_EQ(StateOf(kSave), ControlState::kDisabled) << "the custom size";
        Retype(kName, L"Mine");
        EXPECT_EQ(StateOf(kSave), ControlState::kNormal);
        EXPECT_EQ(StateOf(IDOK), ControlState::kDisabled) << "a new paper is not saved yet";
        Retype(kWidth, L"8.27");
        // The typed width is taken over when the field is left, so this comes before saving.
        Leave(kWidth);
        Click(kSave);
        EXPECT_THAT(ListTexts(), ElementsAre(L"P256", L"Mine"));
        EXPECT_EQ(StateOf(kDelete), ControlState::kNormal);
        // Cancel does not undo a save; it only leaves the dialog without choosing the paper.
        Click(IDCANCEL);
    }};
    Click(kOpener);
    EXPECT_EQ(Width(10000), 2101) << "827 x 254 + 50 = 210108";
    // The XML is the same as before and does not contain paper 10000, so the paper can only come
    // from what was stored.
    Open(DialogSources(Sizes(30)));
    EXPECT_EQ(Width(10000), 2101) << "in the user's file";
    EXPECT_EQ(model().ElementAttribute(9, 10000, UICore::Attr::kMid), 8) << "taken over from the custom size";
}

TEST_F(UserPapers, NewIdsFillGapsAndTheMaximumsStopSaving) {
    const std::string papers = Sizes(2);
    Open(DialogSources(papers));
    for (const auto& [name, expected] : {std::pair{L"A", 10000u}, {L"B", 10001u}}) {
        visits = {[&, name = name] {
            Retype(kName, name);
            Click(kSave);
            Click(IDCANCEL);
        }};
        Click(kOpener);
        EXPECT_THAT(model().ElementIds(9, UICore::EnumMode::kUserDefined), Contains(expected));
    }
    // A and B have used up the maximum of 2, so C is refused as a user paper and accepted once the
    // administrator box is ticked.
    visits = {[&] {
        Retype(kName, L"C");
        Click(kSave);
        EXPECT_THAT(ListTexts(), Not(Contains(L"C")));
        Click(kAdmin);
        Click(kSave);
        EXPECT_THAT(ListTexts(), Contains(L"C")) << "an administrator paper counts against its own maximum";
        Retype(kName, L"D");
        // This click has to tick the box again for the new name. Had it stayed ticked after C, the
        // click would clear it and D would raise the user maximum's message instead of "Admin 1.".
        Click(kAdmin);
        Click(kSave);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    EXPECT_THAT(shown, ElementsAre(L"No more than 2.", L"Admin 1."));
    EXPECT_THAT(model().ElementIds(9, UICore::EnumMode::kUserDefined), ElementsAre(10000u, 10001u, 20000u));
    EXPECT_EQ(model().ElementAttribute(9, 20000, UICore::Attr::kAdminlock), 1);
}

TEST_F(UserPapers, CancelKeepsAnOverwrittenSizeOfTheCurrentPaper) {
    Open(DialogSources(Sizes(30) + ""));
    visits = {[&] {
        Retype(kName, L"Mine");
        Click(kSave);
        Click(IDOK);
    }};
    Click(kOpener);
    ASSERT_EQ(Value(9), 10000u) << "OK chose it";
    visits = {[&] {
        // Index 0 is the custom size P256, so index 1 is the paper saved in the first visit.
        Pick(kList, 1);
        Retype(kWidth, L"5.00");
        Leave(kWidth);
        Click(kSave);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    EXPECT_THAT(shown, ElementsAre(L"Overwrite?"));
    // 5.00 inches is 500 x 254 / 100 = 1270. Cancel restores which paper is selected, but the new
    // size of that paper remains.
    EXPECT_EQ(Width(10000), 1270) << "the overwritten size, not the one that the dialog started with";
    EXPECT_EQ(Value(9), 10000u) << "Cancel brings back the paper that was chosen";
}

TEST_F(UserPapers, DeletingAPaperTurnsThePresetsThatUseItToTheCustomSizeOfItsDimensions) {
    Open(DialogSources(Sizes(30)));
    visits = {[&] {
        Retype(kName, L"Mine");
        Retype(kWidth, L"8.27");
        Leave(kWidth);
        Click(kSave);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    // The paper has to be stored before this configuration is opened, because the preset refers to
    // it by its id 10000.
    Open(DialogSources(Sizes(30) + UsingPreset(10000)));
    visits = {[&] {
        Pick(kList, 1);
        // Only the first question is answered with a refusal; the second click on delete goes
        // through.
        answers = {IDCANCEL};
        Click(kDelete);
        EXPECT_THAT(ListTexts(), ElementsAre(L"P256", L"Mine")) << "declined";
        Click(kDelete);
        EXPECT_THAT(ListTexts(), ElementsAre(L"P256"));
        EXPECT_EQ(StateOf(kDelete), ControlState::kDisabled);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    // The XML still names paper 10000 and the values 1, so the results below show that the changed
    // preset was stored as well.
    Open(DialogSources(Sizes(30) + UsingPreset(10000)));
    EXPECT_THAT(model().ElementIds(9, UICore::EnumMode::kUserDefined), testing::IsEmpty());
    const auto preset = UICore::MakeElementKey(111, 10000);
    EXPECT_EQ(model().GetRecommendedElement(preset, 9).AsOptional(), 256u);
    const auto keys = *model().GetRecommendKeys(preset).AsOptional();
    // The keys follow the order in the preset: functions 9, 10 and 12. The lengths in 11 and 13
    // were not part of the preset and are not added to it.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(model().GetElementIntValue(keys[1]).AsOptional(), 2101);
    // The inch value is derived from the stored size: 2101 / 2.54 = 827.2, rounded to 827.
    EXPECT_EQ(model().GetElementIntValue(keys[2]).AsOptional(), 827);
}

TEST_F(UserPapers, OnlyTheSavedPaperIsMirroredIntoTheOutputPapers) {
    // Either flag makes function 35 take the user papers; its own sizes stay in both cases.
    for (const char* flag : {"67108864", "8388608"}) {
        const std::string outputPapers = std::string(R"(<Function fid="35" ftype="0" flag=")") + flag + "\">" +
                                         Paper(50, 3000, 4000, R"(default="true")") + "</Function>";
        Open(DialogSources(Sizes(30) + outputPapers));
        visits = {[&] {
            Retype(kName, L"Mine");
            Click(kSave);
            // The name is unchanged, so the second save overwrites the paper, and its copy in
            // function 35 has to follow.
            Retype(kWidth, L"5.00");
            Leave(kWidth);
            Click(kSave);
            Click(IDCANCEL);
        }};
        Click(kOpener);
        // Papers 9 and 256 of function 9 are not copied, only the one saved in the dialog.
        EXPECT_THAT(model().ElementIds(35), ElementsAre(50u, 10000u)) << flag;
        EXPECT_EQ(model().ElementAttribute(35, 10000, UICore::Attr::kPaperWidth), 1270) << flag << ": overwritten";
        // Deleting also frees id 10000, which the next round of the loop expects to get again.
        visits = {[&] {
            Pick(kList, 1);
            Click(kDelete);
            Click(IDCANCEL);
        }};
        Click(kOpener);
        EXPECT_THAT(model().ElementIds(35), ElementsAre(50u)) << flag;
    }
}

/// Whether the administrator's copy of the user configuration names the paper, in either text encoding.
bool AdministratorCopyNames(HANDLE printer, const std::string& name) {
    DWORD type = 0, size = 0;
    // The first call has no buffer and only asks for the size. A value that does not exist leaves
    // the size at 0 and counts as not naming the paper.
    GetPrinterDataW(printer, const_cast<wchar_t*>(L"KXAdminUCFData"), &type, nullptr, 0, &size);
    std::string bytes(size, '\0');
    if (size == 0 || GetPrinterDataW(printer, const_cast<wchar_t*>(L"KXAdminUCFData"), &type,
                                     reinterpret_cast<BYTE*>(bytes.data()), size, &size) != ERROR_SUCCESS) {
        return false;
    }
    std::string wide;
    // A zero byte after each character gives the UTF-16 little-endian form, which holds for ASCII
    // names only.
    for (const char c : name) wide += std::string{c, '\0'};
    return bytes.find(name) != std::string::npos || bytes.find(wide) != std::string::npos;
}

TEST_F(UserPapers, AnAdministratorPaperLeavesTheAdministratorCopyWhenDeleted) {
    Sources sources = DialogSources(Sizes(30));
    sources.uiInformation = R"(<DrvSubFunction iid="510"/>)";
    Open(sources);
    visits = {[&] {
        Retype(kName, L"Shared");
        Click(kAdmin);
        Click(kSave);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    // Without this check the final one would also pass if the paper had never reached the
    // administrator's copy.
    ASSERT_TRUE(AdministratorCopyNames(printer_.handle(), "Shared"));
    visits = {[&] {
        Pick(kList, 1);
        Click(kDelete);
        Click(IDCANCEL);
    }};
    Click(kOpener);
    EXPECT_FALSE(AdministratorCopyNames(printer_.handle(), "Shared")) << "every user would get it back";
}

TEST_F(UserPapers, OkWithTheCustomSizeRaisesTheMessagesOfTheSizeAsWellAsOfThePaper) {
    strings[8] = L"Custom paper.";
    strings[9] = L"Check the width.";
    // The custom size carries message 8 and the width of function 10 message 9, so OK has to raise
    // both, that of the paper first.
    Sources sources = DialogSources(Sizes(30, R"(mid="9")"));
    sources.messages += Message(8, 0) + Message(9, 0);
    Open(sources);
    visits = {[&] {
        // No name is typed, so the custom size stays selected and OK applies the width directly,
        // without a save.
        Retype(kWidth, L"8.27");
        Leave(kWidth);
        Click(IDOK);
    }};
    Click(kOpener);
    EXPECT_THAT(shown, ElementsAre(L"Custom paper.", L"Check the width."));
    EXPECT_EQ(Value(10), 2101u);
}

}  // namespace
}  // namespace control_test
