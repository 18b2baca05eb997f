/*
 * Covers state that outlives single changes: snapshots held under a number, and elements that a
 * user or administrator adds, saves and deletes. The tests change elements, save them, then call
 * Reload or build a second model on the same printer to see what was stored. One test checks
 * instead that a prohibition follows added elements as they come, get replaced and go.
 */
#include <gmock/gmock.h>

#include "tests/support/test_model.h"
#include "tests/uicore/recording_observer.h"
#include "uicore/files/load_mode.h"

namespace UICore {
namespace {

using namespace test_model;
using testing::ElementsAre;

TEST(Snapshot, BringsBackElementsValuesAndTheLock) {
    TestModel model({.functions = List(1, {0, 1}) + List(3, {0, 1}) + Integer(14, 1, 1, 9) + List(170, {0, 1}),
                     .rules = "<P><E f='1' e='1'/><E f='3' e='1'/></P>"});
    EXPECT_TRUE(model->SaveSnapshot(1));
    model.Choose(1, 1);
    model->SetIntegerValue(14, 5);
    model.Choose(170, 1);
    // This save returns false and leaves the first snapshot as it was: 14 comes back as 1, not 5.
    EXPECT_FALSE(model->SaveSnapshot(1, true));

    // Attached after the changes, so it hears just the restore, which reports one reload instead
    // of single values.
    RecordingObserver observer(*model);
    EXPECT_TRUE(model->RestoreSnapshot(1));
    EXPECT_THAT(observer.heard, ElementsAre(L"reload"));
    EXPECT_EQ(model->IntegerValue(14), 1);
    EXPECT_EQ(model.Choose(3, 1), S_OK) << "neither the rule nor the lock is in force any more";

    EXPECT_TRUE(model->DeleteSnapshot(1));
    EXPECT_FALSE(model->RestoreSnapshot(1));
}

// The rule names element 10000, yet 10001 and 10002 bring it into force as well, so added elements
// stand in for that number.
TEST(UserElements, RulesNeverSeeAnElementThatIsGone) {
    TestModel model({.functions = "<F f='1'><E e='0'/></F>" + List(3, {0, 1}) + List(4, {7}),
                     .rules = "<P><E f='1' e='10000'/><E f='3' e='1'/></P>"});
    const auto prohibited = [&] { return model->GetElementStatus(3, 1) == ElementStatus::kProhibited; };
    model->AddElement(1, 10001);
    model.Choose(1, 10001);
    model->AddElement(1, 10001);
    EXPECT_TRUE(prohibited()) << "the replacement is current";

    // The failure concerns the missing default, not the deletion: the element is gone and function
    // 1 is left without a current one.
    EXPECT_EQ(model->DeleteElement(1, 10001), E_FAIL) << "there is no default to go to";
    EXPECT_FALSE(model->GetCurrentElement(1));
    EXPECT_FALSE(prohibited());

    model->AddElement(1, 10002);
    model.Choose(1, 10002);
    EXPECT_TRUE(prohibited());
    // The copy replaces the elements of 1 with those of 4, so the current 10002 gives way to 7 and
    // the prohibition ends.
    model->CopyElementsToFunction(4, 1);
    EXPECT_EQ(model->GetCurrentElement(1), 7U);
    EXPECT_FALSE(prohibited());
}

TEST(UserElements, PapersAndPresetsComeBackAndAreShared) {
    // Function 35 has no elements of its own and lists those of 9. Function 8 keeps its 5 and
    // takes over the added paper, but not 9 or 11.
    TestModel model({.functions = "<F f='111' F='4'><E e='0' D='t'/></F>" + List(9, {9, 11}) +
                                  "<F f='35' F='0x800004' s='9'/>" + List(8, {5}, "F='0x4000000' s='9'") +
                                  Integer(14, 1, 1, 9) + String(41, "a", 9)});
    const auto paper = MakeElementKey(9, 10000);
    model->AddElement(9, 10000);
    model->SetNodeIntAttribute(paper, Attr::kPaperWidth, 1234);
    model->SetElementChildText(paper, Tag::kName, L"Tag <\u00E9>", 25);
    model.Choose(9, 10000);
    model->SetStringValue(41, L"b");
    model->AddElement(111, 10000);
    model->SetElementRecommends(MakeElementKey(111, 10000), std::vector<Fid>{9, 14, 41});
    model->SetIntegerValue(14, 3);
    // Passing true renews the entry for 14 alone: the preset later brings 14=3 and still sets 41
    // to b from the first call.
    model->SetElementRecommends(MakeElementKey(111, 10000), std::vector<Fid>{14}, true);
    ASSERT_EQ(model->SaveUserElements(kAllFunctions), S_OK);

    model.Reload();
    EXPECT_EQ(model->GetNodeName(paper), L"Tag <\u00E9>");
    EXPECT_THAT(model->ElementIds(35), ElementsAre(9, 11, 10000));
    // Added elements survive the reload, but the choice of 10000 does not, which is also why the
    // preset does not match yet.
    EXPECT_EQ(model->GetCurrentElement(35), 9U);
    EXPECT_THAT(model->ElementIds(8, EnumMode::kModelDefined), ElementsAre(5, 10000));
    EXPECT_EQ(model->ElementAttribute(8, 10000, Attr::kPaperWidth), 1234);
    EXPECT_FALSE(model->IsPresetMatching(10000));
    model.Choose(111, 10000);
    EXPECT_TRUE(model->IsPresetMatching(10000));
    EXPECT_EQ(model->IntegerValue(14), 3);
    EXPECT_EQ(model->StringValue(41), L"b");

    // Element 11 belongs to the model and cannot be deleted. The added 10000 can, and as the
    // preset made it current, 9 falls back to its default.
    EXPECT_EQ(model->DeleteElement(9, 11), E_FAIL);
    EXPECT_EQ(model->DeleteElement(9, 10000), S_OK);
    EXPECT_EQ(model->GetCurrentElement(9), 9U);
    ASSERT_EQ(model->SaveUserElements(9), S_OK);
    model.Reload();
    EXPECT_THAT(model->ElementIds(9), ElementsAre(9, 11));
    EXPECT_THAT(model->ElementIds(111), ElementsAre(0, 10000));
}

// Once both additions are deleted, function 9 has nothing left to store. The save must still
// record that, or the old elements would return on reload, while the addition to 111 has to stay.
TEST(UserElements, SavingAllFunctionsKeepsADeletionOfTheLastOne) {
    // Declared before the model so that it is destroyed after it and the handle stays valid
    // throughout.
    const harness::TestPrinter printer;
    TestModel model({.functions = List(9, {9}) + List(111, {0})}, {.printer = printer.handle()});
    for (const Eid eid : {10000, 20000}) model->AddElement(9, eid);
    model->AddElement(111, 10000);
    ASSERT_EQ(model->SaveUserElements(kAllFunctions, true), S_OK);
    model.Reload();
    ASSERT_THAT(model->ElementIds(9), ElementsAre(9, 10000, 20000));

    for (const Eid eid : {10000, 20000}) EXPECT_EQ(model->DeleteElement(9, eid), S_OK);
    ASSERT_EQ(model->SaveUserElements(kAllFunctions, true), S_OK);
    model.Reload();
    EXPECT_THAT(model->ElementIds(9), ElementsAre(9));
    EXPECT_THAT(model->ElementIds(111), ElementsAre(0, 10000));
}

TEST(UserElements, AnAdministratorsGoToTheQueueForEveryUser) {
    const harness::TestPrinter printer;
    const ModelText text{.functions = List(9, {9})};
    TestModel administrator(text, {.printer = printer.handle()});
    administrator->AddElement(9, 10000);
    administrator->AddElement(9, 20000);
    ASSERT_EQ(administrator->SaveUserElements(9, true), S_OK);

    TestModel user(text, {.printer = printer.handle()});
    // Of the two saved elements 20000 reaches the other model, marked with kAdminlock, and 10000
    // does not.
    EXPECT_THAT(user->ElementIds(9), ElementsAre(9, 20000));
    EXPECT_EQ(user->ElementAttribute(9, 20000, Attr::kAdminlock), 1);
}

TEST(UserElements, ASaveThatCannotStoreThemFails) {
    TestModel model({.functions = List(9, {9})}, {.loadMode = load_mode::kNoUserConfiguration});
    model->AddElement(9, 10000);
    EXPECT_EQ(model->SaveUserElements(9), E_FAIL);
    // Function 99 is not in the model, so there is nothing to save, which is S_FALSE and not a
    // failure.
    EXPECT_EQ(model->SaveUserElements(99), S_FALSE);
}

}  // namespace
}  // namespace UICore
