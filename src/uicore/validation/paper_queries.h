// The paper queries of the settings model: sizes, margins, custom-size and offset limits, and input bins.
#pragma once

#include "uicore/ui_core.h"

namespace UICore {

/// In tenths of a millimetre.
struct PaperSize {
    int32_t width = 0;
    int32_t length = 0;

    bool operator==(const PaperSize&) const = default;
};

struct PaperMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const PaperMargins&) const = default;
};

/// Facts about papers, margins, custom sizes, offsets and input bins that follow from the current settings. They
/// read through the model's own getters, so the settings model that derives from this answers them under its lock
/// and limits.
class CUICorePaperQueries : public CUICore {
public:
    /// Whether the paper (0: the current one) is no wider than long; true when that is unknown.
    bool IsPaperPortraitShaped(Eid paper = 0) const;
    bool IsPaperShapeMatchingOrientation() const;
    Answer<PaperSize> GetPaperDimensions(Fid fid, Eid eid) const;
    Answer<PaperMargins> GetPaperMargins(Fid fid, Eid eid) const;
    Answer<PaperSize> GetPrintableSize(Fid fid, Eid eid) const;
    /// `axis` is one of the four custom-size functions; it names the side and the unit.
    Answer<int32_t> GetDefaultPaperDimension(Fid axis) const;
    Answer<Range<int32_t>> GetCustomSizeLimits(Fid axis, Eid inputBin, bool autoDuplex = false) const;
    Answer<Range<int32_t>> GetCurrentCustomSizeLimits(Fid axis, bool autoDuplex = false) const;
    /// The range that the range-limit function currently allows a binding margin or an offset.
    Answer<Range<int32_t>> GetRangeLimits(Fid fid) const;
    /// The binding edge that goes with a DEVMODE duplex mode.
    Eid ResolveFunction27(Eid duplexMode, Eid binding, Eid pagesPerSheet, Eid orientation, Eid paper = 0) const;
    /// Whether automatic two-sided printing is offered and selectable.
    bool IsElement1OfFunction26Allowed() const;
    /// Attribute `result` of the first offered element whose `match` equals the value and whose "flag" has none of
    /// `skipFlags`.
    Answer<int32_t> FindElementByAttribute(Fid fid, int32_t value, Attr match, Attr result = Attr::kEid,
                                           uint32_t skipFlags = 0) const;
    /// Whether `EnumElements` offers the element of this list function.
    bool IsElementSelectable(Fid fid, Eid eid, EnumMode mode = EnumMode::kAll) const;
    /// Selects the input bin that a paper size or media type asks for; true when it did.
    bool ApplyRecommendedInputBin(Fid fid, Eid eid);

protected:
    Answer<Range<int32_t>> GetOffsetLimits() const;
    uint32_t GetPrinterCaps() const;
};

}  // namespace UICore
