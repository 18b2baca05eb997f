#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "uiproc/framework/context/data_package.h"
#include "uiproc/framework/controls/control.h"
#include "uiproc/framework/factory/factory_rows.h"
#include "uiproc/framework/windows/window_base.h"

namespace UIProc {

class CTooltipHelp;

/// The wParam of a WM_USER that asks a dialog to refresh itself.
inline constexpr WPARAM kUserMessageRefresh = 2;

/// How a property page takes part in the life of the dialog that it hosts.
class IDialoMessagegHandler {
public:
    virtual bool OnHostInitDialog() = 0;
    virtual bool OnHostDestroy() = 0;
    virtual LRESULT OnHostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnHostRefresh() = 0;

protected:
    ~IDialoMessagegHandler() = default;
};

/// The body of a page, or a sub-dialog: one window, the controls that the style template gives it, and the routing
/// of the window's messages to them.
class CDialogCommon : public CWndBaseCommon {
public:
    static constexpr int kNoSnapshot = -1;
    /// What `DoModal` answers when the window could not be created.
    static constexpr int kNotCreated = -1;

    /// Without `info`, the template's first dialog with that id is taken. Both pointers are borrowed.
    CDialogCommon(WORD dialogId, CUIDataPackageCommon* package, const UIRes::CUSTDialogInfo* info = nullptr);
    explicit CDialogCommon(const DialogRequest& request)
        : CDialogCommon(request.dialogId, request.package, request.info) {}
    ~CDialogCommon() override;

    /// The end code. Unless that is IDOK, every setting changed meanwhile is taken back.
    int DoModal(CDialogCommon* parent);
    void EndModal(int endCode) const { EndDialog(GetHwnd(), endCode); }
    bool CreateModeless(const CDialogCommon& parent);
    /// A subclass that overrides `OnDestroy` and may end with its window still open calls this in its destructor.
    void DestroyModeless();
    /// The dialog procedure; at WM_INITDIALOG `lParam` is the dialog object. No exception leaves it.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetPageDelegate(IDialoMessagegHandler* page) { page_ = page; }

    // What the dialog borrows; any of it may be null.

    CUIDataPackageCommon* Package() const { return package_; }
    CUIProcManagerCommon* Manager() const { return package_ ? package_->GetUIProcManager() : nullptr; }
    DataMgr::CDataManagerInk* Hub() const { return package_ ? package_->GetDataManager() : nullptr; }
    UICore::CUICoreDataValidater* Model() const { return Hub() ? Hub()->GetUICore() : nullptr; }
    UIRes::IUIResource* Resource() const;
    const UIRes::CUSTDialogInfo* Info() const { return info_; }

    WORD GetDialogId() const { return dialogId_; }
    DialogType GetDialogType() const;
    /// The level under which the running modal loop keeps the settings that Cancel returns to.
    int GetSnapshotLevel() const { return snapshotLevel_; }

    // The controls. They exist from WM_INITDIALOG until the dialog object ends.

    /// By kind, and within a kind in the style template's order.
    std::span<const std::unique_ptr<CComCtrl>> Controls() const { return controls_; }
    /// Those that own their dialog item now, in the same order.
    std::vector<CComCtrl*> LiveControls() const;
    CComCtrl* FindControlById(uint32_t ctrlId) const;
    CComCtrl* FindControlByType(ControlType type) const;
    /// The first control of that class, or null.
    template <class Control>
    Control* FindControl() const {
        for (const auto& control : controls_) {
            if (auto* found = dynamic_cast<Control*>(control.get())) return found;
        }
        return nullptr;
    }

    /// Shows the current settings in every live control whose dialog item is not excluded.
    bool Refresh(const std::set<WORD>* exclusions = nullptr);
    void UpdateControlsOfTypes(std::initializer_list<ControlType> types);
    /// True while one of these two runs: what a control then hears from its window is no doing of the user.
    bool IsInRefresh() const { return inRefresh_; }
    /// Makes the edit fields take over what was typed, as if they lost the focus.
    void CommitPendingEdits();
    /// True when no live control with a setting can be used.
    bool AreAllItemControlsRestricted() const;
    /// Sets the live controls' settings to the install defaults, or else the model's.
    bool ResetControlsToDefault();
    /// Enables the sheet's Apply button, when the dialog is a page.
    void NotifyChanged() const;
    /// The dialog item at a point of the screen, or 0.
    WORD ChildControlIdAt(POINT screenPoint) const;

    /// Runs after the controls' own set-up and before the first refresh.
    virtual bool OnInitDialog() { return true; }
    /// Runs before the controls' own.
    virtual bool OnDestroy() { return true; }
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnScroll(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(NMHDR& header);
    virtual bool OnDrawItem(WORD ctrlId, const DRAWITEMSTRUCT& item);
    virtual LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam);
    virtual void OnPaint();
    virtual void OnTimer(UINT_PTR timerId);
    /// Applies every live control; false keeps a sub-dialog open.
    virtual bool OnApply();
    /// Help on the item that the request names (F1 names the focused one), else on the item under the pointer.
    bool OnHelp(const HELPINFO* request);
    bool OnContextMenu(LPARAM packedPoint);
    void OnThemeChanged();

    /// The help topic of a dialog item, or of the dialog for its own id; 0 when there is none.
    uint32_t GetHelpId(uint32_t ctrlId) const;
    uint32_t GetTooltipId(WORD ctrlId) const;

private:
    INT_PTR Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void InitializeWindow();
    bool BuildControls();
    void ApplyResourceCaption(CComCtrl& control) const;
    void EndWindow();
    void DisableWithoutPermission() const;
    bool OnClicked(WORD ctrlId);
    bool OnTooltipRequest(NMTTDISPINFOW& request);
    /// The first control that owns the id, of the first of these kinds that has one.
    CComCtrl* FindOwner(WORD ctrlId, std::initializer_list<ControlKind> kinds) const;

    CUIDataPackageCommon* package_;
    WORD dialogId_;
    const UIRes::CUSTDialogInfo* info_;
    int snapshotLevel_ = kNoSnapshot;
    HWND modelessWindow_ = nullptr;
    bool inRefresh_ = false;
    IDialoMessagegHandler* page_ = nullptr;
    std::vector<std::unique_ptr<CComCtrl>> controls_;
    std::unique_ptr<CTooltipHelp> tooltip_;
};

}  // namespace UIProc
