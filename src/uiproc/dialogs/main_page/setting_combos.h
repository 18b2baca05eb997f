// Combos of the main page that merge several settings into one list.
#pragma once

#include <vector>

#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// A combo whose rows stand for entries of several settings: row i is entry i.
template <class Entry>
class CEntryListCombo : public CCombo {
public:
    using CCombo::CCombo;

protected:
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

/// Pages per sheet and poster in one list, with one shared "off" entry.
class CMultiPageCombo : public CEntryListCombo<MultiPageEntry> {
public:
    using CEntryListCombo::CEntryListCombo;

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    using Entry = MultiPageEntry;
};

struct DuplexEntry {
    UICore::Fid fid;
    UICore::Eid eid;
    UICore::Eid duplex;  // the edge, as `fid::kDuplex` has it
};

/// Two-sided printing: each kind crossed with its binding edge, the folded card, and off.
class CDuplexCombo : public CEntryListCombo<DuplexEntry> {
public:
    using CEntryListCombo::CEntryListCombo;

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    using Entry = DuplexEntry;
    bool IsEntryAvailable(const Entry& entry) const;
};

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
