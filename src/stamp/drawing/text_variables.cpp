#include "stamp/drawing/text_variables.h"

#include <lmcons.h>

#include "platform/system/computer_name.h"
#include "platform/system/network_address.h"

namespace Stamp {
namespace {

/// In the order of `Variable`.
constexpr std::wstring_view kTokens[] = {L"'user'", L"'pc'", L"'ip'", L"'date'", L"'time'", L"'doc'", L"'col'"};

/// A literal text, or a variable's token.
struct Piece {
    std::wstring_view text;
    std::optional<Variable> variable;
};

std::optional<Piece> TokenAtStart(const TextVariables& variables, std::wstring_view text,
                                  const ExpandOptions& options) {
    const bool literalJob = options.securityMethod && variables.jobVariablesAreLiteral;
    for (size_t index = 0; index < std::size(kTokens); ++index) {
        const auto variable = static_cast<Variable>(index);
        if (literalJob && (variable == Variable::kDocument || variable == Variable::kCopyNumber)) continue;
        const auto replaced = variables.tokens.find(variable);
        const std::wstring_view token = replaced == variables.tokens.end() ? kTokens[index] : replaced->second;
        if (!token.empty() && text.starts_with(token)) return Piece{token, variable};
    }
    return std::nullopt;
}

std::vector<Piece> Split(const TextVariables& variables, std::wstring_view text, const ExpandOptions& options) {
    if (options.firstLineOnly) text = text.substr(0, text.find_first_of(L"\r\n"));
    std::vector<Piece> pieces;
    while (!text.empty()) {
        pieces.push_back(TokenAtStart(variables, text, options).value_or(Piece{text.substr(0, 1)}));
        text.remove_prefix(pieces.back().text.size());
    }
    return pieces;
}

std::optional<std::wstring> FormatMoment(decltype(&GetDateFormatW) format, uint16_t locale, const SYSTEMTIME* time) {
    wchar_t text[MAX_PATH];
    if (!format(locale ? locale : LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, time, nullptr, text, MAX_PATH)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::wstring> CurrentUserName() {
    wchar_t name[UNLEN + 1];
    DWORD size = std::size(name);
    if (!GetUserNameW(name, &size)) return std::nullopt;
    return name;
}

}  // namespace

std::optional<std::wstring> GetVariableValue(Variable variable, uint16_t locale, const SYSTEMTIME* time) {
    switch (variable) {
        case Variable::kUser: return CurrentUserName();
        case Variable::kComputer: return AppendComputerName();
        case Variable::kAddress: return ::GetNetworkAddress();
        case Variable::kDate: return FormatMoment(GetDateFormatW, locale, time);
        case Variable::kTime: return FormatMoment(GetTimeFormatW, locale, time);
        case Variable::kDocument: return L"Document Name";
        case Variable::kCopyNumber: return L"1";
    }
    return std::nullopt;
}

std::wstring TextVariables::ExpandText(std::wstring_view text, const ExpandOptions& options) const {
    std::wstring expanded;
    for (const Piece& piece : Split(*this, text, options)) {
        std::optional<std::wstring> value;
        if (piece.variable) {
            const auto given = values.find(*piece.variable);
            value = given != values.end() ? given->second : GetVariableValue(*piece.variable, options.locale);
        }
        expanded += value ? *value : piece.text;
    }
    return expanded;
}

std::vector<Variable> TextVariables::FindVariables(std::wstring_view text, const ExpandOptions& options) const {
    std::vector<Variable> found;
    for (const Piece& piece : Split(*this, text, options)) {
        if (piece.variable) found.push_back(*piece.variable);
    }
    return found;
}

}  // namespace Stamp
