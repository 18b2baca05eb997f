#include "stamp/stamp_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

namespace Stamp {
namespace {

struct ShortItem {
    Item item;
    int16_t SStampSet::*field;
};

constexpr ShortItem kShortItems[] = {
    {Item::kNumber, &SStampSet::number},
    {Item::kType, &SStampSet::type},
    {Item::kPlacement, &SStampSet::placement},
    {Item::kPositionPreset, &SStampSet::positionPreset},
    {Item::kSizeReference, &SStampSet::sizeReference},
    {Item::kSize, &SStampSet::size},
    {Item::kDensity, &SStampSet::density},
    {Item::kSecurityDensity, &SStampSet::density},
    {Item::kAngle, &SStampSet::angle},
    {Item::kRowGap, &SStampSet::rowGap},
    {Item::kCarried26, &SStampSet::carried26},
    {Item::kCarried27, &SStampSet::carried27},
    {Item::kCarried28, &SStampSet::carried28},
    {Item::kCarried29, &SStampSet::carried29},
    {Item::kLineStep, &SStampSet::lineStep},
    {Item::kCarried31, &SStampSet::carried31},
    {Item::kCarried32, &SStampSet::carried32},
    {Item::kMethod, &SStampSet::method},
    {Item::kTileSize, &SStampSet::tileSize},
};

struct LongItem {
    Item item;
    size_t offset;
};

constexpr LongItem kLongItems[] = {
    {Item::kVersion, offsetof(SStampSet, version)},           {Item::kRecordSize, offsetof(SStampSet, recordSize)},
    {Item::kTextResource, offsetof(SStampSet, text)},         {Item::kPositionX, offsetof(SStampSet, positionX)},
    {Item::kPositionY, offsetof(SStampSet, positionY)},       {Item::kCarried34, offsetof(SStampSet, carriedBlock[2])},
    {Item::kCarried35, offsetof(SStampSet, carriedBlock[3])},
};

struct FlagItem {
    Item item;
    uint32_t SStampSet::*word;
    uint32_t bit;
};

constexpr FlagItem kFlagItems[] = {
    {Item::kBold, &SStampSet::styleFlags, style_flag::kBold},
    {Item::kItalic, &SStampSet::styleFlags, style_flag::kItalic},
    {Item::kUnderline, &SStampSet::styleFlags, style_flag::kUnderline},
    {Item::kCircle, &SStampSet::styleFlags, style_flag::kCircle},
    {Item::kFrame, &SStampSet::styleFlags, style_flag::kFrame},
    {Item::kActive, &SStampSet::methodFlags, method_flag::kActive},
    {Item::kOption39, &SStampSet::methodFlags, method_flag::kOption39},
    {Item::kReverse, &SStampSet::methodFlags, method_flag::kReverse},
    {Item::kOption41, &SStampSet::methodFlags, method_flag::kOption41},
    {Item::kUsesIdentity, &SStampSet::textFlags, text_flag::kUsesIdentity},
    {Item::kUsesCopyNumber, &SStampSet::textFlags, text_flag::kUsesCopyNumber},
    {Item::kTextIsFinal, &SStampSet::textFlags, text_flag::kFinal},
};

template <class Row, size_t N>
const Row* FindRow(const Row (&table)[N], Item item) {
    const Row* row = std::ranges::find(table, item, &Row::item);
    return row == std::end(table) ? nullptr : row;
}

std::wstring ReadText(std::span<const wchar_t> field) {
    return {field.begin(), std::ranges::find(field, L'\0')};
}

void WriteText(std::span<wchar_t> field, const std::wstring& text) {
    const std::wstring kept = ReadText(text).substr(0, field.size() - 1);
    std::fill(std::ranges::copy(kept, field.begin()).out, field.end(), L'\0');
}

CStampDataValue ReadVariant(const SStampSet& record) {
    using namespace method_flag;
    if (record.method == method::kWatermark) return record.methodFlags & kWatermarkVariant ? 2 : 1;
    if (record.method != method::kSecurity) return {};
    if (!(record.methodFlags & kSecurityOddVariant)) return 2;
    return record.methodFlags & kSecurityThirdVariant ? 3 : 1;
}

void WriteVariant(SStampSet& record, int variant) {
    using namespace method_flag;
    uint32_t bits = 0;
    if (record.method == method::kWatermark && variant == 2) bits = kWatermarkVariant;
    if (record.method == method::kSecurity && variant == 1) bits = kSecurityOddVariant;
    if (record.method == method::kSecurity && variant == 3) bits = kSecurityOddVariant | kSecurityThirdVariant;
    record.methodFlags &= ~(kWatermarkVariant | kSecurityOddVariant | kSecurityThirdVariant);
    record.methodFlags |= bits;
}

CStampDataValue ReadTableItem(const SStampSet& record, Item item) {
    if (const auto* row = FindRow(kShortItems, item)) return record.*row->field;
    if (const auto* row = FindRow(kFlagItems, item)) return record.*row->word & row->bit ? 1 : 0;
    if (const auto* row = FindRow(kLongItems, item)) {
        int32_t value = 0;
        std::memcpy(&value, reinterpret_cast<const std::byte*>(&record) + row->offset, sizeof value);
        return value;
    }
    return {};
}

bool WriteTableItem(SStampSet& record, Item item, int32_t value) {
    if (const auto* row = FindRow(kShortItems, item)) {
        record.*row->field = static_cast<int16_t>(value);
    } else if (const auto* flag = FindRow(kFlagItems, item)) {
        record.*flag->word = value ? record.*flag->word | flag->bit : record.*flag->word & ~flag->bit;
    } else if (const auto* wide = FindRow(kLongItems, item)) {
        std::memcpy(reinterpret_cast<std::byte*>(&record) + wide->offset, &value, sizeof value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

StampClass ClassOfNumber(int stampNumber) {
    if (stampNumber > number::kNone && stampNumber < number::kCustom) return StampClass::kBuiltIn;
    const bool small = stampNumber > -number::kFirstUser && stampNumber < number::kFirstUser;
    return small ? StampClass::kUnstored : StampClass::kUser;
}

int NormalizeAngle(int tenths) {
    constexpr int kTurn = 3600;
    const int rest = tenths % kTurn;
    if (std::abs(rest) <= kTurn / 2) return rest;
    return rest > 0 ? rest - kTurn : rest + kTurn;
}

bool IStampData::IsPatternStamp() const {
    const int kind = GetInteger(Item::kPlacement);
    return IsTextStamp() && (kind == placement::kRows || kind == placement::kTiles);
}

bool IStampData::IsStampInvisible() const {
    return !IsSecurityMethod() && (!IsSet(Item::kSize) || !IsSet(Item::kDensity));
}

int IStampData::GetDrawAngle() const {
    return IsTextStamp() ? NormalizeAngle(GetInteger(Item::kAngle)) : 0;
}

CStampDataValue CStampWrapper::GetValue(Item item) const {
    if (!record_) return {};
    const SStampSet& record = *record_;
    switch (item) {
        case Item::kText:
        case Item::kPicturePath: return ReadText(record.text);
        case Item::kFace: return ReadText(record.face);
        case Item::kClass: return static_cast<int32_t>(ClassOfNumber(record.number));
        case Item::kPosition: return Pair{record.positionX, record.positionY};
        case Item::kColor: return Color{record.color[0], record.color[1], record.color[2]};
        case Item::kCarriedBlock: return std::to_array(record.carriedBlock);
        case Item::kVariant: return ReadVariant(record);
        case Item::kLocale: return record.locale;
        default: return ReadTableItem(record, item);
    }
}

bool CStampWrapper::SetValue(const CStampDataValue& value, Item item) {
    if (!record_ || value.IsEmpty()) return false;
    SStampSet& record = *record_;
    switch (item) {
        case Item::kText: WriteText({record.text, kTextBound}, value.GetString()); break;
        case Item::kPicturePath: WriteText(record.text, value.GetString()); break;
        case Item::kFace: WriteText(record.face, value.GetString()); break;
        case Item::kPosition:
            record.positionX = value.GetPair().x;
            record.positionY = value.GetPair().y;
            break;
        case Item::kColor: {
            const Color color = value.GetColor();
            std::ranges::copy(std::array<uint8_t, 4>{color.red, color.green, color.blue, 0}, record.color);
            break;
        }
        case Item::kCarriedBlock: std::ranges::copy(value.GetBlock(), record.carriedBlock); break;
        case Item::kVariant: WriteVariant(record, value.GetInteger()); break;
        case Item::kLocale: record.locale = static_cast<uint16_t>(value.GetInteger()); break;
        default: return WriteTableItem(record, item, value.GetInteger());
    }
    return true;
}

}  // namespace Stamp
