/*
 * Connects the controls of the user-stamp editor to the editor object, which holds the composed
 * name, the administrator flag and the counts. Refresh methods bring the state of the model and
 * the editor to the screen, while clicks, typing and row choices are handed to the editor, which
 * decides what they change. Two guards keep a refresh from being taken for input: the dialog's own
 * refresh state for the list, and the editor's refreshing flag for the name.
 */
#include "stamp/dialogs/user_stamp_controls.h"

#include "stamp/dialogs/user_stamp_dialog.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
// May be called any number of times: Start does its work once, and a dialog of another kind is
// passed over.
void StartUserStampEditor(CDialogCommon* dialog) {
    if (CDialogUserStamp* editor = AsUserStampEditor(dialog)) editor->Start();
}

// Fills the list anew from the model and reports the counts that SaveComposed later holds against
// the maximums. The refill drops the selection, so the row is sought again by the composed name.
void CStampMarkList::Refresh() {
    CDialogUserStamp* editor = Owner();
    const auto* model = Model();
    if (!editor || !model || !GetHwnd()) return;
    const UICore::Fid stampFid = editor->Items().stamp;
    int users = 0, administrators = 0;
    bool someDisabled = false;
    ResetContent();
    for (const UICore::Eid eid : model->ElementIds(stampFid, UICore::EnumMode::kUserDefined)) {
        const UICore::ElementStatus status = model->GetElementStatus(stampFid, eid);
        if (status == UICore::ElementStatus::kMissing || status == UICore::ElementStatus::kHidden) continue;
        // A stamp that may not be chosen still gets its row, but it makes the editor's Close end
        // as a cancel.
        if (status != UICore::ElementStatus::kSelectable) someDisabled = true;
        std::wstring name = ElementName(stampFid, eid);
        if (name.empty()) {
            name = model->GetElementStringValue(UICore::MakeElementKey(stampFid, eid), UICore::Tag::kName)
                       .AsOptional()
                       .value_or(L"");
        }
        AddRow({name, eid});
        // The id alone decides the kind here, so an administrator stamp must have an id from
        // kFirstAdminStamp on.
        ++(eid >= kFirstAdminStamp ? administrators : users);
    }
    editor->SetListCounts(users, administrators, someDisabled);
    // Passing false only marks the row; loading the stamp here would overwrite the settings being
    // composed on every refresh.
    editor->SelectRowForName(false);
}

bool CStampMarkList::OnSelChange() {
    CDialogUserStamp* editor = Owner();
    const int row = GetCurSel();
    // A selection set while the dialog refreshes is not a choice of the user and must not load a
    // stamp.
    if (!editor || row == LB_ERR || GetParentDialog()->IsInRefresh()) return false;
    editor->OnRowChosen(GetItemText(row), GetItemData(row));
    return true;
}

ControlState CStampMarkList::FilterState(ControlState state) {
    CDialogUserStamp* editor = Owner();
    return editor && editor->IsAdminMode() ? ControlState::kNormal : state;
}

bool CStampUserNameText::OnInitDialog() {
    // The same limit to which OnNameTyped cuts the name.
    SetMaxLength(static_cast<int>(kUserStampNameLength));
    return CUserStampCtrl::OnInitDialog();
}

void CStampUserNameText::Refresh() {
    CDialogUserStamp* editor = Owner();
    if (!editor) return;
    const std::wstring name = editor->GetUserStampName();
    if (name == GetText()) return;
    // While the flag is set, StoreValue does not pass the shown name to OnNameTyped, which would
    // mark the stamp as modified and load settings.
    const ScopedFlag refreshing(editor->RefreshingFlag());
    ShowText(name);
}

bool CStampUserNameText::IsModified() {
    CDialogUserStamp* editor = Owner();
    return editor && KeptText() != editor->GetUserStampName();
}

bool CStampUserNameText::StoreValue(const StoreOptions& /*options*/) {
    CDialogUserStamp* editor = Owner();
    if (!editor) return false;
    if (!editor->IsRefreshing()) editor->OnNameTyped(KeptText());
    return true;
}

ControlState CStampUserNameText::FilterState(ControlState state) {
    CDialogUserStamp* editor = Owner();
    return editor && editor->IsAdminMode() ? ControlState::kNormal : state;
}

// Usable only when there is something to save that would pass the check. The check runs without
// showMessages, since the state is worked out without any click by the user.
ControlState CStampSaveButton::FilterState(ControlState state) {
    const ControlState filtered = CStampCtrl<CButton>::FilterState(state);
    CDialogUserStamp* editor = Owner();
    if (filtered != ControlState::kNormal || !editor) return filtered;
    if (!editor->IsModified() || !editor->ValidateStampInput({.nameCheck = true}, this)) return ControlState::kDisabled;
    return ControlState::kNormal;
}

bool CStampSaveButton::OnClick() {
    CDialogUserStamp* editor = Owner();
    if (editor) editor->Save(*this);
    return true;
}

ControlState CStampDeleteButton::FilterState(ControlState state) {
    const ControlState filtered = CStampCtrl<CButton>::FilterState(state);
    CDialogUserStamp* editor = Owner();
    if (filtered != ControlState::kNormal || !editor) return filtered;
    // kCustom stands for no chosen row, so there is no stored stamp to delete.
    return editor->ListSelection() == stamp_number::kCustom ? ControlState::kDisabled : ControlState::kNormal;
}

bool CStampDeleteButton::OnClick() {
    CDialogUserStamp* editor = Owner();
    if (editor) editor->Delete(*this);
    return true;
}

void CStampAdminLockCheckBox::Refresh() {
    if (CDialogUserStamp* editor = Owner()) SetCheck(editor->GetAdminFlag());
}

ControlState CStampAdminLockCheckBox::FilterState(ControlState state) {
    CDialogUserStamp* editor = Owner();
    const auto* model = Model();
    if (state != ControlState::kNormal || !editor || !model) return state;
    // The flag can be set by hand only for a new stamp, by someone who was administrator when the
    // editor started, outside administrator mode and not for a picture.
    const bool usable = editor->ListSelection() == stamp_number::kCustom && editor->AdministratorAtStart() &&
                        !editor->IsAdminMode() &&
                        model->GetCurrentElement(editor->Items().type) != stamp_type::kPicture;
    return usable ? ControlState::kNormal : ControlState::kDisabled;
}

bool CStampAdminLockCheckBox::OnClick() {
    CDialogUserStamp* editor = Owner();
    if (editor) editor->OnAdminFlagClicked(GetCheck());
    return true;
}

// Without a manager or its ids the button counts as Cancel, so nothing is saved by mistake.
bool CStampUserOKCancelButton::IsOk() {
    const StampIds* ids = Manager() ? Manager()->GetStampIds() : nullptr;
    return ids && GetCtrlId() == ids->editorOk;
}

bool CStampUserOKCancelButton::OnClick() {
    CDialogUserStamp* editor = Owner();
    // When Close returns false, the editor either stays open or has already ended itself as
    // cancelled, so the standard OK must not run.
    if (!editor || !editor->Close(IsOk(), *this)) return true;
    return COKButton::OnClick();
}

}  // namespace UIProc
