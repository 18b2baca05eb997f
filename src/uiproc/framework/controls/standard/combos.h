// Combo boxes and list boxes over the elements of a list function.
#pragma once

#include <span>

#include "uiproc/framework/controls/control.h"

namespace UIProc {

class CCombo : public CComCtrl, public ICombo {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kCombo; }
    /// The item data of the selected entry; CB_ERR's bits when there is none.
    uint32_t GetControlValue() override { return GetItemData(GetCurSel()); }
    bool IsModified() override { return DiffersFromModel(); }
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    bool OnSelChange() override { return ChangeValue(); }
    bool OnNotify(WORD code) override;

    /// These two answer the new entry's index.
    virtual int AddString(const std::wstring& text);
    virtual int InsertString(int index, const std::wstring& text);
    virtual void SetItemData(int index, uint32_t data);

    void ResetContent() { Send(CB_RESETCONTENT); }
    void DeleteString(int index) { Send(CB_DELETESTRING, index); }
    int FindStringExact(const std::wstring& text) const;
    int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void SetCurSel(int index) { Send(CB_SETCURSEL, index); }
    int GetItemHeight(int index) const { return static_cast<int>(Send(CB_GETITEMHEIGHT, index)); }
    uint32_t GetItemData(int index) const { return static_cast<uint32_t>(Send(CB_GETITEMDATA, index)); }
    void SetDroppedWidth(int width) { Send(CB_SETDROPPEDWIDTH, width); }
    std::wstring GetItemText(int index) const;
    /// Widens the open list to its widest entry.
    void FitDroppedWidth();

    std::vector<ListRow> GetRows() const;
    /// Whether the entries' item data are these, in order; read only as far as the first that differs.
    bool HoldsItemData(std::span<const UICore::Eid> data) const;
    /// Whether the entries' texts are the rows' texts, in order; read only as far as the first that differs.
    bool HoldsTexts(std::span<const ListRow> rows) const;
    /// Replaces the entries, unless they are these already.
    void SetRows(const std::vector<ListRow>& rows);
    int AddRow(const ListRow& row);
    /// The index of the first entry with that item data, or CB_ERR.
    int FindItemData(uint32_t data) const;
    /// Selects that entry, or none.
    void SelectItemData(uint32_t data);
};

class CListBox : public CComCtrl, public IListBox {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kListBox; }
    uint32_t GetControlValue() override { return GetItemData(GetCurSel()); }
    bool IsModified() override { return GetItemId() == 0 || DiffersFromModel(); }
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    /// Commits without refreshing the list itself, so that its scroll position stays.
    bool OnSelChange() override;

    int AddString(const std::wstring& text);
    int InsertString(int index, const std::wstring& text);
    void ResetContent() { Send(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(Send(LB_GETCURSEL)); }
    void SetCurSel(int index) { Send(LB_SETCURSEL, index); }
    uint32_t GetItemData(int index) const { return static_cast<uint32_t>(Send(LB_GETITEMDATA, index)); }
    void SetItemData(int index, uint32_t data) { Send(LB_SETITEMDATA, index, data); }
    bool GetSel(int index) const { return Send(LB_GETSEL, index) > 0; }
    void SetSel(int index, bool selected) { Send(LB_SETSEL, selected, index); }
    void SetHorizontalExtent(int width) { Send(LB_SETHORIZONTALEXTENT, width); }
    std::wstring GetItemText(int index) const;

    int AddRow(const ListRow& row);
    /// The index of the first entry with that item data, or LB_ERR.
    int FindItemData(uint32_t data) const;
};

}  // namespace UIProc
