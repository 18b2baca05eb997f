#include "stamp/item_conversion.h"

#include <algorithm>
#include <span>

#include "uicore/ids.h"

namespace ConvDev {
namespace {

using namespace Stamp;
using Kind = CStampDataValue::Kind;

/// An item whose values in the record run from `first` to `last`, and in the model from `first - shift`.
struct Enumeration {
    Item item;
    int first;
    int last;
    int fallback;  ///< in the record's terms; stands for every other value, in both directions
    int shift = 0;

    int ToRecord(int element) const {
        return element >= first - shift && element <= last - shift ? element + shift : fallback;
    }
    int ToModel(int stored) const { return (stored >= first && stored <= last ? stored : fallback) - shift; }
};

constexpr Enumeration kTypes{Item::kType, type::kBuiltInText, type::kPicture, type::kBuiltInText};
constexpr Enumeration kPresets{Item::kPositionPreset, position_preset::kFree, position_preset::kBottom,
                               position_preset::kCentre};
constexpr Enumeration kVariantsOfA{Item::kVariant, 1, 3, 2, 1};
constexpr Enumeration kVariantsOfB{Item::kVariant, 1, 3, 1, 1};
constexpr Enumeration kEnumerations[] = {
    kTypes,
    {Item::kBold, 0, 1, 0},
    {Item::kItalic, 0, 1, 0},
    {Item::kUnderline, 0, 1, 0},
    {Item::kCircle, 0, 1, 0},
    {Item::kFrame, 0, 1, 0},
    {Item::kOption39, 0, 1, 0},
    {Item::kReverse, 0, 1, 1},
};

const Enumeration* FindEnumeration(Item item, Family family) {
    if (item == Item::kVariant) return family == Family::kA ? &kVariantsOfA : &kVariantsOfB;
    const auto* row = std::ranges::find(kEnumerations, item, &Enumeration::item);
    return row == std::end(kEnumerations) ? nullptr : row;
}

/// The colours of elements that do not state their own.
constexpr struct StandardColor {
    UICore::Eid element;
    Color color;
} kStandardColors[] = {
    {stamp_color::kBlack, {0, 0, 0}},    {stamp_color::kBlue, {0, 0, 255}},     {stamp_color::kRed, {255, 0, 0}},
    {stamp_color::kGreen, {0, 255, 0}},  {stamp_color::kYellow, {255, 255, 0}}, {stamp_color::kMagenta, {255, 0, 255}},
    {stamp_color::kCyan, {0, 255, 255}},
};
constexpr size_t kStandardColorsOfB = 3;

std::span<const StandardColor> StandardColors(Family family) {
    return {kStandardColors, family == Family::kA ? std::size(kStandardColors) : kStandardColorsOfB};
}

constexpr int kTenthsPerDegree = 10;

CStampDataValue TextToModel(const CStampDataValue& text, const IStampData& stamp) {
    if (stamp.IsStampType1() && !stamp.IsSet(Item::kTextIsFinal)) return stamp.GetValue(Item::kTextResource);
    return stamp.IsTextStamp() ? text : L"";
}

}  // namespace

CStampDataValue GetModelValue(const UICore::CUICore& model, UICore::Fid fid, bool useDefault) {
    const UICore::ReadOptions options{.useDefault = useDefault};
    switch (model.GetFunctionType(fid)) {
        case UICore::FunctionType::kList:
            if (const auto eid = model.CUICore::GetCurrentElement(fid, options)) return static_cast<int32_t>(*eid);
            break;
        case UICore::FunctionType::kInteger:
            if (const auto value = model.CUICore::GetIntegerValue(fid, options)) return *value;
            break;
        case UICore::FunctionType::kString:
            if (const int32_t resource = model.GetStringResourceId(fid, options)) return resource;
            return model.CUICore::GetStringValue(fid, options).value_or(L"");
        default: break;
    }
    return {};
}

int ItemConverter::ModelStampType(bool useDefault) const {
    return kTypes.ToRecord(GetModelValue(model_, FidOfItem(family_, Item::kType), useDefault).GetInteger());
}

std::optional<Color> ItemConverter::ColorOfElement(UICore::Eid eid) const {
    const UICore::Fid color = FidOfItem(family_, Item::kColor);
    const auto red = model_.ElementAttribute(color, eid, UICore::Attr::kRed);
    const auto green = model_.ElementAttribute(color, eid, UICore::Attr::kGreen);
    const auto blue = model_.ElementAttribute(color, eid, UICore::Attr::kBlue);
    if (!red || !green || !blue) return std::nullopt;
    return Color{static_cast<uint8_t>(*red), static_cast<uint8_t>(*green), static_cast<uint8_t>(*blue)};
}

ItemValues ItemConverter::ToRecord(const CStampDataValue& value, bool useDefault) const {
    switch (item_) {
        case Item::kText:
        case Item::kPicturePath: return TextToRecord(value, ModelStampType(useDefault));
        case Item::kPositionPreset: return PositionToRecord(value.GetInteger(), ModelStampType(useDefault));
        case Item::kAngle: return {{item_, MulDiv(value.GetInteger(), kTenthsPerDegree, 1)}};
        case Item::kColor: return {{item_, ColorToRecord(value)}};
        default: break;
    }
    const Enumeration* values = FindEnumeration(item_, family_.family);
    return {{item_, values ? values->ToRecord(value.GetInteger()) : value}};
}

ItemValues ItemConverter::TextToRecord(const CStampDataValue& value, int stampType) const {
    // Text and path share one field, so the one that the type does not use is not written.
    if ((item_ == Item::kPicturePath) != (stampType == type::kPicture)) return {};
    if (stampType != type::kBuiltInText) return {{item_, value}};
    const bool isFinal = value.GetKind() == Kind::kString;
    return {{isFinal ? Item::kText : Item::kTextResource, value}, {Item::kTextIsFinal, isFinal}};
}

ItemValues ItemConverter::PositionToRecord(int element, int stampType) const {
    ItemValues items{{Item::kActive, true}, {Item::kMethod, IsFamilyB() ? method::kSecurity : method::kWatermark}};
    if (IsFamilyB()) items[Item::kOption39] = false;

    const bool tiles = IsFamilyB() && element == stamp_position::kTilePattern;
    if (tiles || element == stamp_position::kPagePattern) {
        items[Item::kPositionPreset] = position_preset::kCentre;
        items[Item::kPlacement] = tiles ? placement::kTiles : placement::kRows;
        items[Item::kSizeReference] = size_reference::kPattern;
        if (stampType == type::kPicture) items[Item::kType] = type::kText;
    } else {
        items[Item::kPositionPreset] = kPresets.ToRecord(element);
        items[Item::kPlacement] = placement::kPreset;
        items[Item::kSizeReference] = size_reference::kPage;
    }
    return items;
}

Color ItemConverter::ColorToRecord(const CStampDataValue& value) const {
    if (value.GetKind() == Kind::kColor) return value.GetColor();
    const auto eid = static_cast<UICore::Eid>(value.GetInteger());
    if (const auto stated = ColorOfElement(eid)) return *stated;
    const auto standard = StandardColors(family_.family);
    const auto row = std::ranges::find(standard, eid, &StandardColor::element);
    return row == standard.end() ? Color{} : row->color;
}

std::optional<CStampDataValue> ItemConverter::ToModel(const CStampDataValue& value, const IStampData& stamp) const {
    switch (item_) {
        case Item::kText: return TextToModel(value, stamp);
        case Item::kPicturePath: return stamp.IsPictureStamp() ? value : L"";
        case Item::kPositionPreset: return PositionToModel(value.GetInteger(), stamp);
        case Item::kAngle: return MulDiv(NormalizeAngle(value.GetInteger()), 1, kTenthsPerDegree);
        case Item::kColor: return ColorToModel(value);
        default: break;
    }
    const Enumeration* values = FindEnumeration(item_, family_.family);
    return values ? values->ToModel(value.GetInteger()) : value;
}

std::optional<CStampDataValue> ItemConverter::PositionToModel(int positionPreset, const IStampData& stamp) const {
    const int kind = stamp.GetInteger(Item::kPlacement);
    if (stamp.IsPatternStamp()) {
        const bool tiles = IsFamilyB() && kind == placement::kTiles;
        return static_cast<int32_t>(tiles ? stamp_position::kTilePattern : stamp_position::kPagePattern);
    }
    if (kind != placement::kFree && kind != placement::kPreset) return std::nullopt;
    return kPresets.ToModel(positionPreset);
}

int ItemConverter::ColorToModel(const CStampDataValue& value) const {
    if (value.GetKind() != Kind::kColor) return value.GetInteger();
    for (const UICore::Eid eid : model_.ElementIds(FidOfItem(family_, Item::kColor))) {
        if (ColorOfElement(eid) == value.GetColor()) return static_cast<int>(eid);
    }
    const auto standard = StandardColors(family_.family);
    const auto row = std::ranges::find(standard, value.GetColor(), &StandardColor::color);
    return static_cast<int>(row == standard.end() ? stamp_color::kBlack : row->element);
}

}  // namespace ConvDev
