// Whether a function, an element, a dialog or a control may be shown and used.
#include "datamgr/log_printer.h"
#include "datamgr/ui_info.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/style/style_template_manager.h"

namespace UIProc {

using UICore::Eid;
using UICore::ElementStatus;
using UICore::Fid;
using UICore::FunctionStatus;
using UIRes::CUSTControlInfo;

namespace {

/// A function with `flag` is disabled while `setting` is at `value`.
constexpr struct {
    // Tested against the result of GetFunctionFlags(). A function may carry several of these bits,
    // and one matching row is enough to disable it.
    uint32_t flag;
    Fid setting;
    uint32_t value;
} kDisablingSettings[] = {
    {function_flag::kDisabledByJobCombining, fid::kJobCombining, job_combining::kOn},
    {function_flag::kDisabledByRestrictedLayout, fid::kJobCombining, job_combining::kRestricted},
    {function_flag::kDisabledByTwoSidedCard, fid::kCardMode, card_mode::kTwoSided},
    {function_flag::kDisabledByFixedSourceCard, fid::kCardMode, card_mode::kFixedSource},
};

// Ids from kFirstUiOnly upwards take their flags from the UI info, the ones below it from the
// model.
bool IsUiOnly(Fid fid) {
    return fid >= fid_range::kFirstUiOnly;
}

}  // namespace

// Answers 0 when there is no model, even for a UI-only function, so that no flag rule applies
// then.
uint32_t CUIProcManagerCommon::GetFunctionFlags(Fid fid) const {
    const auto* model = Model();
    if (!model) return 0;
    if (!IsUiOnly(fid)) return model->GetFunctionFlags(fid);
    const auto* uiInfo = hub_->GetUIInfo();
    return uiInfo ? uiInfo->GetFunctionFlags(fid) : 0;
}

// The hub is asked on the first call and later calls reuse the answer. The callers here test a
// function flag first, so the question is put only when the answer matters and a model exists.
bool CUIProcManagerCommon::IsNetworkPrinter() const {
    if (!networkPrinter_) networkPrinter_ = hub_->IsNetworkPrinter();
    return *networkPrinter_;
}

// The ui_function_flag bits are tested only for UI-only ids, because the flags of other ids come
// from the model.
bool CUIProcManagerCommon::IsFunctionForcedHidden(Fid fid) const {
    const uint32_t flags = GetFunctionFlags(fid);
    if ((flags & function_flag::kHiddenOnNetwork) && IsNetworkPrinter()) return true;
    return IsUiOnly(fid) && (flags & ui_function_flag::kHiddenWithoutAdmin) &&
           GetValue(fid::kAdministrator) == toggle::kOff;
}

bool CUIProcManagerCommon::IsFunctionForcedDisabled(Fid fid) const {
    const uint32_t flags = GetFunctionFlags(fid);
    // The flag is tested before the setting is read. For example, a function with
    // kDisabledByJobCombining is disabled while fid::kJobCombining is at kOn, but the same setting
    // at kRestricted disables it only if it also has kDisabledByRestrictedLayout.
    for (const auto& rule : kDisablingSettings) {
        if ((flags & rule.flag) && GetValue(rule.setting) == rule.value) return true;
    }
    if ((flags & function_flag::kDisabledOnNetwork) && IsNetworkPrinter()) return true;
    return IsUiOnly(fid) && (flags & ui_function_flag::kDisabledWithoutAdmin) &&
           GetValue(fid::kAdministrator) == toggle::kOff;
}

// `disabled` reports the model's status alone, without the rules of IsFunctionForcedDisabled(). It
// is left unwritten when there is no model, so callers must initialize it.
bool CUIProcManagerCommon::IsFunctionVisible(Fid fid, bool* disabled) const {
    const auto* model = Model();
    if (!model) return false;
    const FunctionStatus status = model->GetFunctionStatus(fid);
    if (disabled) *disabled = status == FunctionStatus::kDisabled;
    // A function that the model lacks counts as visible: it is shown disabled, unless its control's style hides it.
    return status != FunctionStatus::kHidden && !IsFunctionForcedHidden(fid);
}

// The result can be false with both `locked` and `disabled` false: the function is then hidden, or
// it is usable in the model and a forced rule turns it off. Without a model neither output is
// written.
bool CUIProcManagerCommon::IsFunctionEnabled(Fid fid, bool* locked, bool* disabled) const {
    const auto* model = Model();
    if (!model) return false;
    const FunctionStatus status = model->GetFunctionStatus(fid);
    if (locked) *locked = status == FunctionStatus::kLocked;
    if (disabled) *disabled = status == FunctionStatus::kDisabled;
    return status == FunctionStatus::kUsable && !IsFunctionForcedDisabled(fid);
}

// Hiding the whole function also hides its elements, whatever their own status is.
bool CUIProcManagerCommon::IsElementVisible(Fid fid, Eid eid) const {
    const auto* model = Model();
    if (!model) return false;
    const ElementStatus status = model->GetElementStatus(fid, eid);
    return status != ElementStatus::kHidden && !IsFunctionForcedHidden(fid);
}

bool CUIProcManagerCommon::IsElementEnabled(Fid fid, Eid eid) const {
    const auto* model = Model();
    return model && model->GetElementStatus(fid, eid) == ElementStatus::kSelectable && !IsFunctionForcedDisabled(fid);
}

// A dialog is worth opening if at least one function that its controls edit is available. With
// controls for the functions 0, 0 and X, the answer depends on X alone; with 0 and 0 it is true.
bool CUIProcManagerCommon::IsDialogAvailable(uint32_t dialogId) const {
    const auto* style = StyleTemplate();
    const auto* dialog = style ? style->FindDialogInfo(dialogId) : nullptr;
    if (!dialog) return false;

    bool editsAnything = false;
    for (const auto& control : dialog->GetControls()) {
        // A control without a function id is treated like one with id 0: it edits nothing and has
        // no say.
        const Fid item = control.GetFid().value_or(0);
        if (item == 0) continue;
        if (hub_->IsFunctionAvailable(item)) return true;
        editsAnything = true;
    }
    return !editsAnything;
}

bool CUIProcManagerCommon::HasCommonCapability(uint32_t bit) const {
    const auto* printer = hub_ ? hub_->GetLogPrinter() : nullptr;
    return printer && (printer->capsCommon & bit);
}

bool CUIProcManagerCommon::HasLogPrinterFlag2() const {
    return HasCommonCapability(caps_common::kStatusPicture);
}

bool CUIProcManagerCommon::HasLogPrinterFlag4() const {
    return HasCommonCapability(caps_common::kStatusPictureAlternate);
}

// Needs both the printer's capability and the setting. The kDisabledByRestrictedLayout row above
// looks at the setting alone.
bool CUIProcManagerCommon::IsRestrictedLayoutMode() const {
    return HasCommonCapability(caps_common::kRestrictedLayout) &&
           GetValue(fid::kJobCombining) == job_combining::kRestricted;
}

bool CUIProcManagerCommon::IsOnConditionMet(const CUSTControlInfo* info) const {
    return hub_ && info && hub_->CheckUSTItemConditions(info->GetOnList());
}

// Either the control flag in restricted layout or a met condition of the disable list is enough.
// Without a hub or style information nothing is disabled.
bool CUIProcManagerCommon::IsStyleDisabled(const CUSTControlInfo* info) const {
    if (!hub_ || !info) return false;
    if (info->HasFlag(UIRes::control_flag::kDisabledWhenRestricted) && IsRestrictedLayoutMode()) return true;
    return hub_->CheckUSTItemConditions(info->GetDisableList());
}

bool CUIProcManagerCommon::IsStyleHidden(const CUSTControlInfo* info) const {
    if (!hub_ || !info) return false;
    if (info->HasFlag(UIRes::control_flag::kHiddenWhenRestricted) && IsRestrictedLayoutMode()) return true;
    return hub_->CheckUSTItemConditions(info->GetHideList());
}

// Reads a list of its own, apart from the one IsStyleDisabled() uses. Missing information means
// enabled.
bool CUIProcManagerCommon::IsStyleObjectEnabled(const CUSTControlInfo* info) const {
    return !hub_ || !info || !hub_->CheckUSTItemConditions(info->GetDisableObjList());
}

bool CUIProcManagerCommon::IsRestrictedLayoutFlag800(const CUSTControlInfo* info) const {
    return info && info->HasFlag(UIRes::control_flag::kOffWhenRestricted) && IsRestrictedLayoutMode();
}

bool CUIProcManagerCommon::IsHelpItemAvailable(const CUSTControlInfo* info) const {
    if (!info || !info->HasFlag(UIRes::control_flag::kConditionalHelp)) return true;

    // Such a topic is the one for printers without the ink flush.
    const auto* uiInfo = hub_ ? hub_->GetUIInfo() : nullptr;
    if (!uiInfo) return false;
    // The topic is offered when the ink flush is not listed, hidden, or forced hidden by its
    // flags. An ink flush in another state, such as shown but disabled, withholds it.
    const DataMgr::UIState state = uiInfo->GetFunctionUIState(fid::kPowerInkFlush);
    return state == DataMgr::UIState::kNotListed || state == DataMgr::UIState::kHidden ||
           IsFunctionForcedHidden(fid::kPowerInkFlush);
}

}  // namespace UIProc
