// The controls of the user preset dialog: the icons, the name, comment and date, the settings list, and the save
// and delete buttons.
#include "uiproc/dialogs/presets/user_preset_dialog.h"

#include <algorithm>

#include "platform/text.h"
#include "uiproc/dialogs/presets/preset_date.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/controls/quality/quality_lookups.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
namespace subject = preset_subject;

namespace {

// Shows the dialog's current subject in the icon box, the text fields and the settings list, and
// passes edits and clicks back to the dialog. The controls take the subject, the name and the
// edited flag from the dialog on each refresh, and the state filters of all but the name and date
// derive enabling from the same values. The settings list collects its rows once at initialization
// and relies on them in every later refresh. To show a model preset it applies that preset to the
// model for a moment and then restores the previous settings.
constexpr int kIconCell = 16;
constexpr int kIconBoxExtraHeight = 21;
// Used when the window rectangle cannot be read or the scroll bar width comes back as zero.
constexpr int kFallbackColumnWidth = 195;
// Stands in the value columns for a setting that has no text, so a cell is not left empty.
constexpr wchar_t kNoValue[] = L"-";

}  // namespace

// ---- the icon cells

bool CListViewUserPresetIcon::OnInitDialog() {
    if (!Manager() || !Manager()->GetImageList()) return false;  // the counts hold once the list is made
    // The user's icons follow the n preset icons in the shared image list, so an item's data is
    // its image index while its position counts from zero: with n = 10, the third item has
    // position 2 and data 12.
    const int n = Manager()->GetPresetIconCount();
    for (int i = 0, count = Manager()->GetUserPresetIconCount(); i < count; ++i) {
        SetItemData(AddString(L""), static_cast<uint32_t>(n + i));
    }
    Send(LB_SETCOLUMNWIDTH, kIconCell);
    Send(LB_SETITEMHEIGHT, 0, kIconCell);
    RECT area{};
    GetWindowRect(GetHwnd(), &area);
    // Only the height changes: the width is the one just measured, and SWP_NOMOVE makes the zero
    // coordinates meaningless. The height leaves room for a horizontal scroll bar below the icons.
    SetWindowPos(GetHwnd(), nullptr, 0, 0, area.right - area.left, GetSystemMetrics(SM_CYHSCROLL) + kIconBoxExtraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// An icon is selected only for a new preset or a user preset whose name has a valid length; for
// all other subjects the box is scrolled to its start and left without a selection.
void CListViewUserPresetIcon::Refresh() {
    CDialogUserPreset* owner = Owner();
    if (!owner || !Manager() || !Model()) return;
    const Eid current = owner->CurrentSubject();
    const bool nameValid = IsNameLengthValid(owner->NameText());
    if (current == subject::kNew || (owner->IsUserPreset(current) && nameValid)) {
        auto* list = owner->PresetList();
        // A new preset has no icon in the list yet, so -1 keeps whatever the user has already
        // picked.
        const auto icon =
            current == subject::kNew ? -1 : list->GetItemIcon(UICore::MakeElementKey(fid::kPreset, current));
        if (icon >= 0) {
            // Turns the image index back into a box position, the reverse of the item data set at
            // initialization: image 12 with 10 preset icons selects position 2.
            SetCurSel(icon - Manager()->GetPresetIconCount());
        } else if (GetCurSel() < 0) {
            // Without any selection yet, the first icon becomes the default choice.
            SetCurSel(0);
        }
        return;
    }
    Send(LB_SETTOPINDEX, 0);
    SetCurSel(-1);
}

// Picking an icon counts as an edit only when the subject is one preset or a new one; with nothing
// or several selected there is nothing the icon could belong to.
bool CListViewUserPresetIcon::StoreValue(const StoreOptions& /*options*/) {
    CDialogUserPreset* owner = Owner();
    if (owner && owner->CurrentSubject() != subject::kNothing && owner->CurrentSubject() != subject::kSeveral) {
        owner->MarkEdited();
    }
    return true;
}

// Can only narrow the state: anything other than normal passes through, and a normal state becomes
// disabled when the subject cannot be edited, which includes a blank name.
ControlState CListViewUserPresetIcon::FilterState(ControlState state) {
    const CDialogUserPreset* owner = Owner();
    if (state != ControlState::kNormal || !owner) return state;
    return owner->IsSubjectEditable() ? state : ControlState::kDisabled;
}

bool CListViewUserPresetIcon::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // Windows passes an item id of -1 when the list box is empty, so there is no item data to
    // read.
    if (item.itemID == static_cast<UINT>(-1) || !Manager()) return true;
    const CDialogUserPreset* owner = Owner();
    const bool selected = item.itemState & ODS_SELECTED;
    const int background = selected ? COLOR_HIGHLIGHT : IsEnabled() ? COLOR_WINDOW : COLOR_BTNFACE;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(background));
    HIMAGELIST images = Manager()->GetImageList();
    if (!images) return true;
    const Eid current = owner ? owner->CurrentSubject() : subject::kNothing;
    // Icons are drawn at full strength for a user preset, or for a new one that has been edited,
    // provided the name has a valid length; otherwise they are blended to look inactive.
    const bool full = owner && IsNameLengthValid(owner->NameText()) &&
                      (owner->IsUserPreset(current) || (current == subject::kNew && owner->IsEdited()));
    // In a right-to-left layout the icon sits against the right edge of its cell: a right edge of
    // 100 puts x at 84.
    const int x = IsRightToLeft() ? item.rcItem.right - kIconCell : item.rcItem.left;
    ImageList_DrawEx(images, static_cast<int>(GetItemData(static_cast<int>(item.itemID))), item.hDC, x, item.rcItem.top,
                     kIconCell, kIconCell, CLR_DEFAULT, CLR_DEFAULT, full ? ILD_NORMAL : ILD_BLEND50);
    return true;
}

// ---- name, comment and date

void CTextUserPresetName::Refresh() {
    // A new subject keeps the text as typed, since its name exists nowhere but in this box.
    // Nothing or several selected empties it, and an existing preset shows its name from the list.
    CDialogUserPreset* owner = Owner();
    if (!owner) return;
    const Eid current = owner->CurrentSubject();
    if (current == subject::kNothing || current == subject::kSeveral) {
        ShowText(L"");
    } else if (current != subject::kNew && owner->PresetList()) {
        auto* list = owner->PresetList();
        const int index = list->FindItemData(current);
        // The entry counts only while its item is still selected in the list; otherwise the box is
        // left as it is.
        const PresetEntry* entry = index >= 0 && list->IsItemSelected(index) ? list->EntryAt(index) : nullptr;
        // Equal text is not set again, so a refresh after typing a listed name does not disturb
        // the box.
        if (entry && GetText() != entry->name) {
            // Model presets may have names longer than 64 characters, and the typing limit is
            // raised for them before the name is shown.
            if (!entry->userDefined && entry->name.size() > 64) Send(EM_LIMITTEXT, 127);
            ShowText(entry->name);
        }
    }
    const int limitNow = static_cast<int>(Send(EM_GETLIMITTEXT));
    const int length = static_cast<int>(GetText().size());
    // Takes a raised limit back down: text under 64 characters returns to the normal limit, while
    // longer text gets its own length, so an 80-character name leaves a limit of 80 and cannot be
    // extended by typing. Empty text leaves the limit alone.
    if (limitNow > user_preset_limit::kNameLength && length > 0) {
        Send(EM_LIMITTEXT, length < 64 ? user_preset_limit::kNameLength : length);
    }
}

// Setting the edited flag also stops `Refresh` from replacing the comment that is being typed.
bool CTextUserPresetComment::StoreValue(const StoreOptions& /*options*/) {
    if (CDialogUserPreset* owner = Owner()) owner->MarkEdited();
    return true;
}

void CTextUserPresetComment::Refresh() {
    CDialogUserPreset* owner = Owner();
    if (!owner || !Model()) return;
    const Eid current = owner->CurrentSubject();
    if (current == subject::kNothing || current == subject::kSeveral) return ShowText(L"");
    // A new or edited subject holds a comment that is not saved yet, and loading the stored one
    // would lose it.
    if (current == subject::kNew || owner->IsEdited()) return;
    const auto key = UICore::MakeElementKey(fid::kPreset, current);
    // For a model preset the text comes from the list entry's display text; for a user preset it
    // is read from the comment stored in the preset's own element.
    if (owner->IsModelPreset(current)) {
        const int index = owner->PresetList() ? owner->PresetList()->FindItemData(current) : -1;
        if (const PresetEntry* entry = index >= 0 ? owner->PresetList()->EntryAt(index) : nullptr) {
            ShowText(Truncated(entry->displayText, user_preset_limit::kCommentReadLength));
        }
        return;
    }
    if (const auto text = Model()->GetElementStringValue(key, UICore::Tag::kComment).AsOptional()) {
        ShowText(Truncated(*text, user_preset_limit::kCommentReadLength));
    }
}

ControlState CTextUserPresetComment::FilterState(ControlState state) {
    const CDialogUserPreset* owner = Owner();
    if (state != ControlState::kNormal || !owner) return state;
    return owner->IsSubjectEditable() ? state : ControlState::kDisabled;
}

// Only user presets show a date. A missing or unparsable one, or a failure to format either half,
// empties the field instead of showing part of it.
void CTextUserPresetDate::Refresh() {
    const auto* owner = Owner();
    if (!owner || !Model()) return;
    const Eid current = owner->CurrentSubject();
    std::optional<SYSTEMTIME> time;
    if (owner->IsUserPreset(current)) {
        const auto key = UICore::MakeElementKey(fid::kPreset, current);
        if (const auto text = Model()->GetElementStringValue(key, UICore::Tag::kDate).AsOptional())
            time = ParsePresetDate(*text);
    }
    if (!time) return ShowText(L"");
    // The date follows the language set in the model, and the user's default locale serves only
    // when the model gives none.
    const auto language = Model()->IntegerValue(fid::kLanguage);
    const LCID locale = language ? MAKELCID(static_cast<LANGID>(*language), SORT_DEFAULT) : LOCALE_USER_DEFAULT;
    wchar_t date[kNameCapacity]{}, clock[kNameCapacity]{};
    if (!GetDateFormatW(locale, LOCALE_NOUSEROVERRIDE, &*time, nullptr, date, kNameCapacity) ||
        !GetTimeFormatW(locale, LOCALE_NOUSEROVERRIDE, &*time, nullptr, clock, kNameCapacity)) {
        return ShowText(L"");
    }
    ShowText(std::wstring(date) + L" " + clock);
}

// ---- the settings list

bool CListViewUserPresetSettings::OnInitDialog() {
    CListView::OnInitDialog();
    if (!Manager() || !Model()) return false;
    const PresetIconIds& ids = Manager()->GetPresetIconIds();
    RECT area{};
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    int width = kFallbackColumnWidth;
    // Three equal columns share the width left beside the vertical scroll bar: a box 622 wide with
    // a bar of 17 gives (622 - 17 - 5) / 3 = 200 each.
    if (GetWindowRect(GetHwnd(), &area) && scrollBar > 0) width = (area.right - area.left - scrollBar - 5) / 3;
    for (int column = 0; column < 3; ++column) {
        InsertColumn(column, ResourceString(ids.columnTitles[column]), LVCFMT_LEFT, width, column);
    }
    // Collects the functions to list, in priority order. A function without a show attribute
    // counts as shown. The position in `rows_` is also the row number in the control, so `rows_`
    // must keep its order once the rows are inserted.
    for (const Fid fid : Model()->GetFunctionIds(UICore::FunctionOrder::kByPriority)) {
        if (!Model()->HasFunction(fid)) continue;
        const bool shown = Model()->FunctionAttribute(fid, Attr::kShow).value_or(1) == 1;
        if (shown && !Model()->IsExcludedFromPresets(fid) && !Model()->IsHiddenFromSettingsList(fid))
            rows_.push_back(fid);
    }
    return true;
}

// A resolution has a text only under custom quality; every other quality yields the dash. An index
// outside the name table, or none at all, also ends as the dash.
std::wstring CListViewUserPresetSettings::ResolutionText(Eid quality, Eid resolution) {
    if (quality != print_quality::kCustom) return kNoValue;
    std::wstring text;
    if (resolutionNames_) {
        const auto& table = Manager()->GetQualityNameIds().secondTable;
        const auto position = FindResolutionIndex(resolution, Hub());
        if (position && *position >= 0 && *position < std::ssize(table)) text = ResourceString(table[*position]);
    } else {
        text = ElementName(fid::kResolution, resolution);
    }
    return text.empty() ? kNoValue : text;
}

// Gives the default or the current value of a function as the model has it now. Resolution is
// handled apart because its text depends on the print quality, and both must come from the same
// source, default or current.
std::wstring CListViewUserPresetSettings::ValueText(Fid fid, bool useDefault) {
    if (fid == fid::kResolution) {
        const auto quality =
            useDefault ? Model()->DefaultElement(fid::kPrintQuality) : Model()->GetCurrentElement(fid::kPrintQuality);
        const auto resolution =
            useDefault ? Model()->DefaultElement(fid::kResolution) : Model()->GetCurrentElement(fid::kResolution);
        return quality && resolution ? ResolutionText(*quality, *resolution) : kNoValue;
    }
    const std::wstring text = Manager()->GetValueText(fid, useDefault).value_or(L"");
    return text.empty() ? kNoValue : text;
}

// Reads a user preset's value from its recorded recommendations without applying the preset, so
// the model's settings stay untouched.
std::wstring CListViewUserPresetSettings::RecordedText(Eid preset, Fid fid) {
    const auto presetKey = UICore::MakeElementKey(fid::kPreset, preset);
    const auto keys = Model()->GetRecommendKeys(presetKey).AsOptional().value_or(UICore::KeyList{});
    // Finds the first recorded entry for a function; it is a lambda because resolution needs a
    // second lookup, for the quality.
    const auto entryOf = [&](Fid wanted) -> std::optional<UICore::CNodeDataAccessor> {
        for (const auto& key : keys) {
            if (Model()->GetNodeAttribute(key, Attr::kFid).AsOptional() == static_cast<int32_t>(wanted)) return key;
        }
        return std::nullopt;
    };
    const auto entry = entryOf(fid);
    // A function the preset has no entry for, or whose entry asks for the default, is shown with
    // the model's default value.
    if (!entry || Model()->GetNodeAttribute(*entry, Attr::kSetdefault).AsOptional().value_or(0) == 1) {
        return ValueText(fid, true);
    }
    std::wstring text;
    switch (Model()->GetFunctionType(fid)) {
        case UICore::FunctionType::kList: {
            if (fid == fid::kResolution) {
                // The quality must be the one recorded in this preset, not the current one.
                // Without a recorded quality, 0 is passed on.
                const auto qualityEntry = entryOf(fid::kPrintQuality);
                int32_t quality = 0;
                if (qualityEntry)
                    quality = Model()->GetNodeAttribute(*qualityEntry, Attr::kEid).AsOptional().value_or(0);
                const auto resolution = Model()->GetNodeAttribute(*entry, Attr::kEid).AsOptional();
                return resolution ? ResolutionText(quality, *resolution) : kNoValue;
            }
            if (const auto eid = Model()->GetNodeAttribute(*entry, Attr::kEid).AsOptional()) {
                text = ElementName(fid, *eid);
            } else if (const auto group = Model()->GetNodeAttribute(*entry, Attr::kSetgroupMaineid).AsOptional()) {
                // An entry may name a group instead of one element; the dots mark that, so a group
                // whose main element is called "Plain" appears as "Plain...".
                const std::wstring name = ElementName(fid, *group);
                if (!name.empty()) text = name + L"...";
            }
            break;
        }
        case UICore::FunctionType::kInteger:
            if (const auto value = Model()->GetElementIntValue(*entry).AsOptional()) text = std::to_wstring(*value);
            break;
        case UICore::FunctionType::kReal:
            if (const auto value = Model()->GetElementRealValue(*entry).AsOptional()) {
                wchar_t number[64]{};
                // The format prints six decimals, so 1.5 appears as 1.500000.
                swprintf(number, std::size(number), L"%lf", *value);
                text = number;
            }
            break;
        case UICore::FunctionType::kString:
            text = Truncated(Model()->GetElementStringValue(*entry, UICore::Tag::kString).AsOptional().value_or(L""),
                             kNameCapacity);
            break;
        default: break;
    }
    return text.empty() ? kNoValue : text;
}

// A model preset is shown by applying it to the model and reading the resulting values. This
// happens under a temporary snapshot, and when none can be taken nothing is applied and all rows
// keep the dash.
std::vector<std::wstring> CListViewUserPresetSettings::ModelPresetTexts(Eid preset) {
    std::vector<std::wstring> texts(rows_.size(), kNoValue);
    auto* list = static_cast<CDialogUserPreset*>(GetParentDialog())->PresetList();
    const int index = list ? list->FindItemData(preset) : -1;
    if (index < 0 || !list->EntryAt(index)) return texts;
    TemporarySnapshot before(*Manager());
    if (!before) return texts;
    const auto key = UICore::MakeElementKey(fid::kPreset, preset);
    // A preset without the shortcut mark starts from the defaults, and a shortcut preset from the
    // current settings. The defaults must be set before the preset is applied, or they would
    // overwrite its values.
    if (Model()->GetNodeAttribute(key, Attr::kShortcutPreset).AsOptional().value_or(0) == 0) {
        for (const Fid fid : rows_) Model()->SetDefault(fid);
    }
    Manager()->SetValue(fid::kPreset, preset);
    for (size_t i = 0; i < rows_.size(); ++i) {
        texts[i] = ValueText(rows_[i], false);
        // Where the preset recommends a group, the name of its main element with dots replaces the
        // single value read from the model.
        if (const auto group = Model()->GetRecommendedGroupMainElement(key, rows_[i]).AsOptional()) {
            const std::wstring name = ElementName(rows_[i], *group);
            if (!name.empty()) texts[i] = name + L"...";
        }
    }
    // The texts are copies, so the settings can be put back before they are returned.
    before.Restore();
    return texts;
}

void CListViewUserPresetSettings::Refresh() {
    auto* owner = Owner();
    if (!owner || !Model() || !Manager()) return;
    const Eid current = owner->CurrentSubject();
    // Refreshes are frequent while a name is typed, so the preset column is rebuilt only when the
    // subject differs from the one last shown.
    if (owner->ShownSettingsSubject() == current) return;
    owner->ShownSettingsSubject() = current;
    // Function names and current values are inserted once, on the first refresh that gets here.
    // They are read before any preset is applied below, so the middle column shows the sheet's own
    // settings.
    if (!filled_) {
        DeleteAllItems();
        for (size_t i = 0; i < rows_.size(); ++i) {
            const int index = InsertItemText(static_cast<int>(i),
                                             Resource() ? Resource()->GetFunctionName(rows_[i]).value_or(L"") : L"");
            std::wstring value = ValueText(rows_[i], false);
            LVITEMW item{.mask = LVIF_TEXT, .iItem = index, .iSubItem = 1, .pszText = value.data()};
            SetItem(item);
        }
        filled_ = true;
    }
    // The dashes stay in place when the subject is new, nothing or several.
    std::vector<std::wstring> texts(rows_.size(), kNoValue);
    if (owner->IsUserPreset(current)) {
        for (size_t i = 0; i < rows_.size(); ++i) texts[i] = RecordedText(current, rows_[i]);
    } else if (owner->IsModelPreset(current)) {
        texts = ModelPresetTexts(current);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        LVITEMW item{.mask = LVIF_TEXT, .iItem = static_cast<int>(i), .iSubItem = 2, .pszText = texts[i].data()};
        SetItem(item);
    }
}

// ---- save and delete

ControlState CButtonSaveUserPreset::FilterState(ControlState state) {
    const auto* owner = Owner();
    if (state != ControlState::kNormal || !owner) return state;
    const Eid current = owner->CurrentSubject();
    if (current == subject::kNothing || current == subject::kSeveral) return ControlState::kDisabled;
    // Without edits, a user preset can still be saved again, which records the current settings in
    // it; a model preset cannot.
    if (!owner->IsEdited() && current != subject::kNew) {
        return owner->IsUserPreset(current) ? state : ControlState::kDisabled;
    }
    // An edited or new subject also needs a usable name, and one that is too long counts as blank
    // here.
    return IsNameBlank(owner->NameText()) ? ControlState::kDisabled : state;
}

bool CButtonSaveUserPreset::OnClick() {
    auto* owner = Owner();
    if (!owner) return false;
    owner->Save();
    return true;
}

ControlState CButtonDeleteUserPreset::FilterState(ControlState state) {
    const auto* owner = Owner();
    if (state != ControlState::kNormal || !owner) return state;
    const Eid current = owner->CurrentSubject();
    if (current == subject::kNothing || current == subject::kNew) return ControlState::kDisabled;
    // A single subject must be a user preset. In a multiple selection one model preset is enough
    // to disable the button, so two user presets and one model preset cannot be deleted together.
    if (current != subject::kSeveral) return owner->IsUserPreset(current) ? state : ControlState::kDisabled;
    const bool anyModel = std::ranges::any_of(owner->Selection(), [&](Eid id) { return owner->IsModelPreset(id); });
    return anyModel ? ControlState::kDisabled : state;
}

bool CButtonDeleteUserPreset::OnClick() {
    auto* owner = Owner();
    if (!owner) return false;
    owner->Delete();
    return true;
}

}  // namespace UIProc
