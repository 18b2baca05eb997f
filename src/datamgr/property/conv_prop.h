#pragma once

#include <cstdint>
#include <optional>

#include "datamgr/converter_context.h"
#include "datamgr/property/property_data.h"

namespace ConvDev {

/// Moves the device settings between the settings model and the printer-property data.
class CConvProp {
public:
    explicit CConvProp(const ConverterContext& context) : context_(context) {}

    static constexpr uint32_t GetPropertyDataSize() { return kPropertyDataSize; }

    /// The record of the model's defaults.
    const PropertyData& BuildPropertyData();
    /// The model's current device settings with the queue's installed options; the defaults when one cannot be written.
    PropertyData ModelToPropertyData();
    /// Takes the record into the model, unchecked, and validates the model. False when a value was refused; the
    /// others are taken all the same.
    bool PropertyDataToModel(const PropertyData& data);

    /// Write or read only the functions whose flag word shares a bit with `mask`.
    bool ApplyPropertyItemsByMask(uint32_t mask, PropertyData& data);
    bool ReadPropertyItemsByMask(uint32_t mask, const PropertyData& data);

    /// The record last built, written or read. A DEVMODE repeats a few of its fields.
    const PropertyData& GetOwnPropertyData() const { return own_; }
    bool SetItemToOwnPropertyData(uint32_t item, ValueSource source) {
        return SetItemToPropertyData(own_, item, source);
    }

private:
    bool SetItemToPropertyData(PropertyData& data, uint32_t item, ValueSource source);
    bool GetItemFromPropertyData(const PropertyData& data, uint32_t item);
    bool WriteAllItems(ValueSource source);
    void StoreCopiesLimit();

    const ConverterContext& context_;
    std::optional<PropertyData> base_;
    PropertyData own_{};
};

}  // namespace ConvDev
