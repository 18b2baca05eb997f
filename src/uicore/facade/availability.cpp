// Which functions and elements the model offers, and in which state.
#include <algorithm>

#include "uicore/ui_core.h"

namespace UICore {
namespace {

constexpr size_t kMaskBits = 32;
constexpr uint32_t kAllBits = 0xFFFFFFFF;

bool HasBitAt(uint32_t mask, size_t position) {
    return ((mask >> (position % kMaskBits)) & 1U) != 0;
}

bool IsSwitchedOff(const CCoreBaseInfo& node, Attr id) {
    return node.GetIntAttribute(id) == 0;
}

/// Reads the attribute rather than the loaded flag word, since callers may change it.
bool HasFlagAttribute(const CCoreFunction& function, uint32_t bit) {
    return (function.GetUIntAttribute(Attr::kFlag).value_or(0) & bit) != 0;
}

/// Elements without a "list_order" follow the others; of several with the same one only the first stays.
std::vector<const CCoreItemInfo*> InListOrder(const std::vector<const CCoreItemInfo*>& elements) {
    constexpr uint32_t kFirstUnorderedKey = 10000;
    std::map<uint32_t, const CCoreItemInfo*> byKey;
    for (uint32_t position = 0; position < elements.size(); ++position) {
        const uint32_t order = elements[position]->GetUIntAttribute(Attr::kListOrder).value_or(0);
        byKey.try_emplace(order != 0 ? order : kFirstUnorderedKey + position, elements[position]);
    }
    std::vector<const CCoreItemInfo*> ordered;
    ordered.reserve(byKey.size());
    for (const auto& [key, element] : byKey) ordered.push_back(element);
    return ordered;
}

bool ModeKeeps(EnumMode mode, const CCoreItemInfo& element, const LogicalContext& context) {
    switch (mode) {
        case EnumMode::kUserDefined: return element.IsUserDefined();
        case EnumMode::kModelDefined: return !element.IsUserDefined();
        case EnumMode::kWithoutLogical: return !element.EvaluateLogical(context);
        default: return true;
    }
}

}  // namespace

bool CUICore::IsForceLocked(const CCoreFunction& function) const {
    const auto lock = function.GetUIntAttribute(Attr::kForcelockFid);
    return lock && GetCurrentEid(*lock) == toggle::kOn;
}

bool CUICore::IsFunctionLocked(Fid fid) const {
    if (!settingsLocked_) return false;
    const auto* function = FindFunction(fid);
    return function && !HasFlagAttribute(*function, function_flag::kIgnoresSettingsLock);
}

FunctionStatus CUICore::GetFunctionStatus(const CNodeDataAccessor& key) const {
    const auto* function = key.kind == KeyKind::kFunction ? FindFunction(key.GetFid()) : nullptr;
    if (!function) return FunctionStatus::kMissing;
    if (IsSwitchedOff(*function, Attr::kShow)) return FunctionStatus::kHidden;
    if (IsSwitchedOff(*function, Attr::kEnable) || EvaluateConditions(function->GetDisableChild())) {
        return FunctionStatus::kDisabled;
    }
    if (!HasFlagAttribute(*function, function_flag::kIgnoresSettingsLock) &&
        GetCurrentEid(fid::kSettingsLock) == toggle::kOn) {
        return FunctionStatus::kLocked;
    }
    if (HasFlagAttribute(*function, function_flag::kLockable) && IsForceLocked(*function)) {
        return FunctionStatus::kLocked;
    }
    return FunctionStatus::kUsable;
}

ElementStatus CUICore::GetElementStatus(const CNodeDataAccessor& key, bool ignoreShow, bool* forcible) const {
    const auto resolved = Resolve(key, {KeyKind::kElement}, Lookup::kLoose);
    if (!resolved) return ElementStatus::kMissing;
    const CCoreBaseInfo& element = **resolved;
    if (!ignoreShow && IsSwitchedOff(element, Attr::kShow)) return ElementStatus::kHidden;
    if (IsSwitchedOff(element, Attr::kEnable)) return ElementStatus::kDisabled;
    if (const auto* rule = rules_.FindProhibitingRule(key.GetFid(), element)) {
        if (forcible) *forcible = rule->IsForcible();
        return ElementStatus::kProhibited;
    }
    return EvaluateConditions(element.GetDisableChild()) ? ElementStatus::kDisabled : ElementStatus::kSelectable;
}

std::optional<size_t> CUICore::GetInputBinPosition() const {
    const auto current = GetCurrentEid(fid::kInputBin);
    if (!current) return std::nullopt;
    const auto offered = ElementIds(fid::kInputBin);
    const auto found = std::ranges::find(offered, *current);
    if (found == offered.end()) return std::nullopt;
    return static_cast<size_t>(found - offered.begin());
}

LogicalContext CUICore::GetDeviceContext() const {
    return {.deviceClass = GetCurrentEid(fid::kDeviceClass).value_or(0),
            .printerLanguage = GetCurrentEid(fid::kPrinterLanguage).value_or(0),
            .printerModel = GetCurrentEid(fid::kPrinterModel).value_or(LogicalContext::kFirstPrinterModel)};
}

LogicalContext CUICore::GetLogicalContext(const CCoreFunction& function) const {
    auto context = function.HasAnyFlag(function_flag::kLogicalByDevice) ? GetDeviceContext() : LogicalContext{};
    if (function.HasAnyFlag(function_flag::kLogicalByInputBin)) {
        const auto position = GetInputBinPosition();
        if (position && *position < kMaskBits) context.inputBinMask = 1U << *position;
    }
    return context;
}

uint32_t CUICore::GetOptionMask(const CCoreFunction& function) const {
    if (!function.HasAnyFlag(function_flag::kOptionalElements)) return kAllBits;
    const auto controller = function.GetUIntAttribute(Attr::kOptctrlFid);
    const auto* element = controller ? GetCurrentElementNode(*controller) : nullptr;
    const auto mask = element ? element->GetIntValue() : std::nullopt;
    return mask ? static_cast<uint32_t>(*mask) : kAllBits;
}

Answer<KeyList> CUICore::EnumElements(Fid fid, EnumMode mode) const {
    auto elements = GetElementNodes(fid);
    if (elements.empty()) return NoAnswer::kAbsent;
    const CCoreFunction& function = *FindFunction(fid);
    if (mode != EnumMode::kUnsorted && function.HasAnyFlag(function_flag::kListOrder)) elements = InListOrder(elements);
    const auto context = mode == EnumMode::kWithoutLogical ? GetLogicalContext(function) : LogicalContext{};
    const uint32_t installed = mode == EnumMode::kWithOptional ? kAllBits : GetOptionMask(function);

    KeyList keys;
    keys.reserve(elements.size());
    for (size_t position = 0; position < elements.size(); ++position) {
        const CCoreItemInfo& element = *elements[position];
        if (!HasBitAt(installed, position) && element.IsOptional()) continue;
        const auto eid = element.GetEid();
        if (eid && ModeKeeps(mode, element, context)) keys.push_back(MakeElementKey(fid, *eid));
    }
    return keys;
}

Answer<KeyList> CUICore::EnumElementsByKey(const CNodeDataAccessor& key, EnumMode mode) const {
    if (key.kind != KeyKind::kFunction) return NoAnswer::kAbsent;
    return EnumElements(key.GetFid(), mode);
}

std::vector<Eid> CUICore::ElementIds(Fid fid, EnumMode mode) const {
    std::vector<Eid> eids;
    if (const auto keys = EnumElements(fid, mode)) {
        eids.reserve(keys->size());
        for (const auto& key : *keys) eids.push_back(key.GetEid());
    }
    return eids;
}

bool CUICore::EvaluateElementLogical(const CNodeDataAccessor& key) const {
    const auto resolved = Resolve(key, {KeyKind::kElement}, Lookup::kLoose);
    if (!resolved) return false;
    const CCoreBaseInfo& element = **resolved;
    auto context = GetDeviceContext();
    if (element.GetIntAttribute(Attr::kLogical) == static_cast<int32_t>(BoolValue::kTrueInbindep)) {
        if (const auto position = GetInputBinPosition()) context.inputBinMask = 1U << (*position % kMaskBits);
    }
    return element.EvaluateLogical(context);
}

}  // namespace UICore
