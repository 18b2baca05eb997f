/*
 * Runs text-variable insertion and the button-to-variable lookup through tables of cases. The
 * first table gives a text, a caret and a variable, and expects the joined text with its new
 * caret, or a refusal. The second pairs button codes with variables.
 */
#include <gtest/gtest.h>

#include "stamp/dialogs/string_add_dialog.h"

namespace {

using UIProc::InsertTextVariable;

TEST(StampTextVariable, GoesInAsALineOfItsOwnWithinTheLimits) {
    const std::wstring sixty(60, L'x');
    const struct {
        const wchar_t* text;
        // An offset in characters, with CR LF counting as two: in "ONE\r\nTWO", offset 5 is the T.
        // An offset past the end, such as 99, acts as the end.
        int caret;
        const wchar_t* variable;
        bool threeLines;
        // Empty where the insertion must be refused: the text would grow too long or gain a fourth
        // line, or the variable is empty.
        std::optional<std::wstring> expected;
        // Stands just behind the variable: 5 + 2 + 6 = 13 for DRAFT, a line break and 'date'.
        int caretAfter;
    } cases[] = {
        {L"", 0, L"'user'", false, L"'user'", 6},
        {L"DRAFT", 5, L"'date'", false, L"DRAFT\r\n'date'", 13},
        {L"DRAFT", 0, L"'pc'", false, L"'pc'\r\nDRAFT", 4},
        {L"ONE\r\nTWO", 2, L"'ip'", false, L"ONE\r\n'ip'\r\nTWO", 9},
        {L"ONE\r\nTWO", 5, L"'ip'", false, L"ONE\r\n'ip'\r\nTWO", 9},
        {L"ONE\r\n\r\n", 99, L"'time'", false, L"ONE\r\n'time'", 11},
        {sixty.c_str(), 60, L"'time'", false, std::nullopt, 0},
        {L"A\r\nB\r\nC", 1, L"'doc'", true, std::nullopt, 0},
        {L"A\r\nB\r\nC\r\n", 1, L"'doc'", true, std::nullopt, 0},
        {L"A\r\nB", 4, L"'col'", true, L"A\r\nB\r\n'col'", 11},
        {L"A", 1, L"", false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto inserted = InsertTextVariable(c.text, c.caret, c.variable, c.threeLines);
        ASSERT_EQ(inserted.has_value(), c.expected.has_value()) << c.text << " at " << c.caret;
        if (!inserted) continue;
        EXPECT_EQ(inserted->text, *c.expected) << c.text << " at " << c.caret;
        EXPECT_EQ(inserted->caret, c.caretAfter) << c.text << " at " << c.caret;
    }
}

TEST(StampTextVariable, EachButtonHasItsVariable) {
    using namespace UIProc::text_variable;
    const std::pair<int, std::wstring_view> rows[] = {
        {kUser, L"'user'"}, {kComputer, L"'pc'"},  {kAddress, L"'ip'"},     {kDate, L"'date'"},
        {kTime, L"'time'"}, {kDocument, L"'doc'"}, {kCopyNumber, L"'col'"}, {IDCANCEL, L""}};
    for (const auto& [code, variable] : rows) EXPECT_EQ(UIProc::TextVariableFor(code), variable) << code;
}

}  // namespace
