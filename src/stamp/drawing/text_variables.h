// The variables of a stamp's text, which are replaced when it is drawn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Stamp {

enum class Variable { kUser, kComputer, kAddress, kDate, kTime, kDocument, kCopyNumber };

/// The value when a caller supplies none; nothing when it cannot be had. A `locale` of 0 is the user's, and a null
/// `time` is now.
std::optional<std::wstring> GetVariableValue(Variable variable, uint16_t locale, const SYSTEMTIME* time = nullptr);

struct ExpandOptions {
    bool firstLineOnly = false;
    bool securityMethod = false;
    uint16_t locale = 0;
};

/// What a caller supplies in place of the defaults.
struct TextVariables {
    std::map<Variable, std::wstring> tokens;
    std::map<Variable, std::wstring> values;
    /// Whether 'doc' and 'col' stay as they are written in a stamp of the security method.
    bool jobVariablesAreLiteral = true;

    /// A variable whose value cannot be had keeps its token.
    std::wstring ExpandText(std::wstring_view text, const ExpandOptions& options) const;
    /// The variables that `ExpandText` would replace, in order. No value is looked up.
    std::vector<Variable> FindVariables(std::wstring_view text, const ExpandOptions& options) const;
};

}  // namespace Stamp
