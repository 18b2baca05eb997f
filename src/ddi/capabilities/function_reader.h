// The capability readers that work on the queue's settings with the caller's DEVMODE applied.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datamgr/data_manager.h"

namespace DDI {

/// One entry of a capability list.
struct ListedElement {
    uint32_t id = 0;
    bool isSubElement = false;  ///< `id` is a bin's "sub_eid"
};
using ElementListing = std::optional<std::vector<ListedElement>>;

/// Answers the questions of one capability call. Nothing but `Init` may be called until that succeeded.
class CFunctionCapCommon {
public:
    /// The DEVMODE may be null, or another driver's.
    bool Init(HANDLE printer, const DEVMODEW* devmode);

    /// Disabled and locked functions are shown, and so are disabled and prohibited elements.
    bool IsFunctionShown(uint32_t fid) const;
    bool IsFunctionEnabled(uint32_t fid) const;
    bool IsElementShown(uint32_t fid, uint32_t eid) const;
    std::optional<int32_t> GetValue(uint32_t fid) const { return model_->IntegerValue(fid); }

    /// What can be selected now. Every listing is nothing when the model lacks the function.
    ElementListing GetEnabledElements(uint32_t fid, UICore::EnumMode mode = UICore::EnumMode::kAll) const;
    /// The papers that can be loaded into the printer: neither a document size only, nor the custom size.
    ElementListing GetMediaReady() const;
    /// Every shown bin, each followed by its borderless twin; or the current one alone, when the bin is fixed.
    ElementListing GetInputBins() const;
    /// Nothing unless the model reports its resolutions through the public fields.
    ElementListing GetResolutions();
    /// The number of layouts that the model shows.
    size_t CountNupValues() const;

    std::optional<std::wstring> GetElementName(uint32_t fid, ListedElement element);
    /// Two attributes of an element, such as a width and a length; 0 for one that is missing.
    POINT GetAttributePair(uint32_t fid, uint32_t eid, UICore::Attr x, UICore::Attr y) const;

    /// The current bin's limits for a custom size, else the model's; as MAKELONG(width, length).
    std::optional<DWORD> GetMinExtent() const;
    std::optional<DWORD> GetMaxExtent() const;

    bool IsColorDevice() const;
    bool IsDuplexDevice() const;
    bool IsStapleDevice() const;

private:
    using RangeEnd = int32_t UICore::Range<int32_t>::*;

    std::optional<DWORD> GetExtent(UICore::Attr width, UICore::Attr length, RangeEnd end) const;
    std::optional<ListedElement> GetSubEntry(uint32_t bin) const;

    DataMgr::CDataManagerInk hub_;
    const UICore::CUICore* model_ = nullptr;
    std::optional<UIRes::CLightUIResourceInk*> names_;  ///< asked for once, even when the hub has none
};

}  // namespace DDI
