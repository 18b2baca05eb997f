#include "uiproc/dialogs/presets/preset_list.h"

#include <algorithm>

#include "platform/text.h"
#include "uiproc/dialogs/presets/preset_order.h"
#include "uiproc/framework/context/queue_names.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/control_drawing.h"
#include "uiproc/framework/controls/window_subclass.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;

namespace {

/// The functions whose values the info tip caches, in the order of `PresetEntry::tipValues`.
constexpr Fid kTipFunctions[] = {fid::kInputBin, fid::kMediaType, fid::kPrintQuality, fid::kPaperSize,
                                 fid::kOrientation};
/// The order of the tip's lines, as positions in `kTipFunctions`.
constexpr int kTipLines[] = {0, 3, 4, 1, 2};

}  // namespace

// ---- the main page's list

CIconListViewPreset::CIconListViewPreset(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                         CUIDataPackageCommon* package, bool showAll)
    : CIconListView(dialog, info, package, !showAll), showAll_(showAll) {}

std::vector<PresetEntry>* CIconListViewPreset::Entries() {
    return Manager() ? &Manager()->PresetEntries() : nullptr;
}

PresetEntry* CIconListViewPreset::EntryAt(int index) {
    auto* entries = Entries();
    if (!entries) return nullptr;
    const int position = showAll_ ? index : MapVisibleIndex(*entries, index);
    return position >= 0 && position < std::ssize(*entries) ? &(*entries)[position] : nullptr;
}

bool CIconListViewPreset::OnInitDialog() {
    if (auto* model = Model()) {
        for (const auto& key : model->GetFunctionKeys(UICore::FunctionOrder::kByPriority)) {
            if (!model->IsExcludedFromPresets(key.GetFid())) governed_.push_back(key.GetFid());
        }
    }
    if (Manager()) {
        if (HIMAGELIST images = Manager()->GetImageList()) SetImageList(images);
        if (Manager()->PresetEntries().empty() && Model()) {
            Manager()->PresetEntries() = LoadPresetOrder(DriverNameOf(Hub()), *Model(), *Manager(), Resource());
        }
    }
    lastId_ = 0;
    lastFlag_ = false;
    return CIconListView::OnInitDialog();
}

int CIconListViewPreset::GetItemIcon(const UICore::CNodeDataAccessor& element) {
    if (!Model() || !Manager()) return -1;
    const auto icon = Model()->GetNodeAttribute(element, Attr::kIconid).AsOptional();
    if (!icon || *icon < 0) return -1;
    const PresetIconIds& ids = Manager()->GetPresetIconIds();
    const int a = ids.firstModelIcon, b = ids.firstUserIcon, c = ids.legacyFirstUserIcon;
    const int n = Manager()->GetPresetIconCount();
    if (!Model()->IsUserDefinedElement(element)) return *icon < a ? *icon : *icon - a;
    return *icon < b ? a - c + *icon + n - 1 : *icon + n - b;
}

bool CIconListViewPreset::MergeAndShow() {
    if (!Model() || !Manager()) return false;
    std::vector<PresetEntry> fresh;
    UICore::KeyList keys;
    for (const Eid eid : SelectableElements(fid::kPreset)) {
        fresh.push_back(MakePresetEntry(*Model(), *Manager(), Resource(), eid, false));
    }
    const MergeResult merged = MergePresetList(Manager()->PresetEntries(), fresh, showAll_);
    if (merged.changed) DeleteAllItems();
    for (const Eid eid : merged.shown) keys.push_back(UICore::MakeElementKey(fid::kPreset, eid));
    UpdateItems(keys);
    return merged.changed;
}

void CIconListViewPreset::Refresh() {
    if (!Model() || !Resource() || !Manager()) return;
    MergeAndShow();
    const Eid current = Manager()->GetValue(fid::kPreset);
    if (Model()->IsPresetMatching(current)) {
        ShowSelection(FindItemData(current));
    } else {
        ShowSelection(-1);
        // The settings no longer are those of any preset.
        Model()->SetCurrentElement(fid::kPreset, preset::kNone);
    }
    SetSelectedIndex(GetFirstSelectedItem());
}

void CIconListViewPreset::ResetForPreset(Eid preset) {
    if (preset == preset::kNone) {
        Model()->SetCurrentElement(fid::kPreset, preset::kNone);
        return;
    }
    const auto key = UICore::MakeElementKey(fid::kPreset, preset);
    if (Model()->GetNodeAttribute(key, Attr::kShortcutPreset).AsOptional().value_or(0) != 0) return;
    for (const Fid fid : governed_) {
        const auto group = Model()->GetRecommendedGroupMainElement(key, fid).AsOptional();
        const auto current = Model()->GetCurrentElement(fid);
        if (group && current &&
            Model()->ElementAttribute(fid, *current, Attr::kGroupid) == static_cast<int32_t>(*group))
            continue;
        Model()->SetDefault(fid);
    }
}

bool CIconListViewPreset::StoreValue(const StoreOptions& options) {
    if (!Model() || !Manager()) return false;
    const Eid preset = GetControlValue();
    if (Manager()->GetValue(fid::kPreset) == preset) return true;

    // A free id of its own: a page has no dialog level, and the levels above belong to sub-dialogs.
    TemporarySnapshot before(*Manager());
    if (!before) return false;
    ResetForPreset(preset);

    UICore::MessageList messages;
    bool accepted = true;
    StoreOptions own = options;
    own.messages = &messages;
    own.allRecommendationsApplied = &accepted;
    if (!StoreItemValue(preset, own)) {
        before.Restore();
        return false;
    }
    const bool blocked = std::ranges::find(messages, preset_message::kBlocked) != messages.end();
    bool refused = !accepted;
    if (accepted && blocked) {
        refused = true;
        if (messages.size() > 1) messages = {preset_message::kNotApplied};
    } else if (!accepted) {
        messages = {preset_message::kNotApplied};
    }
    if (refused) before.Restore();

    if (!messages.empty()) {
        if (lastId_ == 0 && !lastFlag_) lastId_ = preset, lastFlag_ = true;
        const bool flag = !lastFlag_ || keyboard_ || accepted;
        if (options.messages && preset == lastId_ && !lastFlag_) {
            lastFlag_ = true;
        } else {
            if (options.messages) options.messages->insert(options.messages->end(), messages.begin(), messages.end());
            lastFlag_ = flag;
        }
        lastId_ = preset;
        keyboard_ = false;
    }
    if (options.allRecommendationsApplied) *options.allRecommendationsApplied = accepted;
    return true;
}

bool CIconListViewPreset::OnNotify(NMHDR& header) {
    if (header.code == LVN_KEYDOWN) keyboard_ = true;
    return CIconListView::OnNotify(header);
}

void CIconListViewPreset::SaveOrder() {
    if (const auto* entries = Entries()) SavePresetOrder(DriverNameOf(Hub()), *entries);
}

bool CIconListViewPreset::OnApply() {
    if (!IsVisible()) return true;
    if (GetFirstSelectedItem() < 0 && Model()) Model()->SetCurrentElement(fid::kPreset, preset::kNone);
    SaveOrder();
    return true;
}

void CIconListViewPreset::FillTipTexts(PresetEntry& entry) {
    TemporarySnapshot before(*Manager());
    if (!before) return;
    ResetForPreset(entry.id);
    Manager()->SetValue(fid::kPreset, entry.id, {.applyRecommendations = true, .checkAndPropagate = true});
    const auto key = UICore::MakeElementKey(fid::kPreset, entry.id);
    for (size_t i = 0; i < std::size(kTipFunctions); ++i) {
        const Fid fid = kTipFunctions[i];
        std::wstring text;
        if (fid == fid::kPrintQuality) {
            text = Manager()->GetPrintQualityText();
        } else {
            const auto group = fid == fid::kOrientation
                                   ? std::nullopt
                                   : Model()->GetRecommendedGroupMainElement(key, fid).AsOptional();
            const std::wstring groupName = group ? ElementName(fid, *group) : L"";
            text = !groupName.empty() ? groupName + L"..." : ElementName(fid, Manager()->GetValue(fid));
        }
        entry.tipValues[i] = text;
    }
    before.Restore();
    entry.tipsCached = true;
}

std::wstring CIconListViewPreset::GetInfoTip(int index) {
    if (!Model() || !Manager() || !Resource()) return {};
    PresetEntry* entry = EntryAt(index);
    if (!entry) return {};
    if (!entry->tipsCached) FillTipTexts(*entry);
    std::wstring tip = entry->name + L"\n";
    for (const int line : kTipLines) {
        const Fid fid = kTipFunctions[line];
        tip += Resource()->GetFunctionName(fid).value_or(L"") + L": " + entry->tipValues[line] + L"\n";
    }
    return tip + L"\n" + entry->displayText;
}

// ---- the user preset dialog's list

bool CIconListViewUserPreset::OnInitDialog() {
    const bool done = CIconListViewPreset::OnInitDialog();
    ModifyStyle(GetHwnd(), 0, LVS_SINGLESEL);
    return done;
}

std::vector<Eid> CIconListViewUserPreset::SelectedIds() const {
    std::vector<Eid> ids;
    for (int index = 0, count = GetItemCount(); index < count; ++index) {
        if (IsItemSelected(index)) ids.push_back(GetItemData(index));
    }
    return ids;
}

void CIconListViewUserPreset::Refresh() {
    if (!Model() || !Resource() || !Manager()) return;
    MergeAndShow();
    auto* sink = dynamic_cast<IPresetSelectionSink*>(GetParentDialog());
    if (!sink) return;
    const Eid current = sink->CurrentSubject();
    if (current == preset_subject::kSeveral) return;
    const int index = FindItemData(current);
    ShowSelection(index);
}

bool CIconListViewUserPreset::StoreValue(const StoreOptions& /*options*/) {
    if (auto* sink = dynamic_cast<IPresetSelectionSink*>(GetParentDialog())) sink->OnPresetSelection(SelectedIds());
    return true;
}

bool CIconListViewUserPreset::OnNotify(NMHDR& header) {
    if (header.code == LVN_ITEMCHANGED && !GetParentDialog()->IsInRefresh()) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        const bool deselected = (change.uOldState & LVIS_SELECTED) && !(change.uNewState & LVIS_SELECTED);
        if (change.iItem != -1 && (deselected || (change.uNewState & LVIS_SELECTED))) {
            SetSelectedIndex(GetFirstSelectedItem());
            ChangeValue();
            return true;
        }
    }
    return CIconListViewPreset::OnNotify(header);
}

bool CIconListViewUserPreset::OnDrawItem(const DRAWITEMSTRUCT& drawing) {
    const int index = static_cast<int>(drawing.itemID);
    const PresetEntry* entry = EntryAt(index);
    const HWND list = GetHwnd();
    const HDC dc = drawing.hDC;
    const UINT state = static_cast<UINT>(Send(LVM_GETITEMSTATE, index, LVIS_SELECTED | LVIS_DROPHILITED));
    const bool hidden = entry && entry->hidden;
    const bool showsSelection = GetFocus() == list || (GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS);
    const bool looksSelected = ((state & LVIS_SELECTED) && showsSelection) || (state & LVIS_DROPHILITED);
    const int background = looksSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const int text = hidden ? (looksSelected ? COLOR_GRAYTEXT : COLOR_BTNSHADOW)
                            : (looksSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);

    const ScopeExit restore([dc, saved = SaveDC(dc)] { RestoreDC(dc, saved); });
    std::optional<ScopedLayout> layout;
    if (IsRightToLeft()) layout.emplace(dc, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    RECT bounds{.left = LVIR_BOUNDS};
    Send(LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&bounds));
    RECT client{};
    GetClientRect(list, &client);
    bounds.right = std::max(bounds.right, client.right);
    FillRect(dc, &bounds, GetSysColorBrush(background));
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(background));

    if (const auto images = reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, LVSIL_SMALL))) {
        RECT icon{.left = LVIR_ICON};
        Send(LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&icon));
        ImageList_DrawEx(images, GetItemImage(index), dc, icon.left, icon.top, 16, 16, CLR_DEFAULT, CLR_DEFAULT,
                         ILD_NORMAL);
    }
    UniqueFont bold;
    HGDIOBJ earlier = nullptr;
    if (entry && !entry->userDefined && Resource()) {
        bold.reset(Resource()->CreateStandardFont(dc, FW_BOLD, false));
        if (bold) earlier = SelectObject(dc, bold.get());
    }
    RECT label{.left = LVIR_LABEL};
    Send(LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&label));
    OffsetRect(&label, 5, 0);
    const std::wstring name = GetItemText(index);
    DrawTextW(dc, name.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
    if (earlier) SelectObject(dc, earlier);
    return true;
}

// ---- buttons

CIconListViewPreset* CIconButtonPreset::List() const {
    const auto buddy = Info() ? Info()->GetBuddyCtrlId() : std::nullopt;
    CDialogCommon* dialog = GetParentDialog();
    return buddy && dialog ? dynamic_cast<CIconListViewPreset*>(dialog->FindControlById(*buddy)) : nullptr;
}

void CIconButtonPreset::PassFocusWhenDisabled() {
    if (IsEnabled()) return;
    const auto target = Info() ? Info()->GetIntegrationCtrlId() : std::nullopt;
    if (HWND window = target ? DialogItem(*target) : nullptr; window && IsWindowEnabled(window)) SetFocus(window);
}

ControlState CIconButtonPresetListUp::FilterState(ControlState state) {
    const CIconListViewPreset* list = List();
    if (state != ControlState::kNormal) return state;
    if (!list || list->GetSelectedCount() != 1) return ControlState::kDisabled;
    const int index = list->GetFirstSelectedItem();
    const bool atEnd = step_ < 0 ? index == 0 : index == list->GetItemCount() - 1;
    return atEnd ? ControlState::kDisabled : state;
}

bool CIconButtonPresetListUp::OnClick() {
    CIconListViewPreset* list = List();
    if (!list || list->GetSelectedCount() != 1 || !Manager()) return false;
    const int index = list->GetFirstSelectedItem();
    const int other = index + step_;
    auto* all = list->Entries();
    if (!all) return false;
    auto& entries = *all;
    const int from = list->ShowsAll() ? index : MapVisibleIndex(entries, index);
    const int to = list->ShowsAll() ? other : MapVisibleIndex(entries, other);
    if (from < 0 || to < 0 || from >= std::ssize(entries) || to >= std::ssize(entries)) return false;
    std::swap(entries[from], entries[to]);
    list->SwapItems(index, other);
    RefreshDialog();
    PassFocusWhenDisabled();
    return true;
}

bool CButtonPresetListReset::OnClick() {
    const auto buddy = Info() ? Info()->GetBuddyCtrlId() : std::nullopt;
    CDialogCommon* dialog = GetParentDialog();
    auto* list = buddy && dialog ? dynamic_cast<CIconListViewPreset*>(dialog->FindControlById(*buddy)) : nullptr;
    if (!list || !Manager()) return false;
    Manager()->PresetEntries().clear();
    RefreshDialog();
    return true;
}

ControlState CIconButtonPresetListShow::FilterState(ControlState state) {
    const CIconListViewPreset* list = List();
    if (state != ControlState::kNormal) return state;
    return list && list->GetSelectedCount() > 0 ? state : ControlState::kDisabled;
}

bool CIconButtonPresetListShow::OnClick() {
    CIconListViewPreset* list = List();
    if (!list) return false;
    for (int index = 0, count = list->GetItemCount(); index < count; ++index) {
        if (!list->IsItemSelected(index)) continue;
        if (PresetEntry* entry = list->EntryAt(index)) entry->hidden = hide_;
    }
    RefreshDialog();
    PassFocusWhenDisabled();
    return true;
}

}  // namespace UIProc
