#include "datamgr/items/additional_data.h"

#include <algorithm>
#include <cmath>

#include "datamgr/items/item_ranges.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

using UICore::Attr;
using UICore::FunctionType;

std::optional<uint32_t> OffsetIn(uint32_t blockType, const Model& model, uint32_t item) {
    const auto key = UICore::MakeFunctionKey(item);
    if (model.GetNodeUIntAttribute(key, Attr::kAfdataType).AsOptional() != blockType) return std::nullopt;
    return model.GetNodeUIntAttribute(key, Attr::kAfdataOffset).AsOptional();
}

/// The longest text that fits with its terminator; nothing when not even that does.
std::optional<size_t> TextRoom(uint32_t offset) {
    if (offset > kAdditionalDataSize - sizeof(wchar_t)) return std::nullopt;
    return (kAdditionalDataSize - offset) / sizeof(wchar_t) - 1;
}

bool Place(std::span<uint8_t> block, uint32_t offset, ByteView value) {
    if (!ByteReader(block).Holds(offset, value.size())) return false;
    std::ranges::copy(value, block.begin() + offset);
    return true;
}

}  // namespace

bool IsAdditionalItem(uint32_t item) {
    return InRange(item, fid_range::kFirstAdditional, fid_range::kLastAdditional);
}

bool SetAdditionalItem(std::span<uint8_t, kAdditionalDataSize> block, uint32_t blockType, const Model& model,
                       uint32_t item, ValueSource source) {
    const auto offset = OffsetIn(blockType, model, item);
    if (!offset) return true;
    switch (model.GetFunctionType(item)) {
        case FunctionType::kString: {
            const auto text = ReadText(model, item, source);
            const auto room = TextRoom(*offset);
            return text && room && Place(block, *offset, BytesFromText(text->substr(0, *room)));
        }
        case FunctionType::kReal: {
            const auto value = ReadReal(model, item, source);
            return value && Place(block, *offset, BytesOf(*value));
        }
        default: {
            const auto value = ReadNumber(model, item, source);
            return value && Place(block, *offset, BytesOf(*value));
        }
    }
}

bool GetAdditionalItem(std::span<const uint8_t, kAdditionalDataSize> block, uint32_t blockType, Model& model,
                       uint32_t item) {
    const auto offset = OffsetIn(blockType, model, item);
    if (!offset) return true;
    const ByteReader reader(block);
    switch (model.GetFunctionType(item)) {
        case FunctionType::kString: {
            const auto room = TextRoom(*offset);
            return room && WriteText(model, item, *reader.TextAt(*offset, *room * sizeof(wchar_t)));
        }
        case FunctionType::kReal: {
            const auto value = reader.At<double>(*offset);
            return value && std::isfinite(*value) && WriteReal(model, item, *value);
        }
        default: {
            const auto value = reader.At<int32_t>(*offset);
            return value && WriteNumber(model, item, *value);
        }
    }
}

}  // namespace ConvDev
