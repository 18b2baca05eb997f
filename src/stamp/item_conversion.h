// The forms of a stamp value: in the settings model, and in the record.
#pragma once

#include <map>
#include <optional>

#include "stamp/stamp_functions.h"
#include "uicore/ui_core.h"

namespace ConvDev {

/// What is to be written into a record, in this order.
using ItemValues = std::map<Stamp::Item, Stamp::CStampDataValue>;

/// The current or default value of a function: an element id, an integer, a text, or the resource id that stands for
/// a text. Empty when it cannot be read.
Stamp::CStampDataValue GetModelValue(const UICore::CUICore& model, UICore::Fid fid, bool useDefault);

/// Converts the value of one stamp function.
class ItemConverter {
public:
    ItemConverter(const UICore::CUICore& model, const StampFamilyInfo& family, Stamp::Item item)
        : model_(model), family_(family), item_(item) {}

    /// The item, unless the stamp's type has no use for it, and those that depend on it. The type is the model's
    /// current or default one.
    ItemValues ToRecord(const Stamp::CStampDataValue& value, bool useDefault) const;
    /// Nothing when `stamp` is placed in a way that the model cannot express.
    std::optional<Stamp::CStampDataValue> ToModel(const Stamp::CStampDataValue& value,
                                                  const Stamp::IStampData& stamp) const;

private:
    bool IsFamilyB() const { return family_.family == Stamp::Family::kB; }
    int ModelStampType(bool useDefault) const;
    std::optional<Stamp::Color> ColorOfElement(UICore::Eid eid) const;

    ItemValues TextToRecord(const Stamp::CStampDataValue& value, int stampType) const;
    ItemValues PositionToRecord(int element, int stampType) const;
    Stamp::Color ColorToRecord(const Stamp::CStampDataValue& value) const;
    std::optional<Stamp::CStampDataValue> PositionToModel(int positionPreset, const Stamp::IStampData& stamp) const;
    int ColorToModel(const Stamp::CStampDataValue& value) const;

    const UICore::CUICore& model_;
    const StampFamilyInfo& family_;
    Stamp::Item item_;
};

}  // namespace ConvDev
