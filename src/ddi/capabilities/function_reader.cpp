/*
 * Answers capability questions from the queue's model after the caller's DEVMODE has been applied
 * to it. `Init` sets up the hub and keeps a plain pointer to its model, which the queries use
 * without a check. Two tests recur and decide what a caller sees: "shown" lets disabled entries
 * through, "selectable" does not. A listing that is nothing becomes a failure in the capability
 * table.
 */
#include "ddi/capabilities/function_reader.h"

#include <algorithm>

#include "datamgr/conv_dev.h"
#include "datamgr/log_printer.h"
#include "ddi/load_modes.h"
#include "uicore/ids.h"
#include "uiproc/framework/resources/light_ui_resource.h"

namespace DDI {

using UICore::Attr;
using UICore::ElementStatus;
using UICore::FunctionStatus;

// The order matters: the hub must be initialized before it can give a converter, and the DEVMODE
// must be applied before the first query, because current elements and their states may depend on
// it. A missing converter fails the call even when there is no DEVMODE to apply.
bool CFunctionCapCommon::Init(HANDLE printer, const DEVMODEW* devmode) {
    hub_.Initialize({.printer = printer, .loadMode = kQueryLoadMode, .readsStoreOnce = true});
    auto* converter = hub_.GetConvDev();
    if (!converter) return false;
    // A value that the model refuses leaves its default, which is still worth an answer.
    if (devmode) converter->DevmodeToModel(ConvDev::DevmodeBytes(devmode));
    model_ = hub_.GetUICore();
    return model_ != nullptr;
}

bool CFunctionCapCommon::IsFunctionShown(uint32_t fid) const {
    const auto status = model_->GetFunctionStatus(fid);
    return status != FunctionStatus::kMissing && status != FunctionStatus::kHidden;
}

bool CFunctionCapCommon::IsFunctionEnabled(uint32_t fid) const {
    return model_->GetFunctionStatus(fid) == FunctionStatus::kUsable;
}

bool CFunctionCapCommon::IsElementShown(uint32_t fid, uint32_t eid) const {
    const auto status = model_->GetElementStatus(fid, eid);
    return status != ElementStatus::kMissing && status != ElementStatus::kHidden;
}

// Nothing means that the model could not enumerate the function; an empty list means that no
// element is selectable at present.
ElementListing CFunctionCapCommon::GetEnabledElements(uint32_t fid, UICore::EnumMode mode) const {
    const auto keys = model_->EnumElements(fid, mode);
    if (!keys) return std::nullopt;
    std::vector<ListedElement> elements;
    for (const auto& key : *keys) {
        if (model_->GetElementStatus(key) == ElementStatus::kSelectable) elements.push_back({key.GetEid()});
    }
    return elements;
}

// The enumeration mode leaves out the sizes that exist for documents only. The custom size has to
// be removed by its id.
ElementListing CFunctionCapCommon::GetMediaReady() const {
    auto papers = GetEnabledElements(fid::kPaperSize, UICore::EnumMode::kWithoutLogical);
    if (papers) std::erase_if(*papers, [](ListedElement paper) { return paper.id == paper_size::kCustom; });
    return papers;
}

// A bin has a twin only when it carries a sub id and the model has the borderless function at all.
// The twin's id is not an element id, so `isSubElement` must travel with it, or `GetElementName`
// would use the wrong lookup.
std::optional<ListedElement> CFunctionCapCommon::GetSubEntry(uint32_t bin) const {
    const auto subEid = model_->ElementAttribute(fid::kInputBin, bin, Attr::kSubEid);
    if (!subEid || !model_->HasFunction(fid::kBorderless)) return std::nullopt;
    return ListedElement{static_cast<uint32_t>(*subEid), true};
}

ElementListing CFunctionCapCommon::GetInputBins() const {
    const auto keys = model_->EnumElements(fid::kInputBin);
    // Checked before the fixed bin, so that a model which cannot list its bins gives nothing in
    // either case.
    if (!keys) return std::nullopt;

    // With a fixed bin the list has one entry: the current bin, or the default when none is
    // current. While borderless printing is on, the bin's twin replaces it if there is one.
    if (model_->GetCurrentElement(fid::kFixedInputBin) == toggle::kOn) {
        auto bin = model_->GetCurrentElement(fid::kInputBin);
        if (!bin) bin = model_->DefaultElement(fid::kInputBin);
        if (!bin) return std::nullopt;
        const auto twin = model_->GetCurrentElement(fid::kBorderless) == toggle::kOn ? GetSubEntry(*bin) : std::nullopt;
        return std::vector{twin.value_or(ListedElement{*bin})};
    }

    std::vector<ListedElement> bins;
    // Tests for shown and not for selectable, so a bin that the present settings disable keeps its
    // entry. If bins 1 and 2 are shown and only bin 1 has a twin, with sub id 9, the list is 1, 9,
    // 2.
    for (const auto& key : *keys) {
        if (!IsElementShown(fid::kInputBin, key.GetEid())) continue;
        bins.push_back({key.GetEid()});
        if (const auto twin = GetSubEntry(key.GetEid())) bins.push_back(*twin);
    }
    return bins;
}

ElementListing CFunctionCapCommon::GetResolutions() {
    const auto* printer = hub_.GetLogPrinter();
    if (!printer || !(printer->capsCommon & caps_common::kPublicPrintQuality)) return std::nullopt;
    return GetEnabledElements(fid::kResolution);
}

// When the function itself is hidden the count is 0, whatever the state of its elements.
size_t CFunctionCapCommon::CountNupValues() const {
    if (!IsFunctionShown(fid::kPagesPerSheet)) return 0;
    return std::ranges::count_if(model_->ElementIds(fid::kPagesPerSheet),
                                 [&](uint32_t eid) { return IsElementShown(fid::kPagesPerSheet, eid); });
}

// The resource is fetched at the first name, so a call that only wants ids or a count does without
// it.
std::optional<std::wstring> CFunctionCapCommon::GetElementName(uint32_t fid, ListedElement element) {
    if (!names_) names_ = hub_.GetLightUIResource();
    auto* names = *names_;
    if (!names) return std::nullopt;
    return element.isSubElement ? names->GetSubElementName(fid, element.id) : names->GetElementName(fid, element.id);
}

POINT CFunctionCapCommon::GetAttributePair(uint32_t fid, uint32_t eid, Attr x, Attr y) const {
    return {model_->ElementAttribute(fid, eid, x).value_or(0), model_->ElementAttribute(fid, eid, y).value_or(0)};
}

// The bin's limits count only as a pair; if either is missing, both numbers come from the model's
// ranges, so one answer never mixes the two sources. `end` selects the minimum or maximum of a
// range. The width goes into the low word: 100 by 148 gives 0x00940064.
std::optional<DWORD> CFunctionCapCommon::GetExtent(Attr width, Attr length, RangeEnd end) const {
    const auto bin = model_->GetCurrentElement(fid::kInputBin);
    if (!bin) return std::nullopt;
    const auto binWidth = model_->ElementAttribute(fid::kInputBin, *bin, width);
    const auto binLength = model_->ElementAttribute(fid::kInputBin, *bin, length);
    if (binWidth && binLength) return MAKELONG(*binWidth, *binLength);

    const auto widths = model_->GetIntegerRange(fid::kCustomWidthMm);
    const auto lengths = model_->GetIntegerRange(fid::kCustomLengthMm);
    if (!widths || !lengths) return std::nullopt;
    return MAKELONG((*widths).*end, (*lengths).*end);
}

std::optional<DWORD> CFunctionCapCommon::GetMinExtent() const {
    return GetExtent(Attr::kMinSizew, Attr::kMinSizeh, &UICore::Range<int32_t>::min);
}

std::optional<DWORD> CFunctionCapCommon::GetMaxExtent() const {
    return GetExtent(Attr::kMaxSizew, Attr::kMaxSizeh, &UICore::Range<int32_t>::max);
}

bool CFunctionCapCommon::IsColorDevice() const {
    if (!IsFunctionShown(fid::kOutputColor)) return false;
    // A hidden colour element alone does not make the device monochrome; monochrome must also be
    // the current choice. Otherwise the device class decides.
    if (!IsElementShown(fid::kOutputColor, output_color::kColor) &&
        model_->GetCurrentElement(fid::kOutputColor) == output_color::kMonochrome) {
        return false;
    }
    const auto device = model_->GetCurrentElement(fid::kDeviceClass).value_or(0);
    return device != device_class::kMonochrome && device != device_class::kWideMonochrome &&
           device != device_class::kFineMonochrome && device != device_class::kWideFineMonochrome;
}

// The duplex unit is compared with off, not on, so a unit without a current value does not rule
// duplex out.
bool CFunctionCapCommon::IsDuplexDevice() const {
    return IsFunctionShown(fid::kTwoSided) && IsElementShown(fid::kTwoSided, two_sided::kAutomatic) &&
           model_->GetCurrentElement(fid::kDuplexUnit) != toggle::kOff;
}

// Here the value must be present: without a current output unit the answer is false.
bool CFunctionCapCommon::IsStapleDevice() const {
    return IsFunctionShown(fid::kOutputUnit) && model_->GetCurrentElement(fid::kOutputUnit) == output_unit::kStapler;
}

}  // namespace DDI
