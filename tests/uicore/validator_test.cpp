/*
 * Tests how the model keeps settings consistent after a change, and how it answers questions about
 * paper sizes and margins. Most of the dependent rules are tested as tables of scenarios, which
 * Check plays on a reloaded model: it applies the changes in order, then compares the settings
 * listed as expected. The validator and paper tests build their own models and look at return
 * codes, ranges and sizes directly. Functions and elements are plain numbers, so the XML text of
 * each model is the key to its expectations.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "tests/support/test_model.h"

namespace UICore {
namespace {

using namespace test_model;
using testing::ElementsAre;

using Settings = std::vector<std::pair<Fid, int32_t>>;

/// Makes the changes in order, as a person would, on a fresh model; then the settings must be as expected.
struct Scenario {
    const char* what;
    // Pairs of function and value, where the value is an element number for a list function. Order
    // counts, since the same pairs in another order can end differently.
    Settings changes;
    Settings expected;
};

// Plays the scenarios on one model, reloading it before each so that they stay independent. Every
// change must return S_OK, even where a rule then alters the value, so a change that is refused
// outright does not belong in a scenario.
void Check(const ModelText& text, const std::vector<Scenario>& scenarios) {
    TestModel model(text);
    for (const auto& scenario : scenarios) {
        model.Reload();
        for (const auto& [fid, value] : scenario.changes) {
            // List functions take an element through Choose, the rest an integer; both kinds can
            // be mixed in one scenario.
            const bool isList = model->GetFunctionType(fid) == FunctionType::kList;
            EXPECT_EQ(isList ? model.Choose(fid, value) : model->SetIntegerValue(fid, value), S_OK) << scenario.what;
        }
        for (const auto& [fid, value] : scenario.expected) {
            // Tries the integer value first, then the current element. A function that has neither
            // compares as -1.
            const auto actual = model->IntegerValue(fid).value_or(model->GetCurrentElement(fid).value_or(-1));
            EXPECT_EQ(actual, value) << scenario.what << ": function " << fid;
        }
    }
}

// A4; A5, which no output paper matches in size; a wide card; a paper that is all margin; a user paper that the
// second bin cannot feed; and one that job combining rules out.
const char* const kPapers =
    "<E e='9' D='t' w='2100' l='2970'/><E e='11' w='1480' l='2100'/><E e='20' w='1500' l='1000'/>"
    "<E e='21' w='60' l='60'/><E e='10000' w='1000' l='2000' L='b' lc='2'/><E e='30' w='900' l='1000' L='t'/>";

// The rule has a single entry and so prohibits output paper 11 outright, which creates the cases
// where 35 cannot follow 9. Integer takes the default before the lowest and highest value, so 36
// starts at 100 within 10 to 400. The zoom percentages expected below depend on MD='30' for both
// papers.
ModelText PaperModel() {
    return {.functions = List(112, {0, 1}) + List(7, {1, 2}) + "<F f='9' MD='30'>" + kPapers +
                         "</F><F f='35' MD='30'>" + kPapers + "</F>" + List(34, {0, 1, 2}) + Integer(36, 100, 10, 400) +
                         List(213, {0, 1}) + List(16, {1, 2}) + List(20, {0, 1, 2}) + List(21, {0, 4, 5, 6}) +
                         List(23, {0, 1}) + List(202, {0, 1}) + List(26, {0, 1, 2}) + List(27, {0, 1, 2}) +
                         Integer(28, 30, 0, 300) + List(31, {0, 1}) + List(117, {1, 2, 3}),
            .rules = "<P><E f='35' e='11'/></P>"};
}

// In the two cases that yield, the setting chosen first gives way to the one chosen after it. The
// edge in 117 depends on several functions: 26=1 gives 2, and two pages per sheet (20=1) turn that
// into 3. Changing 16 to 2 moves 27 to 2, and changing it back returns 27 to 0. Ending two-sided
// printing also resets what hangs on it: 28 falls from 99 to its default 30, 31 to 0 and 117 to 1.
TEST(DependentRules, LayoutAndTwoSidedPrinting) {
    Check(
        PaperModel(),
        {
            {"two upright pages", {{20, 1}}, {{21, 4}}},
            {"right to left stays", {{20, 1}, {21, 5}}, {{21, 5}}},
            {"two wide pages", {{20, 1}, {16, 2}}, {{21, 6}}},
            {"wide paper in landscape", {{20, 1}, {16, 2}, {9, 20}}, {{21, 4}}},
            {"the poster is later and yields", {{23, 1}, {20, 2}}, {{20, 2}, {23, 0}}},
            {"two-sided is later and yields", {{26, 1}, {202, 1}}, {{202, 1}, {26, 0}, {117, 1}}},
            {"bound at the side", {{26, 1}}, {{117, 2}}},
            {"bound at the top", {{26, 2}, {27, 2}}, {{117, 3}}},
            {"two pages bound at the side", {{20, 1}, {26, 1}}, {{117, 3}}},
            {"the edge follows the orientation", {{26, 1}, {16, 2}}, {{117, 2}, {27, 2}}},
            {"and comes back", {{26, 1}, {16, 2}, {16, 1}}, {{27, 0}}},
            {"an upright booklet", {{26, 1}, {27, 2}, {31, 1}}, {{27, 0}, {117, 2}}},
            {"a wide booklet", {{16, 2}, {26, 1}, {31, 1}}, {{27, 2}, {117, 2}}},
            {"one-sided again", {{26, 1}, {27, 1}, {28, 99}, {31, 1}, {26, 0}}, {{27, 0}, {28, 30}, {31, 0}, {117, 1}}},
        });
}

// The zoom is the smaller ratio of printable width or height, in rounded percent, with 30 taken
// off each side. From paper 11 to 9 the heights give (2970 - 60) / (2100 - 60) = 1.426, so 143;
// from 9 to 20 they give (1000 - 60) / (2970 - 60) = 0.323, so 32. Paper 21 has 60 - 60 = 0 left
// to print on, so no ratio exists and the earlier 32 stays.
TEST(DependentRules, OutputPaperFollowsOrThePageIsZoomed) {
    Check(PaperModel(), {
                            {"it follows", {{9, 20}}, {{35, 20}, {34, 0}}},
                            {"it cannot follow", {{9, 11}}, {{35, 9}, {34, 1}, {36, 143}}},
                            {"chosen by itself", {{35, 20}}, {{9, 9}, {34, 1}, {36, 32}}},
                            {"zoom off", {{35, 20}, {34, 0}}, {{35, 9}}},
                            {"zoom off where it cannot follow", {{9, 11}, {34, 0}}, {{9, 9}, {34, 0}}},
                            {"a percentage stays", {{34, 2}, {36, 50}, {35, 20}}, {{34, 2}, {36, 50}}},
                            {"nothing printable", {{35, 20}, {9, 21}}, {{34, 1}, {36, 32}}},
                            {"borderless ends the zoom", {{35, 20}, {213, 1}}, {{9, 20}, {34, 0}, {213, 1}}},
                            {"borderless and following", {{213, 1}, {9, 20}}, {{35, 20}, {213, 1}}},
                            {"borderless and unable to", {{213, 1}, {9, 11}}, {{213, 0}, {34, 1}}},
                            {"zoom ends borderless", {{213, 1}, {34, 1}, {35, 20}}, {{213, 0}, {35, 20}}},
                            {"a bin refuses the output paper", {{9, 20}, {35, 10000}, {7, 2}}, {{35, 20}, {34, 0}}},
                            {"and the paper cannot follow", {{9, 11}, {35, 10000}, {7, 2}}, {{9, 9}, {35, 9}, {34, 0}}},
                            {"a bin refuses both", {{9, 10000}, {7, 2}}, {{9, 9}, {35, 9}}},
                            {"job combining refuses the paper", {{35, 20}, {9, 30}, {112, 1}}, {{9, 20}, {34, 0}}},
                        });
}

// The v='20' of element 1 caps 28 and 29 at 20 but leaves their lower end at -50, while 105 is
// limited on both sides, to -20 and 20. Values are pulled to the nearest limit, whether set before
// or after the range changes: 99 becomes 20 and -60 becomes -50. The call still returns S_OK.
TEST(DependentRules, ColorManagementAndOffsetRange) {
    Check({.functions = List(82, {0, 2}) + List(100, {4, 1, 2, 3}) + List(102, {1, 2}) + List(227, {0, 1}) +
                        "<F f='142'><E e='0' D='t'/><E e='1' v='20'/></F>" + Integer(28, 0, -50, 300) +
                        Integer(29, 0, -50, 300) + Integer(105, 0, -99, 99)},
          {
              {"system colour management", {{82, 2}}, {{100, 2}, {102, 2}}},
              {"the driver's", {{82, 0}}, {{100, 3}, {102, 1}}},
              {"none", {{227, 1}}, {{100, 1}}},
              {"a new range", {{28, 99}, {29, -40}, {105, -99}, {142, 1}}, {{28, 20}, {29, -40}, {105, -20}}},
              {"values within it", {{142, 1}, {28, 99}, {29, -60}, {105, 21}}, {{28, 20}, {29, -50}, {105, 20}}},
          });
}

// A switch such as 179 makes the value of its partner 180 binding for function 6. Asking for 6=1
// then returns S_OK but ends at 2. While 112 is at 1 the request stands, and setting 112 back to 0
// brings the fixed value in again.
TEST(DependentRules, FixedValuesWinUnlessJobsAreCombined) {
    std::string functions = List(111, {0}) + List(112, {0, 1});
    for (const Fid fid :
         {6, 20, 23, 26, 40, 411, 123, 124, 129, 441, 443, 171, 179, 181, 183, 185, 187, 189, 190, 191}) {
        functions += List(fid, {0, 1, 2});
    }
    // Here 2 comes first and is the default, so a fixed value of 2 can be told from a request for
    // 1.
    for (const Fid fid : {172, 173, 178, 180, 182, 184, 186, 188}) functions += List(fid, {2, 1});
    Check({.functions = functions}, {
                                        {"colour", {{179, 1}, {6, 1}}, {{6, 2}}},
                                        {"two-sided", {{181, 1}, {182, 1}}, {{26, 1}}},
                                        {"layout", {{23, 1}, {183, 1}}, {{20, 2}, {23, 0}}},
                                        {"stamps", {{185, 1}, {187, 1}, {188, 1}}, {{40, 2}, {411, 1}}},
                                        {"header", {{171, 1}, {124, 1}, {178, 1}}, {{123, 2}, {124, 2}, {129, 1}}},
                                        {"confidential jobs", {{441, 1}, {190, 1}, {189, 1}}, {{441, 0}, {443, 1}}},
                                        {"no stored jobs", {{191, 1}, {189, 1}, {441, 1}}, {{441, 0}, {443, 0}}},
                                        {"combining", {{179, 1}, {112, 1}, {6, 1}}, {{6, 1}}},
                                        {"combining ends", {{179, 1}, {112, 1}, {6, 1}, {112, 0}}, {{6, 2}}},
                                    });
    // A separate model in which 309 starts at 1 and 311 at 0, so both expected values are real
    // changes.
    Check({.functions = List(309, {1, 0}) + List(311, {0, 1}) + List(400, {0, 1}) + List(401, {1}) + List(402, {0})},
          {{"the panel's jobs", {{400, 1}}, {{309, 0}, {311, 1}}}});
}

// The rule forbids 1=1 together with 6=1. With 179 on, 6 is held at the 1 of function 180, so it
// is function 1 that must give up its choice, and choosing it again is refused with S_FALSE.
TEST(DependentRules, AFixedFunctionMovesUpSoThatOthersYield) {
    TestModel model(
        {.functions = List(111, {0}) + List(1, {0, 1}) + List(6, {2, 1}) + List(179, {0, 1}) + List(180, {1}),
         .rules = "<P><E f='1' e='1'/><E f='6' e='1'/></P>"});
    model.Choose(1, 1);
    model.Choose(179, 1);
    EXPECT_EQ(model->GetCurrentElement(6), 1U);
    EXPECT_EQ(model->GetCurrentElement(1), 0U);
    EXPECT_EQ(model.Choose(1, 1), S_FALSE);
}

// Setting 14 or 166 alone leaves 112 and 7 untouched; RecheckAll then settles the conflicts.
// Between 14=3 and 112=1 the function earlier in the priority order keeps its value, which is why
// the test runs with both orders. With 166 at 0, element 2 of function 7, marked op='t', is no
// longer usable. Element 1 is ruled out by E='f', so 3 remains.
TEST(DependentRules, IntegersSetThemOffOnlyInAFullValidation) {
    for (const bool copiesFirst : {false, true}) {
        TestModel model({.functions = List(112, {1, 0}) + Integer(14, 1, 1, 9) + Integer(166, 3, 0, 7) +
                                      "<F f='7' F='0x20000' of='166'><E e='1' E='f'/><E e='2' op='t'/><E e='3'/></F>",
                         .priority = copiesFirst ? std::vector<Fid>{14, 112, 166} : std::vector<Fid>{112, 14, 166}});
        model.Choose(7, 2);
        model->SetIntegerValue(14, 3);
        model->SetIntegerValue(166, 0);
        EXPECT_EQ(model->IntegerValue(14), 3);
        EXPECT_EQ(model->GetCurrentElement(7), 2U);

        EXPECT_EQ(model->RecheckAll(), S_OK);
        EXPECT_EQ(model->IntegerValue(14), copiesFirst ? 3 : 1);
        EXPECT_EQ(model->GetCurrentElement(112), copiesFirst ? 0U : 1U);
        EXPECT_EQ(model->GetCurrentElement(7), 3U) << "without a default, the first selectable bin";
    }
}

TEST(Validator, ReportsAChangeThatItsRulesCannotFollow) {
    TestModel model({.functions = List(142, {0, 1}) + List(462, {0, 1})});
    EXPECT_EQ(model.Choose(142, 1), E_FAIL) << "the range has no value";
    EXPECT_EQ(model.Choose(462, 1), E_FAIL);
    // E_FAIL does not mean that the change was undone: the chosen element stays.
    EXPECT_EQ(model->GetCurrentElement(462), 1U);
}

// While the lock is set, the default of a function reads as its current value: DefaultElement(3)
// gives 1, and after the forced change the default of 14 reads 2. Asking with force still yields
// the model's own default, 0.
TEST(Validator, TheSettingsLockFreezesValuesAndDefaults) {
    TestModel model({.functions = List(170, {1, 0}, "F='0x40000'") + List(3, {0, 1, 2}) + Integer(14, 1, 1, 9) +
                                  String(41, "a", 9)});
    EXPECT_EQ(model.Choose(3, 1), S_OK) << "the lock acts once it has been set";
    // Function 170 is at 1 from the start, but it takes this explicit choice to make the lock act.
    model.Choose(170, 1);
    EXPECT_EQ(model.Choose(3, 2), S_FALSE);
    EXPECT_EQ(model->SetDefault(3), S_FALSE);
    EXPECT_EQ(model->SetIntegerValue(14, 2), S_FALSE);
    EXPECT_EQ(model->SetStringValue(41, L"b"), S_FALSE);
    EXPECT_EQ(model->DefaultElement(3), 1U);
    EXPECT_EQ(model->GetCurrentElement(3, {.useDefault = true, .force = true}), 0U);

    EXPECT_EQ(model->SetCurrentElement(3, 2, {.overrideLock = true}), S_OK);
    EXPECT_EQ(model->SetIntegerValue(14, 2, {.force = true}), S_OK);
    EXPECT_EQ(model->GetIntegerValue(14, kReadDefault), 2);
    EXPECT_EQ(model.Choose(170, 0), S_OK);
    EXPECT_EQ(model.Choose(3, 0), S_OK);
}

// The only element of 157 decides the default of 132, ahead of 16, which comes first in its own
// list.
TEST(Validator, TheInstalledLanguageIsTheDefaultOne) {
    TestModel model({.functions = List(132, {16, 32}) + List(157, {32})});
    EXPECT_EQ(model->DefaultElement(132), 32U);
    model->SetDefault(132);
    EXPECT_EQ(model->GetCurrentElement(132), 32U);
}

// Paper 30, marked L='t', drops out of the list when jobs are combined. With the PC value 0x8000
// it stays for 112=1 but still goes for 112=2, so the counts are 2, 2, 1 instead of 2, 1, 1.
TEST(Validator, JobCombiningShortensThePaperList) {
    for (const bool variant : {false, true}) {
        TestModel model({.functions = List(112, {0, 1, 2}) + "<F f='9'><E e='9' D='t'/><E e='30' L='t'/></F>",
                         .info = variant ? "<l><PC v='0x8000'/></l>" : ""});
        std::vector<size_t> counts;
        for (const Eid combining : {0, 1, 2}) {
            model.Choose(112, combining);
            counts.push_back(model->ElementIds(9).size());
        }
        EXPECT_THAT(counts, ElementsAre(2, variant ? 2 : 1, 1));
    }
}

TEST(PaperQueries, CustomSizeFollowsTheDefaultPaperAndTheInputBin) {
    TestModel model({.functions = "<F f='7'><E e='1' D='t' j='890' J='2159' Dw='1820' DW='2100'/><E e='2'/></F>"
                                  "<F f='9'><E e='9' D='t' w='2100' l='2970'/><E e='256'/></F>" +
                                  Integer(10, 1000, 1, 9000) + Integer(11, 1000, 1, 9000) + Integer(12, 400, 1, 9000) +
                                  List(34, {0})});
    // Function 12 holds the same width as 10, but in hundredths of an inch instead of tenths of a
    // millimetre. The default paper gives 2100 / 2.54 = 826.8, so 827, and the bin limits 890 and
    // 2159 become 350 and 850.
    EXPECT_EQ(model->GetIntegerValue(12, kReadDefault), 827);
    EXPECT_EQ(model->GetIntegerRange(12), (Range<int32_t>{350, 850}));
    EXPECT_EQ(model->GetCurrentCustomSizeLimits(10, true), (Range<int32_t>{1820, 2100}));
    // The bin allows at most 2159, so 5000 is cut to that. Against a length of 1000 the custom
    // paper is wider than tall.
    model->SetIntegerValue(10, 5000);
    EXPECT_EQ(model->GetPaperDimensions(9, 256), (PaperSize{2159, 1000}));
    EXPECT_FALSE(model->IsPaperPortraitShaped(256));
    // The default length follows paper 9, so 2970 replaces 1000 and now exceeds the width of 2159.
    model->SetDefault(11);
    EXPECT_TRUE(model->IsPaperPortraitShaped(256));
    // Bin 2 states no limits, so the range of the function itself applies.
    model.Choose(7, 2);
    EXPECT_EQ(model->GetIntegerRange(10), (Range<int32_t>{1, 9000}));
    EXPECT_EQ(model->GetCustomSizeLimits(10, 5).Code(), E_FAIL) << "no such input bin";
}

// Function 16, the orientation, is left out of the model, and paper taller than wide then counts
// as matching.
TEST(PaperQueries, WithoutAnOrientationThePageIsUpright) {
    for (const bool upright : {true, false}) {
        const std::string size = upright ? "w='1000' l='2000'" : "w='2000' l='1000'";
        TestModel model({.functions = "<F f='9'><E e='1' D='t' " + size + "/></F>" + List(34, {0})});
        EXPECT_EQ(model->IsPaperShapeMatchingOrientation(), upright) << size;
    }
}

TEST(PaperQueries, MarginsFollowModeLanguageAndPaper) {
    TestModel model({.functions = "<F f='9' MD='30' M1='0' M2='10' MP='42'><E e='1' w='1000' l='2000' X='50' MR='5'/>"
                                  "<E e='2' F='0x80000' W2='1' X2='2' Y2='3'/><E e='3' X='-1'/><E e='256' W='7'/>"
                                  "<E e='10000' u='t' W='8'/></F>" +
                                  List(39, {0, 1, 2}) + List(132, {16, 33}),
                     .info = "<l><PC v='0x80'/></l>"});
    // The width loses 30 on both sides, 1000 - 60 = 940. The length loses 30 and the paper's own
    // X='50', 2000 - 80 = 1920; MR='5' plays no part in this mode.
    EXPECT_EQ(model->GetPrintableSize(9, 1), (PaperSize{940, 1920}));
    // Element 2 has margins but no w or l, so a printable size cannot be worked out, while the
    // next query succeeds.
    EXPECT_EQ(model->GetPrintableSize(9, 2).Code(), E_FAIL);
    EXPECT_EQ(model->GetPaperMargins(9, 2), (PaperMargins{3, 1, 10, 2}));
    EXPECT_EQ(model->GetPaperMargins(9, 3).Code(), E_FAIL);
    // The user paper takes 7 from element 256 and not the 8 of its own W.
    EXPECT_EQ(model->GetPaperMargins(9, 10000), (PaperMargins{7, 30, 30, 30}));
    model.Choose(39, 2);
    // With 39 at 2 the margins come from M2='10' and X no longer counts, but MR='5' now replaces
    // the third one. With 39 at 1 and language 33 the same happens on top of MP='42'.
    EXPECT_EQ(model->GetPaperMargins(9, 1), (PaperMargins{10, 10, 5, 10}));
    model.Choose(39, 1);
    model.Choose(132, 33);
    EXPECT_EQ(model->GetPaperMargins(9, 1), (PaperMargins{42, 42, 5, 42}));
}

TEST(PaperQueries, ElementsAreFoundByAttributeAndAskForTheirInputBin) {
    TestModel model({.functions = "<F f='1'><E e='1' F='0x40' RI='2' v='5'/><E e='2' RI='3' v='5' r='77'/>"
                                  "<E e='3' F='0x40' RI='3' MC='0x20001'/><E e='4' F='0x40' RI='4'/></F>" +
                                  List(7, {1, 2, 3, 4}),
                     .rules = "<P><E f='7' e='4'/></P>"});
    // Elements 1 and 2 both have v='5', and the first one found is returned.
    EXPECT_EQ(model->FindElementByAttribute(1, 5, Attr::kValue), 1);
    // The mask 0x40 passes over elements that carry this flag, so the search skips element 1 and
    // reads r='77' from element 2. Without the mask it stops at element 1, which has no r, and
    // gives no value.
    EXPECT_EQ(model->FindElementByAttribute(1, 5, Attr::kValue, Attr::kRscid, 0x40), 77);
    EXPECT_FALSE(model->FindElementByAttribute(1, 5, Attr::kValue, Attr::kRscid));

    EXPECT_FALSE(model->ApplyRecommendedInputBin(1, 2)) << "it lacks the flag";
    // The upper half of MC has one bit per bin position, starting at bit 16, that lets the current
    // bin go. In 0x20001 that is bit 17, for position 1, so a change from bin 1 at position 0 is
    // refused. The order of these calls matters: once element 1 has moved function 7 to bin 2, the
    // same request succeeds.
    EXPECT_FALSE(model->ApplyRecommendedInputBin(1, 3)) << "not from the first bin";
    EXPECT_FALSE(model->ApplyRecommendedInputBin(1, 4)) << "that bin is prohibited";
    EXPECT_TRUE(model->ApplyRecommendedInputBin(1, 1));
    EXPECT_TRUE(model->ApplyRecommendedInputBin(1, 3));
    EXPECT_EQ(model->GetCurrentElement(7), 3U);
}

TEST(PaperQueries, ABinBeyondTheMessageCaseHasNoBit) {
    std::vector<Eid> bins(20);
    std::iota(bins.begin(), bins.end(), 1);
    TestModel model({.functions = "<F f='1'><E e='1' F='0x40' RI='20' MC='0x1'/></F>" + List(7, bins)});
    // Position 16 would need bit 16 + 16 = 32, which a 32-bit value does not have. If the shift
    // wrapped round to bit 0, which MC='0x1' sets, the change would wrongly be let through.
    model.Choose(7, 17);
    EXPECT_FALSE(model->ApplyRecommendedInputBin(1, 1)) << "the bin at position 16 has no bit to let it go";
    EXPECT_EQ(model->GetCurrentElement(7), 17U);
}

}  // namespace
}  // namespace UICore
