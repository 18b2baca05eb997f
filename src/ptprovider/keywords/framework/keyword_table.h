// The keywords that the provider serves, in the order in which every pass drives them.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "ptprovider/keywords/framework/keyword_interfaces.h"
#include "ptprovider/xml/schema_names.h"

namespace PTProvider {

class CPTDataManagerCommon;

struct KeywordRow {
    std::wstring_view name;
    Namespace space;
    /// Makes the keyword's object for one request.
    std::unique_ptr<IKeywordRoot> (*make)(CPTDataManagerCommon& data);
};

inline constexpr size_t kKeywordCount = 22;

/// Row i is the keyword of index i + 1.
const std::array<KeywordRow, kKeywordCount>& KeywordTable();

/// The keyword of that name in that namespace, made for the request; E_FAIL when no class serves the name or the
/// object could not be made, and then `keyword` is left as it was.
HRESULT CreateKeyword(const QName& name, CPTDataManagerCommon& data, std::unique_ptr<IKeywordRoot>& keyword);

}  // namespace PTProvider
