/*
 * Reads and writes single functions of the settings model as numbers, reals and text, choosing the
 * model's call by the function's type. Most calls name `CUICore` explicitly and so go past the
 * validator class's own versions; custom paper sizes are the exception and go through them. A
 * value that the model does not give comes back as an empty optional, and a refused write as
 * false.
 */
#include "datamgr/items/model_values.h"

#include <algorithm>
#include <climits>

#include "datamgr/items/item_ranges.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

using UICore::FunctionType;

// Every read is forced; `source` only decides between the default and the current value.
UICore::ReadOptions Reading(ValueSource source) {
    return {.useDefault = source == ValueSource::kDefault, .force = true};
}

/// Only the validator knows the default and the limits of a custom paper size.
bool IsCustomSize(uint32_t item) {
    return InRange(item, fid::kCustomWidthMm, fid::kCustomLengthInch);
}

}  // namespace

std::vector<uint32_t> ListItems(const Model& model) {
    std::vector<uint32_t> items = model.GetFunctionIds(UICore::FunctionOrder::kByPriority);
    if (items.empty()) return model.GetFunctionIds();
    // Only the priority list is filtered by what the model has; the fallback list above is
    // returned as it comes.
    std::erase_if(items, [&](uint32_t item) { return !model.HasFunction(item); });
    return items;
}

bool IsTextFunction(const Model& model, uint32_t item) {
    return model.GetFunctionType(item) == FunctionType::kString;
}

std::optional<int32_t> ReadNumber(const Model& model, uint32_t item, ValueSource source) {
    switch (model.GetFunctionType(item)) {
        case FunctionType::kList: return model.CUICore::GetCurrentElement(item, Reading(source)).AsOptional();
        case FunctionType::kInteger:
            if (IsCustomSize(item)) return model.GetIntegerValue(item, Reading(source)).AsOptional();
            return model.CUICore::GetIntegerValue(item, Reading(source)).AsOptional();
        case FunctionType::kReal: {
            const auto value = ReadReal(model, item, source);
            // The negated test also refuses NaN, which fails both comparisons. The cast below is
            // defined only inside this range, and it drops the fraction: 2.9 gives 2, -2.9 gives
            // -2.
            if (!value || !(*value >= INT_MIN && *value <= INT_MAX)) return std::nullopt;
            return static_cast<int32_t>(*value);
        }
        default: return std::nullopt;
    }
}

std::optional<double> ReadReal(const Model& model, uint32_t item, ValueSource source) {
    return model.CUICore::GetRealValue(item, Reading(source)).AsOptional();
}

std::optional<std::wstring> ReadText(const Model& model, uint32_t item, ValueSource source) {
    return model.CUICore::GetStringValue(item, Reading(source)).AsOptional();
}

// `origin` matters to list functions alone. A text function is refused here without a write; it
// needs WriteText.
bool WriteNumber(Model& model, uint32_t item, int32_t value, Origin origin) {
    switch (model.GetFunctionType(item)) {
        case FunctionType::kList:
            return model.CUICore::SetCurrentElement(item, value,
                                                    {.applyRecommendations = origin == Origin::kPublicField}) == S_OK;
        case FunctionType::kInteger:
            if (IsCustomSize(item)) return model.SetIntegerValue(item, value, {.force = true}) == S_OK;
            return model.CUICore::SetIntegerValue(item, value) == S_OK;
        case FunctionType::kReal: return WriteReal(model, item, value);
        default: return false;
    }
}

bool WriteReal(Model& model, uint32_t item, double value) {
    return model.CUICore::SetRealValue(item, value) == S_OK;
}

bool WriteText(Model& model, uint32_t item, std::wstring_view text) {
    return model.CUICore::SetStringValue(item, text) == S_OK;
}

}  // namespace ConvDev
