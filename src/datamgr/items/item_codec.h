// How one setting is stored in a fixed record. The DEVMODE and the property data each have a table of these rows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/bytes.h"

namespace ConvDev {

/// Where a member lies in its record.
struct Field {
    uint16_t offset = 0;
    uint16_t size = 0;
    bool isSigned = false;
};

template <class Member>
constexpr Field MakeField(size_t offset) {
    using Type = std::remove_reference_t<Member>;
    return {static_cast<uint16_t>(offset), sizeof(Type), std::is_signed_v<Type>};
}
// NOLINTNEXTLINE(bugprone-macro-parentheses): a type and a member name, which cannot stand in parentheses
#define KX_FIELD(Record, member) ConvDev::MakeField<decltype(std::declval<Record&>().member)>(offsetof(Record, member))

/// A field of up to four bytes. Writing keeps the value's low bits.
int32_t ReadField(ByteView record, Field field);
void WriteField(std::span<uint8_t> record, Field field, int32_t value);

constexpr void SetBits(uint32_t& word, uint32_t mask, bool on) {
    word = on ? word | mask : word & ~mask;
}

/// The values that one bit, or one bit and a second that refines it, stand for.
struct BitStates {
    enum State { kClear, kFirst, kBoth };

    int32_t clear;
    int32_t first;
    int32_t both;
    State otherwise;  ///< how any other value is stored
};

inline constexpr BitStates kAnyValueSets{0, 1, 2, BitStates::kFirst};
inline constexpr BitStates kOnlyKnownValuesSet{0, 1, 2, BitStates::kClear};

struct ItemRow {
    enum class Codec { kNumber, kBits, kText };

    uint32_t item;
    Codec codec;
    Field field;
    uint32_t firstBit = 0;
    uint32_t secondBit = 0;
    BitStates states{};
};

constexpr ItemRow NumberRow(uint32_t item, Field field) {
    return {item, ItemRow::Codec::kNumber, field};
}
constexpr ItemRow TextRow(uint32_t item, Field field) {
    return {item, ItemRow::Codec::kText, field};
}
constexpr ItemRow BitRow(uint32_t item, Field field, uint32_t bit, BitStates states = kAnyValueSets) {
    return {item, ItemRow::Codec::kBits, field, bit, 0, states};
}
constexpr ItemRow TwoBitRow(uint32_t item, Field field, uint32_t first, uint32_t second, BitStates states) {
    return {item, ItemRow::Codec::kBits, field, first, second, states};
}

/// The row of an item in a table that is sorted by item; null when there is none.
const ItemRow* FindRow(std::span<const ItemRow> table, uint32_t item);

/// These two take a row of numbers or bits.
void Encode(std::span<uint8_t> record, const ItemRow& row, int32_t value);
int32_t Decode(ByteView record, const ItemRow& row);

}  // namespace ConvDev
