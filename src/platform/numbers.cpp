#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cwchar>

#include "platform/text.h"

namespace {

constexpr uint32_t kDecimal = 10;
constexpr uint32_t kHexadecimal = 16;

std::optional<uint32_t> DigitValue(int c, uint32_t base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == kHexadecimal && c >= 'a' && c <= 'f') return c - 'a' + kDecimal;
    if (base == kHexadecimal && c >= 'A' && c <= 'F') return c - 'A' + kDecimal;
    return std::nullopt;
}

template <class Char>
uint32_t Accumulate(std::basic_string_view<Char> digits, uint32_t base) {
    uint32_t value = 0;
    for (const Char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit) break;
        value = value * base + *digit;
    }
    return value;
}

template <class Char>
bool HasHexPrefix(std::basic_string_view<Char> text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

size_t EffectiveCount(size_t count, size_t length) {
    return count == kWholeText ? length + 1 : count;
}

template <class Char>
std::optional<SignedNumber> ParseSigned(std::basic_string_view<Char> text, size_t count, bool skipsPlus) {
    count = EffectiveCount(count, text.size());
    if (count < 2) return std::nullopt;
    text = text.substr(0, count);
    if (HasHexPrefix(text)) {
        if (count < 3) return std::nullopt;
        return SignedNumber{Accumulate(text.substr(2), kHexadecimal), 1};
    }
    const bool negative = text.starts_with('-');
    if (negative || (skipsPlus && text.starts_with('+'))) text.remove_prefix(1);
    return SignedNumber{Accumulate(text, kDecimal), negative ? -1 : 1};
}

std::optional<int32_t> ValueOf(const std::optional<SignedNumber>& number) {
    if (!number) return std::nullopt;
    return static_cast<int32_t>(number->sign < 0 ? 0 - number->magnitude : number->magnitude);
}

std::wstring_view LeadingDigits(std::wstring_view text) {
    return text.substr(0, text.find_first_not_of(L"0123456789"));
}

}  // namespace

std::optional<int32_t> ParseIntegerText(std::wstring_view text, size_t count) {
    return ValueOf(ParseNumberAndSign(text, count));
}

std::optional<int32_t> ParseIntegerTextA(std::string_view text, size_t count) {
    return ValueOf(ParseSigned(text, count, true));
}

std::optional<SignedNumber> ParseNumberAndSign(std::wstring_view text, size_t count) {
    return ParseSigned(text, count, false);
}

std::optional<float> ParseDecimalText(std::wstring_view text, size_t count) {
    if (EffectiveCount(count, text.size()) < 2) return std::nullopt;
    text = text.substr(0, count);
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+')) text.remove_prefix(1);

    const std::wstring_view whole = LeadingDigits(text);
    float value = 0;
    for (const wchar_t c : whole) value = value * kDecimal + static_cast<float>(c - L'0');

    text.remove_prefix(whole.size());
    if (text.starts_with(L'.')) {
        const std::wstring_view decimals = LeadingDigits(text.substr(1));
        float fraction = 0;
        for (auto c = decimals.rbegin(); c != decimals.rend(); ++c) {
            fraction = (static_cast<float>(*c - L'0') + fraction) / kDecimal;
        }
        value += fraction;
    }
    return negative ? -value : value;
}

uint32_t ParseHexText(std::wstring_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(L" \t"), text.size()));
    return Accumulate(HasHexPrefix(text) ? text.substr(2) : text, kHexadecimal);
}

DecimalDigits ReadDecimalDigits(std::wstring_view text) {
    DecimalDigits digits;
    for (; digits.count < text.size() && text[digits.count] >= L'0' && text[digits.count] <= L'9'; ++digits.count) {
        digits.value = std::min<int64_t>(digits.value * 10 + (text[digits.count] - L'0'), int64_t{INT32_MAX} + 1);
    }
    return digits;
}

int32_t ParseCInteger(const std::wstring& text, int base) {
    return static_cast<int32_t>(std::wcstoll(text.c_str(), nullptr, base));
}

std::wstring FormatSignedNumber(uint32_t value, int32_t sign, NumberBase base) {
    const std::wstring digits = FormatText(base == NumberBase::kHexadecimal ? L"0x%x" : L"%d", value);
    // A magnitude with its top bit set prints with a minus of its own; two would not read back.
    if (sign < 0 && digits.starts_with(L'-')) return FormatText(L"-%u", value);
    return sign < 0 ? L'-' + digits : digits;
}

std::wstring FormatRealNumber(double value) {
    constexpr int kDecimals = 6;
    char digits[400];  // the longest double has 309 digits before the point
    const auto end = std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, kDecimals).ptr;
    return {digits, end};
}
