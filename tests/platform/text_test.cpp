/*
 * Checks the text, number and unit helpers at their edges: buffers that are exactly full or one
 * short, empty input, overflow, and rounding of negative values. The tests work on literals and
 * local buffers and do not depend on each other. One of them switches the locale of the whole
 * process and has to put it back.
 */
#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/numbers.h"
#include "platform/units.h"

namespace {

TEST(Text, CopiesAreCutTerminatedAndReported) {
    wchar_t buffer[4];
    EXPECT_TRUE(SafeCopyString(buffer, L"abc"));
    // Four units hold three characters and the terminator: the cut text stays terminated, and the
    // result reports the loss.
    EXPECT_FALSE(SafeCopyString(buffer, L"wxyz"));
    EXPECT_STREQ(buffer, L"wxy");
    EXPECT_FALSE(SafeCopyString({}, L""));
    EXPECT_EQ(SafeStringLength(L"abc", 4), 3u);
    // No terminator within the first three characters gives length 0, not 3.
    EXPECT_EQ(SafeStringLength(L"abc", 3), 0u);
}

TEST(Text, BoundedHelpersAnswerWhetherTheWholeTextFitted) {
    wchar_t buffer[6];
    // Five characters were asked for and five fit, so this succeeds although the source is longer.
    EXPECT_TRUE(SafeCopyStringN(buffer, L"abcdefgh", 5));
    EXPECT_STREQ(buffer, L"abcde");
    EXPECT_TRUE(SafeCopyString(buffer, L"ab"));
    EXPECT_TRUE(SafeCatString(buffer, L"cd"));
    EXPECT_FALSE(SafeCatString(buffer, L"efg"));
    EXPECT_STREQ(buffer, L"abcde");
    std::ranges::fill(buffer, L'x');
    EXPECT_FALSE(SafeCatString(buffer, L"")) << "no terminated text to append to";

    EXPECT_TRUE(SafeFormatString(buffer, L"%s%03d", L"a", 7));
    EXPECT_STREQ(buffer, L"a007");
    EXPECT_TRUE(SafeFormatString(buffer, L"%d", 12345));
    EXPECT_FALSE(SafeFormatString(buffer, L"%d", 123456));
    // The cut 123456 reads the same as the 12345 before it, so only the returned value tells them
    // apart.
    EXPECT_STREQ(buffer, L"12345");
    char narrow[4];
    EXPECT_FALSE(SafeFormatStringA(narrow, "%s", "wxyz"));
    EXPECT_STREQ(narrow, "wxy");
    EXPECT_EQ(SafeStringLengthA("abc", 4), 3u);
    EXPECT_EQ(SafeStringLengthA("abc", 3), 0u);
}

TEST(Text, ComparesBoundedTextsAndFindsTheLastCharacter) {
    const wchar_t field[8] = L"Kavon";
    const struct {
        std::wstring_view a, b;
        bool exactCase;
        int expected;
    } cases[] = {
        {field, L"kavon", false, 0},
        {field, L"kavon", true, 1},
        {field, {L"Kavon\0", 6}, true, 0},  // the name with its terminator
        {field, L"Kavo", true, 1},          // longer than the literal
        {L"Kavo", field, true, 1},
        {L"\u00e9", L"\u00c9", false, 1},  // only a-z fold
        {L"", L"", true, -1},
        {field, {}, true, -1},
    };
    // 0 means equal, 1 different in either direction, so the result gives no sort order, and -1
    // that a text is empty.
    for (const auto& c : cases)
        EXPECT_EQ(CompareWideText(c.a, c.b, c.exactCase), c.expected) << std::wstring(c.a) << L"/" << std::wstring(c.b);

    EXPECT_EQ(FindLastCharN(L"a\\b\\c", L'\\'), 3u);
    EXPECT_EQ(FindLastCharN(std::wstring_view(L"a\\b\0c", 5), L'\\'), std::nullopt) << "a terminator ends the search";
    EXPECT_EQ(FindLastCharN(L"", L'\\'), std::nullopt);
}

TEST(Text, ComparesSplitsFormatsAndConverts) {
    EXPECT_TRUE(EqualsIgnoreCase(L"Kavon-1", L"kAVON-1"));
    EXPECT_FALSE(EqualsIgnoreCase(L"10", L"1"));
    // Both pairs differ by 0x20, just as a and A do, so folding that bit without checking for a
    // letter would wrongly match them.
    EXPECT_FALSE(EqualsIgnoreCase(L"\u00e9[", L"\u00c9{"));
    EXPECT_TRUE(EqualsIgnoreCase(L"", L""));
    EXPECT_THAT(SplitText(L"a,,b,", L','), testing::ElementsAre(L"a", L"", L"b", L""));
    const std::wstring longText(5000, L'\u0634');
    EXPECT_EQ(FormatText(L"%s %hs %03d", longText.c_str(), "narrow", 7), longText + L" narrow 007");
    // Holds for an ANSI code page that has this letter at E9, such as 1252.
    EXPECT_EQ(AnsiToWideAlloc("caf\xe9"), L"caf\u00e9");
    EXPECT_EQ(WideToAnsiAlloc(L"caf\u00e9"), "caf\xe9");
    EXPECT_EQ(WideToUtf8(L"caf\u00e9"), "caf\xc3\xa9");
}

TEST(Numbers, IntegersStopAtTheFirstForeignCharacter) {
    const struct {
        const wchar_t* text;
        size_t count;
        std::optional<int32_t> expected;
    } cases[] = {
        {L"0x1F", 5, 31},
        {L"0Xffg", kWholeText, 255},
        {L"-12", kWholeText, -12},
        {L"+5", kWholeText, 0},
        {L"0x", 2, {}},
        {L"", kWholeText, {}},
        {L"", 30, 0},
        {L"7", 1, {}},
        {L"12345", 3, 123},
        {L"4294967297", kWholeText, 1},
        {L"12px", kWholeText, 12},
        {L"7", kWholeText, 7},
    };
    // An empty text gives 0 with a count of 30 but nothing with kWholeText, and 7 gives nothing
    // with a count of 1. Large numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    for (const auto& c : cases) EXPECT_EQ(ParseIntegerText(c.text, c.count), c.expected) << c.text;
    // The wide parser above gives 0 for the same text.
    EXPECT_EQ(ParseIntegerTextA("+5"), 5);
}

TEST(Numbers, SignAndMagnitudeSurviveFormatting) {
    // Keeping the sign apart lets -0 survive and gives -2147483648 a magnitude that int32_t cannot
    // hold.
    for (const wchar_t* text : {L"0", L"-0", L"42", L"-42", L"-2147483648"}) {
        const auto number = ParseNumberAndSign(text).value();
        EXPECT_EQ(FormatSignedNumber(number.magnitude, number.sign), text);
    }
    EXPECT_EQ(FormatSignedNumber(255, 1, NumberBase::kHexadecimal), L"0xff");
}

TEST(Numbers, RealsUseAPointWhateverTheHostsLocale) {
    // This locale writes a decimal comma; without it the checks below would prove nothing, hence
    // the assertion.
    ASSERT_TRUE(setlocale(LC_NUMERIC, "German"));
    EXPECT_EQ(FormatRealNumber(-2.25f), L"-2.250000");
    EXPECT_EQ(ParseDecimalText(L"-2.25"), -2.25f);
    EXPECT_EQ(ParseDecimalText(L".5mm"), 0.5f);
    EXPECT_EQ(ParseDecimalText(L"+7,5"), 7.0f);
    EXPECT_EQ(ParseDecimalText(L""), std::nullopt);
    // The locale belongs to the process, so later tests would inherit it.
    setlocale(LC_NUMERIC, "C");
}

TEST(Numbers, TimeStampPacksDayDownToMilliseconds) {
    // From the top: day 31 in 5 bits, hour 23 in 5, minute 59 in 6, second 58 in 6 and 999
    // milliseconds in 10, together 32. The first three members, 2026, 12 and 6, leave no trace.
    EXPECT_EQ(PackTimeStamp({2026, 12, 6, 31, 23, 59, 58, 999}), 0xFDFBEBE7u);
}

TEST(Units, RoundTheMagnitudeAndKeepTheSign) {
    const auto all = [](auto convert) {
        return std::array{convert(Rounding::kNearest), convert(Rounding::kUp), convert(Rounding::kDown)};
    };
    using testing::ElementsAre;
    EXPECT_THAT(all([](auto r) { return HundredthInchToTenthMm(850, r); }), ElementsAre(2159, 2159, 2159));
    // -1 is -2.54 tenths: kUp moves away from zero to -3 and kDown towards it to -2.
    EXPECT_THAT(all([](auto r) { return HundredthInchToTenthMm(-1, r); }), ElementsAre(-3, -3, -2));
    // 2970 / 2.54 = 1169.29, so kUp alone gives 1170.
    EXPECT_THAT(all([](auto r) { return TenthMmToHundredthInch(2970, r); }), ElementsAre(1169, 1170, 1169));
    EXPECT_THAT(all([](auto r) { return TenthMmToDots(254, 600, r); }), ElementsAre(600, 600, 600));
    EXPECT_THAT(all([](auto r) { return TenthMmToDots(254, 0, r); }), ElementsAre(0, 0, 0));
}

}  // namespace
