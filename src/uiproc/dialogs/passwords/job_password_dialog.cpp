/*
 * Ties the text fields of the job password dialog to its OK button. A field that is refreshed
 * after its setup has the dialog validate itself, which sets the flag that the button's state is
 * filtered by. On apply the dialog asks its live controls in turn, and one refused text makes the
 * whole apply fail.
 */
#include "uiproc/dialogs/passwords/job_password_dialog.h"

#include <algorithm>

#include "platform/text.h"

namespace UIProc {

void AcceptOnlyAlphanumerics(CText& text) {
    text.SetCharRangeMode(CText::CharRangeMode::kAccept);
    text.AddCharRange(L'0', L'9');
    text.AddCharRange(L'A', L'Z');
    text.AddCharRange(L'a', L'z');
}

std::wstring FieldText(const CComCtrl& control) {
    std::wstring text = control.GetText();
    if (text.size() > kNameCapacity) text.resize(kNameCapacity);
    return text;
}

bool CPassWordDlg::HasNames() const {
    return std::ranges::all_of(Controls(), [](const auto& control) {
        const auto* field = dynamic_cast<const CPassWordDlgString*>(control.get());
        // A control of another class makes field null; casting null gives null again, so isName is
        // false and the field is never dereferenced. A dialog without a name field therefore
        // passes.
        const bool isName =
            dynamic_cast<const CPassWordDlgUserName*>(field) || dynamic_cast<const CPassWordDlgJobName*>(field);
        return !isName || field->TextLength() > 0;
    });
}

bool CPassWordDlg::OnApply() {
    bool applied = true;
    // The call stands before the && so that later controls are still applied after one has failed.
    for (CComCtrl* control : LiveControls()) applied = control->OnApply() && applied;
    return applied;
}

void CPassWordDlg::Validate() {
    if (!Manager()) return;
    const bool valid = mode_ == PasswordDialogMode::kAny || HasNames();
    // The flag is set before Refresh, and only a change refreshes: a field's own Refresh calls
    // Validate again, which then finds nothing to do.
    if (valid && !okEnabled_) {
        okEnabled_ = true;
        Refresh();
    } else if (!valid && okEnabled_ && mode_ == PasswordDialogMode::kNamesRequired) {
        okEnabled_ = false;
        Refresh();
    }
}

bool CPassWordDlgString::OnInitDialog() {
    // While this is false, a refresh during the base setup does not validate, and TextLength
    // reports 0.
    initialised_ = false;
    CText::OnInitDialog();
    if (std::wstring text = FieldText(*this); !text.empty()) firstText_ = std::move(text);
    initialised_ = true;
    const UICore::Fid fid = GetItemId();
    if ((fid == fid::kPanelUserName || fid == fid::kPanelJobName) && Owner() && Owner()->IsAlphanumericOnly(fid)) {
        AcceptOnlyAlphanumerics(*this);
    }
    return true;
}

void CPassWordDlgString::Refresh() {
    // The model refuses a text shorter than its minimum, so what is being typed stays until it is complete.
    if (!IsUserEditing()) CText::Refresh();
    if (initialised_ && Owner()) Owner()->Validate();
}

bool CPassWordDlgString::OnApply() {
    if (!IsModified() || StoreValue(kStandardStore)) return true;
    // A text that the model refuses keeps the dialog open rather than being dropped without a word.
    MessageBeep(MB_ICONWARNING);
    SetFocus(GetHwnd());
    return false;
}

size_t CPassWordDlgString::TextLength() const {
    return initialised_ ? FieldText(*this).size() : 0;
}

ControlState CPassWordDlgOKButton::FilterState(ControlState state) {
    if (state == ControlState::kHidden) return state;
    const auto* dialog = Owner();
    // In a dialog of another kind nothing holds the button back.
    return !dialog || dialog->IsOkEnabled() ? ControlState::kNormal : ControlState::kDisabled;
}

}  // namespace UIProc
