// Whether a control is shown, disabled or hidden. The style template speaks first, then the printer's UI
// information or, for a function that it does not list, the settings model.
#include "datamgr/ui_info.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/control.h"

namespace UIProc {

using enum ControlState;
namespace flag = UIRes::control_flag;

bool CComCtrl::Update() {
    if (window_) {
        Refresh();
        ApplyState(FilterState(EvaluateState()));
    }
    return true;
}

// Takes the same path as Update without touching the window, so the answer matches what Update
// would apply.
bool CComCtrl::IsRestricted() {
    return FilterState(EvaluateState()) != kNormal;
}

// A hidden control is disabled as well, since only kNormal enables the window.
void CComCtrl::ApplyState(ControlState state) {
    Show(state == kHidden ? SW_HIDE : SW_SHOW);
    Enable(state == kNormal);
}

ControlState CComCtrl::EvaluateState() {
    if (!manager_ || !Model() || !info_) return kNormal;
    if (info_->IsShowOff()) return kHidden;

    const UICore::Fid fid = GetItemId();
    ControlState state = StateFromStyle(fid);
    // Without a function there is nothing to look up in the UI information or the model, so the
    // style's answer is final.
    if (fid == 0) return state;

    bool disabledByModel = false;
    if (const auto listed = StateFromUIInfo(fid, state)) {
        state = *listed;
    } else if (state != kHidden) {
        // The model can only restrict further: it returns the style's state, kDisabled or kHidden,
        // so a control that the style disabled does not become normal here.
        state = StateFromModel(fid, state);
        disabledByModel = Model()->GetFunctionStatus(fid) == UICore::FunctionStatus::kDisabled;
    }
    // A control disabled only by its style, with two or more selectable elements, stays visible
    // but disabled.
    if (state == kDisabled && HasFlag(flag::kHideWhenUnusable) && (disabledByModel || IsShortList(fid))) return kHidden;
    return state;
}

ControlState CComCtrl::StateFromStyle(UICore::Fid fid) {
    if (fid != 0 && HasFlag(flag::kHideShortList)) {
        if (const auto offered = Model()->EnumElements(fid); offered && offered->size() <= 1) return kHidden;
    }
    if (manager_->IsStyleHidden(info_)) return kHidden;
    if (manager_->IsStyleDisabled(info_)) return kDisabled;

    const UIRes::ConditionList& on = info_->GetOnList();
    if (fid == 0 || on.empty()) return kNormal;
    const UIRes::ConditionList& off = info_->GetOffList();
    // With an "on" list, some entry of it must be possible, and likewise some entry of the "off"
    // list unless that is empty. If the "on" list is empty, the "off" list is not consulted.
    return FirstPossibleEntry(on) && (off.empty() || FirstPossibleEntry(off)) ? kNormal : kDisabled;
}

// Nothing means that the function is not listed, which sends EvaluateState on to the model.
std::optional<ControlState> CComCtrl::StateFromUIInfo(UICore::Fid fid, ControlState state) const {
    using DataMgr::UIState;
    const DataMgr::CUIInfoInk* information = hub_->GetUIInfo();
    const UIState listed = information ? information->GetFunctionUIState(fid) : UIState::kNotListed;
    if (listed == UIState::kNotListed) return std::nullopt;
    if (listed == UIState::kHidden || manager_->IsFunctionForcedHidden(fid)) return kHidden;
    if (listed == UIState::kDisabled || manager_->IsFunctionForcedDisabled(fid)) return kDisabled;
    return state;
}

// A radio stands for a single element, so that element must be visible and enabled too. Other
// kinds are judged by their function, and a list with one choice or none disables them unless
// kEnableShortList is set.
ControlState CComCtrl::StateFromModel(UICore::Fid fid, ControlState state) {
    const bool radio = GetKind() == ControlKind::kRadio;
    if (!manager_->IsFunctionVisible(fid) || (radio && !manager_->IsElementVisible(fid, GetControlValue()))) {
        return kHidden;
    }
    if (!radio && !HasFlag(flag::kEnableShortList) && IsShortList(fid)) return kDisabled;

    bool locked = false;
    const bool enabled =
        manager_->IsFunctionEnabled(fid, &locked) && (!radio || manager_->IsElementEnabled(fid, GetControlValue()));
    // kIgnoreLock keeps the state only if the function was reported as locked; one disabled for
    // another reason still ends as kDisabled.
    return enabled || (locked && HasFlag(flag::kIgnoreLock)) ? state : kDisabled;
}

bool CComCtrl::IsShortList(UICore::Fid fid) const {
    // A function that the model lacks reads as a list without elements.
    return Model()->GetFunctionType(fid) == UICore::FunctionType::kList && SelectableElements(fid).size() <= 1;
}

}  // namespace UIProc
