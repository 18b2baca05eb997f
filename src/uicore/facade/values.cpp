// Reading settings, and writing those that hold a number or a text. Defaults and limits come from the pristine
// element, since the current one is changed in place.
#include "platform/text.h"
#include "uicore/nodes/node_messages.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

const CCoreItemInfo* ElementToRead(CCoreFunction& function, ReadOptions options) {
    return options.useDefault ? function.GetPristineElement() : function.GetCurrentElement();
}

template <class T>
bool IsOutside(T value, const std::optional<Range<T>>& range) {
    return range && (value < range->min || value > range->max);
}

}  // namespace

Answer<Eid> CUICore::GetCurrentElement(Fid fid, ReadOptions options) const {
    if (!IsListOrMissing(fid)) return NoAnswer::kAbsent;
    return {options.useDefault ? GetDefaultEid(fid) : GetCurrentEid(fid), NoAnswer::kFailed};
}

Answer<int32_t> CUICore::GetIntegerValue(Fid fid, ReadOptions options) const {
    auto* function = FindFunction(fid, FunctionType::kInteger);
    if (!function) return NoAnswer::kAbsent;
    const auto* element = ElementToRead(*function, options);
    return {element ? element->GetIntValue() : std::nullopt, NoAnswer::kFailed};
}

Answer<double> CUICore::GetRealValue(Fid fid, ReadOptions options) const {
    auto* function = FindFunction(fid, FunctionType::kReal);
    if (!function) return NoAnswer::kAbsent;
    const auto* element = ElementToRead(*function, options);
    return {element ? element->GetRealValue() : std::nullopt, NoAnswer::kFailed};
}

Answer<std::wstring> CUICore::GetStringValue(Fid fid, ReadOptions options) const {
    auto* function = FindFunction(fid, FunctionType::kString);
    if (!function) return NoAnswer::kAbsent;
    const auto* element = ElementToRead(*function, options);
    const auto text = element ? element->GetStringText() : std::nullopt;
    if (!text) return NoAnswer::kFailed;
    return WidenLineFeeds(*text);
}

Answer<Range<int32_t>> CUICore::GetIntegerRange(Fid fid) const {
    auto* function = FindFunction(fid, FunctionType::kInteger);
    const auto* pristine = function ? function->GetPristineElement() : nullptr;
    return pristine ? pristine->GetIntRange(Tag::kValue) : std::nullopt;
}

Answer<Range<double>> CUICore::GetRealRange(Fid fid) const {
    auto* function = FindFunction(fid, FunctionType::kReal);
    const auto* pristine = function ? function->GetPristineElement() : nullptr;
    return pristine ? pristine->GetRealRange(Tag::kValue) : std::nullopt;
}

Answer<int32_t> CUICore::GetStringMaxLength(Fid fid) const {
    auto* function = FindFunction(fid, FunctionType::kString);
    const auto* pristine = function ? function->GetPristineElement() : nullptr;
    return pristine ? pristine->GetIntAttribute(Attr::kMaxLength, Tag::kString) : std::nullopt;
}

int32_t CUICore::GetStringResourceId(Fid fid, ReadOptions options) const {
    CCoreFunction* function = FindFunction(fid, FunctionType::kString);
    const CCoreItemInfo* element = function ? ElementToRead(*function, options) : nullptr;
    return element ? element->GetIntAttribute(Attr::kDataRscid).value_or(0) : 0;
}

HRESULT CUICore::SetIntegerValue(Fid fid, int32_t value, const WriteOptions& options) {
    auto* function = FindFunction(fid, FunctionType::kInteger);
    if (!function) return S_FALSE;
    auto* element = function->GetCurrentElement();
    const auto* pristine = function->GetPristineElement();
    if (!element || !pristine) return E_FAIL;

    if (options.useDefault) {
        const auto defaultValue = pristine->GetIntValue();
        if (!defaultValue) return E_FAIL;
        value = *defaultValue;
    } else {
        const int32_t unit = pristine->GetIntAttribute(Attr::kUnit).value_or(1);
        if (unit > 1) value = value / unit * unit;
        if (IsOutside(value, pristine->GetIntRange(Tag::kValue))) return S_FALSE;
        AppendElementMessages(*element, options.messages);
    }
    element->SetIntValue(value);
    return Notify(value, fid, options.useDefault);
}

HRESULT CUICore::SetRealValue(Fid fid, double value, const WriteOptions& options) {
    auto* function = FindFunction(fid, FunctionType::kReal);
    if (!function) return S_FALSE;
    auto* element = function->GetCurrentElement();
    const auto* pristine = function->GetPristineElement();
    if (!element || !pristine) return E_FAIL;

    if (options.useDefault) {
        const auto defaultValue = pristine->GetRealValue();
        if (!defaultValue) return E_FAIL;
        value = *defaultValue;
    } else {
        if (IsOutside(value, pristine->GetRealRange(Tag::kValue))) return S_FALSE;
        AppendElementMessages(*element, options.messages);
    }
    element->SetRealValue(value);
    return S_OK;
}

HRESULT CUICore::SetStringValue(Fid fid, std::wstring_view text, const WriteOptions& options) {
    auto* function = FindFunction(fid, FunctionType::kString);
    if (!function) return S_FALSE;
    auto* element = function->GetCurrentElement();
    const auto* pristine = function->GetPristineElement();
    if (!element || !pristine) return E_FAIL;
    if (options.useDefault) return RestoreDefaultString(*element, *pristine, fid);

    const auto maxLength = pristine->GetIntAttribute(Attr::kMaxLength, Tag::kString);
    if (maxLength && std::cmp_less(*maxLength, text.size() + 1)) return S_FALSE;
    element->SetChildText(Tag::kString, text);
    AppendElementMessages(*element, options.messages);
    element->RemoveAttribute(Attr::kDataRscid);
    return Notify(std::wstring(text), fid, false);
}

HRESULT CUICore::RestoreDefaultString(CCoreItemInfo& element, const CCoreItemInfo& pristine, Fid fid) {
    const int32_t resourceId = pristine.GetIntAttribute(Attr::kDataRscid).value_or(0);
    if (resourceId != 0) {
        element.SetIntAttribute(Attr::kDataRscid, resourceId);
    } else {
        element.RemoveAttribute(Attr::kDataRscid);
    }
    const auto text = pristine.GetChildText(Tag::kString);
    if (!text) return E_FAIL;
    element.SetChildText(Tag::kString, *text);
    return resourceId != 0 ? Notify(resourceId, fid, true) : Notify(*text, fid, true);
}

HRESULT CUICore::SetDefault(Fid fid) {
    switch (GetFunctionType(fid)) {
        case FunctionType::kList: return SetCurrentElement(fid, 0, {.useDefault = true, .checkAndPropagate = true});
        case FunctionType::kInteger: return SetIntegerValue(fid, 0, {.useDefault = true});
        case FunctionType::kReal: return SetRealValue(fid, 0.0, {.useDefault = true});
        case FunctionType::kString: return SetStringValue(fid, {}, {.useDefault = true});
        default: return S_FALSE;
    }
}

}  // namespace UICore
