// The preset lists of the main page and of the user preset dialog, and the buttons that order, show and hide presets.
#pragma once

#include <vector>

#include "uiproc/framework/context/preset_entry.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/list_views.h"

namespace UIProc {

/// The user preset dialog's subject when it is no single preset.
namespace preset_subject {
inline constexpr UICore::Eid kNew = 0;
inline constexpr UICore::Eid kSeveral = 9998;
inline constexpr UICore::Eid kNothing = 9999;
inline constexpr UICore::Eid kFirstUserPreset = 10000;
}  // namespace preset_subject

/// What the user preset dialog hears from its list.
class IPresetSelectionSink {
public:
    /// The ids of the selected items, in list order.
    virtual void OnPresetSelection(const std::vector<UICore::Eid>& selected) = 0;
    /// The dialog's subject: a preset id, or one of the subject codes of the dialog.
    virtual UICore::Eid CurrentSubject() const = 0;

protected:
    ~IPresetSelectionSink() = default;
};

/// Visible presets in the user's order, with info tips; selecting one applies it.
class CIconListViewPreset : public CIconListView {
public:
    CIconListViewPreset(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                        bool showAll = false);

    bool OnInitDialog() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnNotify(NMHDR& header) override;
    /// Saves the order, while the list is shown.
    bool OnApply() override;
    std::wstring GetInfoTip(int index) override;
    int GetItemIcon(const UICore::CNodeDataAccessor& element) override;

    bool ShowsAll() const { return showAll_; }
    /// The sheet's shared list; null without a UI context.
    std::vector<PresetEntry>* Entries();
    /// The entry of a list position, or null.
    PresetEntry* EntryAt(int index);

protected:
    /// Reconciles the shared entries with the model and shows them; true when items were rebuilt.
    bool MergeAndShow();
    void SaveOrder();

private:
    /// Sets every function that the preset governs to its default, unless a group it names already holds it.
    void ResetForPreset(UICore::Eid preset);
    void FillTipTexts(PresetEntry& entry);

    bool showAll_;
    std::vector<UICore::Fid> governed_;
    bool keyboard_ = false;
    UICore::Eid lastId_ = 0;
    bool lastFlag_ = false;
};

/// Every preset, hidden ones in grey; several may be selected. Its selection chooses the user preset dialog's subject.
class CIconListViewUserPreset : public CStoredAtOk<CIconListViewPreset> {
public:
    CIconListViewUserPreset(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CStoredAtOk(dialog, info, package, true) {}

    bool OnInitDialog() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnNotify(NMHDR& header) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    /// The ids of the selected items, in list order.
    std::vector<UICore::Eid> SelectedIds() const;
};

/// An icon button that works on the preset list that its "buddy_ctrlid" names.
class CIconButtonPreset : public CIconButton {
public:
    using CIconButton::CIconButton;

protected:
    CIconListViewPreset* List() const;
    /// Gives the focus to the "integration_ctrlid" control once this button is disabled.
    void PassFocusWhenDisabled();
};

class CIconButtonPresetListUp : public CIconButtonPreset {
public:
    CIconButtonPresetListUp(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                            int step = -1)
        : CIconButtonPreset(dialog, info, package), step_(step) {}

    ControlState FilterState(ControlState state) override;
    bool OnClick() override;

private:
    int step_;
};

class CIconButtonPresetListDown : public CIconButtonPresetListUp {
public:
    CIconButtonPresetListDown(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CIconButtonPresetListUp(dialog, info, package, 1) {}
};

/// Forgets the user's order and hidden presets; the next apply writes the model's order.
class CButtonPresetListReset : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

class CIconButtonPresetListShow : public CIconButtonPreset {
public:
    CIconButtonPresetListShow(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                              bool hide = false)
        : CIconButtonPreset(dialog, info, package), hide_(hide) {}

    ControlState FilterState(ControlState state) override;
    bool OnClick() override;

private:
    bool hide_;
};

class CIconButtonPresetListHide : public CIconButtonPresetListShow {
public:
    CIconButtonPresetListHide(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
        : CIconButtonPresetListShow(dialog, info, package, true) {}
};

}  // namespace UIProc
