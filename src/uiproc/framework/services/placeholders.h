#pragma once

#include <span>
#include <string>
#include <string_view>

namespace UIProc {

/// Fills the placeholders (%s, %ls, %ws, %d, %ld, %i, %u, %lu) of a resource text with the arguments in order, and
/// makes "%%" one sign. Everything else, and a placeholder with no argument left, stays as it is: texts come from
/// data files, so they never go to printf.
std::wstring FillPlaceholders(std::wstring_view text, std::span<const std::wstring> arguments);

inline std::wstring FillPlaceholder(std::wstring_view text, const std::wstring& argument) {
    return FillPlaceholders(text, {&argument, 1});
}

}  // namespace UIProc
