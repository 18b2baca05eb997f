#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "uicore/id_types.h"

namespace Stamp {
class CStampManager;
}  // namespace Stamp

namespace UICore {
class CUICore;
}

namespace ConvDev {

/// What the model has written: an element id, integer or resource id, or a text. A text is valid during the call.
using ObservedValue = std::variant<int32_t, std::wstring_view>;

/// The settings model's one value observer, which keeps the stamp records in step with it.
class ICoreStamp {
public:
    virtual ~ICoreStamp() = default;

    /// Binds the observer to a model and the two stamp managers (either may be null) and loads the stamps from it.
    /// The model calls it with three nulls after it restored a snapshot: reload from what is already bound.
    virtual bool Initialize(UICore::CUICore* model, Stamp::CStampManager* managerA, Stamp::CStampManager* managerB) = 0;

    /// The model has written an element id, integer, resource id or text; `fromModel` when a recommendation or a
    /// default gave it. The observer may set other values meanwhile. False makes the setter answer E_FAIL.
    virtual bool OnValueChanged(const ObservedValue& value, UICore::Fid fid, bool fromModel) = 0;
};

}  // namespace ConvDev
