#pragma once

#include "uicore/validation/paper_queries.h"

namespace UICore {

/// The settings model that the data hub lends: it honours the settings lock and the value limits, and after each
/// propagated change of a list function brings the settings that depend on it into line.
class CUICoreDataValidater final : public CUICorePaperQueries {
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

private:
    friend class DependentRules;

    ReadOptions UnderLock(Fid fid, ReadOptions options) const;
    bool RefusesChange(Fid fid, bool force) const { return !IsLoaded() || (!force && IsFunctionLocked(fid)); }
    Answer<Range<int32_t>> GetValueLimits(Fid fid) const;

    bool capsVariant_ = false;
};

}  // namespace UICore
