/*
 * Checks what follows when an element that recommends settings is chosen, and when a preset counts
 * as matching the current settings. A test writes a small model as XML text, with Recommending
 * giving the function to choose and List, Integer and String giving its targets. It then makes
 * changes through the TestModel wrapper or the model itself and reads back elements, values,
 * messages and return codes. Earlier choices shape later reads, so tests with a table of cases
 * build or reload the model for each case.
 */
#include <gmock/gmock.h>

#include "tests/support/test_model.h"
#include "tests/uicore/recording_observer.h"

namespace UICore {
namespace {

using namespace test_model;
using testing::ElementsAre;

/// A list function whose default 0 is followed by an element 1 with these children.
std::string Recommending(Fid fid, const std::string& children, const std::string& attributes = {}) {
    // Element 0 is the default, so a test triggers the list by choosing 1. Both strings go in
    // unescaped, so attributes must already read like F='4'.
    return "<F f='" + std::to_string(fid) + "' " + attributes + "><E e='0' D='t'/><E e='1'>" + children + "</E></F>";
}

// The R entries come as 41, 14, 231, 42, 8 but are applied in the order of .priority: 39, 14, 41,
// 42. The entry for 231 shows up as element 2 of function 39.
TEST(Recommendation, SetsElementsAndValuesInPriorityOrder) {
    TestModel model({.functions = Recommending(2,
                                               "<R m='4'><E f='41'><S>Copy</S></E><E f='14'><V>5</V></E>"
                                               "<E f='231' e='2'/><E f='42' d='300'/><E f='8' e='1'/></R>") +
                                  List(39, {0, 2}) + Integer(14, 1, 1, 9) +
                                  "<F f='41' t='4'><E e='0' d='7'><S/></E></F>" + String(42, "x", 9) + List(8, {0, 1}),
                     .priority = {2, 39, 14, 41, 42}});
    RecordingObserver observer(*model);
    MessageList messages;
    EXPECT_EQ(model.Choose(2, 1, &messages), S_OK);
    // The model's own changes carry '<' and come before the caller's '2=1', although 2 stands
    // first in the priority order. The message 4 checked next is the m of the R list.
    EXPECT_THAT(observer.heard, ElementsAre(L"39<2", L"14<5", L"41<Copy", L"42<300", L"2=1"));
    EXPECT_THAT(messages, ElementsAre(4));
    EXPECT_EQ(model->GetCurrentElement(39), 2U);
    EXPECT_EQ(model->IntegerValue(14), 5);
    EXPECT_EQ(model->StringValue(41), L"Copy");
    EXPECT_FALSE(model->ElementAttribute(41, 0, Attr::kDataRscid));
    EXPECT_EQ(model->GetCurrentElement(8), 0U) << "it is not in the priority order";
}

// Within one R the first entry for a function wins, so the first case gives element 1, not 3. A
// later R that names a function already dealt with is dropped whole, which in the second case
// loses the entry for 4 too. An R whose C condition fails is skipped. SG names an element, not a
// gi number: with SG='1' the current element 2 shares gi='1' with element 1 and stays, while with
// SG='3' it lies outside that element's group and 3 is chosen.
TEST(Recommendation, ChoosesAmongItsEntries) {
    const struct {
        const char* children;
        Eid third, fourth;
        // False for the last case: the rule prohibits element 4 of function 3, yet the entry for
        // function 4 is still applied.
        bool allApplied = true;
    } cases[] = {
        {"<R><E f='3' e='1'/><E f='3' e='3'/></R><R><E f='4' e='1'/></R>", 1, 1},
        {"<R><E f='3' e='1'/></R><R><E f='4' e='1'/><E f='3' e='3'/></R>", 1, 0},
        {"<R><C><E f='4' e='1'/></C><E f='3' e='1'/></R><R><E f='3' e='3'/></R>", 3, 0},
        {"<R><E f='3' e='3' C='t'/></R>", 0, 0},
        {"<R><E f='3' e='3' q='t'/></R>", 2, 0},
        {"<R><E f='3' SG='1'/></R>", 2, 0},
        {"<R><E f='3' SG='3'/></R>", 3, 0},
        {"<R><E f='3' e='4'/><E f='4' e='1'/></R>", 2, 1, false},
    };
    for (const auto& c : cases) {
        TestModel model({.functions = Recommending(2, c.children) +
                                      "<F f='3'><E e='0' D='t'/><E e='1' gi='1'/><E e='2' gi='1'/><E e='3' gi='2'/>"
                                      "<E e='4'/></F>" +
                                      List(4, {0, 1}),
                         .rules = "<P><E f='3' e='4'/></P>"});
        // Element 2 is neither the default nor named by an entry, so an entry that changes nothing
        // can be told from one that resets.
        model.Choose(3, 2);
        // Starts as the opposite of the expected value, so the check fails if the call does not
        // write it.
        bool allApplied = !c.allApplied;
        model->SetCurrentElement(2, 1, {.applyRecommendations = true, .allRecommendationsApplied = &allApplied});
        EXPECT_EQ(model->GetCurrentElement(3), c.third) << c.children;
        EXPECT_EQ(model->GetCurrentElement(4), c.fourth) << c.children;
        EXPECT_EQ(allApplied, c.allApplied) << c.children;
    }
}

// The rule forbids 2=1 together with 3=0, so choosing 2=1 pushes 3 on to element 1, whose own list
// asks for 4=2. With the flags set, function 4 goes from 0 to 1 to 2 over the two steps; with
// flags 0 it stays at 0.
TEST(Recommendation, FollowsFromADefaultAndFromARecheckOnlyWhereFlagged) {
    for (const std::string flags : {"0", "0x80000002"}) {
        TestModel model({.functions = List(2, {0, 1}) + "<F f='3' F='" + flags +
                                      "'><E e='0' D='t'><R><E f='4' e='1'/></R></E>"
                                      "<E e='1'><R><E f='4' e='2'/></R></E></F>" +
                                      List(4, {0, 1, 2}),
                         .rules = "<P><E f='2' e='1'/><E f='3' e='0'/></P>"});
        model->SetDefault(3);
        EXPECT_EQ(model->GetCurrentElement(4), flags == "0" ? 0U : 1U);
        model.Choose(2, 1);
        EXPECT_EQ(model->GetCurrentElement(4), flags == "0" ? 0U : 2U);
    }
}

// Entries with C='t' carry no value: 14 goes from 5 back to 1 and 41 from b back to a. The preset
// then matches because its entries ask for just those defaults.
TEST(Recommendation, ADefaultEntryBringsAValueBackToItsDefault) {
    TestModel model({.functions = Recommending(111, "<R><E f='14' C='t'/><E f='41' C='t'/></R>", "F='4'") +
                                  Integer(14, 1, 1, 9) + String(41, "a", 9)});
    model->SetIntegerValue(14, 5);
    model->SetStringValue(41, L"b");
    model.Choose(111, 1);
    EXPECT_EQ(model->IntegerValue(14), 1);
    EXPECT_EQ(model->StringValue(41), L"a");
    EXPECT_TRUE(model->IsPresetMatching(1));
}

// Functions 2 and 3 recommend each other, so following them has to end by itself. Only the list of
// 3 asks for 4=1.
TEST(Recommendation, ThosePointingAtEachOtherEnd) {
    TestModel model({.functions = Recommending(2, "<R><E f='3' q='t'/></R>", "F='0x2'") +
                                  Recommending(3, "<R><E f='2' q='t'/><E f='4' e='1'/></R>", "F='0x2'") +
                                  List(4, {0, 1})});
    model->SetCurrentElement(3, 1);
    EXPECT_EQ(model.Choose(2, 1), S_OK);
    EXPECT_EQ(model->GetCurrentElement(4), 1U);
}

// Functions 3 and 4 name 160 in ff, and 160 names 161. The preset of 111 is held back with message
// 77, whereas the list of 161 may set 3. That list does not mention 4, which moves once
// ignoreLocks is given.
TEST(Recommendation, ALockLetsOnlyItsOwnValueThroughAndReportsABlockedPreset) {
    const std::string both = "<R><E f='3' e='1'/><E f='4' e='1'/></R>";
    TestModel model({.functions = Recommending(111, both) + List(3, {0, 1}, "F='0x20' ff='160'") +
                                  List(4, {0, 1}, "F='0x20' ff='160'") + List(160, {1}, "F='0x400000' ff='161'") +
                                  Recommending(161, "<R><E f='3' e='1'/></R>")});
    MessageList messages;
    model.Choose(111, 1, &messages);
    EXPECT_THAT(messages, ElementsAre(77));
    EXPECT_EQ(model->GetCurrentElement(3), 0U);

    model.Choose(161, 1);
    EXPECT_EQ(model->GetCurrentElement(3), 1U);
    model->SetCurrentElement(111, 1, {.applyRecommendations = true, .ignoreLocks = true});
    EXPECT_EQ(model->GetCurrentElement(4), 1U);
}

// The queries work although function 3 is not in the model. The entry with SG answers the group
// query and is passed over by the element query, which takes 2 from the second list.
TEST(Recommendation, CanBeAskedWithoutApplyingIt) {
    TestModel model(
        {.functions = Recommending(2,
                                   "<R><E f='3' e='1' SG='8'/></R><R><E f='3' e='2'/></R>"
                                   "<R><C><E f='99' e='0'/></C><C><E f='4' e='1'/></C><E f='3' e='3'/></R>") +
                      List(4, {0, 1})});
    const auto key = MakeElementKey(2, 1);
    EXPECT_EQ(model->GetRecommendedElement(key, 3), 2U);
    EXPECT_EQ(model->GetRecommendedGroupMainElement(key, 3), 8U);
    // Function 4 occurs only in a condition, which is not a recommendation.
    EXPECT_EQ(model->GetRecommendedElement(key, 4).Code(), S_FALSE);
    // One fulfilled C is enough: 99 is not in the model, but 4=1 now holds. The third list then
    // goes ahead of the unconditional second one.
    model.Choose(4, 1);
    EXPECT_EQ(model->GetRecommendedElement(key, 3), 3U);
}

TEST(Preset, MatchesWhenItsEntriesAndAllOtherDefaultsHold) {
    const struct {
        const char* what;
        void (*change)(TestModel&);
        // Expected answers for element 1 and for element 2, which has the same entries but is
        // marked SP='t' and is judged by those entries alone.
        bool full, shortcut;
    } cases[] = {
        {"as applied", [](TestModel&) {}, true, true},
        {"a listed element", [](TestModel& m) { m.Choose(3, 0); }, false, false},
        {"the same group", [](TestModel& m) { m.Choose(4, 2); }, true, true},
        {"an unlisted element", [](TestModel& m) { m.Choose(6, 1); }, false, true},
        {"an unlisted integer", [](TestModel& m) { m->SetIntegerValue(14, 2); }, false, true},
        {"an unlisted string", [](TestModel& m) { m->SetStringValue(41, L"b"); }, false, true},
        {"an excluded function", [](TestModel& m) { m.Choose(8, 1); }, true, true},
        {"an integer in country units", [](TestModel& m) { m->SetIntegerValue(28, 2); }, true, true},
        {"a locked function", [](TestModel& m) { m.Choose(3, 0), m.Choose(160, 1); }, true, true},
        {"a monochrome device", [](TestModel& m) { m.Choose(6, 1), m.Choose(155, 2); }, true, true},
        {"an idle photo setting", [](TestModel& m) { m.Choose(305, 1); }, true, true},
    };
    const std::string entries = "<R><E f='3' e='1'/><E f='4' SG='1'/></R>";
    // Function 3 points at 160, so its mismatch stops counting once 160 is at 1. Function 6
    // likewise stops counting once 155 is at 2.
    TestModel model({.functions = "<F f='111' F='4'><E e='1'>" + entries + "</E><E e='2' SP='t'>" + entries +
                                  "</E></F>" + List(3, {0, 1}, "F='0x200000' ff='160'") +
                                  "<F f='4'><E e='0' D='t'/><E e='1' gi='1'/><E e='2' gi='1'/></F>" +
                                  List(6, {2, 1}, "F='4' PE='f'") + List(8, {0, 1}, "PE='t'") + Integer(14, 1, 1, 9) +
                                  Integer(28, 1, 1, 9, "F='0x80'") + String(41, "a", 9) + List(155, {1, 2}, "F='4'") +
                                  List(160, {0, 1}, "F='4'") + List(305, {0, 1})});
    for (const auto& c : cases) {
        // Gives every case the same start, a fresh model with preset 1 applied, so no change leaks
        // into the next case.
        model.Reload();
        model.Choose(111, 1);
        c.change(model);
        EXPECT_EQ(model->IsPresetMatching(1), c.full) << c.what;
        EXPECT_EQ(model->IsPresetMatching(2), c.shortcut) << c.what;
    }
}

}  // namespace
}  // namespace UICore
