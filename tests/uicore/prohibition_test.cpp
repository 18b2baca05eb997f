/*
 * Tests how rules that forbid combinations of elements change the current selection. A test
 * describes functions, rules and a priority order as text, builds a model from them, makes choices
 * and looks at which function had to give way and which messages came out. Choosing through the
 * test model applies the rules, while setting an element on the model itself does so only when
 * asked. Some tests reload the model and repeat their checks, so that cached rules must give the
 * same answers as parsed ones.
 */
#include <gmock/gmock.h>

#include "tests/support/test_model.h"
#include "uicore/validation/prohibition_rules.h"

namespace UICore {
namespace {

using namespace test_model;
using testing::ElementsAre;

constexpr Eid kA4 = 9;
constexpr Eid kA5 = 11;

// The rule's numbers must match the constants: 9 and 11 are the paper size and kA5, 26 and 1 are
// two-sided printing and its automatic element. Its m and sm are the messages 5 and 6.
TestModel A5WithoutAutomaticDuplex(std::vector<Fid> priority) {
    return TestModel({.functions = List(fid::kPaperSize, {kA4, kA5}) + List(fid::kTwoSided, {0, 1, 2}),
                      .rules = "<P m='5' sm='6'><E f='9' e='11'/><E f='26' e='1'/></P>",
                      .priority = std::move(priority)});
}

TEST(Prohibition, TheFunctionLaterInThePriorityOrderYields) {
    auto paperFirst = A5WithoutAutomaticDuplex({fid::kPaperSize, fid::kTwoSided});
    MessageList messages;
    paperFirst.Choose(fid::kTwoSided, two_sided::kAutomatic);
    // Paper size comes first in the order, so its choice stands and two-sided printing falls back
    // to off. The reverse choice below returns S_FALSE, because the function chosen is then the
    // one that yields.
    EXPECT_EQ(paperFirst.Choose(fid::kPaperSize, kA5, &messages), S_OK);
    EXPECT_EQ(paperFirst->GetCurrentElement(fid::kTwoSided), two_sided::kOff);
    EXPECT_THAT(messages, ElementsAre(5, 6));
    EXPECT_EQ(paperFirst.Choose(fid::kTwoSided, two_sided::kAutomatic), S_FALSE);

    auto duplexFirst = A5WithoutAutomaticDuplex({fid::kTwoSided, fid::kPaperSize});
    duplexFirst.Choose(fid::kPaperSize, kA5);
    EXPECT_EQ(duplexFirst.Choose(fid::kTwoSided, two_sided::kAutomatic), S_OK);
    EXPECT_EQ(duplexFirst->GetCurrentElement(fid::kPaperSize), kA4);
    EXPECT_EQ(duplexFirst.Choose(fid::kPaperSize, kA5), S_FALSE);
}

TEST(Prohibition, RulesTieFunctionsWhateverTheirFids) {
    // The first of two rules that prohibit alike gives its messages; the yielding function is re-checked although
    // only the other one changed.
    constexpr Fid kUnrelated = 8;
    // Small, neighbouring and very large fids, and one pair whose first fid is the larger: the
    // priority order decides, not the size of the number.
    const std::pair<Fid, Fid> cases[] = {{1, 2}, {4095, 4096}, {70000, 3}, {0x7FFFFFF0, 0x7FFFFFF1}};
    for (const auto& fids : cases) {
        const Fid first = fids.first;
        const Fid second = fids.second;
        const auto rule = [&](int message) {
            return "<P m='" + std::to_string(message) + "'><E f='" + std::to_string(first) + "' e='1'/><E f='" +
                   std::to_string(second) + "' e='1'/></P>";
        };
        TestModel model({.functions = List(first, {0, 1}) + List(second, {0, 1}) + List(kUnrelated, {0, 1}),
                         .rules = rule(7) + rule(8),
                         .priority = {first, second, kUnrelated}});
        for (const bool cached : {false, true}) {
            if (cached) model.Reload();
            const std::string what = std::to_string(first) + (cached ? ", cached" : "");
            model.Choose(second, 1);
            model.Choose(kUnrelated, 1);
            model.Choose(first, 1);
            EXPECT_EQ(model->GetCurrentElement(first), 1U) << what;
            EXPECT_EQ(model->GetCurrentElement(second), 0U) << what;
            MessageList messages;
            model.Choose(second, 1, &messages);
            EXPECT_EQ(model->GetCurrentElement(second), 0U) << what;
            EXPECT_THAT(messages, ElementsAre(7)) << what;
            // Puts the selections back, so that the cached round starts from the same state as the
            // first one.
            model.Choose(first, 0);
            model.Choose(kUnrelated, 0);
        }
    }
}

TEST(Prohibition, RaisedAndUncheckedSelectionsGetPastARule) {
    auto model = A5WithoutAutomaticDuplex({fid::kPaperSize, fid::kTwoSided});
    model.Choose(fid::kPaperSize, kA5);
    // Raised, two-sided printing wins over paper size although it comes later. The order itself is
    // unchanged afterwards.
    EXPECT_EQ(model->SetCurrentElement(fid::kTwoSided, 1, {.raiseFirst = true, .checkAndPropagate = true}), S_OK);
    EXPECT_EQ(model->GetCurrentElement(fid::kPaperSize), kA4);
    EXPECT_THAT(model->GetFunctionIds(FunctionOrder::kByPriority), ElementsAre(fid::kPaperSize, fid::kTwoSided));

    // Without options nothing is checked, so both forbidden selections stand together until
    // RecheckAll settles them.
    model->SetCurrentElement(fid::kPaperSize, kA5);
    EXPECT_EQ(model->GetCurrentElement(fid::kTwoSided), two_sided::kAutomatic);
    model->RecheckAll();
    EXPECT_EQ(model->GetCurrentElement(fid::kTwoSided), two_sided::kOff);
}

TEST(Prohibition, RulesMatchAsTheirEntriesSay) {
    const struct {
        const char* what;
        const char* rule;
        bool prohibited;
    } cases[] = {
        {"one entry", "<P><E f='3' e='2'/></P>", true},
        {"a repeated entry counts once", "<P><E f='3' e='2'/><E f='3' e='2' I='t'/></P>", true},
        {"two entries for the function alone", "<P><E f='3' e='2'/><E f='3' e='1' I='t'/></P>", false},
        {"inverted", "<P><E f='1' e='7' I='t'/><E f='3' e='1' I='t'/></P>", true},
        {"any user element", "<P><E f='1' e='10000'/><E f='3' e='2'/></P>", true},
        {"any model element", "<P><E f='1' e='10000' I='t'/><E f='3' e='2'/></P>", false},
        {"a missing function", "<P><E f='99' e='1' I='t'/><E f='3' e='2'/></P>", false},
        {"one function outside the order", "<P><E f='1' e='10000'/><E f='4' e='0'/><E f='3' e='2'/></P>", false},
        {"a skip case", "<P F='0x20100'><E f='1' e='10000'/><E f='3' e='2'/></P>", false},
        {"a skip case for another bin", "<P F='0x10100'><E f='1' e='10000'/><E f='3' e='2'/></P>", true},
    };
    for (const auto& c : cases) {
        // Function 1 has just the user element 10005, which an entry for 10000 matches. Function 4
        // exists but is missing from the order, and 99 is in the order but does not exist. The
        // skip case 0x20100 on the element cancels a rule whose F is the same.
        TestModel model({.functions = "<F f='1'><E e='10005' SC='0x20100'/></F>" + List(3, {1, 2}) + List(4, {0}),
                         .rules = c.rule,
                         .priority = {99, 1, 3}});
        // Asks about element 2 while it is not selected: the rule is weighed as if it were. For
        // the inverted case, function 1 is not at 7 and 2 is not 1, so both entries match.
        EXPECT_EQ(model->GetElementStatus(3, 2) == ElementStatus::kProhibited, c.prohibited) << c.what;
        model.Reload();
        EXPECT_EQ(model->GetElementStatus(3, 2) == ElementStatus::kProhibited, c.prohibited) << c.what << ", cached";
    }
}

TEST(Prohibition, ARuleKeepsEachEntryOnceInFunctionThenElementOrder) {
    using Entries = std::vector<std::pair<Fid, Eid>>;
    const struct {
        const char* what;
        Entries added, kept;
        size_t reserved;
    } cases[] = {
        {"two in order", {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}}, 2},
        {"three backwards", {{5, 1}, {3, 9}, {3, 2}}, {{3, 2}, {3, 9}, {5, 1}}, 3},
        {"a repeat among three", {{4, 1}, {2, 2}, {4, 1}}, {{2, 2}, {4, 1}}, 3},
        {"five and a repeat, with room for them",
         {{9, 1}, {2, 5}, {7, 0}, {2, 5}, {1, 3}, {8, 8}},
         {{1, 3}, {2, 5}, {7, 0}, {8, 8}, {9, 1}},
         6},
        {"five without room", {{6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, 0},
        {"a repeat of one moved out of place",
         {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {3, 3}},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
         0},
    };
    for (const auto& c : cases) {
        CCoreProhibitInfo rule;
        // Zero leaves the list to grow as entries come, so the order is tested with and without
        // room set aside.
        rule.ReserveEntries(c.reserved);
        // In the last case {0, 0} pushes {3, 3} one place on, and the repeated {3, 3} must still
        // be recognized there.
        for (const auto& [fid, eid] : c.added) rule.AddEntry({fid, eid});
        Entries kept;
        for (const RuleEntry& entry : rule.Entries()) kept.emplace_back(entry.fid, entry.eid);
        EXPECT_EQ(kept, c.kept) << c.what;
    }
}

TEST(Prohibition, RecheckTakesTheDefaultThenTheFirstAllowedThenAForcibleElement) {
    const auto forbid = [](Eid eid, const std::string& attributes = {}) {
        return "<P " + attributes + "><E f='1' e='1'/><E f='3' e='" + std::to_string(eid) + "'/></P>";
    };
    // Element 4 is selected and then forbidden. The default 3 is taken if allowed. With 3 and 1
    // forbidden too, the next in the list is 2. If 2 is forbidden as well, F='1' on its rule still
    // lets it be taken, and without that the function stays on 4.
    const std::pair<std::string, Eid> cases[] = {
        {forbid(4), 3},
        {forbid(4) + forbid(3) + forbid(1), 2},
        {forbid(4) + forbid(3) + forbid(1) + forbid(2, "F='1'"), 2},
        {forbid(4) + forbid(3) + forbid(1) + forbid(2), 4},
    };
    for (const auto& [rules, expected] : cases) {
        TestModel model({.functions = List(1, {0, 1}) + "<F f='3'><E e='1'/><E e='2'/><E e='3' D='t'/><E e='4'/></F>",
                         .rules = rules});
        // Element 4 goes in while function 1 is still at 0, so no rule applies yet. The next
        // choice makes the rules bite.
        model.Choose(3, 4);
        model.Choose(1, 1);
        EXPECT_EQ(model->GetCurrentElement(3), expected) << rules;
    }
}

TEST(Prohibition, ConditionsCompareElementsValuesAndTexts) {
    // One C that holds is enough, but within a C the entries are taken in order. A missing
    // function settles it as holding, so 99 before a mismatch gives true, while a mismatch before
    // 99 gives false. An entry with V or S compares the value or the text, here with e='7' making
    // no difference, and texts are case-sensitive.
    const std::pair<const char*, bool> cases[] = {
        {"<C><E f='1' e='2'/></C><C><E f='1' e='1'/></C>", true},
        {"<C><E f='1' e='1'/><E f='1' e='1' I='t'/></C>", false},
        {"<C><E f='99' e='1'/><E f='1' e='2'/></C>", true},
        {"<C><E f='1' e='2'/><E f='99' e='1'/></C>", false},
        {"<C><E f='14' e='7'><V>3</V></E></C>", true},
        {"<C><E f='14' e='0' I='t'><V>3</V></E></C>", false},
        {"<C><E f='41' e='0'><S>Draft</S></E></C>", true},
        {"<C><E f='41' e='0'><S>draft</S></E></C>", false},
    };
    for (const auto& [conditions, holds] : cases) {
        TestModel model({.functions = List(1, {1, 2}) + Integer(14, 3, 1, 9) + String(41, "Draft", 9) + "<F f='3'><D>" +
                                      conditions + "</D><E e='0'/></F>"});
        // A condition that holds disables function 3, so the status shows the result without any
        // choice being made.
        EXPECT_EQ(model->GetFunctionStatus(3) == FunctionStatus::kDisabled, holds) << conditions;
    }
}

}  // namespace
}  // namespace UICore
