#include <gmock/gmock.h>
#include "kxui/resource_ids.h"

#include "harness/redirect.h"
#include "tests/uiproc/controls/control_bench.h"
#include "uiproc/framework/controls/scaled_number.h"
#include "uiproc/framework/controls/standard/number_edits.h"
#include "uiproc/framework/controls/standard/sliders.h"

namespace control_test {
namespace {

using namespace UIProc;
using enum ControlType;
using EditControls = ControlBench;
using Range = UICore::Range<int32_t>;

TEST(ScaledNumber, IsWrittenWithExactlyItsDecimals) {
    EXPECT_EQ(FormatScaledNumber(567, -2, L","), L"5,67");
    EXPECT_EQ(FormatScaledNumber(-5, -2, L"."), L"-0.05");
    EXPECT_EQ(FormatScaledNumber(0, -1, L"."), L"0.0");
    EXPECT_EQ(FormatScaledNumber(12, 2, L"."), L"1200");
    EXPECT_EQ(FormatScaledNumber(INT32_MIN, 0, L"."), L"-2147483648");
}

TEST(ScaledNumber, IsReadRoundingHalfAwayFromZeroWithin32Bits) {
    const struct {
        const wchar_t* text;
        int exponent;
        std::optional<int32_t> expected;
    } cases[] = {
        {L"5,67", 2, 567},       {L"5.67", 2, 567},       {L",5", 1, 5},
        {L"1,005", 2, 101},      {L"1,0049", 2, 100},     {L"-1,25", 1, -13},
        {L"-3", 1, -30},         {L"1250", -2, 13},       {L"0,004", 1, 0},
        {L" +7,1,9", 1, 71},     {L"2e2", 0, 200},        {L"99999999999", 1, INT32_MAX},
        {L"-3e9", 0, INT32_MIN}, {L"0", 1, std::nullopt}, {L"-0,00", 1, std::nullopt},
        {L"", 1, std::nullopt},  {L"-", 1, std::nullopt}, {L"1e99999999999", 1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScaledNumber(c.text, c.exponent, L","), c.expected) << c.text;
}

TEST_F(EditControls, TextCommitsEachKeyAndTakesBackOneThatBreaksARule) {
    Open({.functions = Text(241, 6, "ad"), .controls = Control(kText, 10, 241)});
    auto& field = ControlOf<CText>(10);
    field.AddCharRange(L'a', L'z');
    field.AddRefusedChars(L"x");
    field.SetSel({1, 1});
    Keys(10, L"b1xc");
    EXPECT_EQ(model().StringValue(241), L"abcd");
    Keys(10, L"ef");
    EXPECT_EQ(TextOf(10), L"abced");
    EXPECT_EQ(field.GetSel().start, 4);

    field.SetCharRangeMode(CText::CharRangeMode::kRefuse);
    Retype(10, L"1a2");
    EXPECT_EQ(model().StringValue(241), L"12");
    field.SetMaxLines(1);
    field.SetText(L"1\r\n2");
    EXPECT_EQ(TextOf(10), L"12");
}

TEST_F(EditControls, TextIsMeasuredInItsElementsUnit) {
    const auto doubleByte = REDIRECT(WideCharToMultiByte, [](auto original, UINT page, auto... rest) {
        return original(page == CP_ACP ? 932 : page, rest...);
    });
    Open({.functions = Text(241, 5, "") + Text(242, 5, "", R"(unit="1")") + Text(243, 5, "", R"(unit="2")") +
                       Text(244, 9, "", R"(min="1" max="2")"),
          .controls =
              Control(kText, 10, 241) + Control(kText, 11, 242) + Control(kText, 12, 243) + Control(kText, 13, 244)});
    // The second and third take one byte each, and the others two.
    for (const int id : {10, 11, 12, 13}) Keys(id, L"\u3042\uFF71\uFF72\u3044\u3046");
    EXPECT_THAT((std::array{TextOf(10).size(), TextOf(11).size(), TextOf(12).size(), TextOf(13).size()}),
                testing::ElementsAre(4, 2, 3, 2));
}

TEST_F(EditControls, ShowingAResourceTextDoesNotStoreIt) {
    strings[7] = L"Draft";
    Open({.functions = Text(241, 20, "", R"(data_rscid="7")"), .controls = Control(kText, 10, 241)});
    EXPECT_EQ(TextOf(10), L"Draft");
    EXPECT_EQ(model().ElementAttribute(241, 0, UICore::Attr::kDataRscid), 7);
    SendMessageW(Item(10), EM_SETSEL, 5, 5);
    Keys(10, L" 2");
    EXPECT_EQ(model().StringValue(241), L"Draft 2");
}

TEST_F(EditControls, NumberIsClampedWhenTheFieldIsLeftNotWhileItIsTyped) {
    const std::pair<ControlType, const char*> fields[] = {{kNumericText, ""},
                                                          {kSpinText, R"(buddy_ctrlid="11")"},
                                                          {kSpinText, R"(buddy_ctrlid="99")"},
                                                          {kSliderText, R"(integration_ctrlid="12")"}};
    for (const auto& [type, partner] : fields) {
        SCOPED_TRACE(partner);
        Open({.functions = Integer(241, 10, 400, 100),
              .controls = Control(type, 10, 241, partner) + Control(kSlider, 12, 241)});
        dialog_->CommitPendingEdits();
        EXPECT_EQ(TextOf(10), L"100");
        Retype(10, L"1-x50");
        EXPECT_EQ(TextOf(10), L"150");
        EXPECT_EQ(ControlOf<CSlider>(12).GetPos(), 150);
        Retype(10, L"999");
        Leave(10);
        EXPECT_EQ(TextOf(10), L"400");
        EXPECT_EQ(Value(241), 400u);
        SetWindowTextW(Item(10), L"");
        Leave(10);
        EXPECT_EQ(Value(241), 10u);
        Slide(12, 77);
        EXPECT_EQ(TextOf(10), L"77");
    }
}

TEST_F(EditControls, SpinFieldHasRoomForItsLargerBoundAndTakesItsArrowsAlong) {
    Open({.functions = Integer(241, -1000, 40, 0) + List(242, {"", ""}),
          .controls =
              Control(kSpinText, 10, 241, R"(buddy_ctrlid="11")", R"(<Hide><Element fid="242" eid="1"/></Hide>)")});
    Retype(10, L"-10005");
    EXPECT_EQ(TextOf(10), L"-1000");
    EXPECT_EQ(model().IntegerValue(241), -1000);

    Arrow(11, +1);
    EXPECT_EQ(model().IntegerValue(241), -999);
    Arrow(11, -1);
    EXPECT_EQ(TextOf(10), L"-1000");
    Set(242, 1);
    EXPECT_EQ(StateOf(11), ControlState::kHidden);
}

TEST_F(EditControls, DecimalFieldTakesTheLanguagesSeparatorAndStepsFromWhatWasTyped) {
    struct Tenths : CDecimalSpinText {
        Tenths(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
            : CDecimalSpinText(dialog, info, package) {
            SetDecimals(1);
        }
    };
    maker = Make<Tenths>;
    strings[IDS_DECIMAL_SEPARATOR] = L",";
    Open({.functions = Integer(241, -300, 300, 25), .controls = Control(kCustomEdit, 10, 241, R"(buddy_ctrlid="11")")});
    EXPECT_EQ(TextOf(10), L"2,5");
    Retype(10, L"-12.,34");
    EXPECT_EQ(TextOf(10), L"-12,3");
    Leave(10);
    EXPECT_EQ(model().IntegerValue(241), -123);

    Retype(10, L"7");
    Arrow(11, +1);
    EXPECT_EQ(TextOf(10), L"7,1");
    EXPECT_EQ(Value(241), 71u);
    Retype(10, L"99");
    Leave(10);
    EXPECT_EQ(TextOf(10), L"30,0");
}

TEST_F(EditControls, TrackbarsRunBackwardsInARightToLeftDialog) {
    Open({.functions = List(241, {"", R"(show="false")", "", "", ""}) + Integer(242, -5, 40, 3),
          .controls = Control(kSlider, 10, 241) + Control(kLevelSlider, 11, 241) + Control(kSlider, 12, 242) +
                      Control(kSlider, 13, 242, R"(flag="4")") +
                      Control(kSliderText, 14, 242, R"(integration_ctrlid="12")"),
          .rightToLeft = true});
    EXPECT_EQ(ControlOf<CSlider>(10).GetRange(), (Range{-3, 0}));
    EXPECT_EQ(ControlOf<CSlider>(11).GetRange(), (Range{-4, 0}));
    EXPECT_EQ(ControlOf<CSlider>(12).GetRange(), (Range{-40, 5}));
    EXPECT_EQ(ControlOf<CSlider>(13).GetRange(), (Range{-5, 40}));

    Slide(10, -1);
    EXPECT_EQ(Value(241), 2u);
    EXPECT_EQ(ControlOf<CSlider>(11).GetPos(), -2);
    Slide(12, 4);
    EXPECT_EQ(TextOf(14), L"-4");
    Retype(14, L"3210");
    Leave(14);
    EXPECT_EQ(ControlOf<CSlider>(12).GetPos(), -40);
    EXPECT_EQ(ControlOf<CSlider>(13).GetPos(), 40);
}

}  // namespace
}  // namespace control_test
