// A change re-checks only the functions that it can reach through the rules; these are the ways to reach one that a
// re-check must not miss. Each case first makes one change, so that the change that matters re-checks as narrowly
// as it may.
#include <gmock/gmock.h>

#include "harness/test_printer.h"
#include "tests/support/test_model.h"

namespace UICore {
namespace {

using namespace test_model;

constexpr Fid kFirst = 1, kSecond = 2, kThird = 3, kUnrelated = 4, kEmpty = 5;

TEST(Recheck, FollowsWhatAYieldingFunctionChangesInTurn) {
    // The first function shares no rule with the third: only the second function's own change reaches it.
    TestModel model(
        {.functions = List(kFirst, {0, 1}) + List(kSecond, {1, 0}) + List(kThird, {0, 1}) + List(kUnrelated, {0, 1}),
         .rules = "<P><E f='1' e='1'/><E f='2' e='1'/></P><P><E f='2' e='0'/><E f='3' e='0'/></P>"});
    model.Choose(kUnrelated, 1);
    EXPECT_EQ(model.Choose(kFirst, 1), S_OK);
    EXPECT_EQ(model->GetCurrentElement(kSecond), 0U);
    EXPECT_EQ(model->GetCurrentElement(kThird), 1U);
}

TEST(Recheck, ReachesThroughARuleThatADeltaAdded) {
    // The delta adds its rules to those that the model has.
    TestModel model({.functions = List(kFirst, {0, 1}) + List(kThird, {0, 1}) + List(kUnrelated, {0, 1}),
                     .rules = "<P><E f='4' e='9'/></P>"});
    model.Choose(kFirst, 1);
    model.Choose(kFirst, 0);
    harness::PutFile(model.folder().PathOf(DriverFileId::kPackageDeltaCfgxFile),
                     R"(<z ctmver="1"><AP><P m="5"><E f="1" e="1"/><E f="3" e="0"/></P></AP></z>)");
    DeleteFileW(model.folder().PathOf(DriverFileId::kCfgbFile).c_str());
    model.Reload();

    model.Choose(kUnrelated, 1);
    EXPECT_EQ(model.Choose(kFirst, 1), S_OK);
    EXPECT_EQ(model->GetCurrentElement(kThird), 1U);
}

TEST(Recheck, TakesUpWhatChangedWithoutOneAtTheNextChange) {
    const auto renumber = [](CUICore& model) {
        return model.SetNodeIntAttribute(MakeElementKey(kThird, 4), Attr::kEid, 5);
    };
    const auto dropSkipCase = [](CUICore& model) {
        return model.RemoveNodeAttribute(MakeElementKey(kThird, 4), Attr::kSkipprohibitCase);
    };
    const auto fillEmpty = [](CUICore& model) { return model.AddElement(kEmpty, eid::kFirstUserDefined); };
    const auto unchecked = [](CUICore& model) { return model.SetCurrentElement(kFirst, 1); };
    const struct {
        const char* what;
        const char* rule;
        HRESULT (*change)(CUICore&);
        bool firstChosen;  ///< before the change
        Fid fid;
        Eid settled;
    } cases[] = {
        {"an element renumbered in place", "<P><E f='1' e='1'/><E f='3' e='5'/></P>", renumber, true, kThird, 0},
        {"a skip case taken away", "<P F='0x20100'><E f='1' e='1'/><E f='3' e='4'/></P>", dropSkipCase, true, kThird,
         0},
        {"a first element added", "", fillEmpty, true, kEmpty, eid::kFirstUserDefined},
        {"a selection without a check", "<P><E f='1' e='1'/><E f='3' e='4'/></P>", unchecked, false, kThird, 0},
    };
    for (const auto& c : cases) {
        TestModel model({.functions = List(kFirst, {0, 1}) + "<F f='3'><E e='0'/><E e='4' SC='0x20100'/></F>" +
                                      List(kUnrelated, {0, 1}) + "<F f='5'/>",
                         .rules = c.rule});
        model.Choose(kThird, 4);
        if (c.firstChosen) model.Choose(kFirst, 1);
        ASSERT_EQ(c.change(*model), S_OK) << c.what;
        EXPECT_EQ(model.Choose(kUnrelated, 1), S_OK) << c.what;
        EXPECT_EQ(model->GetCurrentElement(c.fid), c.settled) << c.what;
    }
}

TEST(Recheck, ComesBackToAFunctionThatFoundNoElementToSettleOn) {
    TestModel model(
        {.functions = List(kFirst, {0, 1}) + List(kSecond, {0, 1}) + List(kUnrelated, {0, 1}),
         .rules = "<P m='7'><E f='1' e='1'/><E f='2' e='0'/></P><P m='7'><E f='1' e='1'/><E f='2' e='1'/></P>"});
    model.Choose(kUnrelated, 1);
    model.Choose(kFirst, 1);
    MessageList messages;
    EXPECT_EQ(model.Choose(kUnrelated, 0, &messages), S_OK);
    EXPECT_THAT(messages, testing::ElementsAre(7)) << "the second function is still prohibited";
}

TEST(Recheck, WeighsTheOrderThatComesBackAfterARaisedChange) {
    // Raised, the second function wins over the first, which cannot move: back in order, the second one yields.
    TestModel model({.functions = "<F f='1'><E e='1'/></F>" + List(kSecond, {0, 1}) + List(kUnrelated, {0, 1}),
                     .rules = "<P><E f='1' e='1'/><E f='2' e='1'/></P>"});
    model.Choose(kUnrelated, 1);
    EXPECT_EQ(model->SetCurrentElement(kSecond, 1, {.raiseFirst = true, .checkAndPropagate = true}), S_OK);
    EXPECT_EQ(model->GetCurrentElement(kSecond), 1U);
    model.Choose(kUnrelated, 0);
    EXPECT_EQ(model->GetCurrentElement(kSecond), 0U);
}

}  // namespace
}  // namespace UICore
