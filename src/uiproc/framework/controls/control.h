#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "uicore/validation/validator.h"
#include "uiproc/framework/controls/control_interfaces.h"
#include "uiproc/framework/resources/ui_resource.h"
#include "uiproc/framework/style/style_info.h"

namespace DataMgr {
class CDataManagerInk;
}

namespace UIProc {

class CUIDataPackageCommon;
class CUIProcManagerCommon;

/// How a control's value is to be stored, and where the messages that the change raises go.
using StoreOptions = UICore::SelectOptions;

/// A plain store: with recommendations, checked and propagated, raising no messages.
inline constexpr StoreOptions kStandardStore{.applyRecommendations = true, .checkAndPropagate = true};

struct ChangeOptions {
    /// Dialog items that the refresh after the change leaves alone.
    const std::set<WORD>* exclusions = nullptr;
    bool raiseFirst = false;
    bool checkAndPropagate = true;
    bool* allRecommendationsApplied = nullptr;
};

/// The button that answered a message, and the flags of the variant that was shown.
struct MessageAnswer {
    int button = IDCANCEL;
    uint32_t flags = 0;

    /// True when the answer takes back the change that raised the message.
    bool Declines() const;
};

/// One entry of a combo box or list box.
struct ListRow {
    std::wstring text;
    uint32_t data = 0;

    bool operator==(const ListRow&) const = default;
};

/// EnableWindow for a control or its buddy, answering as it does whether the window was disabled. One that already
/// stands so is left alone: disabling a window sends it a cancel of its mode each time.
bool EnableControlWindow(HWND window, bool enable);

/// One control of a dialog: a dialog item, its node of the style template and the setting that it edits.
/// Everything it is given is borrowed, and may be null: the operations then answer 0 or false.
class CComCtrl : public IComCtrl, public IControlMessageHandler, public IControlIDHandler {
public:
    CComCtrl(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);
    CComCtrl(const CComCtrl&) = delete;
    CComCtrl& operator=(const CComCtrl&) = delete;

    bool OwnsId(WORD ctrlId) override;
    bool IsType(uint32_t type) override;
    HWND GetHwnd() const override { return window_; }
    CDialogCommon* GetParentDialog() const override { return dialog_; }
    ControlKind GetKind() override { return ControlKind::kNone; }
    bool ResetToDefault() override;
    bool IsModified() override { return true; }
    bool Update() override;
    void Refresh() override {}
    bool IsRestricted() override;
    uint32_t GetTooltipId() override;
    bool OwnsTimerId(UINT_PTR /*timerId*/) override { return false; }

    bool OnInitDialog() override { return true; }
    bool OnDestroy() override { return true; }
    void OnPaint() override {}
    bool OnDrawItem(const DRAWITEMSTRUCT& /*item*/) override { return true; }
    bool OnApply() override { return true; }
    void OnTimer(UINT_PTR /*timerId*/) override {}

    uint32_t GetItemId() override;
    /// The element of the first "On" entry, or 0.
    uint32_t GetControlValue() override;
    WORD GetCtrlId() override;

    /// Writes the control's value into the model. False ends a commit without messages.
    virtual bool StoreValue(const StoreOptions& /*options*/) { return true; }
    /// Lets a class adjust the state that `EvaluateState` proposes.
    virtual ControlState FilterState(ControlState state) { return state; }
    virtual uint32_t GetHelpId();
    virtual WORD GetImageId();
    WORD GetRtlImageId();
    /// These two answer as `ShowWindow` and `EnableWindow` do.
    virtual bool Show(int command);
    virtual bool Enable(bool enable);
    bool IsEnabled() const { return IsWindowEnabled(window_); }
    bool IsVisible() const { return IsWindowVisible(window_); }
    std::wstring GetText() const;
    bool SetText(const std::wstring& text);
    /// Counts one use of the control, when its node names a counter.
    void LogClick();

    /// The state that the style template, the UI information and the model give the control.
    ControlState EvaluateState();
    void ApplyState(ControlState state);
    /// Whether the printer has the control's function; true for a control without one.
    bool IsFunctionSupported();
    /// Whether the caption comes from the model rather than the dialog template.
    bool IsFlag40() const { return HasFlag(UIRes::control_flag::kCaptionFromModel); }

    /// Commits the user's change: stores it, shows the messages that it raises, rolls it back when one of them
    /// is declined (the answer is still true), tells the sheet and refreshes the dialog.
    bool ChangeValue(const ChangeOptions& options = {});
    /// Shows a message that a change raised, in the variant that the current settings choose.
    MessageAnswer ShowItemMessage(uint32_t mid);
    /// Shows a message of the style template and answers its button; IDCANCEL when nothing was shown.
    /// The arguments fill the text's placeholders in order. `selector` is the attribute of the control's current
    /// element that names the function whose element chooses the variant.
    int ShowControlMessage(uint32_t mid, const std::vector<std::wstring>& arguments = {},
                           UICore::Attr selector = UICore::Attr::kMsgctrlFid);
    /// Runs a sub-dialog (0: the node's "opendid") and answers its end code; IDCANCEL when none could be run.
    int OpenDialog(uint32_t dialogId = 0);

    /// `value` times ten to the `exponent`, with the language's decimal separator.
    std::wstring FormatScaledNumber(int32_t value, int exponent) const;
    /// The number times ten to the `exponent`, rounded; nothing for a text that is no number or reads as zero.
    std::optional<int32_t> ParseScaledNumber(std::wstring_view text, int exponent) const;

    const UIRes::CUSTControlInfo* Info() const { return info_; }

protected:
    CUIDataPackageCommon* Package() const { return package_; }
    CUIProcManagerCommon* Manager() const { return manager_; }
    DataMgr::CDataManagerInk* Hub() const { return hub_; }
    UICore::CUICoreDataValidater* Model() const;
    UIRes::IUIResource* Resource() const;

    /// True when the node's "flag" has one of the `UIRes::control_flag` bits.
    bool HasFlag(uint32_t bits) const { return info_ && info_->HasFlag(bits); }
    bool IsRightToLeft() const;
    /// A point where the language names none.
    std::wstring DecimalSeparator() const;
    /// Another item of the owning dialog; null for id 0.
    HWND DialogItem(uint32_t ctrlId) const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(window_, message, wParam, lParam);
    }
    /// Checks or clears the control as a button. One that already stands so is left alone: checking an automatic
    /// radio button walks its whole group.
    void SetButtonCheck(bool checked) const {
        const LRESULT state = checked ? BST_CHECKED : BST_UNCHECKED;
        if (Send(BM_GETCHECK) != state) Send(BM_SETCHECK, static_cast<WPARAM>(state));
    }

    /// The value of the control's item: an integer's bits or the current element.
    uint32_t ModelValue();
    /// The standard modified test and store: `GetControlValue` against, and into, the control's item.
    bool DiffersFromModel();
    bool StoreControlValue(const StoreOptions& options) { return StoreItemValue(GetControlValue(), options); }
    bool StoreItemValue(uint32_t value, const StoreOptions& options);
    /// The value and the bounds of the control's item, when that is an integer setting.
    std::optional<int32_t> ModelInteger();
    std::optional<UICore::Range<int32_t>> ModelRange();
    /// An attribute of the element `eid` of the control's item.
    std::optional<int32_t> ItemAttribute(UICore::Eid eid, UICore::Attr id);
    /// The elements of a function that can be chosen now.
    std::vector<UICore::Eid> SelectableElements(UICore::Fid fid, UICore::EnumMode mode = UICore::EnumMode::kAll) const;
    /// One row for each selectable, visible element of a function.
    std::vector<ListRow> ElementRows(UICore::Fid fid) const;
    /// The first entry whose element can be chosen now, or null.
    const UIRes::ConditionEntry* FirstPossibleEntry(const UIRes::ConditionList& entries) const;
    /// A display name or resource string; empty when there is none.
    std::wstring ElementName(UICore::Fid fid, UICore::Eid eid) const;
    std::wstring ResourceString(uint32_t id) const;
    /// True when the restricted layout forces the control off or empty.
    bool IsForcedOff() const;

    void RefreshDialog();
    /// Enables the sheet's Apply button where the sheet has one that matters.
    void NotifySheet();
    /// As `NotifySheet`, unless the control's function is one whose changes need no Apply.
    void NotifyItemChanged();
    /// While the switch is off, optional messages are not shown for this control.
    void SetMessageSwitch(bool on) { messageSwitch_ = on; }

private:
    ControlState StateFromStyle(UICore::Fid fid);
    ControlState StateFromModel(UICore::Fid fid, ControlState state);
    /// Nothing for a function that the UI information does not list.
    std::optional<ControlState> StateFromUIInfo(UICore::Fid fid, ControlState state) const;
    bool IsShortList(UICore::Fid fid) const;
    const UIRes::CUSTMessageInfo* FindMessageVariant(uint32_t mid, UICore::Attr selector);

    CDialogCommon* dialog_;
    CUIDataPackageCommon* package_;
    CUIProcManagerCommon* manager_ = nullptr;
    DataMgr::CDataManagerInk* hub_ = nullptr;
    HWND window_ = nullptr;
    const UIRes::CUSTControlInfo* info_;
    bool messageSwitch_ = true;
};

}  // namespace UIProc
