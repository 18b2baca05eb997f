// The user preset dialog: what it shows, and saving, overwriting and deleting the user's presets.
#include "uiproc/dialogs/presets/user_preset_dialog.h"

#include <algorithm>

#include "platform/text.h"
#include "uiproc/dialogs/presets/preset_order.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
using UICore::Tag;
namespace subject = preset_subject;
namespace limit = user_preset_limit;

// Keeps track of which preset the dialog is about and carries out saving, overwriting and
// deleting. A selection in the list or a typed name sets the subject, the selection and the edited
// flag together, and the controls read these when they refresh. Saving changes the model first and
// then has it store the user's presets; overwriting must also renew the snapshot from the dialog's
// start, since closing restores it. Initialization has to find the controls and count the existing
// presets before any of this can work.
bool IsNameLengthValid(std::wstring_view name) {
    return !name.empty() && std::ssize(name) <= limit::kNameLength;
}

// Stricter than `IsNameLengthValid`: two spaces have a valid length but are blank here. A name
// above the length limit is also reported as blank, so callers need only this one check.
bool IsNameBlank(std::wstring_view name) {
    return name.empty() || std::ssize(name) > limit::kNameLength ||
           name.find_first_not_of(L" \t") == std::wstring_view::npos;
}

bool CDialogUserPreset::OnInitDialog() {
    list_ = FindControl<CIconListViewUserPreset>();
    icons_ = FindControl<CListViewUserPresetIcon>();
    name_ = FindControl<CTextUserPresetName>();
    comment_ = FindControl<CTextUserPresetComment>();
    date_ = FindControl<CTextUserPresetDate>();
    if (!list_ || !icons_ || !name_ || !comment_ || !date_ || !Model() || !Manager()) {
        EndModal(IDCANCEL);  // without them the dialog cannot work
        return false;
    }
    maximum_ = Model()->FunctionAttribute(fid::kPreset, Attr::kMaxEntry).value_or(limit::kDefaultMaximum);
    // Counts the user's presets from the manager's entries, and asks the model directly when these
    // contain none. `Save` compares the count with the maximum.
    count_ = static_cast<int>(std::ranges::count(Manager()->PresetEntries(), true, &PresetEntry::userDefined));
    if (count_ == 0) {
        for (const Eid eid : Model()->ElementIds(fid::kPreset)) {
            if (Model()->IsUserDefinedElement(UICore::MakeElementKey(fid::kPreset, eid))) ++count_;
        }
    }
    selection_.clear();
    current_ = subject::kNothing;
    return true;
}

bool CDialogUserPreset::OnDestroy() {
    // Closing by any button leaves the sheet's settings as they were; saved presets persist in the user's file.
    if (Manager() && GetSnapshotLevel() != kNoSnapshot) Manager()->RestoreSnapshot(GetSnapshotLevel());
    return true;
}

// The special subjects share the id type with real presets, so they are ruled out by name before
// the range is compared. Ids from `kFirstUserPreset` upwards belong to the user.
bool CDialogUserPreset::IsModelPreset(Eid id) const {
    return id != subject::kNew && id != subject::kNothing && id != subject::kSeveral && id < subject::kFirstUserPreset;
}

// One selected id becomes the subject itself, while {5, 7} becomes `kSeveral` with both ids kept
// in the selection for deletion. Selecting discards the edited flag.
void CDialogUserPreset::OnPresetSelection(const std::vector<Eid>& selected) {
    selection_ = selected;
    current_ = selected.empty() ? subject::kNothing : selected.size() == 1 ? selected.front() : subject::kSeveral;
    edited_ = false;
}

bool CDialogUserPreset::IsSubjectEditable() const {
    return !IsNameBlank(NameText()) && current_ != subject::kNothing && current_ != subject::kSeveral &&
           !IsModelPreset(current_);
}

// The text is cut to the read length, so what is checked and saved may be shorter than what the
// box holds.
std::wstring CDialogUserPreset::NameText() const {
    return name_ ? Truncated(name_->GetText(), limit::kNameReadLength) : L"";
}

void CDialogUserPreset::OnNameTyped(const std::wstring& name) {
    // The name box is emptied when several presets are selected, and an empty name arriving then
    // must not clear that selection.
    if (!edited_ && current_ == subject::kSeveral && name.empty()) return;
    std::optional<Eid> named;
    if (name.empty()) {
        named = subject::kNothing;
    } else if (list_) {
        for (int i = 0, count = list_->GetItemCount(); i < count && !named; ++i) {
            // The match is exact, and the first item with the name wins.
            if (list_->GetItemText(i) == name) named = list_->GetItemData(i);
        }
    }
    if (named) {
        // Retyping the name of the present subject keeps its edited flag, so a changed comment or
        // icon still counts.
        if (*named == current_) return;
        selection_ = *named == subject::kNothing ? std::vector<Eid>{} : std::vector<Eid>{*named};
        current_ = *named;
        edited_ = false;
        return;
    }
    // A name not in the list always starts a new preset, so changing a user preset's name leads to
    // a second preset and not to a rename.
    selection_ = {subject::kNew};
    current_ = subject::kNew;
    edited_ = true;
}

CDialogUserPreset::Fields CDialogUserPreset::ReadFields() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const PresetIconIds& ids = Manager()->GetPresetIconIds();
    // The icon id counts from the first user icon: with 100 as the first, position 2 gives 102. A
    // negative position, meaning no choice, is taken as the first icon.
    return {.name = NameText(),
            .comment = comment_ ? Truncated(comment_->GetText(), limit::kCommentReadLength) : L"",
            .date = Truncated(FormatPresetDate(now), kPresetDateLength),
            .iconId = ids.firstUserIcon + std::max(icons_ ? icons_->ChosenPosition() : 0, 0)};
}

bool CDialogUserPreset::WriteFields(Eid id, const Fields& fields) {
    auto* model = Model();
    const auto key = UICore::MakeElementKey(fid::kPreset, id);
    if (model->SetElementChildText(key, Tag::kName, fields.name) != S_OK) return false;
    if (model->SetNodeIntAttribute(key, Attr::kIconid, fields.iconId) != S_OK) return false;
    if (model->SetElementChildText(key, Tag::kComment, fields.comment) != S_OK) return false;
    if (model->SetElementChildText(key, Tag::kDate, fields.date) != S_OK) return false;
    std::vector<Fid> governed;
    // Every function not excluded from presets is recorded, including those the settings list does
    // not show.
    for (const Fid fid : model->GetFunctionIds()) {
        if (!model->IsExcludedFromPresets(fid)) governed.push_back(fid);
    }
    return model->SetElementRecommends(key, governed) == S_OK;
}

// Picks the lowest free id in the user range: with the first, second and fourth taken, it returns
// the third. The id of a deleted preset is therefore used again.
Eid CDialogUserPreset::NextUserPresetId() const {
    const auto nodes = Model()->GetElementNodes(fid::kPreset);
    std::vector<Eid> taken;
    for (const auto* node : nodes) {
        if (const auto eid = node->GetEid()) taken.push_back(*eid);
    }
    Eid id = subject::kFirstUserPreset;
    while (std::ranges::find(taken, id) != taken.end()) ++id;
    return id;
}

bool CDialogUserPreset::SaveNewPreset() {
    const Fields fields = ReadFields();
    const Eid id = NextUserPresetId();
    if (fields.name.empty()) return false;
    // The element must exist before its name, icon and recommendations can be written under it.
    if (Model()->AddElement(fid::kPreset, id) != S_OK) return false;
    if (!WriteFields(id, fields)) return false;
    ++count_;
    // From here the subject is the stored preset and no longer `kNew`, so the next save overwrites
    // it.
    current_ = id;
    selection_ = {id};
    return true;
}

bool CDialogUserPreset::OverwritePreset(const Fields& fields) {
    // Checks the id again, so an edited model preset is not written to.
    if (!IsUserPreset(current_) || !WriteFields(current_, fields)) return false;
    selection_ = {current_};
    return true;
}

bool CDialogUserPreset::OverwriteInsideStartSnapshot() {
    // The start snapshot keeps a copy of the preset when it was the chosen one, and would bring back its old
    // recommendations at the end. So the snapshot is taken again with the start's settings and the new preset.
    const int level = GetSnapshotLevel();
    if (level == kNoSnapshot) return true;
    TemporarySnapshot present(*Manager());
    // Goes back to the start only to read its settings; `present` holds the way back.
    if (!present || !Manager()->RestoreSnapshot(level)) return false;
    const auto start = ReadSettings();
    // Brings the overwritten preset back together with the present settings. Writing the start's
    // settings over that gives the mix to be saved: if the paper was A4 at the start and is A5
    // now, the model briefly has A4 with the new preset.
    present.Restore();
    WriteSettings(start);
    const bool saved = Manager()->SaveSnapshot(level);
    // Restored a second time, whether or not the save succeeded, so the user's present settings
    // remain in effect.
    present.Restore();
    return saved;
}

std::vector<CDialogUserPreset::Setting> CDialogUserPreset::ReadSettings() const {
    std::vector<Setting> settings;
    const auto* model = Model();
    for (const Fid fid : model->GetFunctionIds()) {
        // The preset choice is left out, so that writing the settings back does not select a
        // preset.
        if (fid == fid::kPreset) continue;
        Setting setting{.fid = fid, .type = model->GetFunctionType(fid)};
        switch (setting.type) {
            case UICore::FunctionType::kList: setting.eid = model->GetCurrentEid(fid); break;
            case UICore::FunctionType::kInteger: setting.integer = model->IntegerValue(fid); break;
            case UICore::FunctionType::kReal: setting.real = model->GetRealValue(fid).AsOptional(); break;
            case UICore::FunctionType::kString: setting.text = model->StringValue(fid); break;
            // Continues the loop, not just the switch, so a function of another type is not added.
            default: continue;
        }
        settings.push_back(std::move(setting));
    }
    return settings;
}

// `ReadSettings` fills at most the one field that fits the function's type; a value that could not
// be read stays empty and leaves the model's value alone.
void CDialogUserPreset::WriteSettings(const std::vector<Setting>& settings) {
    auto* model = Model();
    for (const Setting& setting : settings) {
        if (setting.eid) model->SetCurrentElement(setting.fid, *setting.eid);
        if (setting.integer) model->SetIntegerValue(setting.fid, *setting.integer);
        if (setting.real) model->SetRealValue(setting.fid, *setting.real);
        if (setting.text) model->SetStringValue(setting.fid, *setting.text);
    }
}

bool CDialogUserPreset::StoreUserPresets() {
    const bool saved = Model()->SaveUserElements(fid::kPreset) == S_OK;
    // Focus goes to the list whether or not storing succeeded.
    if (list_) SetFocus(list_->GetHwnd());
    return saved;
}

void CDialogUserPreset::Save() {
    if (!Resource() || !Model() || current_ == subject::kNothing || current_ == subject::kSeveral) return;
    if (current_ != subject::kNew) {
        if (!edited_ && IsModelPreset(current_)) {
            edited_ = false;
            Refresh();
            return;
        }
        if (!list_ || list_->ShowControlMessage(preset_message::kOverwrite) == IDCANCEL) return;
        const Fields fields = ReadFields();
        // The order matters: the preset is changed in the model, then stored, and only then taken
        // into the start snapshot. A failure ends the chain and leaves the edited flag set.
        if (!OverwritePreset(fields) || !StoreUserPresets() || !OverwriteInsideStartSnapshot()) return;
        // The subject's id is unchanged, so without this the settings list would take its column
        // as current and keep the old values.
        shownSettings_.reset();
    } else {
        // Checked before adding: with a maximum of 50, a count of 49 still allows one more and 50
        // brings the message.
        if (count_ >= maximum_) {
            if (list_) list_->ShowControlMessage(preset_message::kMaximumReached, {std::to_wstring(maximum_)});
            return;
        }
        if (!SaveNewPreset() || !StoreUserPresets()) return;
    }
    edited_ = false;
    Refresh();
}

void CDialogUserPreset::Delete() {
    if (!Model() || current_ == subject::kNothing || current_ == subject::kNew) return;
    if (!list_ || list_->ShowControlMessage(preset_message::kDelete) == IDCANCEL) return;
    const std::vector<Eid> doomed = current_ == subject::kSeveral ? selection_ : std::vector<Eid>{current_};
    for (const Eid id : doomed) {
        // Only a successful deletion lowers the count, which makes room for a new preset under the
        // maximum.
        if (Model()->DeleteElement(fid::kPreset, id) == S_OK) count_ = std::max(count_ - 1, 0);
    }
    selection_.clear();
    // Stored once after all deletions, not once per preset.
    StoreUserPresets();
    edited_ = false;
    // The deleted id must not remain the subject when the controls refresh.
    current_ = subject::kNothing;
    Refresh();
}

}  // namespace UIProc
