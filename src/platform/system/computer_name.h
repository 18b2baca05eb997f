// This computer's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The prefix followed by the computer's name.
std::optional<std::wstring> AppendComputerName(std::wstring_view prefix = {});
