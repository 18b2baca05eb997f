#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace UICore {

/// Element keyword ids, which are also the tags of the settings model's nodes.
enum class Tag : uint16_t {
    kSelf = 1,       ///< In node access: the node itself rather than one of its children.
    kUnlisted = 9,   ///< An element whose name is in no table; the node keeps the name.
    kNone = 0xFFFF,  ///< A node that has no tag yet.
#define KX_ELEMENT(constant, id, longName, shortName, kind) constant = (id),
#include "uicore/keywords.def"
};

/// Attribute keyword ids.
enum class Attr : uint16_t {
    kUnlisted = 9,  ///< An attribute whose name is in no table; the record keeps the name.
#define KX_ATTRIBUTE(constant, id, longName, shortName, kind) constant = (id),
#include "uicore/keywords.def"
};

/// The values of a boolean attribute.
enum class BoolValue : uint16_t {
#define KX_BOOLEAN(constant, id, longName, shortName) constant = (id),
#include "uicore/keywords.def"
};

/// What an element holds. Containers are `kNone`.
enum class ValueKind : uint16_t { kNone = 0, kInteger = 1, kReal = 2, kText = 3, kBinary = 4, kRoot = 7 };

/// What an attribute holds.
enum class AttrKind : uint16_t { kText = 0, kInteger = 1, kReal = 2, kBool = 3 };

/// One row of a keyword table. `name` is the short name, which models are written with, and `longName` the name
/// that some delta documents are written with; both are zero-terminated constants.
template <class Id, class Kind>
struct KeywordEntry {
    Id id;
    Kind kind;
    std::wstring_view name;
    std::wstring_view longName;
};
using ElementKeyword = KeywordEntry<Tag, ValueKind>;
using AttributeKeyword = KeywordEntry<Attr, AttrKind>;
using BooleanKeyword = KeywordEntry<BoolValue, AttrKind>;

/// The row with that short name (case-sensitive), or null. The three tables are separate name spaces.
const ElementKeyword* FindElementKeyword(std::wstring_view name);
const AttributeKeyword* FindAttributeKeyword(std::wstring_view name);
const BooleanKeyword* FindBooleanKeyword(std::wstring_view name);

/// The element rows by id, null where no row has the id.
extern const std::span<const ElementKeyword* const> kElementKeywordsById;

/// The row with that id, or null. A model's load looks up each of its nodes.
inline const ElementKeyword* ElementKeywordName(Tag id) {
    const auto index = static_cast<size_t>(id);
    return index < kElementKeywordsById.size() ? kElementKeywordsById[index] : nullptr;
}
const AttributeKeyword* AttributeKeywordName(Attr id);
const BooleanKeyword* BooleanKeywordName(BoolValue id);

/// The row of an element, attribute or boolean id, or null.
template <class Id>
const auto* KeywordRow(Id id) {
    if constexpr (std::is_same_v<Id, Tag>)
        return ElementKeywordName(id);
    else if constexpr (std::is_same_v<Id, Attr>)
        return AttributeKeywordName(id);
    else {
        static_assert(std::is_same_v<Id, BoolValue>, "a keyword id");
        return BooleanKeywordName(id);
    }
}

/// The short name of an id; empty when no row has it.
template <class Id>
std::wstring_view ShortName(Id id) {
    const auto* row = KeywordRow(id);
    return row ? row->name : L"";
}

/// The long name of an id, zero-terminated; empty when no row has it.
template <class Id>
std::wstring_view LongName(Id id) {
    const auto* row = KeywordRow(id);
    return row ? row->longName : L"";
}

}  // namespace UICore
