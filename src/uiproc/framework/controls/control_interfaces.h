// What a dialog may ask of its controls, and the notifications that each family of controls takes.
#pragma once

#include <windows.h>

#include <cstdint>

namespace UIProc {

class CDialogCommon;

/// Tells the dialog which notifications a control takes. Dialogs visit their controls in this order.
enum class ControlKind : uint32_t {
    kNone = 0,
    kListView = 1,
    kListBox = 2,
    kCombo = 3,
    kSpinText = 4,
    kSlider = 5,
    kCheckBox = 6,
    kRadio = 7,
    kText = 8,
    kButton = 9,
    kStatic = 11,
    kCancelButton = 12,  ///< also takes IDCANCEL
};

enum class ControlState : uint32_t { kNormal = 0, kHidden = 1, kDisabled = 2 };

class ITargetObject {
public:
    virtual ~ITargetObject() = default;
    /// Several controls may share a dialog item; their "DisableObj" conditions decide which one is live.
    virtual bool OwnsId(WORD ctrlId) = 0;
    /// True when the control has a window and that style-template type code.
    virtual bool IsType(uint32_t type) = 0;
};

class IComCtrl : public ITargetObject {
public:
    virtual HWND GetHwnd() const = 0;
    virtual CDialogCommon* GetParentDialog() const = 0;
    virtual ControlKind GetKind() = 0;
    virtual bool ResetToDefault() = 0;
    /// False when a commit would have nothing to store.
    virtual bool IsModified() = 0;
    /// `Refresh`, then shows, hides or disables the window as its state says.
    virtual bool Update() = 0;
    /// Shows the model's current value.
    virtual void Refresh() = 0;
    /// True when the control is hidden or disabled by its state.
    virtual bool IsRestricted() = 0;
    virtual uint32_t GetTooltipId() = 0;
    virtual bool OwnsTimerId(UINT_PTR timerId) = 0;
};

class IControlMessageHandler {
public:
    virtual ~IControlMessageHandler() = default;
    virtual bool OnInitDialog() = 0;
    virtual bool OnDestroy() = 0;
    virtual void OnPaint() = 0;
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& item) = 0;
    virtual bool OnApply() = 0;
    virtual void OnTimer(UINT_PTR timerId) = 0;
};

class IControlIDHandler {
public:
    virtual ~IControlIDHandler() = default;
    /// The function that the control edits, or 0.
    virtual uint32_t GetItemId() = 0;
    /// The value that the control currently stands for.
    virtual uint32_t GetControlValue() = 0;
    virtual WORD GetCtrlId() = 0;
};

/// What buttons, check boxes, radios and statics have in common. A true answer counts as a use.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool OnClick() = 0;
};

class IButton : public IClickable {};
class ICheckBox : public IClickable {};
class IRadio : public IClickable {};
class IStatic : public IClickable {};

class ICombo {
public:
    virtual ~ICombo() = default;
    virtual bool OnSelChange() = 0;
    /// Any other WM_COMMAND notification code.
    virtual bool OnNotify(WORD code) = 0;
};

class IListBox {
public:
    virtual ~IListBox() = default;
    virtual bool OnSelChange() = 0;
};

class IText {
public:
    virtual ~IText() = default;
    virtual bool OnEditChange() = 0;
    /// Any other WM_COMMAND notification code.
    virtual bool OnNotify(WORD code) = 0;
};

class ISpin {
public:
    virtual ~ISpin() = default;
    /// True for the dialog-item id of the control's up-down arrows.
    virtual bool IsSpinId(WORD ctrlId) = 0;
    /// `code` is the SB_ code, the low word of the scroll message's wParam.
    virtual bool OnDeltaPos(WORD code, WORD position) = 0;
};

class ISlider {
public:
    virtual ~ISlider() = default;
    virtual bool OnScroll(WORD code, WORD position) = 0;
};

class IListView {
public:
    virtual ~IListView() = default;
    virtual bool OnNotify(NMHDR& header) = 0;
    /// True when the list shows tips of its own in place of the dialog's.
    virtual bool HasInfoTips() = 0;
};

}  // namespace UIProc
