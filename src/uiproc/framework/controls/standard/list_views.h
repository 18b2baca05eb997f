#pragma once

#include <windows.h>

#include <commctrl.h>

#include "uiproc/framework/controls/control.h"

namespace UIProc {

class CListView : public CComCtrl, public IListView {
public:
    CListView(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package, bool infoTips)
        : CComCtrl(dialog, info, package), infoTips_(infoTips) {}

    ControlKind GetKind() override { return ControlKind::kListView; }
    bool OnInitDialog() override;
    bool OnNotify(NMHDR& /*header*/) override { return true; }
    bool HasInfoTips() override { return infoTips_; }
    /// The tip of the item at that index; empty for none.
    virtual std::wstring GetInfoTip(int /*index*/) { return {}; }

    /// The width and the sub-item count only when they are positive.
    int InsertColumn(int column, const std::wstring& text, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertItem(const LVITEMW& item);
    int InsertItemText(int index, const std::wstring& text);
    bool SetItem(const LVITEMW& item);
    void DeleteAllItems() { Send(LVM_DELETEALLITEMS); }
    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    std::wstring GetItemText(int index) const;
    uint32_t GetItemData(int index) const;
    int GetItemImage(int index) const;
    /// Sets the small images, which stay the caller's.
    void SetImageList(HIMAGELIST list);
    /// -1 when nothing is selected.
    int GetFirstSelectedItem() const;
    /// The next selected item after `index`, or -1.
    int GetNextSelectedItem(int index) const;
    int GetSelectedCount() const { return static_cast<int>(Send(LVM_GETSELECTEDCOUNT)); }
    bool IsItemSelected(int index) const;
    /// Sets or clears both the selected and the focused state; index -1 means every item.
    void SelectItem(int index, bool selected = true);
    /// The index of the first item with that data, or -1.
    int FindItemData(uint32_t data) const;
    /// Exchanges text, image, data and selection of two items.
    bool SwapItems(int first, int second);

private:
    bool infoTips_;
};

/// A one-column list of the item's elements, each with its icon.
class CIconListView : public CListView {
public:
    using CListView::CListView;

    bool OnInitDialog() override;
    uint32_t GetControlValue() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    bool OnNotify(NMHDR& header) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

    /// The element's index in the image list, or -1.
    virtual int GetItemIcon(const UICore::CNodeDataAccessor& element);
    /// Makes the items those of the elements, unless they are already.
    void UpdateItems(const UICore::KeyList& elements);

protected:
    /// The item that the control takes for selected, or -1. Selecting any other item in the window is the user's
    /// choice and is committed, so set this first.
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    /// Selects that item alone (-1: none) and scrolls to it, without a commit.
    void ShowSelection(int index);

private:
    bool HoldsItems(const UICore::KeyList& elements);

    int selectedIndex_ = -1;
};

}  // namespace UIProc
