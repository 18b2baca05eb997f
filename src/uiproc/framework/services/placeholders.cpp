#include "uiproc/framework/services/placeholders.h"

namespace UIProc {
namespace {

constexpr std::wstring_view kPlaceholders[] = {L"%s", L"%ls", L"%ws", L"%d", L"%ld", L"%i", L"%u", L"%lu"};

/// The length of the placeholder that the text begins with, or 0.
size_t PlaceholderLength(std::wstring_view text) {
    for (const auto placeholder : kPlaceholders) {
        if (text.starts_with(placeholder)) return placeholder.size();
    }
    return 0;
}

}  // namespace

std::wstring FillPlaceholders(std::wstring_view text, std::span<const std::wstring> arguments) {
    std::wstring result;
    while (!text.empty()) {
        if (const size_t length = PlaceholderLength(text); length != 0 && !arguments.empty()) {
            result += arguments.front();
            arguments = arguments.subspan(1);
            text.remove_prefix(length);
        } else {
            result += text.front();
            text.remove_prefix(text.starts_with(L"%%") ? 2 : 1);
        }
    }
    return result;
}

}  // namespace UIProc
