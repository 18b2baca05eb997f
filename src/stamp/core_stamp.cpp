#include "stamp/core_stamp.h"

#include <algorithm>

#include "platform/guard.h"
#include "platform/handles.h"
#include "stamp/item_conversion.h"
#include "stamp/stamp_manager.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

using namespace Stamp;
using UICore::Fid;

constexpr Family kBothFamilies[] = {Family::kA, Family::kB};

/// Sets a flag for one scope.
[[nodiscard]] auto Raise(bool& flag) {
    return ScopeExit([&flag, before = std::exchange(flag, true)] { flag = before; });
}

/// The resource id that stands for a text is kept with the function's one element.
bool WriteTextResource(UICore::CUICore& model, Fid fid, int32_t resource) {
    const auto key = UICore::MakeElementKey(fid, 0);
    if (resource != 0) return model.SetNodeIntAttribute(key, UICore::Attr::kDataRscid, resource) == S_OK;
    return !model.GetNodeAttribute(key, UICore::Attr::kDataRscid) ||
           model.RemoveNodeAttribute(key, UICore::Attr::kDataRscid) == S_OK;
}

/// Past the validator: its lock and its rules are for the user's changes, not for what follows from them or from a
/// record.
bool WriteModelValue(UICore::CUICore& model, Fid fid, const CStampDataValue& value, bool useDefault) {
    const UICore::WriteOptions options{.useDefault = useDefault};
    switch (model.GetFunctionType(fid)) {
        case UICore::FunctionType::kList:
            return model.CUICore::SetCurrentElement(fid, value.GetInteger(), {.useDefault = useDefault}) == S_OK;
        case UICore::FunctionType::kInteger:
            return model.CUICore::SetIntegerValue(fid, value.GetInteger(), options) == S_OK;
        case UICore::FunctionType::kString:
            if (useDefault || value.GetKind() == CStampDataValue::Kind::kString) {
                return model.CUICore::SetStringValue(fid, value.GetString(), options) == S_OK;
            }
            if (value.GetKind() != CStampDataValue::Kind::kInteger) return false;
            if (!WriteTextResource(model, fid, value.GetInteger())) return false;
            // The model reports no change of an attribute.
            return !model.GetValueObserver() ||
                   model.GetValueObserver()->OnValueChanged(value.GetInteger(), fid, false);
        default: return false;
    }
}

/// What the manager may have changed along with `changed`, and the model must therefore be told.
std::vector<Item> DerivedItems(Item changed, const IStampData& stamp) {
    if (changed == Item::kText) return {Item::kUsesCopyNumber, Item::kUsesIdentity};
    if (stamp.IsPatternStamp()) return {};
    if (changed == Item::kPositionPreset) return {Item::kPositionX, Item::kPositionY};
    if (IsPlacementItem(changed)) return {Item::kPositionPreset};
    return {};
}

}  // namespace

bool CCoreStampCommon::Initialize(UICore::CUICore* model, CStampManager* managerA, CStampManager* managerB) {
    if (model) {
        model_ = model;
        managers_ = {managerA, managerB};
    }
    for (const Family family : kBothFamilies) {
        if (!model_ || !Manager(family)) continue;
        model_->SetValueObserver(this);
        LoadStampFromModel(*Manager(family), false, family);
    }
    return true;
}

std::optional<Family> CCoreStampCommon::GetStampFamily(Fid fid) const {
    const StampFamilyInfo* info = FindStampFamily(fid);
    if (!info || !model_ || !model_->HasFunction(fid)) return std::nullopt;
    if (mode_ != Mode::kConverter && !Manager(info->family)) return std::nullopt;
    return info->family;
}

std::optional<Item> CCoreStampCommon::GetStampItem(Fid fid) const {
    return GetStampFamily(fid) ? FindStampItem(fid) : std::nullopt;
}

std::vector<StampRow> CCoreStampCommon::Rows(Family family, const Filter& filter) const {
    std::vector<StampRow> rows;
    for (const StampRow& row : GetStampFamilyInfo(family).rows) {
        if ((!filter || std::ranges::count(*filter, row.item)) && GetStampFamily(row.fid)) rows.push_back(row);
    }
    return rows;
}

bool CCoreStampCommon::SetModelValue(const CStampDataValue& value, Fid fid, const IStampData* stampData,
                                     bool useDefault) {
    return model_ && GuardedStep(false, [&] {
               const auto family = GetStampFamily(fid);
               const IStampData* stamp = !stampData && family ? Manager(*family) : stampData;
               if (!stamp) return false;
               if (useDefault) return WriteModelValue(*model_, fid, value, true);
               if (!family) return false;
               const auto converted =
                   ItemConverter(*model_, GetStampFamilyInfo(*family), *FindStampItem(fid)).ToModel(value, *stamp);
               return converted && WriteModelValue(*model_, fid, *converted, false);
           });
}

bool CCoreStampCommon::SetStampValue(const CStampDataValue& value, Fid fid, IStampData& stampData, bool useDefault) {
    const auto family = GetStampFamily(fid);
    return family && !value.IsEmpty() && GuardedStep(false, [&] {
               const ItemConverter converter(*model_, GetStampFamilyInfo(*family), *FindStampItem(fid));
               return std::ranges::all_of(converter.ToRecord(value, useDefault), [&](const auto& entry) {
                   return stampData.SetValue(entry.second, entry.first);
               });
           });
}

bool CCoreStampCommon::StoreStampToModel(const IStampData& stamp, Family family, const Filter& filter) {
    return model_ && GuardedStep(false, [&] {
               return std::ranges::all_of(Rows(family, filter), [&](const StampRow& row) {
                   return SetModelValue(stamp.GetValue(row.item), row.fid, &stamp, false);
               });
           });
}

bool CCoreStampCommon::LoadStampFromModel(IStampData& stamp, bool useDefault, Family family, const Filter& filter) {
    return model_ && GuardedStep(false, [&] {
               CStampDataValue positionPreset;
               for (const StampRow& row : Rows(family, filter)) {
                   if (!LoadStampItemFromModel(&stamp, row.fid, useDefault)) return false;
                   if (row.item == Item::kPositionPreset) positionPreset = stamp.GetValue(row.item);
               }
               // A manager with a preview takes the rows after the position for edits that leave the preset.
               if (!positionPreset.IsEmpty()) stamp.SetValue(positionPreset, Item::kPositionPreset);
               return stamp.SetValue(GetModelValue(*model_, fid::kLanguage, false).GetInteger(), Item::kLocale);
           });
}

bool CCoreStampCommon::StoreStampItemToModel(const IStampData* stampData, Fid fid, bool useDefault) {
    if (!stampData) return true;
    if (!model_) return false;
    auto* observer = dynamic_cast<CCoreStampCommon*>(model_->GetValueObserver());
    const auto reading = Raise((observer ? observer : this)->readingRecord_);
    return GuardedStep(false, [&] {
        const auto item = GetStampItem(fid);
        return SetModelValue(item ? stampData->GetValue(*item) : CStampDataValue(), fid, stampData, useDefault);
    });
}

bool CCoreStampCommon::LoadStampItemFromModel(IStampData* stampData, Fid fid, bool useDefault) {
    return stampData && model_ && GuardedStep(false, [&] {
               return SetStampValue(GetModelValue(*model_, fid, useDefault), fid, *stampData, useDefault);
           });
}

bool CCoreStampCommon::OnValueChanged(const ObservedValue& observed, Fid fid, bool fromModel) {
    if (!model_) return false;
    const auto* text = std::get_if<std::wstring_view>(&observed);
    const CStampDataValue value =
        text ? CStampDataValue(std::wstring(*text)) : CStampDataValue(std::get<int32_t>(observed));
    if (busy_ || mode_ == Mode::kConverter) return true;
    return GuardedStep(false, [&] {
        if (const auto family = GetStampFamily(fid)) return KeepInStep(*family, value, fid, fromModel);
        bool done = true;
        for (const Family family : kBothFamilies) {
            if (!Manager(family)) continue;
            if (fid == fid::kLanguage) {  // only the first family follows the language
                LoadStampFromModel(*Manager(family), false, family, std::vector<Item>());
                break;
            }
            if (fid == fid::kOutputColor && ApplyColorRule(family, Item::kColor, true)) {
                const auto busy = Raise(busy_);
                done = StoreStampToModel(*Manager(family), family, std::vector{Item::kColor});
            }
        }
        return done;
    });
}

bool CCoreStampCommon::KeepInStep(Family family, const CStampDataValue& value, Fid fid, bool fromModel) {
    CStampManager& manager = *Manager(family);
    const Item changed = *FindStampItem(fid);
    const SStampSet before = manager.CopyRecord();
    if (!SetStampValue(value, fid, manager)) return false;
    // A stored record's size and position already agree with its preset.
    if (readingRecord_ && IsPlacementItem(changed))
        return manager.SetValue(before.positionPreset, Item::kPositionPreset);

    std::vector<Item> derived = DerivedItems(changed, manager);
    const bool edited = !fromModel && !readingRecord_ && changed != Item::kNumber && before.number != number::kNone &&
                        manager.CopyRecord() != before;
    if (edited && ApplyCustomStampRule(family)) derived.push_back(Item::kNumber);
    if (ApplyColorRule(family, changed, fromModel)) derived.push_back(Item::kColor);

    const auto busy = Raise(busy_);
    bool done = true;
    if (changed == Item::kType) {
        done = LoadStampFromModel(manager, false, family, std::vector{Item::kText, Item::kPicturePath});
    }
    return derived.empty() ? done : StoreStampToModel(manager, family, derived);
}

/// A built-in stamp that is edited becomes the custom stamp, where the model has one.
bool CCoreStampCommon::ApplyCustomStampRule(Family family) {
    std::optional<bool>& hasCustomStamp = hasCustomStamp_[static_cast<size_t>(family)];
    if (!hasCustomStamp) {
        const auto status =
            model_->GetElementStatus(FidOfItem(GetStampFamilyInfo(family), Item::kNumber), stamp_number::kCustom);
        hasCustomStamp = status != UICore::ElementStatus::kMissing && status != UICore::ElementStatus::kHidden;
    }
    CStampManager& manager = *Manager(family);
    return *hasCustomStamp && manager.GetStampClass() != StampClass::kUser &&
           manager.SetValue(number::kCustom, Item::kNumber);
}

/// A user's stamp is black when it is chosen for monochrome output, and gets its own colour back with colour output.
bool CCoreStampCommon::ApplyColorRule(Family family, Item changed, bool fromModel) {
    CStampManager& manager = *Manager(family);
    const StampFamilyInfo& info = GetStampFamilyInfo(family);
    const UICore::Fid stampFid = FidOfItem(info, Item::kNumber);
    const UICore::Fid colorFid = FidOfItem(info, Item::kColor);
    if (manager.GetStampClass() != StampClass::kUser || !model_->HasFunction(colorFid)) return false;

    const auto output = model_->GetCurrentElement(fid::kOutputColor);
    if (changed == Item::kNumber && !fromModel && output == output_color::kMonochrome) {
        return manager.SetValue(Color{}, Item::kColor);
    }
    const auto stamp = model_->GetCurrentElement(stampFid);
    if (changed != Item::kColor || !fromModel || output != output_color::kColor || !stamp) return false;
    const auto entries = model_->GetRecommendKeys(UICore::MakeElementKey(stampFid, *stamp));
    for (const auto& entry : entries.value_or(UICore::KeyList())) {
        if (entry.GetFid() == colorFid) return SetStampValue(static_cast<int32_t>(entry.GetEid()), colorFid, manager);
    }
    return false;
}

}  // namespace ConvDev
