// Combos of the main page that merge several settings into one list.
#pragma once

#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {

/// Pages per sheet and poster in one list, with one shared "off" entry.
class CMultiPageCombo : public CCombo {
public:
    using CCombo::CCombo;

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    struct Entry {
        UICore::Fid fid;
        UICore::Eid eid;
    };
    const Entry* SelectedEntry() const;

    std::vector<Entry> entries_;  // row i is entry i
};

/// Two-sided printing: each kind crossed with its binding edge, the folded card, and off.
class CDuplexCombo : public CCombo {
public:
    using CCombo::CCombo;

    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;

private:
    struct Entry {
        UICore::Fid fid;
        UICore::Eid eid;
        UICore::Eid duplex;  // the edge, as `fid::kDuplex` has it
    };
    bool IsEntryAvailable(const Entry& entry) const;
    const Entry* SelectedEntry() const;

    std::vector<Entry> entries_;  // row i is entry i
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
