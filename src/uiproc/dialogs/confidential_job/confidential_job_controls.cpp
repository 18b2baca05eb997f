/*
 * Hides both controls where the function is not supported, and takes a newly ticked box through
 * checks of the password, user name and job name. Support is asked for once, in OnInitDialog, and
 * cached; until that has run, supported_ is false and FilterState answers hidden.
 */
#include "uiproc/dialogs/confidential_job/confidential_job_controls.h"

#include <string>

#include "platform/system/user_name.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

bool CCheckBoxConfidentialJob::OnInitDialog() {
    supported_ = IsFunctionSupported();
    return CCheckBox::OnInitDialog();
}

ControlState CCheckBoxConfidentialJob::FilterState(ControlState state) {
    return supported_ ? CCheckBox::FilterState(state) : ControlState::kHidden;
}

bool CCheckBoxConfidentialJob::OnClick() {
    if (!CCheckBox::OnClick()) return false;
    if (!GetCheck()) return true;  // switched off: nothing more is needed
    CUIProcManagerCommon* manager = Manager();
    UICore::CUICoreDataValidater* model = Model();
    if (!manager || !model) return false;

    bool ask = !manager->IsCommExPasswordValid();
    // Skipped once the password already calls for the dialog, so the logon name is stored only
    // when the password is valid.
    if (!ask && !manager->IsCommExUserNameValid(std::nullopt, false)) {
        const auto name = manager->GetValue(fid::kJobUserNameTyped) == toggle::kOff ? LogonUserName() : std::nullopt;
        // An empty logon name fills nothing: the user is asked for one.
        ask = !name || name->empty() || model->SetStringValue(fid::kJobUserName, *name) != S_OK;
    }
    // An invalid job name opens the dialog only while its typed toggle is on.
    if (!ask && !manager->IsCommExJobNameValid(std::nullopt, false) &&
        manager->GetValue(fid::kJobNameTyped) == toggle::kOn) {
        ask = true;
    }
    if (!ask) return true;
    // The click has already ticked the box, so a cancel has to write 0 back before the refresh
    // shows the result.
    if (OpenDialog() == IDCANCEL) manager->SetValue(GetItemId(), 0);
    RefreshDialog();
    return true;
}

bool CButtonConfidentialJob::OnInitDialog() {
    supported_ = IsFunctionSupported();
    return CButton::OnInitDialog();
}

ControlState CButtonConfidentialJob::FilterState(ControlState state) {
    return supported_ ? CButton::FilterState(state) : ControlState::kHidden;
}

}  // namespace UIProc
