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

/// The settings model that the data hub lends: it honours the settings lock and the value limits, and after each
/// propagated change of a list function brings the settings that depend on it into line.
class CUICoreDataValidater final : public CUICore {
public:
    HRESULT Initialize(const LoadOptions& options) override;

    Answer<KeyList> EnumElements(Fid fid, EnumMode mode = EnumMode::kAll) const override;
    Answer<Eid> GetCurrentElement(Fid fid, ReadOptions options = {}) const override;
    Answer<int32_t> GetIntegerValue(Fid fid, ReadOptions options = {}) const override;
    Answer<Range<int32_t>> GetIntegerRange(Fid fid) const override;
    Answer<double> GetRealValue(Fid fid, ReadOptions options = {}) const override;
    Answer<std::wstring> GetStringValue(Fid fid, ReadOptions options = {}) const override;

    HRESULT SetCurrentElement(Fid fid, Eid eid, const SelectOptions& options = {}) override;
    /// Clamps the custom paper size and the limited offsets into their current limits. Runs no dependent rules.
    HRESULT SetIntegerValue(Fid fid, int32_t value, const WriteOptions& options = {}) override;
    HRESULT SetRealValue(Fid fid, double value, const WriteOptions& options = {}) override;
    HRESULT SetStringValue(Fid fid, std::wstring_view text, const WriteOptions& options = {}) override;

    HRESULT RecheckAll() override { return ValidateAllItems(); }
    /// Re-checks every function, then runs the dependent rules of each, in priority order.
    HRESULT ValidateAllItems();
    /// Runs the rules that follow a change of this function; E_FAIL for an id beyond the rule table.
    HRESULT ValidateItemRules(Fid changed);

    /// The variant bit of the printer's capabilities, which restricts layouts and user papers.
    bool HasCapsVariant() const { return capsVariant_; }

    // Paper queries.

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

private:
    friend class DependentRules;

    ReadOptions UnderLock(Fid fid, ReadOptions options) const;
    bool RefusesChange(Fid fid, bool force) const { return !IsLoaded() || (!force && IsFunctionLocked(fid)); }
    Answer<Range<int32_t>> GetValueLimits(Fid fid) const;
    Answer<Range<int32_t>> GetOffsetLimits() const;
    uint32_t GetPrinterCaps() const;

    bool capsVariant_ = false;
};

}  // namespace UICore
