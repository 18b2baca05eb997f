// Combos of the main page that merge several settings into one list.
#pragma once

#include <vector>

#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// How a combo of `Entry` rows offers, chooses and stores its entries; each kind of entry has its own.
template <class Entry>
struct EntryRules;

/// A combo whose rows stand for entries of several settings: row i is entry i.
template <class Entry>
class CEntryListCombo : public CCombo {
public:
    using CCombo::CCombo;

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    friend struct EntryRules<Entry>;

    const Entry* SelectedEntry() const {
        const int row = GetCurSel();
        return row >= 0 && row < std::ssize(entries_) ? &entries_[row] : nullptr;
    }

    std::vector<Entry> entries_;
};

struct MultiPageEntry {
    UICore::Fid fid;
    UICore::Eid eid;
};

struct DuplexEntry {
    UICore::Fid fid;
    UICore::Eid eid;
    UICore::Eid duplex;  // the edge, as `fid::kDuplex` has it
};

/// Pages per sheet and poster in one list, with one shared "off" entry.
using CMultiPageCombo = CEntryListCombo<MultiPageEntry>;
/// Two-sided printing: each kind crossed with its binding edge, the folded card, and off.
using CDuplexCombo = CEntryListCombo<DuplexEntry>;

extern template class CEntryListCombo<MultiPageEntry>;
extern template class CEntryListCombo<DuplexEntry>;

/// The paper sources. Mode 0 adds an entry that opens the dialog of a source for each page, where there is one.
class CPaperSourceCombo : public CCombo {
public:
    CPaperSourceCombo(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                      int mode)
        : CCombo(dialog, info, package), mode_(mode) {}

    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;

private:
    bool HasPerPageEntry() const { return mode_ == 0 && perPageOffered_; }

    int mode_;
    bool perPageOffered_ = false;
};

}  // namespace UIProc
