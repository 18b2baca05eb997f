// Numbers as the driver's data files write them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The parsers read decimal with an optional '-', or hexadecimal after "0x", up to the first foreign character; no digit
// at all gives 0 and overflow wraps. `count` bounds the characters looked at, and by default covers the text and its
// terminator. They answer nothing only for a count below 2 (so, by default, an empty text), or below 3 after "0x".
inline constexpr size_t kWholeText = static_cast<size_t>(-1);

std::optional<int32_t> ParseIntegerText(std::wstring_view text, size_t count = kWholeText);
/// Also skips a leading '+', which the wide form takes for a foreign character.
std::optional<int32_t> ParseIntegerTextA(std::string_view text, size_t count = kWholeText);

struct SignedNumber {
    uint32_t magnitude = 0;
    int32_t sign = 1;  // 1 or -1
};
std::optional<SignedNumber> ParseNumberAndSign(std::wstring_view text, size_t count = kWholeText);

/// Decimal digits with an optional sign and an optional fraction after '.', whatever the locale.
std::optional<float> ParseDecimalText(std::wstring_view text, size_t count = kWholeText);

/// Hexadecimal digits after optional blanks and an optional "0x"; 0 when there are none.
uint32_t ParseHexText(std::wstring_view text);

/// A number as C writes it (decimal, "0x" or a leading "0"), read wide, so that a flag word from 0x80000000 up
/// keeps all its 32 bits instead of saturating.
int32_t ParseCInteger(const std::wstring& text, int base = 0);

/// The decimal digits at the start of a text: their value, which stops growing at 2^31 (the magnitude of the lowest
/// 32-bit number), and how many there are.
struct DecimalDigits {
    int64_t value = 0;
    size_t count = 0;
};
DecimalDigits ReadDecimalDigits(std::wstring_view text);

enum class NumberBase { kDecimal, kHexadecimal };

/// '-' for a negative sign, then the value as "%d" or "0x%x".
std::wstring FormatSignedNumber(uint32_t value, int32_t sign, NumberBase base = NumberBase::kDecimal);
/// Six decimals after a point, whatever the locale.
std::wstring FormatRealNumber(double value);
inline std::wstring FormatRealNumber(float value) {
    return FormatRealNumber(double{value});
}

/// Day of the month, hour, minute, second and milliseconds in one word, from the top bits down.
constexpr uint32_t PackTimeStamp(const SYSTEMTIME& time) {
    return uint32_t{time.wMilliseconds} | uint32_t{time.wSecond} << 10 | uint32_t{time.wMinute} << 16 |
           uint32_t{time.wHour} << 22 | uint32_t{time.wDay} << 27;
}
