// Numbers with decimals that are stored as scaled integers. Neither direction depends on the process's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace UIProc {

/// `value` times ten to the `exponent`; a negative exponent gives exactly that many decimals.
std::wstring FormatScaledNumber(int32_t value, int exponent, std::wstring_view separator);

/// The number at the start of the text times ten to the `exponent`, rounded half away from zero and cut to 32 bits.
/// A point always counts as a separator. Nothing for a text that is no number, reads as zero or is infinite.
std::optional<int32_t> ParseScaledNumber(std::wstring_view text, int exponent, std::wstring_view separator);

}  // namespace UIProc
