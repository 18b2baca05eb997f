#include "uiproc/framework/controls/scaled_number.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace UIProc {

namespace {

/// A decimal number without leading zeros; `point` of its digits stand before the separator.
struct Decimal {
    bool negative = false;
    std::wstring digits;
    int64_t point = 0;
};

bool Skip(std::wstring_view& text, std::wstring_view prefix) {
    if (prefix.empty() || !text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// True for a minus sign.
bool SkipSign(std::wstring_view& text) {
    return !Skip(text, L"+") && Skip(text, L"-");
}

std::wstring_view TakeDigits(std::wstring_view& text) {
    const std::wstring_view digits = text.substr(0, text.find_first_not_of(L"0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

/// Appends a digit to a magnitude that stops growing once it is beyond 32 bits.
int64_t AppendDigit(int64_t magnitude, wchar_t digit) {
    return std::min(magnitude * 10 + (digit - L'0'), int64_t{UINT32_MAX});
}

Decimal ReadDecimal(std::wstring_view text, std::wstring_view separator) {
    text.remove_prefix(std::min(text.find_first_not_of(L" \t"), text.size()));
    Decimal number{.negative = SkipSign(text), .digits = std::wstring(TakeDigits(text))};
    number.point = std::ssize(number.digits);
    if (Skip(text, separator) || Skip(text, L".")) number.digits += TakeDigits(text);
    if (Skip(text, L"e") || Skip(text, L"E")) {
        const bool negative = SkipSign(text);
        int64_t power = 0;
        for (const wchar_t digit : TakeDigits(text)) power = AppendDigit(power, digit);
        number.point += negative ? -power : power;
    }
    const size_t zeros = std::min(number.digits.find_first_not_of(L'0'), number.digits.size());
    number.digits.erase(0, zeros);
    number.point -= static_cast<int64_t>(zeros);
    return number;
}

}  // namespace

std::wstring FormatScaledNumber(int32_t value, int exponent, std::wstring_view separator) {
    std::wstring text = std::to_wstring(std::abs(int64_t{value}));
    if (exponent < 0) {
        const auto decimals = static_cast<size_t>(-exponent);
        if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), L'0');
        text.insert(text.size() - decimals, separator);
    } else if (value != 0) {
        text.append(exponent, L'0');
    }
    return value < 0 ? L'-' + text : text;
}

// Works on the digits themselves: a binary fraction would round 1.005 down.
std::optional<int32_t> ParseScaledNumber(std::wstring_view text, int exponent, std::wstring_view separator) {
    const Decimal number = ReadDecimal(text, separator);
    if (number.digits.empty() || std::abs(number.point) > std::numeric_limits<double>::max_exponent10 + 1) {
        return std::nullopt;
    }
    const auto digitAt = [&](int64_t index) {
        return index >= 0 && index < std::ssize(number.digits) ? number.digits[static_cast<size_t>(index)] : L'0';
    };
    const int64_t wholeDigits = number.point + exponent;
    int64_t magnitude = 0;
    for (int64_t index = 0; index < wholeDigits; ++index) magnitude = AppendDigit(magnitude, digitAt(index));
    if (digitAt(wholeDigits) >= L'5') ++magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(number.negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
}

}  // namespace UIProc
