/*
 * Carries device settings between the model and a printer-property record, one function at a time
 * in the order of ListItems. Additional items go to the record's additional area, the others
 * through GetPropertyItem and SetPropertyItem. `own_` is the working record and `base_` the
 * defaults, made once on first need. Writing stops at the first failure, while reading tries every
 * item and reports a refusal at the end.
 */
#include "datamgr/property/conv_prop.h"

#include <algorithm>

#include "datamgr/items/additional_data.h"
#include "datamgr/items/item_ranges.h"
#include "datamgr/items/model_values.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

constexpr uint16_t kStandardMaxCopies = 999;

}  // namespace

const PropertyData& CConvProp::BuildPropertyData() {
    // The defaults are put together in `own_` and then copied, so the first call replaces the
    // working record; later calls leave it alone.
    if (!base_) {
        own_.header = kPropertyHeader;
        std::ranges::fill(own_.endMarker, 'w');
        WriteAllItems(ValueSource::kDefault);
        StoreCopiesLimit();
        base_ = own_;
    }
    return *base_;
}

PropertyData CConvProp::ModelToPropertyData() {
    // Starting from the defaults fills the fields that no item writes. The call also makes sure
    // that `base_` exists for the return below.
    own_ = BuildPropertyData();
    const bool written = WriteAllItems(ValueSource::kCurrent);
    // No item writes the installed options, so they are taken over from the queue's stored record,
    // provided that it is valid.
    if (const auto stored = ReadValidPropertyData(context_.printer)) {
        own_.optionCount = stored->optionCount;
        std::ranges::copy(stored->options, own_.options);
    }
    StoreCopiesLimit();
    return written ? own_ : *base_;
}

bool CConvProp::PropertyDataToModel(const PropertyData& data) {
    own_ = data;
    bool accepted = true;
    for (const uint32_t item : ListItems(context_.model)) {
        if (!GetItemFromPropertyData(own_, item)) accepted = false;
    }
    // Validation stands first so that it runs even after a refusal; in the other order `&&` would
    // skip it.
    return context_.model.ValidateAllItems() == S_OK && accepted;
}

bool CConvProp::ApplyPropertyItemsByMask(uint32_t mask, PropertyData& data) {
    // A function outside the mask counts as done, so a mask of 0 writes nothing and gives true.
    return std::ranges::all_of(ListItems(context_.model), [&](uint32_t item) {
        return !(context_.model.GetFunctionFlags(item) & mask) ||
               SetItemToPropertyData(data, item, ValueSource::kCurrent);
    });
}

bool CConvProp::ReadPropertyItemsByMask(uint32_t mask, const PropertyData& data) {
    bool accepted = true;
    for (const uint32_t item : ListItems(context_.model)) {
        if ((context_.model.GetFunctionFlags(item) & mask) && !GetItemFromPropertyData(data, item)) accepted = false;
    }
    return accepted;
}

bool CConvProp::SetItemToPropertyData(PropertyData& data, uint32_t item, ValueSource source) {
    if (IsAdditionalItem(item)) {
        return SetAdditionalItem(data.additional, afdata_type::kPropertyData, context_.model, item, source);
    }
    // Only asks whether the record has a place for the item. Having none is no failure, but a
    // place whose value the model cannot give is one.
    if (!GetPropertyItem(data, item)) return true;
    const auto value = ReadNumber(context_.model, item, source);
    return value && SetPropertyItem(data, item, *value);
}

bool CConvProp::GetItemFromPropertyData(const PropertyData& data, uint32_t item) {
    Model& model = context_.model;
    if (IsAdditionalItem(item)) return GetAdditionalItem(data.additional, afdata_type::kPropertyData, model, item);
    // A number is reset to 0 instead of keeping what the model held; a text is left as it is and
    // counts as accepted.
    if (IsUnstoredItem(item)) return IsTextFunction(model, item) || WriteNumber(model, item, 0);

    auto value = GetPropertyItem(data, item);
    if (!value) return true;
    if (item == fid::kDuplexUnit) {
        // What the printer last reported goes before what was set by hand. Unlike the maker's tools and the
        // printer-information page, no fallback is needed here: without a report the stored record's own value holds.
        const PrinterKey key = QueueKey(context_.printerInfo);
        if (const auto reported = context_.store.QueryPrinterDwordValue(key, stored_value::kDuplexInfo)) {
            // Only a report of exactly 1 gives 1; 0 or 2 gives 0, whatever the record says.
            value = *reported == 1;
        }
    }
    return WriteNumber(model, item, *value);
}

bool CConvProp::WriteAllItems(ValueSource source) {
    return std::ranges::all_of(ListItems(context_.model),
                               [&](uint32_t item) { return SetItemToOwnPropertyData(item, source); });
}

// The limit is the upper end of the model's range for copies, not the current number of copies. A
// model that gives no range yields 999.
void CConvProp::StoreCopiesLimit() {
    const auto range = context_.model.GetIntegerRange(fid::kCopies);
    own_.maxCopies = range ? static_cast<uint16_t>(range->max) : kStandardMaxCopies;
}

}  // namespace ConvDev
