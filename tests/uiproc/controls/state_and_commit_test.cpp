/*
 * Checks how the controls of a bench dialog derive their state, and what happens when a picked
 * value is committed. Each test describes functions, rules, controls and messages as Sources, and
 * Open builds the model and the dialog from them. Settings are then changed through Set, Pick or
 * Click, and the outcome is read back from the controls or the model. Answers to message boxes and
 * visits to opened dialogs are queued before the action that uses them.
 */
#include <gmock/gmock.h>

#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/controls/standard/number_edits.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlState;
using enum ControlType;
using testing::ElementsAre;

using ControlStates = ControlBench;

// One dialog holds a control for each table row, so all rows are judged under the same settings.
// Where several sources speak, the rows fix the order: a Hide list beats a Disable list, and a
// Disable list beats an entry of the UI information that leaves the button usable.
TEST_F(ControlStates, FollowTheTemplateThenTheUiInformationThenTheModel) {
    enum {
        // The XML below repeats some of these numbers as text: 241 in whenFree, 247 as
        // forcelock_fid and 601 to 605 as iid. A name inserted in the middle would shift the later
        // ones away from that text; kLock has to stay six after kFree, 241 + 6 = 247.
        kFree = 241,
        kOneLeft,
        kSingle,
        kOff,
        kUnseen,
        kLocked,
        kLock,
        kNumber,
        kMixed,
        // Gets no entry in the functions below, so its rows test controls whose function the model
        // does not know.
        kAbsent,
        kListedOn = 601,
        kListedOff,
        kListedHidden,
        kListedForAdmin,
        kListedHiddenForUser
    };
    // Holds throughout the test, because function 241 stays at element 0. It lets another function
    // switch a control that has none of its own.
    const std::string whenFree = R"(<Element fid="241" eid="0"/>)";
    const struct {
        const char* what;
        // The type matters for lists of elements: with On {1, 3} and element 1 prohibited, a check
        // box stays usable through element 3, while a radio goes by its first element and is
        // disabled.
        ControlType type;
        int fid;
        std::string attributes, children;
        // Flag 1 turns a control from disabled to hidden when the model is the cause, as with a
        // disabled or absent function, but a Disable list or a lock still gives kDisabled.
        ControlState expected;
    } cases[] = {
        {"usable", kCombo, kFree, "", "", kNormal},
        {"starts hidden", kCombo, kFree, R"(show="false")", "", kHidden},
        {"no function", kStatic, 0, R"(flag="9")", "", kNormal},
        {"no function, disable list", kStatic, 0, "", "<Disable>" + whenFree + "</Disable>", kDisabled},
        {"hide wins", kStatic, 0, "", "<Disable>" + whenFree + "</Disable><Hide>" + whenFree + "</Hide>", kHidden},
        {"lists that do not hold", kCombo, kFree, "", Elements("Hide", {1}) + Elements("Disable", {1}), kNormal},
        {"hide list", kCombo, kFree, "", Elements("Hide", {0}), kHidden},
        {"disable list", kCombo, kFree, "", Elements("Disable", {0}), kDisabled},
        {"one element offered, hide short", kCombo, kSingle, R"(flag="8")", "", kHidden},
        {"two offered, one selectable, hide short", kCombo, kOneLeft, R"(flag="8")", "", kDisabled},
        {"one selectable", kCombo, kOneLeft, "", "", kDisabled},
        {"one selectable, enable short", kCombo, kOneLeft, R"(flag="0x80")", "", kNormal},
        {"one selectable, hide unusable", kCombo, kOneLeft, R"(flag="1")", "", kHidden},
        {"an integer is no short list", kNumericText, kNumber, R"(flag="1")", "", kNormal},
        {"on prohibited", kCheckBox, kMixed, "", Elements("On", {1}) + Elements("Off", {0}), kDisabled},
        {"off prohibited", kCheckBox, kMixed, "", Elements("On", {0}) + Elements("Off", {1}), kDisabled},
        {"second on entry possible", kCheckBox, kMixed, "", Elements("On", {1, 3}) + Elements("Off", {0}), kNormal},
        {"off list without on list", kCheckBox, kMixed, "", Elements("Off", {1}), kNormal},
        {"disabled function", kCombo, kOff, "", "", kDisabled},
        {"disabled function, hide unusable", kCombo, kOff, R"(flag="1")", "", kHidden},
        {"disabled function, ignore lock", kCombo, kOff, R"(flag="0x20")", "", kDisabled},
        {"disabled by the template, hide unusable", kCombo, kFree, R"(flag="1")", Elements("Disable", {0}), kDisabled},
        {"hidden function", kCombo, kUnseen, "", "", kHidden},
        {"a function that the model lacks", kCombo, kAbsent, "", "", kDisabled},
        {"a function that the model lacks, hide unusable", kCombo, kAbsent, R"(flag="1")", "", kHidden},
        {"a check box of a function that the model lacks", kCheckBox, kAbsent, "", "", kDisabled},
        {"a radio of a function that the model lacks", kRadio, kAbsent, "", Elements("On", {0}), kDisabled},
        {"a radio of a function that the model lacks, hide unusable", kRadio, kAbsent, R"(flag="1")",
         Elements("On", {0}), kHidden},
        {"locked", kCombo, kLocked, R"(flag="1")", "", kDisabled},
        {"locked, ignore lock", kCombo, kLocked, R"(flag="0x20")", "", kNormal},
        {"radio of the only element", kRadio, kOneLeft, "", Elements("On", {0}), kNormal},
        {"radio of a prohibited element", kRadio, kMixed, "", Elements("On", {1}), kDisabled},
        {"radio of a hidden element", kRadio, kMixed, "", Elements("On", {2}), kHidden},
        {"radio whose first element is prohibited", kRadio, kMixed, "", Elements("On", {1, 3}), kDisabled},
        {"locked radio", kRadio, kLocked, "", Elements("On", {1}), kDisabled},
        {"locked radio, ignore lock", kRadio, kLocked, R"(flag="0x20")", Elements("On", {1}), kNormal},
        {"listed", kButton, kListedOn, "", "", kNormal},
        {"listed, disable list", kButton, kListedOn, "", "<Disable>" + whenFree + "</Disable>", kDisabled},
        {"listed as disabled", kButton, kListedOff, "", "", kDisabled},
        {"listed as hidden", kButton, kListedHidden, "", "", kHidden},
        {"listed, forced disabled", kButton, kListedForAdmin, "", "", kDisabled},
        {"listed, forced hidden", kButton, kListedHiddenForUser, "", "", kHidden},
        {"restricted flags outside that mode", kCombo, kFree, R"(flag="0x3800")", "", kNormal},
        {"button without its dialog", kButton, 0, R"(opendid="77")", "", kHidden},
    };
    // The first rule prohibits element 1 of kOneLeft while kFree is at 0, so one of its two
    // elements is selectable, whereas kSingle offers just one to begin with. Flag 8 tells them
    // apart: kSingle is hidden, kOneLeft disabled. The four elements of kMixed are free,
    // prohibited, hidden and free.
    Sources sources{.functions = List(kFree, {"", ""}) + List(kOneLeft, {"", ""}) + List(kSingle, {""}) +
                                 List(kOff, {"", ""}, R"(enable="false")") +
                                 List(kUnseen, {"", ""}, R"(show="false")") +
                                 List(kLocked, {"", ""}, R"(flag="0x20" forcelock_fid="247")") + List(kLock, {"", ""}) +
                                 Integer(kNumber, 0, 9, 0) + List(kMixed, {"", "", R"(show="false")", ""}) +
                                 List(fid::kAdministrator, {"", ""}),
                    .rules = Prohibit(kFree, 0, kOneLeft, 1) + Prohibit(kFree, 0, kMixed, 1),
                    .uiInformation = R"(<DrvSubFunction iid="601"/><DrvSubFunction iid="602" enable="false"/>
                            <DrvSubFunction iid="603" show="false"/><DrvSubFunction iid="604" flag="0x10000"/>
                            <DrvSubFunction iid="605" flag="0x20000"/>)"};
    // Ids run from 101 in table order; the second loop starts from 100 again to meet the same
    // controls.
    int id = 100;
    for (const auto& c : cases) sources.controls += Control(c.type, ++id, c.fid, c.attributes, c.children);
    Open(sources);
    manager().SetValue(fid::kAdministrator, toggle::kOff);
    // Locks kLocked, whose forcelock_fid names this function.
    Set(kLock, toggle::kOn);

    id = 100;
    for (const auto& c : cases) {
        EXPECT_EQ(StateOf(++id), c.expected) << c.what;
        EXPECT_EQ(ControlOf(id).IsRestricted(), c.expected != kNormal) << c.what;
    }
}

// The three flags add up to the 0x3800 of the table above, where they change nothing: 0x800 +
// 0x1000 + 0x2000. Here job combining switches the restricted layout on after Open, so the
// controls have to follow a change while they are on screen.
TEST_F(ControlStates, RestrictedLayoutHidesDisablesAndEmptiesFlaggedControls) {
    Open({.functions = List(241, {"", ""}) + List(fid::kJobCombining, {"", "", ""}),
          .capabilities = R"(<PrinterCapsCommon value="0x8000"/>)",
          .controls = Control(kCombo, 10, 241, R"(flag="0x1000")") + Control(kCombo, 11, 241, R"(flag="0x2000")") +
                      Control(kCombo, 12, 241, R"(flag="0x800")") +
                      Control(kCheckBox, 13, 241, R"(flag="0x800")", Elements("On", {0})) +
                      Control(kRadio, 14, 241, R"(flag="0x800")", Elements("On", {0}))});
    // Function 241 is at element 0, the On element of both. Without this check, the last one could
    // pass on controls that were never checked.
    EXPECT_TRUE(IsChecked(13) && IsChecked(14));
    Set(fid::kJobCombining, job_combining::kRestricted);
    EXPECT_EQ(StateOf(10), kHidden);
    EXPECT_EQ(StateOf(11), kDisabled);
    EXPECT_EQ(Rows(12), L"");
    EXPECT_FALSE(IsChecked(13) || IsChecked(14));
}

// Both check boxes sit on item 10, and opposite DisableObj conditions let one act at a time:
// element 1 of function 243 silences the first, element 0 the second.
TEST_F(ControlStates, ControlsThatShareAnItemTakeTurnsAndOneWithoutAWindowDoesNothing) {
    const std::string lists = Elements("On", {1}) + Elements("Off", {0});
    Open({.functions = List(241, {"", ""}) + List(242, {"", ""}) + List(243, {"", ""}),
          .controls =
              Control(kCheckBox, 10, 241, "", lists + R"(<DisableObj><Element fid="243" eid="1"/></DisableObj>)") +
              Control(kCheckBox, 10, 242, "", lists + R"(<DisableObj><Element fid="243" eid="0"/></DisableObj>)")});
    Set(243, 1);
    Click(10);
    EXPECT_EQ(Value(241), 0u);
    EXPECT_EQ(Value(242), 1u);

    // All three arguments are null, so each call below has to give its neutral answer without a
    // window or data behind it.
    CComCtrl loose(nullptr, nullptr, nullptr);
    EXPECT_TRUE(loose.Update() && loose.IsFunctionSupported());
    EXPECT_FALSE(loose.OwnsId(0) || loose.ChangeValue() || loose.ResetToDefault() || loose.IsRestricted());
    EXPECT_EQ(loose.ShowItemMessage(1).button, IDCANCEL);
}

// ChoiceWithMessages spells 242 out in its XML, so kFollower has to keep that value.
constexpr int kChoice = 241, kFollower = 242, kCombo1 = 10;

/// Element 1 of the choice raises messages 1 and 2, and takes the follower along.
std::string ChoiceWithMessages(const std::string& elementAttributes = "") {
    // The text for element 1 closes its start tag itself: attributes end at the >, and the rest
    // becomes the element's child. elementAttributes lands before that >, so it can hold
    // attributes only.
    return List(kChoice, {"", R"(mid="1" sub_mid="2" )" + elementAttributes +
                                  R"(><Recommend><Element fid="242" eid="1"/></Recommend>)"}) +
           List(kFollower, {"", ""});
}

class Commit : public ControlBench {
protected:
    Commit() { strings = {{1, L"first"}, {2, L"second"}}; }
};

// With 0x10 the change is dropped on Cancel or No, with 0x20 on OK or Yes; 0x30 with OK goes on,
// though 0x20 alone would drop it. After a drop the second message is not shown, and the choice
// and its follower both return to E0.
TEST_F(Commit, ADeclinedMessageRollsBackAndEndsTheMessages) {
    const struct {
        int flags, button;
        bool declined;
    } cases[] = {{0x10, IDCANCEL, true}, {0x10, IDNO, true},  {0x10, IDOK, false}, {0x20, IDOK, true},
                 {0x20, IDYES, true},    {0x20, IDNO, false}, {0x30, IDOK, false}, {0, IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", button " << c.button);
        Open({.functions = ChoiceWithMessages(),
              .controls = Control(kCombo, kCombo1, kChoice) + Control(kStaticValueCurrent, 11, kFollower),
              .messages = Message(1, c.flags) + Message(2, 0)});
        shown.clear();
        answers = {c.button};
        // CB_SETCURSEL moves the selection without a CBN_SELCHANGE notification, so the commit
        // waits for the direct call of ChangeValue, whose result can then be checked. It is true
        // even for a declined change.
        SendMessageW(Item(kCombo1), CB_SETCURSEL, 1, 0);
        EXPECT_TRUE(ControlOf(kCombo1).ChangeValue());
        EXPECT_EQ(shown.size(), c.declined ? 1u : 2u);
        EXPECT_EQ(Rows(kCombo1), c.declined ? L"[E0]|E1" : L"E0|[E1]");
        EXPECT_EQ(TextOf(11), c.declined ? L"E0" : L"E1");
    }
}

// Two levels of undo overlap. The declined message in dialog 3 takes back only the pick of the
// choice, so function 243 keeps the 2 picked just before. Cancel in dialog 2 takes back what was
// set since that dialog opened, including what dialog 3 had confirmed with OK.
TEST_F(Commit, RollBackAndCancelEachRestoreTheirOwnStateTwoDialogsDeep) {
    const std::string buttons = Control(kOkButton, IDOK, 0) + Control(kCancelButton, IDCANCEL, 0);
    Open({.functions = ChoiceWithMessages() + List(243, {"", "", ""}),
          .controls = Control(kButton, 20, 0, R"(opendid="2")") + Control(kStaticValueCurrent, 21, 243),
          .dialogs = R"(<Dialog did="2">)" + Control(kButton, 20, 0, R"(opendid="3")") + Control(kCombo, 11, 243) +
                     buttons + R"(</Dialog><Dialog did="3">)" + Control(kCombo, kCombo1, kChoice) +
                     Control(kCombo, 11, 243) + buttons + "</Dialog>",
          .messages = Message(1, 0x10) + Message(2, 0)});
    const auto inner = [&] {
        Pick(11, 2);
        answers = {IDCANCEL};
        Pick(kCombo1, 1);
        EXPECT_EQ(Value(kChoice), 0u);
        EXPECT_EQ(Value(243), 2u);
        Click(IDOK);
    };
    // The Cancel round leaves function 243 at 0, so the OK round starts from the same values.
    for (const int button : {IDCANCEL, IDOK}) {
        // Visits run in the order in which dialogs open: this one in dialog 2, whose Click(20)
        // opens dialog 3 and runs inner before the rows are checked.
        visits = {[&] {
                      Pick(11, 1);
                      Click(20);
                      EXPECT_EQ(Rows(11), L"E0|E1|[E2]");
                      Click(button);
                  },
                  inner};
        Click(20);
        EXPECT_EQ(Value(243), button == IDOK ? 2u : 0u);
        EXPECT_EQ(TextOf(21), button == IDOK ? L"E2" : L"E0");
    }
    EXPECT_THAT(openedDialogs, ElementsAre(2, 3, 2, 3));
}

// Nine held snapshots leave one for the commit. Two declined picks in a row both return to 0, so
// the first must have given its snapshot back. Once a tenth is held, the third pick is declined as
// well but has nothing to return to, and element 1 stays.
TEST_F(Commit, GivesItsSnapshotBackAndGoesOnWithoutOneWhenAllAreTaken) {
    Open({.functions = ChoiceWithMessages(),
          .controls = Control(kCombo, kCombo1, kChoice),
          .messages = Message(1, 0x10)});
    // A deque grows at its end without moving or copying the elements it holds, so each snapshot
    // stays where it was built.
    std::deque<TemporarySnapshot> taken;
    for (int i = 0; i < 9; ++i) taken.emplace_back(manager());
    answers = {IDCANCEL, IDCANCEL, IDCANCEL};
    Pick(kCombo1, 1);
    Pick(kCombo1, 1);
    EXPECT_EQ(Value(kChoice), 0u);
    taken.emplace_back(manager());
    Pick(kCombo1, 1);
    EXPECT_EQ(Value(kChoice), 1u);
}

// Element 1 of the choice names function 243, whose current element selects the variant by
// msgctrl_iid. At element 0 that is 7, so message 3 replaces message 1, and the 0x10 in its 0x14
// makes Cancel decline. Element 1 has no such number, so message 1 appears, and its flags of 0 let
// Cancel pass.
TEST_F(Commit, TheSettingsChooseTheMessagesVariantWhichMayNameTheValue) {
    strings[3] = L"variant for %s";
    Open({.functions = ChoiceWithMessages(R"(msgctrl_fid="243")") + List(243, {R"(msgctrl_iid="7")", ""}),
          .controls = Control(kCombo, kCombo1, kChoice),
          .messages = Message(1, 0, "", Message(3, 0x14, R"(msgctrl_iid="7")"))});
    answers = {IDCANCEL, IDCANCEL};
    Pick(kCombo1, 1);
    EXPECT_EQ(Value(kChoice), 0u);
    Set(243, 1);
    Pick(kCombo1, 1);
    EXPECT_EQ(Value(kChoice), 1u);
    EXPECT_THAT(shown, ElementsAre(L"variant for E1", L"first"));
}

TEST_F(Commit, OptionalMessagesObeyTheControlsSwitch) {
    // Inherits the constructors so that Make can build it, and makes SetMessageSwitch callable
    // from the test.
    struct Quiet : CComCtrl {
        using CComCtrl::CComCtrl;
        using CComCtrl::SetMessageSwitch;
    };
    maker = Make<Quiet>;
    Open({.functions = List(kChoice, {""}),
          .controls = Control(kCustomEdit, 10, kChoice),
          .messages = Message(1, 0x40) + Message(2, 0)});
    auto& control = ControlOf<Quiet>(10);
    EXPECT_EQ(control.ShowControlMessage(1), IDOK);
    // With the switch off, message 1 is not shown and yields IDCANCEL because of its flag 0x40,
    // while message 2 lacks the flag and still appears. Three calls therefore leave two texts in
    // shown.
    control.SetMessageSwitch(false);
    EXPECT_EQ(control.ShowControlMessage(1), IDCANCEL);
    EXPECT_EQ(control.ShowControlMessage(2), IDOK);
    EXPECT_THAT(shown, ElementsAre(L"first", L"second"));
}

// Both combos set function 241, whose element 1 prohibits element 0 of function 242. Through the
// combo with flag 0x400 the conflict is left standing, with 241 at 1 and 242 at 0; through the
// other one, 242 moves to 1.
TEST_F(Commit, OtherSettingsYieldUnlessTheNodeSaysNotToPropagate) {
    Open({.functions = List(241, {"", ""}) + List(242, {"", ""}),
          .rules = Prohibit(241, 1, 242, 0),
          .controls = Control(kCombo, 10, 241) + Control(kCombo, 11, 241, R"(flag="0x400")")});
    Pick(11, 1);
    EXPECT_EQ(Value(241), 1u);
    EXPECT_EQ(Value(242), 0u);
    // Element 1 is already set, so it has to be left first for the next pick to be a change.
    Pick(10, 0);
    Pick(10, 1);
    EXPECT_EQ(Value(242), 1u);
}

TEST_F(Commit, OnlyRealChangesOfTheDeviceSheetEnableApply) {
    Sources sources{.functions = List(241, {"", ""}) + List(242, {"", ""}, R"(flag="0x8000000")"),
                    .controls = Control(kCombo, 10, 241) + Control(kCombo, 11, 242)};
    Open(sources);
    Pick(10, 1);
    sources.sheet = DataMgr::SheetKind::kDevice;
    Open(sources);
    // Function 241 is at 0 in the reopened sheet, so this pick changes nothing. The next one does
    // change 242, but a function with flag 0x8000000 does not count towards Apply.
    Pick(10, 0);
    Pick(11, 1);
    EXPECT_EQ(sheetNotices, 0);
    Pick(10, 1);
    EXPECT_EQ(sheetNotices, 1);
}

TEST_F(Commit, ANumberThatTheModelRefusesIsNoChangeOfTheDeviceSheet) {
    Open({.functions = Integer(241, 10, 400, 100),
          .controls = Control(kNumericText, 10, 241),
          .sheet = DataMgr::SheetKind::kDevice});
    ControlOf<CNumericText>(10).SetRange(0, 1000);  // wider than the model's, as a caller may set it
    // The model takes 10 to 400. The 5 fits the control's widened range, so it is the model that
    // turns it down, and the value stays at its initial 100.
    Retype(10, L"5");
    EXPECT_EQ(Value(241), 100u);
    EXPECT_EQ(sheetNotices, 0);
}

}  // namespace
}  // namespace control_test
