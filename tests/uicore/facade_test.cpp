/*
 * Builds small models from function lists written inline as XML, changes them through the model's
 * calls and checks what can be read back. A read hands over a value or a status code in one
 * result, so tests compare either the value itself or its Code(). Settings affect one another:
 * choosing an element can move another function's default, fill in recommended values, or hide and
 * lock what else is offered. The order of the steps within a test therefore matters.
 */
#include <gmock/gmock.h>

#include "harness/redirect.h"
#include "tests/support/test_model.h"
#include "tests/uicore/recording_observer.h"

namespace UICore {
namespace {

using namespace test_model;
using testing::ElementsAre;

// Function 9 is well formed and stands before the bad id 'nine', so its absence shows that a
// failed load keeps nothing of what it had already read. Every later call answers S_FALSE.
TEST(Facade, FailedLoadLeavesAModelThatRefusesEverything) {
    harness::ModelFolder folder("<f><F f='9'><E e='1'/></F><F f='nine'/></f>");
    CUICoreDataValidater model;
    // Without a locator the arguments themselves are refused, which is told apart from a file that
    // does not load.
    EXPECT_EQ(model.Initialize({}), E_INVALIDARG);
    EXPECT_EQ(model.Initialize({.locator = &folder}), E_FAIL);
    EXPECT_FALSE(model.HasFunction(9));
    EXPECT_EQ(model.GetCurrentElement(9).Code(), S_FALSE);
    EXPECT_EQ(model.GetNodeAttribute(MakeFunctionKey(9), Attr::kFid).Code(), S_FALSE);
    EXPECT_EQ(model.SetCurrentElement(9, 1), S_FALSE);
    EXPECT_EQ(model.SetDefault(9), S_FALSE);
    EXPECT_EQ(model.RecheckAll(), S_FALSE);
}

TEST(Facade, StartsAtTheDefaultsOfItsRegionAndDevice) {
    const std::vector<Fid> wanted = {1, 3, 5, 132, 155};
    // Function 1 has two marked defaults, 'w' and 'j'; region J takes the second. Function 9 is in
    // the file but not in the wanted list, so it stays out of the model.
    TestModel model({.functions = "<F f='1'><E e='1' D='w'/><E e='2' D='j'/><E e='3'/></F>"
                                  "<F f='3'><E e='1'/><E e='2'/></F>"
                                  "<F f='5' F='0x2000000'><E e='1' D='d' dc='0x200'/><E e='2' D='t'/></F>" +
                                  List(9, {1}) + List(132, {8, 16}) + List(155, {2})},
                    {.onlyFunctions = &wanted, .region = L'J'});
    EXPECT_EQ(model->GetCurrentElement(1), 2U);
    EXPECT_EQ(model->GetCurrentElement(3), 2U) << "without a default, the last";
    // Standing on the last element does not make it a default: there is none to go back to.
    EXPECT_EQ(model->SetDefault(3), E_FAIL);
    EXPECT_EQ(model->GetCurrentElement(5), 1U);
    model.Choose(132, 16);
    // The default of function 5 hangs on other settings. It began at 1; with 132 at 16 the same
    // question gives 2, though nobody touched function 5.
    EXPECT_EQ(model->DefaultElement(5), 2U);
    EXPECT_EQ(model->GetCurrentElement(9).Code(), E_FAIL);
    EXPECT_EQ(model->GetFunctionIds(FunctionOrder::kByPriority), wanted);
    EXPECT_THAT(model->GetFunctionIds(FunctionOrder::kByIdReversed), ElementsAre(155, 132, 5, 3, 1));
}

TEST(Facade, UnitsFollowTheLocaleOrWhereFlaggedTheCountry) {
    // The faked locale answers metric for the measure but country code 2, so the two sources of
    // the unit disagree and each function shows which one it follows.
    const auto metricCanada =
        REDIRECT(GetLocaleInfoW, [](auto original, LCID locale, LCTYPE item, LPWSTR text, int size) {
            if (item != LOCALE_IMEASURE && item != LOCALE_ICOUNTRY) return original(locale, item, text, size);
            // The returned 2 counts the digit and its terminator, as GetLocaleInfoW does.
            lstrcpynW(text, item == LOCALE_IMEASURE ? L"0" : L"2", size);
            return 2;
        });
    // Both functions get the same elements, so only the flag 0x80 can make 109 start at 'm' and 9
    // at 'i'.
    const std::string elements = "<E e='0' D='m'/><E e='1' D='i'/><E e='2'/></F>";
    TestModel model({.functions = "<F f='109'>" + elements + "<F f='9' F='0x80'>" + elements});
    EXPECT_EQ(model->GetCurrentElement(109), 0U);
    EXPECT_EQ(model->GetCurrentElement(9), 1U);
}

TEST(Facade, ReadingTheConsoleUsersLocaleKeepsTheCallersImpersonation) {
    // Gives the thread a token of its own, which the model must put back after it has switched to
    // another.
    ASSERT_TRUE(ImpersonateSelf(SecurityImpersonation));
    int switches = 0;
    // Counts the switches: without at least one, the check for a surviving token would prove
    // nothing.
    const auto count = REDIRECT(SetThreadToken, [&](auto original, auto... arguments) {
        ++switches;
        return original(arguments...);
    });
    const TestModel model({.functions = List(9, {1})}, {.sessionLocale = true});
    EXPECT_GT(switches, 0);
    HANDLE token = nullptr;
    // This call fails on a thread that impersonates nobody, so success means that a token is still
    // in place.
    EXPECT_TRUE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
    const UniqueHandle owner(token);
    // Ends the impersonation, which would otherwise last into the tests that run later on this
    // thread.
    RevertToSelf();
}

TEST(Facade, IntegersAreRoundedToTheirUnitAndKeptInRange) {
    // The unit is 5 and the range 0 to 100. 47 becomes 45 and 103 ends at 100, both with S_OK, but
    // -7 is refused and leaves the 100 alone.
    TestModel model({.functions = "<F f='14' t='2'><E e='0' U='5' m='8'><V n='0' x='100'>10</V><R sm='9'/></E></F>"});
    RecordingObserver observer(*model);
    MessageList messages;
    EXPECT_EQ(model->SetIntegerValue(14, 47, {.messages = &messages}), S_OK);
    EXPECT_EQ(model->SetIntegerValue(14, 103), S_OK);
    EXPECT_EQ(model->SetIntegerValue(14, -7, {.messages = &messages}), S_FALSE);
    EXPECT_EQ(model->IntegerValue(14), 100);
    EXPECT_EQ(model->GetIntegerValue(14, kReadDefault), 10);
    // An integer function has a value but no chosen element.
    EXPECT_EQ(model->GetCurrentElement(14).Code(), S_FALSE);

    observer.accepts = false;
    EXPECT_EQ(model->SetDefault(14), E_FAIL);
    EXPECT_EQ(model->IntegerValue(14), 10) << "the change stays made";
    // The observer hears the adjusted values, not those passed in, and nothing of the refused -7.
    // A return to the default is written with '<' instead of '='.
    EXPECT_THAT(observer.heard, ElementsAre(L"14=45", L"14=100", L"14<10"));
    EXPECT_THAT(messages, ElementsAre(8, 9));
}

TEST(Facade, RealsAreKeptInRangeAndRecommendedUnchanged) {
    // Unlike the integer 103 above, a real past its bound is refused and not pulled back: 3.1
    // leaves 2.7 standing.
    TestModel model({.functions = "<F f='84' t='3'><E e='0'><V n='1' x='3'/></E></F>" + List(111, {1})});
    EXPECT_EQ(model->SetRealValue(84, 2.7), S_OK);
    EXPECT_EQ(model->SetRealValue(84, 3.1), S_FALSE);
    // The recommendation takes the value that 84 has at this moment. The later change to 1.5 does
    // not reach it, so choosing the element brings 2.7 back.
    model->SetElementRecommends(MakeElementKey(111, 1), std::vector<Fid>{84});
    EXPECT_EQ(model->GetElementRealValue(model->GetRecommendKeys(MakeElementKey(111, 1))->front()), 2.7);
    model->SetRealValue(84, 1.5);
    model.Choose(111, 1);
    EXPECT_EQ(model->GetRealValue(84), 2.7);
}

TEST(Facade, RealsComeFromTheModelFileAndBackFromAStoredPreset) {
    TestModel model({.functions = "<F f='111' F='4'><E e='0' D='t'/><E e='1'><R><E f='84'><V>0.75</V></E></R></E></F>"
                                  "<F f='5'><E e='1' D='t'/><E e='2'><R><E f='84' e='0'><V>1.25</V></E></R></E></F>"
                                  "<F f='84' t='3'><E e='0'><V n='0' x='3'>2.5</V></E></F>"});
    // The second pass repeats the checks after Reload, which also puts 84 back to 2.5; both ways
    // of loading must give the same reals.
    for (const char* form : {"file", "cache"}) {
        EXPECT_EQ(model->GetRealValue(84), 2.5) << form;
        EXPECT_EQ(model->SetRealValue(84, 1.5), S_OK);
        EXPECT_EQ(model->GetRealValue(84, kReadDefault), 2.5) << form;
        EXPECT_EQ(model->SetDefault(84), S_OK) << form;
        EXPECT_EQ(model->GetRealValue(84), 2.5) << form;
        model.Choose(5, 2);
        EXPECT_EQ(model->GetRealValue(84), 1.25) << form;
        model.Choose(5, 1);
        model.Choose(111, 1);
        EXPECT_EQ(model->GetRealValue(84), 0.75) << form;
        EXPECT_TRUE(model->IsPresetMatching(1)) << form;
        model.Reload();
    }

    // 84 must be set before the recommendation is made, since that stores the current value. After
    // the reload 84 stands at 2.5 again, so 2.25 can only come from the saved preset.
    model->AddElement(111, 10000);
    model->SetRealValue(84, 2.25);
    model->SetElementRecommends(MakeElementKey(111, 10000), std::vector<Fid>{84});
    ASSERT_EQ(model->SaveUserElements(111), S_OK);
    model.Reload();
    model.Choose(111, 10000);
    EXPECT_EQ(model->GetRealValue(84), 2.25);
    EXPECT_TRUE(model->IsPresetMatching(10000));
}

TEST(Facade, StringTextsAreReadUpToTheirBound) {
    // The head fills the bound exactly, so "tail" and "other" are both cut off and the preset
    // matches without ever being chosen.
    const std::string head(kMaxValueTextLength, 'a');
    TestModel model({.functions = "<F f='41' t='4'><E e='0'><S>" + head + "tail</S></E></F>" +
                                  "<F f='111'><E e='0' D='t'/><E e='1'><R><E f='41'><S>" + head +
                                  "other</S></E></R></E></F>"});
    EXPECT_EQ(model->StringValue(41), std::wstring(head.begin(), head.end()));
    EXPECT_TRUE(model->IsPresetMatching(1)) << "the texts differ only past the bound";
}

TEST(Facade, StringsReplaceTheirResourceUntilTheDefaultIsBack) {
    // At most 6 characters with the terminator, at least 2 without: "123456" needs 7 and "1" is
    // too short.
    TestModel model({.functions = "<F f='41' t='4'><E e='0' d='300' n='2'><S g='6'>Draft</S></E></F>"});
    RecordingObserver observer(*model);
    EXPECT_EQ(model->SetStringValue(41, L"123456"), S_FALSE) << "the limit counts the terminator";
    EXPECT_EQ(model->SetStringValue(41, L"1"), S_FALSE);
    // Five characters and the terminator just fit. The stored text grows to six when the bare
    // newline becomes a pair, so the limit applies to the text as passed.
    EXPECT_EQ(model->SetStringValue(41, L"a\nb\r\n"), S_OK);
    EXPECT_EQ(model->StringValue(41), L"a\r\nb\r\n");
    // A text of one's own drops the resource id, which would otherwise still name the old text;
    // SetDefault brings back both.
    EXPECT_FALSE(model->ElementAttribute(41, 0, Attr::kDataRscid));

    EXPECT_EQ(model->SetDefault(41), S_OK);
    EXPECT_EQ(model->StringValue(41), L"Draft");
    EXPECT_EQ(model->ElementAttribute(41, 0, Attr::kDataRscid), 300);
    EXPECT_THAT(observer.heard, ElementsAre(L"41=a\nb\r\n", L"41<300"));
}

TEST(Facade, StatusTellsHiddenDisabledProhibitedAndLocked) {
    TestModel model({.functions = List(1, {0}, "S='f' E='f'") + List(2, {0}, "E='f'") +
                                  "<F f='3'><D><C><E f='179' e='1'/></C></D><E e='0' S='f'/><E e='1'><D/></E>"
                                  "<E e='2' ie='7'/><E e='3' D='t'/></F>" +
                                  List(6, {0}, "F='0x20' ff='179'") + List(8, {0}) + List(179, {0, 1}) +
                                  List(170, {0, 1}, "F='0x40000'"),
                     .rules = "<P F='1'><E f='3' e='2'/></P>"});
    // Statuses in the order of the ids listed here; 99 is in no model and gives -1.
    const auto statuses = [&] {
        std::vector<int> all;
        for (const Fid fid : {1, 2, 3, 6, 8, 170, 99}) all.push_back(static_cast<int>(model->GetFunctionStatus(fid)));
        return all;
    };
    EXPECT_THAT(statuses(), ElementsAre(3, 1, 0, 0, 0, 0, -1));
    model.Choose(179, 1);
    // 179 disables function 3 through its condition and locks function 6, which names it in ff.
    EXPECT_THAT(statuses(), ElementsAre(3, 1, 1, 4, 0, 0, -1));
    model.Choose(170, 1);
    // 170 now locks function 8 too, but not itself, so it can be switched back. Functions 1, 2 and
    // 3 keep their own status rather than showing the lock.
    EXPECT_THAT(statuses(), ElementsAre(3, 1, 1, 4, 4, 0, -1));

    bool forcible = false;
    EXPECT_EQ(model->GetElementStatus(3, 0), ElementStatus::kHidden);
    // With true as the second argument, being hidden no longer counts against the element.
    EXPECT_EQ(model->GetElementStatus(MakeElementKey(3, 0), true), ElementStatus::kSelectable);
    EXPECT_EQ(model->GetElementStatus(3, 1), ElementStatus::kDisabled);
    // Key 7 reaches element 2 through its ie number; the rule against that element applies all the
    // same.
    EXPECT_EQ(model->GetElementStatus(MakeElementKey(3, 7), false, &forcible), ElementStatus::kProhibited);
    EXPECT_TRUE(forcible);
    EXPECT_EQ(model->GetElementStatus(3, 9), ElementStatus::kMissing);
}

TEST(Facade, OffersElementsByOrderInstallationAndMode) {
    // Elements 2 and 3 share h='5'. The plain list has neither, the optional one brings in 2 ahead
    // of 1, and the unsorted one has 3 but not 4.
    TestModel model({.functions = "<F f='7' F='0x20010' of='166'><E e='1' D='t'/><E e='2' h='5' op='t'/>"
                                  "<E e='3' h='5'/><E e='4' op='t' u='t'/></F>"
                                  "<F f='1' F='0x40000000'><E e='1' L='b' lc='0x2'/><E e='2'/><E r='9'/></F>" +
                                  Integer(166, 0x4, 0, 255)});
    EXPECT_THAT(model->ElementIds(7), ElementsAre(1, 4));
    EXPECT_THAT(model->ElementIds(7, EnumMode::kWithOptional), ElementsAre(2, 1, 4));
    EXPECT_THAT(model->ElementIds(7, EnumMode::kUnsorted), ElementsAre(1, 3));
    EXPECT_THAT(model->ElementIds(7, EnumMode::kUserDefined), ElementsAre(4));
    EXPECT_THAT(model->ElementIds(7, EnumMode::kModelDefined), ElementsAre(1));
    EXPECT_EQ(model->EnumElements(99).Code(), S_FALSE);

    EXPECT_THAT(model->ElementIds(1, EnumMode::kWithoutLogical), ElementsAre(1, 2));
    // 4 is the second element that function 7 offers, and lc='0x2' is the second bit: element 1 of
    // function 1 now counts as logical and drops out.
    model.Choose(7, 4);
    EXPECT_THAT(model->ElementIds(1, EnumMode::kWithoutLogical), ElementsAre(2));
    EXPECT_TRUE(model->EvaluateElementLogical(MakeElementKey(1, 1)));
}

TEST(Facade, InputBinsBeyondAMasksWidthHaveNoBit) {
    std::vector<Eid> bins;
    for (Eid bin = 1; bin <= 40; ++bin) bins.push_back(bin);
    TestModel model(
        {.functions = List(7, bins, "F='0x40000000'") +
                      "<F f='1' F='0x40000000'><E e='1' L='b' lc='0x1' F='0x40' RI='2' MC='0x10001'/></F>"});
    // Bin 33 would need a shift by 32, which on common processors wraps round to bit 0 and would
    // falsely match lc='0x1'. Element 1 must stay listed.
    model.Choose(7, 33);
    EXPECT_THAT(model->ElementIds(1, EnumMode::kWithoutLogical), ElementsAre(1));
    EXPECT_EQ(model->ElementIds(7, EnumMode::kWithoutLogical), bins);
    // MC has bits 0 and 16 set. Bin 17 would hit bit 16 in a wider mask, or bit 0 by wrapping;
    // neither may count.
    model.Choose(7, 17);
    EXPECT_FALSE(model->ApplyRecommendedInputBin(1, 1));
}

TEST(Facade, KeysReachElementsSectionsAndRecommendEntries) {
    TestModel model(
        {.functions = "<F f='9'><E e='1' se='5' w='2100'><N>Plain</N><N li='7'>Einfach</N>"
                      "<R><E f='14' e='0' u='t'><V n='1' x='9'>3</V></E></R></E></F>" +
                      Integer(114, 9, 0, 99),
         .info = "<l v='77'><BR i='1' v='360'/><BR i='2' v='720'/><BR/></l><u><CM g='20'>KX</CM><K>note</K></u>"});
    const auto paper = MakeElementKey(9, 1);
    // No element has the id 5; the key finds the paper by its se number. That works for attributes
    // but not for names.
    EXPECT_EQ(model->ElementAttribute(9, 5, Attr::kPaperWidth), 2100);
    EXPECT_EQ(model->GetNodeAttribute(paper, Attr::kRed).Code(), S_FALSE);
    EXPECT_EQ(model->GetNodeName(MakeElementKey(9, 5)).Code(), E_FAIL) << "names go by the eid alone";
    EXPECT_EQ(model->GetNodeName(paper), L"Plain");
    // 114 starts at 9, for which there is no name, so the one without li was used; 7 selects the
    // other.
    model->SetIntegerValue(114, 7);
    EXPECT_EQ(model->GetNodeName(paper), L"Einfach");
    EXPECT_EQ(model->SetNodeBoolAttribute(paper, Attr::kPaperWidth, BoolValue::kTrue), S_FALSE);

    const auto resolution = [&](uint32_t iid) {
        return model->GetNodeAttribute(MakeLogPrinterDataKey(Tag::kBaseResolution, iid), Attr::kValue);
    };
    EXPECT_EQ(resolution(kAnyId), 360);
    EXPECT_EQ(resolution(2), 720);
    // No BR has the id 3, so the v of the enclosing section answers. The bare BR is not counted
    // among the keys either.
    EXPECT_EQ(resolution(3), 77) << "the section stands in";
    EXPECT_EQ(model->GetLogPrinterDataKeys(Tag::kBaseResolution)->size(), 2U);
    EXPECT_EQ(model->SetNodeIntAttribute(MakeLogPrinterDataKey(Tag::kBaseResolution), Attr::kValue, 1), E_FAIL);
    EXPECT_EQ(model->GetNodeString(MakeUIInfoDataKey(Tag::kCustomModelName), 20), L"KX");
    // For this tag the number selects an entry by its g and is no text length: "KX" would fit into
    // 16.
    EXPECT_FALSE(model->GetNodeString(MakeUIInfoDataKey(Tag::kCustomModelName), 16));
    // Here the number is the room for the text with its terminator, so 3 leaves two characters of
    // "note".
    EXPECT_EQ(model->GetNodeString(MakeUIInfoDataKey(Tag::kComment), 3), L"no");
    EXPECT_EQ(model->GetNodeString(MakeUIInfoDataKey(Tag::kComment), 1).Code(), S_FALSE) << "no room for a character";

    const auto entry = model->GetRecommendKeys(paper)->at(0);
    // Function 14 is not in this model; the entry carries its own range and value, which can be
    // read and changed through its key.
    EXPECT_EQ(model->GetElementIntRange(entry), (Range<int32_t>{1, 9}));
    EXPECT_EQ(model->SetElementIntValue(entry, 4), S_OK);
    EXPECT_EQ(model->GetElementIntValue(entry), 4);
    EXPECT_EQ(model->SetElementIntAttribute(entry, Attr::kMid, 6, true), S_OK);
    EXPECT_FALSE(model->GetNodeAttribute(entry, Attr::kUserdef));
}

}  // namespace
}  // namespace UICore
