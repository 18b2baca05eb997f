// Push buttons, check boxes and radio buttons.
#pragma once

#include <memory>

#include "platform/handles.h"
#include "uiproc/framework/controls/control.h"

namespace UIProc {

class OwnerDrawnButton;

/// Opens the dialog that its node names.
class CButton : public CComCtrl, public IButton {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kButton; }
    bool OnInitDialog() override;
    bool OnClick() override;
    /// The buddy, such as a label, follows a button that opens a dialog.
    bool Show(int command) override;
    bool Enable(bool enable) override;
    /// Hidden when the printer has none of the settings of the dialog that it opens.
    ControlState FilterState(ControlState state) override;

private:
    uint32_t DialogToOpen() const { return Info() ? Info()->GetOpenDid().value_or(0) : 0; }

    HWND buddy_ = nullptr;  // only of a button that opens a dialog
};

/// A button that shows an icon; on systems whose themed buttons cannot, it draws itself.
class CPictureButton : public CButton {
public:
    CPictureButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);
    ~CPictureButton() override;

protected:
    /// Replaces the icon by one of the common resources; it stays when that cannot be loaded.
    bool LoadButtonIcon(WORD iconId);
    bool HasIcon() const { return static_cast<bool>(icon_); }
    /// Takes over the drawing where the system needs that.
    void SetUpOwnerDraw();
    bool IsOwnerDrawn() const { return ownerDrawn_ != nullptr; }
    /// `latched` is nothing for a push button, else whether the radio is the chosen one.
    void Draw(const DRAWITEMSTRUCT& item, std::optional<bool> latched);

private:
    UniqueIcon icon_;
    std::unique_ptr<OwnerDrawnButton> ownerDrawn_;
};

class CIconButton : public CPictureButton {
public:
    using CPictureButton::CPictureButton;

    bool OnInitDialog() override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
    /// False for an id of 0 or less.
    bool SetIcon(int iconId);

private:
    int iconId_ = 0;
};

/// A picture button that stays pressed while its value is the item's.
class CPushLikeRadio : public CPictureButton {
public:
    using CPictureButton::CPictureButton;

    /// Keeps an icon that a subclass has loaded already.
    bool OnInitDialog() override;
    void Refresh() override;
    bool OnClick() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
};

/// Ends the dialog with IDOK once it has been applied.
class COKButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// An OK button that also answers the Escape key and the window's close box.
class CCloseButton : public COKButton {
public:
    using COKButton::COKButton;
    ControlKind GetKind() override { return ControlKind::kCancelButton; }
};

class CCancelButton : public CButton {
public:
    using CButton::CButton;
    ControlKind GetKind() override { return ControlKind::kCancelButton; }
    bool OnClick() override;
};

class CHelpButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// Puts the settings of its own dialog back to their defaults.
class CResetDialogButton : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
    /// Disabled when the dialog has no setting that the user may change.
    ControlState FilterState(ControlState state) override;

private:
    bool askingDialog_ = false;
};

class CCheckBox : public CComCtrl, public ICheckBox {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kCheckBox; }
    /// The first possible element of the "On" or "Off" list; 1 or 0 without that list.
    uint32_t GetControlValue() override;
    void Refresh() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    bool OnClick() override;

    bool GetCheck() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetCheck(bool checked) { SetButtonCheck(checked); }
};

class CRadio : public CComCtrl, public IRadio {
public:
    using CComCtrl::CComCtrl;

    ControlKind GetKind() override { return ControlKind::kRadio; }
    /// A radio without a function keeps its state.
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override { return StoreControlValue(options); }
    bool OnClick() override;

    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) { SetButtonCheck(checked); }
};

}  // namespace UIProc
