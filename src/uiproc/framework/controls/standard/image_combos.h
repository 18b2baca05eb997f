// Extended combo boxes (ComboBoxEx32), with a picture or a colour swatch beside each entry.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <map>

#include "platform/handles.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/window_subclass.h"

namespace UIProc {

class CComboEx : public CCombo {
public:
    CComboEx(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);

    int AddString(const std::wstring& text) override { return InsertString(-1, text); }
    int InsertString(int index, const std::wstring& text) override;

    /// Answers the list that was set before.
    HIMAGELIST SetImageList(HIMAGELIST list);
    int InsertItem(const COMBOBOXEXITEMW& item);
    bool SetItem(const COMBOBOXEXITEMW& item);

private:
    std::optional<LRESULT> OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    WindowSubclass subclass_;
};

/// The pictures are the cells of one strip, a cell for each element that the function offers.
class CImageComboEx : public CComboEx {
public:
    /// In place of a bitmap id: the class draws the strip through `DrawCell`.
    static constexpr int kDrawnStrip = -1;

    CImageComboEx(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                  int stripBitmapId);
    ~CImageComboEx() override;

    bool OnInitDialog() override;
    /// Also gives the entry the picture of the element `data`.
    void SetItemData(int index, uint32_t data) override;
    /// Greys the pictures of a control that is not usable.
    ControlState FilterState(ControlState state) override;

    /// After a failure the entries have no pictures.
    bool BuildImages();
    void SelectImageSet(bool enabled);
    SIZE GetCellSize() const;

protected:
    /// `dc` holds the strip, which starts out black when the class draws it.
    virtual bool DrawCell(HDC /*dc*/, const RECT& /*cell*/, const UICore::CNodeDataAccessor& /*element*/) {
        return true;
    }

private:
    UniqueBitmap MakeStrip(HDC dc, const UICore::KeyList& elements, SIZE cell);
    void DropImages();

    UniqueImageList enabledImages_;
    UniqueImageList disabledImages_;
    std::optional<HIMAGELIST> originalImages_;  // known from the first switch on
    std::map<UICore::Eid, int> cells_;
    int stripBitmapId_;
};

class CColorComboEx : public CImageComboEx {
public:
    CColorComboEx(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CImageComboEx(dialog, info, package, kDrawnStrip) {}

    /// Nothing unless the element has all of "red", "green" and "blue".
    std::optional<COLORREF> GetElementColor(const UICore::CNodeDataAccessor& element) const;

protected:
    bool DrawCell(HDC dc, const RECT& cell, const UICore::CNodeDataAccessor& element) override;
};

}  // namespace UIProc
