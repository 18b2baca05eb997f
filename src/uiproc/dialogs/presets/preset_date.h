// The time a user preset was saved, as its Date text holds it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace UIProc {

/// The most characters of a preset's Date.
inline constexpr int kPresetDateLength = 32;

/// The saving time as a preset's Date: year, month, day of week, day, hour, minute, second, milliseconds.
std::wstring FormatPresetDate(const SYSTEMTIME& time);
/// Nothing unless the text holds exactly eight numbers, decimal or "0x" hexadecimal.
std::optional<SYSTEMTIME> ParsePresetDate(std::wstring_view text);

}  // namespace UIProc
