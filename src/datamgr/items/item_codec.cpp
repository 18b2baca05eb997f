/*
 * Moves one setting between an integer and its bytes in a fixed record, as its row describes.
 */
#include "datamgr/items/item_codec.h"

#include <cstring>

namespace ConvDev {
namespace {

BitStates::State StateOf(const ItemRow& row, int32_t value) {
    if (value == row.states.clear) return BitStates::kClear;
    if (value == row.states.first) return BitStates::kFirst;
    // A row with one bit has no second state: with kAnyValueSets, 2 falls through to otherwise and
    // sets the first bit.
    if (value == row.states.both && row.secondBit != 0) return BitStates::kBoth;
    return row.states.otherwise;
}

}  // namespace

int32_t ReadField(ByteView record, Field field) {
    int32_t value = 0;
    // Fills the low bytes of a zeroed integer, which relies on little-endian order; only two-byte
    // signed fields then need their sign extended.
    std::memcpy(&value, record.subspan(field.offset, field.size).data(), field.size);
    return field.isSigned && field.size == sizeof(int16_t) ? static_cast<int16_t>(value) : value;
}

void WriteField(std::span<uint8_t> record, Field field, int32_t value) {
    std::memcpy(record.subspan(field.offset, field.size).data(), &value, field.size);
}

const ItemRow* FindRow(std::span<const ItemRow> table, uint32_t item) {
    const auto row = std::ranges::lower_bound(table, item, {}, &ItemRow::item);
    return row != table.end() && row->item == item ? &*row : nullptr;
}

void Encode(std::span<uint8_t> record, const ItemRow& row, int32_t value) {
    if (row.codec == ItemRow::Codec::kBits) {
        const BitStates::State state = StateOf(row, value);
        // The word is read first so that the bits of other settings survive.
        auto word = static_cast<uint32_t>(ReadField(record, row.field));
        SetBits(word, row.firstBit, state != BitStates::kClear);
        SetBits(word, row.secondBit, state == BitStates::kBoth);
        value = static_cast<int32_t>(word);
    }
    WriteField(record, row.field, value);
}

int32_t Decode(ByteView record, const ItemRow& row) {
    const int32_t stored = ReadField(record, row.field);
    if (row.codec != ItemRow::Codec::kBits) return stored;
    // The second bit counts only together with the first.
    if (!(stored & row.firstBit)) return row.states.clear;
    return stored & row.secondBit ? row.states.both : row.states.first;
}

}  // namespace ConvDev
