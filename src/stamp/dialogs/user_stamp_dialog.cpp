/*
 * Composes, stores and deletes user stamps while working directly on the model that the controls
 * show. Start takes a snapshot of the settings; typing, row choices and flag clicks then change
 * the name, the administrator flag and the modified mark, and Save and Delete change the stored
 * elements. The chosen stamp is the list's row, found again by name after each refill, and no row
 * means a new stamp. Close settles which stamp ends up selected and, where needed, writes the
 * snapshot back. Start has to come first, since the maximums and the snapshot are set there.
 */
#include "stamp/dialogs/user_stamp_dialog.h"

#include "platform/text.h"
#include "stamp/dialogs/user_stamp_store.h"
#include "stamp/stamp_record.h"
#include "uicore/ids.h"
#include "uiproc/framework/controls/standard/combos.h"

namespace UIProc {
CDialogUserStamp* AsUserStampEditor(CDialogCommon* dialog) {
    return dynamic_cast<CDialogUserStamp*>(dialog);
}

// Looked up on each call and null when there is no such control; the window may also not exist
// yet, hence the GetHwnd checks of the callers.
CListBox* CDialogUserStamp::List() const {
    return dynamic_cast<CListBox*>(FindControlByType(ControlType::kStampMarkList));
}

void CDialogUserStamp::Start() {
    auto* model = Model();
    // The controls call this one after another as they open. A second pass would take its snapshot
    // from a model that the first has already changed; without a model, started_ stays false and
    // the next control tries again.
    if (started_ || !model) return;
    const StampItems& items = Items();
    // A missing maximum counts as 0, and SaveComposed then refuses every new stamp of that kind.
    userMaximum_ = model->FunctionAttribute(items.stamp, UICore::Attr::kMaxEntry).value_or(0);
    adminMaximum_ = model->FunctionAttribute(items.stamp, UICore::Attr::kMaxAdminentry).value_or(0);

    // The snapshot must be complete before the code below replaces the stamp, its type and its
    // text.
    start_.stamp = model->GetCurrentElement(items.stamp).value_or(0);
    start_.type = model->GetCurrentElement(items.type);
    start_.position = model->GetCurrentElement(items.position);
    start_.text = Truncated(model->StringValue(items.shortText).value_or(L""), Stamp::kPathBound);
    if (items.longText)
        start_.longText = Truncated(model->StringValue(items.longText).value_or(L""), Stamp::kPathBound);
    if (const int32_t id = model->GetStringResourceId(items.shortText); id > 0) start_.textResource = id;

    // A built-in stamp, or none, becomes a new stamp that starts from what it showed.
    if (start_.stamp < kFirstUserStamp) {
        StoreStampValue(*model, items.stamp, stamp_number::kCustom, kStandardStore);
        StoreStampValue(*model, items.type, stamp_type::kText, kStandardStore);
        // A text that came from a string resource is written out as plain text, so that the new
        // stamp starts with words that can be edited; PutBackStart restores the resource id.
        if (start_.textResource && Resource()) {
            model->SetStringValue(items.shortText, Resource()->LoadResString(*start_.textResource).value_or(L""),
                                  {.force = true});
        }
    }
    // Three outcomes: a missing element gives id 0 and not disabled, a hidden one gives id 0 and
    // disabled, and one that is visible but not selectable keeps its id and is disabled.
    const UICore::ElementStatus custom = model->GetElementStatus(items.stamp, stamp_number::kCustom);
    customId_ = custom != UICore::ElementStatus::kMissing && custom != UICore::ElementStatus::kHidden
                    ? stamp_number::kCustom
                    : 0;
    // Without an element 9999 the editor has nothing to lock: only one that is there but may not be chosen does.
    customDisabled_ = custom != UICore::ElementStatus::kMissing && custom != UICore::ElementStatus::kSelectable;
    administratorAtStart_ = model->GetCurrentElement(fid::kAdministrator).value_or(0) != 0;
    adminFlag_ = IsAdminMode();
    started_ = true;
}

// Without a list, its window or a chosen row the answer is kCustom, which the callers treat as a
// stamp not stored yet.
UICore::Eid CDialogUserStamp::ListSelection() const {
    const CListBox* list = List();
    const int row = list && list->GetHwnd() ? list->GetCurSel() : LB_ERR;
    return row == LB_ERR ? stamp_number::kCustom : list->GetItemData(row);
}

void CDialogUserStamp::SetListCounts(int users, int administrators, bool someDisabled) {
    userCount_ = users;
    adminCount_ = administrators;
    // Only ever raised here: a later fill without disabled stamps does not clear what Start or an
    // earlier fill found.
    if (someDisabled) customDisabled_ = true;
}

// A user stamp and an administrator stamp may share a name. If "Draft" stands in row 0 as a user
// stamp and in row 3 as an administrator stamp, the flag picks row 3 when set and row 0 when not;
// if only one of them exists, it is taken whatever the flag says.
std::optional<int> CDialogUserStamp::FindRowForName() const {
    const CListBox* list = List();
    if (!list || !list->GetHwnd()) return std::nullopt;
    std::optional<int> firstUser, firstAdmin;
    for (int row = 0; row < list->GetCount(); ++row) {
        if (list->GetItemText(row) != name_) continue;
        auto& kind = list->GetItemData(row) >= kFirstAdminStamp ? firstAdmin : firstUser;
        if (!kind) kind = row;
        if (firstUser && firstAdmin) return adminFlag_ ? firstAdmin : firstUser;
    }
    return firstAdmin ? firstAdmin : firstUser;
}

// With `load` the settings of the found stamp also replace the composed ones; without it only the
// marked row changes. No match clears the selection.
void CDialogUserStamp::SelectRowForName(bool load) {
    CListBox* list = List();
    const auto row = FindRowForName();
    if (list && list->GetHwnd()) list->SetCurSel(row.value_or(-1));
    if (load) LoadStamp(row && list ? list->GetItemData(*row) : stamp_number::kCustom);
}

void CDialogUserStamp::LoadStamp(UICore::Eid stamp) {
    auto* model = Model();
    if (!model) return;
    const StampItems& items = Items();
    // A new stamp keeps the settings composed so far and only has its flag corrected. The second
    // test wins: whoever was not administrator at the start cannot compose an administrator stamp.
    // modified_ stays as it is on this path, whereas loading a stored stamp clears it.
    if (stamp == stamp_number::kCustom) {
        if (IsAdminMode()) adminFlag_ = true;
        if (!administratorAtStart_) adminFlag_ = false;
        return;
    }
    const auto key = UICore::MakeElementKey(items.stamp, stamp);
    adminFlag_ = model->GetNodeAttribute(key, UICore::Attr::kAdminlock).value_or(0) > 0;
    // The stamp's recommended keys carry its type and texts; only these are taken over here, and
    // other entries are skipped.
    const auto entries = model->GetRecommendKeys(key).AsOptional();
    for (const auto& entry : entries.value_or(UICore::KeyList{})) {
        if (entry.GetFid() == items.type) {
            if (Manager()) Manager()->SetValue(items.type, entry.GetEid());
        } else if (entry.GetFid() == items.shortText || (items.longText && entry.GetFid() == items.longText)) {
            const auto text = model->GetElementStringValue(entry, UICore::Tag::kString).AsOptional();
            model->SetStringValue(entry.GetFid(), Truncated(text.value_or(L""), Stamp::kPathBound), {.force = true});
        }
    }
    modified_ = false;
}

// Name and text can follow each other until the user edits the follower. A name typed first, with
// the text still empty, is copied into the text on each change; if the name has been following the
// text, typing a name ends that.
void CDialogUserStamp::OnNameTyped(const std::wstring& name) {
    auto* model = Model();
    if (!model) return;
    name_ = Truncated(name, kUserStampNameLength);
    const bool textEmpty = model->StringValue(Items().shortText).value_or(L"").empty();
    if (nameState_ == NameState::kNothingTyped && textEmpty) nameState_ = NameState::kTextFollowsName;
    if (nameState_ == NameState::kTextFollowsName) {
        // Marks the write as the editor's own. Taken for typing, it would reach OnTextTyped and
        // end the coupling at once.
        const ScopedFlag refreshing(refreshing_);
        model->SetStringValue(Items().shortText, name_, {.force = true});
    } else if (nameState_ == NameState::kNameFollowsText) {
        nameState_ = NameState::kIndependent;
    }
    // Set before the row is sought: when the name is that of a stored stamp, LoadStamp loads it
    // and clears the mark again.
    modified_ = true;
    SelectRowForName(true);
    Refresh();
}

// The counterpart of OnNameTyped: "Draft" typed as text into a fresh editor also becomes the name,
// cut to the name's limit, until a name is typed.
void CDialogUserStamp::OnTextTyped(const std::wstring& text) {
    if (nameState_ == NameState::kNothingTyped && name_.empty()) nameState_ = NameState::kNameFollowsText;
    if (nameState_ == NameState::kNameFollowsText) {
        name_ = Truncated(text, kUserStampNameLength);
    } else if (nameState_ == NameState::kTextFollowsName) {
        nameState_ = NameState::kIndependent;
    }
}

void CDialogUserStamp::OnRowChosen(const std::wstring& name, UICore::Eid stamp) {
    name_ = name;
    // Uncoupled, so that editing the text of a stored stamp does not rename it.
    nameState_ = NameState::kIndependent;
    LoadStamp(stamp);
    Refresh();
}

void CDialogUserStamp::OnAdminFlagClicked(bool checked) {
    const bool changed = checked != adminFlag_;
    // Must be set before SelectRowForName, which uses it to choose between two stamps of the same
    // name.
    adminFlag_ = checked;
    const CListBox* list = List();
    bool bothKinds = false;
    if (changed && list) {
        bool user = false, admin = false;
        for (int row = 0; row < list->GetCount(); ++row) {
            if (list->GetItemText(row) != name_) continue;
            (list->GetItemData(row) >= kFirstAdminStamp ? admin : user) = true;
        }
        bothKinds = user && admin;
    }
    if (bothKinds) {
        // The name exists in both kinds, so the click means the other stamp, which is loaded;
        // otherwise the click is a change to the composed one.
        SelectRowForName(true);
    } else {
        modified_ = true;
    }
    Refresh();
}

// Stores the composed stamp without checking the input, which is left to the callers. An existing
// stamp without changes counts as saved, with no question asked; false means that nothing more may
// be done on the strength of a save.
bool CDialogUserStamp::SaveComposed(CComCtrl& control) {
    auto* model = Model();
    if (!model) return false;
    const StampItems& items = Items();
    const StampMessages& messages = Messages();
    UICore::Eid stamp = ListSelection();
    const bool isNew = stamp == stamp_number::kCustom;

    if (!isNew) {
        if (!modified_) return true;
        if (!IsSelectedStampEditable()) return false;
        if (control.ShowControlMessage(messages.overwrite) == IDCANCEL) return false;
        const auto key = UICore::MakeElementKey(items.stamp, stamp);
        const bool stored = model->GetNodeAttribute(key, UICore::Attr::kAdminlock).value_or(0) > 0;
        if (stored != adminFlag_) {
            // The stamp changes kind, and with it the range of its id.
            const UICore::Eid moved =
                model->NextFreeUserElementId(items.stamp, adminFlag_ ? kFirstAdminStamp : kFirstUserStamp);
            // Attribute and id range have to change together: LoadStamp reads the kind from
            // kAdminlock, while the list counts by id.
            if (adminFlag_) {
                model->SetNodeBoolAttribute(key, UICore::Attr::kAdminlock, UICore::BoolValue::kTrue);
            } else {
                model->RemoveNodeAttribute(key, UICore::Attr::kAdminlock);
            }
            if (FAILED(model->SetNodeIntAttribute(key, UICore::Attr::kEid, static_cast<int32_t>(moved)))) return false;
            stamp = moved;
        }
    } else {
        const int count = adminFlag_ ? adminCount_ : userCount_;
        const int maximum = adminFlag_ ? adminMaximum_ : userMaximum_;
        // The counts date from the last fill of the list. With a maximum of 20, the twentieth
        // stamp is still added and the next one is refused with a message that names the 20.
        if (count >= maximum) {
            control.ShowControlMessage(adminFlag_ ? messages.adminMaximum : messages.userMaximum,
                                       {std::to_wstring(maximum)});
            return false;
        }
        stamp = model->NextFreeUserElementId(items.stamp, adminFlag_ ? kFirstAdminStamp : kFirstUserStamp);
        if (FAILED(model->AddElement(items.stamp, stamp))) return false;
        if (stamp >= kFirstAdminStamp) {
            model->SetNodeBoolAttribute(UICore::MakeElementKey(items.stamp, stamp), UICore::Attr::kAdminlock,
                                        UICore::BoolValue::kTrue);
        }
    }

    // Built afresh, because the stamp may have just been added or have moved to another id.
    const auto key = UICore::MakeElementKey(items.stamp, stamp);
    if (FAILED(model->SetElementChildText(key, UICore::Tag::kName, name_,
                                          static_cast<int32_t>(kUserStampNameLength + 1)))) {
        return false;
    }
    if (!RewriteUserStamp(
            *model, GetFamily(), stamp,
            {.dropColorInMonochrome = !isNew, .alsoAdministrator = KeepsAdministratorCopy(administratorAtStart_)})) {
        return false;
    }
    // The locked-stamp function holds its own copy of the elements, which has to be renewed after
    // each change to the list.
    if (items.lockedStamp && model->HasFunction(items.lockedStamp)) {
        model->CopyElementsToFunction(items.stamp, items.lockedStamp);
    }
    // The first refresh lets the list take in the stored stamp before its row is sought; the
    // second, after modified_ is cleared, lets the buttons follow the saved state.
    Refresh();
    SelectRowForName(false);
    if (CListBox* list = List(); list && list->GetHwnd()) SetFocus(list->GetHwnd());
    modified_ = false;
    Refresh();
    return true;
}

bool CDialogUserStamp::Save(CComCtrl& control) {
    if (!ValidateStampInput({.nameCheck = true, .showMessages = true}, &control)) return false;
    return SaveComposed(control);
}

bool CDialogUserStamp::Delete(CComCtrl& control) {
    auto* model = Model();
    const UICore::Eid stamp = ListSelection();
    if (!model || stamp < kFirstUserStamp) return false;
    const StampItems& items = Items();
    if (control.ShowControlMessage(Messages().confirmDelete) == IDCANCEL) return false;

    // The presets that name the stamp are gathered while it still exists. With a usable custom
    // stamp they are rewritten at once; otherwise they wait in collectedPresets_ until Close knows
    // which settings apply.
    const auto presets = PresetsNamingStamp(*model, items.stamp, stamp);
    if (IsCustomUsable()) {
        StoreStampValue(*model, items.stamp, stamp_number::kCustom, kStandardStore);
        RewritePresets(*model, GetFamily(), presets, true);
    } else {
        collectedPresets_.insert(collectedPresets_.end(), presets.begin(), presets.end());
    }
    if (FAILED(model->DeleteElement(items.stamp, stamp))) return false;
    // The snapshot must not name a stamp that is gone, or Close would select it again. customId_
    // may be 0, which stands for no stamp.
    if (start_.stamp == stamp) start_.stamp = customId_;
    if (start_.stamp == customId_ || start_.stamp == 0) {
        SelectInModel(start_.stamp);
        if (start_.stamp == 0) StoreStampValue(*model, items.stamp, stamp_number::kCustom, kStandardStore);
    }
    if (items.lockedStamp && model->HasFunction(items.lockedStamp)) {
        model->CopyElementsToFunction(items.stamp, items.lockedStamp);
    }
    // Saved at once, so a later Cancel does not bring the stamp back: PutBackStart restores
    // settings, not elements.
    model->SaveUserElements(items.stamp, administratorAtStart_);

    // Cleared before the refresh, so that the refill does not look for the deleted stamp's name;
    // the editor then goes on with an empty text stamp.
    name_.clear();
    Refresh();
    SelectRowForName(false);
    if (CListBox* list = List(); list && list->GetHwnd()) SetFocus(list->GetHwnd());
    StoreStampValue(*model, items.type, stamp_type::kText, kStandardStore);
    model->SetStringValue(items.shortText, L"", {.force = true});
    modified_ = false;
    Refresh();
    return true;
}

void CDialogUserStamp::SelectInModel(UICore::Eid stamp) {
    auto* model = Model();
    if (!model) return;
    // In administrator mode the choice goes to the locked stamp, if the family has one, and not to
    // the stamp of the job.
    const UICore::Fid target = IsAdminMode() && Items().lockedStamp ? Items().lockedStamp : Items().stamp;
    StoreStampValue(*model, target, stamp, kStandardStore);
}

void CDialogUserStamp::PutBackStart() {
    auto* model = Model();
    if (!model) return;
    const StampItems& items = Items();
    StoreStampValue(*model, items.stamp, start_.stamp, kStandardStore);
    if (start_.type) StoreStampValue(*model, items.type, *start_.type, kStandardStore);
    if (start_.position) StoreStampValue(*model, items.position, *start_.position, kStandardStore);
    model->SetStringValue(items.shortText, start_.text, {.force = true});
    if (items.longText) model->SetStringValue(items.longText, start_.longText, {.force = true});
    // Besides the words, the link to the string resource is restored, or removed if the text had
    // none at the start.
    if (const auto text = model->GetCurrentEid(items.shortText)) {
        const auto key = UICore::MakeElementKey(items.shortText, *text);
        if (start_.textResource) {
            model->SetNodeIntAttribute(key, UICore::Attr::kDataRscid, *start_.textResource);
        } else {
            model->RemoveNodeAttribute(key, UICore::Attr::kDataRscid);
        }
    }
}

// True lets the calling button end the dialog with the standard OK, even after Cancel, as the
// model then holds the right settings. False means that the dialog stays open or that EndModal has
// already been called.
bool CDialogUserStamp::Close(bool ok, CComCtrl& control) {
    auto* model = Model();
    if (!model) return false;
    if (customDisabled_) {
        EndModal(IDCANCEL);
        return false;
    }
    const StampItems& items = Items();
    // An administrator who may not edit the selected stamp gets the effect of Cancel.
    if (ok && IsAdminMode() && !IsSelectedStampEditable()) ok = false;
    if (ok) {
        // The text that counts is the one of the type, as the check below reads it.
        const UICore::Fid typed = TextsOfType(items, model->GetCurrentElement(items.type)).used;
        // With neither a name nor a text of the current type, a failed check does not hold the
        // editor open: it closes without saving. Once either is filled in, a failed check keeps it
        // open.
        const bool nothingTyped = name_.empty() && (!typed || model->StringValue(typed).value_or(L"").empty());
        if (ValidateStampInput({.nameCheck = true, .showMessages = true}, &control)) {
            if (!SaveComposed(control)) return false;
        } else if (!nothingTyped) {
            return false;
        }
    }
    // The text that the type does not use is kept empty.
    const UICore::Fid unused = TextsOfType(items, model->GetCurrentElement(items.type)).unused;
    if (unused && model->HasFunction(unused) && FAILED(model->SetStringValue(unused, L"", {.force = true})))
        return false;

    // Read only now, because SaveComposed has selected the row of the stamp it stored. OK with a
    // chosen row keeps that stamp; Cancel, or OK without a row, goes back to the starting one.
    const UICore::Eid selected = ListSelection();
    const UICore::Eid chosen = ok && selected != stamp_number::kCustom ? selected : start_.stamp;
    const bool presetsRewritten = !IsCustomUsable() && !collectedPresets_.empty();
    if (!IsCustomUsable()) {
        // These presets named a stamp that is gone; they take all of the stamp settings now in force.
        RewritePresets(*model, GetFamily(), collectedPresets_, false, StoresStampColor(*model));
    }

    if (IsAdminMode() && chosen == stamp_number::kCustom && items.lockedStamp) {
        StoreStampValue(*model, items.lockedStamp, 0, kStandardStore);
    }
    if (IsCustomUsable() && chosen == stamp_number::kCustom) PutBackStart();
    // The other branches are reached only with a starting stamp, no usable custom stamp and
    // nothing chosen by OK. If a deletion then caused presets to be rewritten, the editor ends as
    // cancelled; if not, the snapshot is written back and the dialog closes normally.
    if (start_.stamp == 0 || (ok && selected != stamp_number::kCustom) || IsCustomUsable()) {
        SelectInModel(chosen);
    } else if (presetsRewritten) {
        EndModal(IDCANCEL);
        return false;
    } else {
        PutBackStart();
    }
    return true;
}

}  // namespace UIProc
