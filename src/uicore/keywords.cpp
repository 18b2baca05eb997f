/*
 * Expands keywords.def into three constant tables and answers lookups in them by id or by short
 * name. One class template builds both indexes of a table during compilation, so a lookup needs no
 * set-up at run time. The free functions only forward to the index of their table, and a miss
 * gives null.
 */
#include "uicore/keywords.h"

#include <algorithm>
#include <array>
#include <span>

namespace UICore {
namespace {

// The empty wide literal joins the neighbouring literal and makes the whole name wide and
// zero-terminated.
constexpr ElementKeyword kElementKeywordTable[] = {
#define KX_ELEMENT(constant, id, longName, shortName, kind) \
    {Tag::constant, ValueKind::kind, L"" shortName, L"" longName},
#include "uicore/keywords.def"
};

constexpr AttributeKeyword kAttributeKeywordTable[] = {
#define KX_ATTRIBUTE(constant, id, longName, shortName, kind) \
    {Attr::constant, AttrKind::kind, L"" shortName, L"" longName},
#include "uicore/keywords.def"
};

constexpr BooleanKeyword kBooleanKeywordTable[] = {
#define KX_BOOLEAN(constant, id, longName, shortName) \
    {BoolValue::constant, AttrKind::kBool, L"" shortName, L"" longName},
#include "uicore/keywords.def"
};

/// A table's rows by id and by name, worked out at compile time: loading a model looks up every node.
template <const auto& kTable>
class KeywordIndex {
    using Row = std::remove_cvref_t<decltype(kTable[0])>;
    static constexpr size_t kRows = std::size(kTable);

    // Sized by the last row's id, which is the highest only because ids ascend. Rows with ids 3
    // and 5 alone would give six entries, four of them null.
    static constexpr auto kById = [] {
        std::array<const Row*, static_cast<size_t>(kTable[kRows - 1].id) + 1> rows{};
        for (const Row& row : kTable) rows.at(static_cast<size_t>(row.id)) = &row;
        return rows;
    }();

    // Holds sorted copies, so a row found by name has another address than the same row found by
    // id. Compare ids, not pointers.
    static constexpr auto kByName = [] {
        std::array<Row, kRows> rows{};
        std::ranges::copy(kTable, rows.begin());
        std::ranges::sort(rows, {}, &Row::name);
        return rows;
    }();

    // Equal neighbours fail too, so no row can overwrite another in kById.
    static_assert(std::ranges::adjacent_find(kTable, std::ranges::greater_equal{}, &Row::id) == std::end(kTable),
                  "ids must ascend");
    // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
    static_assert(std::ranges::adjacent_find(kByName, {}, &Row::name) == kByName.end(), "names must differ");

public:
    static constexpr std::span<const Row* const> ById() { return kById; }

    static const Row* Find(decltype(Row::id) id) {
        const auto index = static_cast<size_t>(id);
        return index < kById.size() ? kById[index] : nullptr;
    }

    static const Row* Find(std::wstring_view name) {
        // The lower bound may be a different, greater name, hence the equality test below.
        const auto row = std::ranges::lower_bound(kByName, name, {}, &Row::name);
        return row != kByName.end() && row->name == name ? &*row : nullptr;
    }
};

using Elements = KeywordIndex<kElementKeywordTable>;
using Attributes = KeywordIndex<kAttributeKeywordTable>;
using Booleans = KeywordIndex<kBooleanKeywordTable>;
}  // namespace

const ElementKeyword* FindElementKeyword(std::wstring_view name) {
    return Elements::Find(name);
}
const AttributeKeyword* FindAttributeKeyword(std::wstring_view name) {
    return Attributes::Find(name);
}
const BooleanKeyword* FindBooleanKeyword(std::wstring_view name) {
    return Booleans::Find(name);
}

// Constant initialization lets the header's inline lookup work even while other files' static
// objects are being constructed.
constinit const std::span<const ElementKeyword* const> kElementKeywordsById = Elements::ById();

const AttributeKeyword* AttributeKeywordName(Attr id) {
    return Attributes::Find(id);
}
const BooleanKeyword* BooleanKeywordName(BoolValue id) {
    return Booleans::Find(id);
}

}  // namespace UICore
