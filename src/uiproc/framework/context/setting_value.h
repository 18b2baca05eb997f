// A setting's value read from the model itself, for code that works on a model without the manager.
#pragma once

#include <optional>

#include "uicore/ui_core.h"

namespace UIProc {

/// An integer setting's value, or the current element of a list; nothing when the model cannot answer.
inline std::optional<int32_t> SettingValue(const UICore::CUICore& model, UICore::Fid fid) {
    if (model.GetFunctionType(fid) == UICore::FunctionType::kInteger) return model.IntegerValue(fid);
    const auto eid = model.GetCurrentElement(fid);
    return eid ? std::optional<int32_t>(static_cast<int32_t>(*eid)) : std::nullopt;
}

/// An integer setting's value; 0 when the model cannot answer.
inline int32_t IntegerSetting(const UICore::CUICore& model, UICore::Fid fid) {
    return model.IntegerValue(fid).value_or(0);
}

}  // namespace UIProc
