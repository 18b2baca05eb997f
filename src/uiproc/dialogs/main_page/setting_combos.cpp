/*
 * Fills the main page's combos whose rows do not match the elements of a single function.
 * `CEntryListCombo` does the common work of listing, selecting, comparing and storing, and
 * `EntryRules` supplies the decisions for each kind of entry: pages per sheet with poster, and
 * two-sided printing with folded cards. `Refresh` must run before the other steps, as they work on
 * the entries and rows it leaves behind. The paper source combo instead extends the standard one
 * by a row that opens a dialog.
 */
#include "uiproc/dialogs/main_page/setting_combos.h"

#include <algorithm>

#include "uiproc/dialogs/main_page/binding_rules.h"

namespace UIProc {

namespace {

using UICore::Eid;
using UICore::Fid;

// Item data of the extra paper source row. It is not an element of the model, so `StoreValue` has
// to catch it before the base class would store it.
constexpr uint32_t kPerPageRow = 9999;

/// The one entry for "off" of pages per sheet and poster: the element that both functions number alike.
constexpr Eid kMultiPageOff = pages_per_sheet::kOne;
// The rules below recognise "off" by its element alone, whichever function the entry names. With
// different numbers the poster's off entry would be taken for a real poster layout.
static_assert(pages_per_sheet::kOne == poster::kOff);

// In either of these modes the two-sided combo offers a single automatic entry.
bool IsCardMode(uint32_t value) {
    return value == card_mode::kTwoSided || value == card_mode::kFixedSource;
}

/// Writes what can stand for several settings; each change's messages join the list.
bool SetEach(CUIProcManagerCommon& manager, std::initializer_list<std::pair<Fid, Eid>> values,
             const StoreOptions& options) {
    bool all = true;
    // `SetValue` stands before `&& all` so that the remaining settings are still written after one
    // has failed. The other way round, the first failure would skip the rest.
    for (const auto& [fid, eid] : values) all = manager.SetValue(fid, eid, options) && all;
    return all;
}

/// The entries that a combo offers, the row that shows each, and the row it selects when the settings choose none.
template <class Entry>
struct Offer {
    // Row i shows entry i, so both lists must have the same length and order: `Refresh` uses an
    // entry's index as the row to select.
    std::vector<Entry> entries;
    std::vector<ListRow> rows;
    int unmatchedRow = 0;
};

}  // namespace

template <class Entry>
void CEntryListCombo<Entry>::Refresh() {
    CUIProcManagerCommon* manager = Manager();
    if (!manager || !Model() || !Resource()) return;
    Offer<Entry> offer = EntryRules<Entry>::Offered(*this, *manager);
    // The list box is rebuilt only when its texts differ, but the entries are replaced each time:
    // the same texts can stand for other entries, as when the single card mode row changes its
    // edge.
    if (!HoldsTexts(offer.rows)) {
        ResetContent();
        for (const ListRow& row : offer.rows) AddRow(row);
    }
    entries_ = std::move(offer.entries);

    const auto chosen = std::ranges::find_if(
        entries_, [&](const Entry& entry) { return EntryRules<Entry>::IsChosen(*manager, entry); });
    // The first matching entry wins. `CB_ERR` as the unmatched row leaves the combo without a
    // selection, while 0 falls back to the first row.
    SetCurSel(chosen == entries_.end() ? offer.unmatchedRow : static_cast<int>(chosen - entries_.begin()));
}

template <class Entry>
bool CEntryListCombo<Entry>::IsModified() {
    // No selected entry means nothing to compare, so the combo counts as unmodified; `StoreValue`
    // likewise answers false then.
    const Entry* entry = SelectedEntry();
    return Manager() && entry && EntryRules<Entry>::Differs(*Manager(), *entry);
}

template <class Entry>
bool CEntryListCombo<Entry>::StoreValue(const StoreOptions& options) {
    const Entry* entry = SelectedEntry();
    return Manager() && entry && EntryRules<Entry>::Store(*this, *entry, options);
}

template <class Entry>
ControlState CEntryListCombo<Entry>::FilterState(ControlState state) {
    return EntryRules<Entry>::FilterState(*this, state);
}

// Pages per sheet and poster.

template <>
struct EntryRules<MultiPageEntry> {
    using Entry = MultiPageEntry;

    // Collects the layouts of both functions into one list and holds "off" back, so that it
    // appears once and at the top. With pages {one, two, four} and poster {off, 2x2}, the loop
    // gathers two, four and 2x2, and the result is off, two, four, 2x2.
    static Offer<Entry> Offered(CMultiPageCombo& combo, CUIProcManagerCommon& manager) {
        std::vector<Entry> entries;
        std::optional<Entry> off;
        bool offWithOthers = false;
        for (const Fid fid : {fid::kPagesPerSheet, fid::kPoster}) {
            bool locked = false;
            // A disabled function is left out only if it is not locked; a locked one still
            // contributes its entries.
            if (!manager.IsFunctionEnabled(fid, &locked) && !locked) continue;
            const std::vector<Eid> elements = combo.SelectableElements(fid);
            for (const Eid eid : elements) {
                if (!manager.IsElementEnabled(fid, eid)) continue;
                if (eid != kMultiPageOff) {
                    entries.push_back({fid, eid});
                } else {
                    off = Entry{fid, kMultiPageOff};  // poster's, when both have one
                    // "Off" is worth a row only if one of the functions that has it also has
                    // something else to choose.
                    offWithOthers = offWithOthers || elements.size() > 1;
                }
            }
        }
        if (off && offWithOthers) entries.insert(entries.begin(), *off);
        const bool onlyOff = entries.empty();
        // Keeps the list from being empty when neither function contributes anything. This entry
        // is exempt from the visibility check below, which is why row 0 can be named as the
        // fallback.
        if (onlyOff) entries.push_back({fid::kPagesPerSheet, kMultiPageOff});

        // An entry that is not shown has no row, so that row i stays entry i.
        std::erase_if(entries,
                      [&](const Entry& entry) { return !onlyOff && !manager.IsElementVisible(entry.fid, entry.eid); });
        std::vector<ListRow> rows;
        rows.reserve(entries.size());
        for (const Entry& entry : entries) rows.push_back({combo.ElementName(entry.fid, entry.eid), entry.eid});
        return {std::move(entries), std::move(rows), onlyOff ? 0 : CB_ERR};
    }

    static bool IsChosen(CUIProcManagerCommon& manager, const Entry& entry) {
        const uint32_t pages = manager.GetValue(fid::kPagesPerSheet);
        const uint32_t poster = manager.GetValue(fid::kPoster);
        // Pages per sheet take precedence: if both functions are on, the poster's value is ignored
        // here.
        if (pages != pages_per_sheet::kOne) return entry.fid == fid::kPagesPerSheet && entry.eid == pages;
        if (poster != poster::kOff) return entry.fid == fid::kPoster && entry.eid == poster;
        return entry.eid == kMultiPageOff;
    }

    static bool Differs(CUIProcManagerCommon& manager, const Entry& entry) {
        const uint32_t pages = manager.GetValue(fid::kPagesPerSheet);
        const uint32_t poster = manager.GetValue(fid::kPoster);
        // These entries stand for a poster that is off, so a poster still switched on counts as a
        // difference even when the pages agree. With pages at four and poster off, the entry for
        // four is unmodified and the "off" entry is modified.
        if (entry.eid == kMultiPageOff || entry.fid == fid::kPagesPerSheet) {
            return pages != entry.eid || poster != poster::kOff;
        }
        return entry.fid == fid::kPoster && (pages != pages_per_sheet::kOne || poster != entry.eid);
    }

    static bool Store(CMultiPageCombo& combo, const Entry& entry, const StoreOptions& options) {
        CUIProcManagerCommon& manager = *combo.Manager();
        return StoreKeepingBinding(manager, combo.Hub(), [&] {
            // A real layout writes only its own function, whereas "off" has to clear both. The
            // binding edge is read before and put back after either of them, where the printer
            // keeps it.
            if (entry.eid != kMultiPageOff) return manager.SetValue(entry.fid, entry.eid, options);
            return SetEach(manager, {{fid::kPagesPerSheet, pages_per_sheet::kOne}, {fid::kPoster, poster::kOff}},
                           options);
        });
    }

    static ControlState FilterState(CMultiPageCombo& combo, ControlState state) {
        CUIProcManagerCommon* manager = combo.Manager();
        if (!manager || state == ControlState::kHidden) return state;
        if (!manager->IsFunctionVisible(fid::kPagesPerSheet) && !manager->IsFunctionVisible(fid::kPoster)) {
            return ControlState::kHidden;
        }
        bool pagesLocked = false, posterLocked = false;
        const bool pagesEnabled = manager->IsFunctionEnabled(fid::kPagesPerSheet, &pagesLocked);
        const bool posterEnabled = manager->IsFunctionEnabled(fid::kPoster, &posterLocked);
        if (!pagesEnabled && !posterEnabled) {
            // With both functions disabled, the control keeps its state only if it carries the
            // flag and at least one function is locked.
            const bool lockIgnored = combo.HasFlag(UIRes::control_flag::kIgnoreLock) && (pagesLocked || posterLocked);
            return lockIgnored ? state : ControlState::kDisabled;
        }
        // Counts the rows that the last `Refresh` put in, so the answer depends on the list being
        // up to date.
        return combo.GetCount() > 1 ? state : ControlState::kDisabled;
    }
};

// Two-sided printing.

template <>
struct EntryRules<DuplexEntry> {
    using Entry = DuplexEntry;

    // Crosses the two-sided elements with the edges, then adds folded cards, and puts "off" first.
    // With {off, manual, automatic} and {simplex, long, short}, if all are available, this gives
    // four two-sided rows and "off", five in all. In the restricted case the short edge falls away
    // and three remain, named without an edge.
    static Offer<Entry> Offered(CDuplexCombo& combo, CUIProcManagerCommon& manager) {
        const DuplexNameIds& names = manager.GetDuplexNameIds();
        const uint32_t duplexMode = manager.GetValue(fid::kDuplex);
        const bool restricted =
            manager.GetValue(fid::kJobCombining) == job_combining::kRestricted && combo.Model()->HasCapsVariant();

        std::vector<Entry> entries;
        std::vector<WORD> nameIds;
        // Entries and names grow together here; a push to only one of them would give later rows
        // the wrong text.
        const auto add = [&](Entry entry, WORD nameId) {
            if (!IsAvailable(manager, entry)) return;
            entries.push_back(entry);
            nameIds.push_back(nameId);
        };
        bool offOffered = false;
        if (IsCardMode(manager.GetValue(fid::kCardMode))) {
            // Takes over the edge now set, so that `IsChosen` can match it; simplex turns into the
            // long edge. This entry does not go through `IsAvailable`, and "off" is not offered
            // beside it.
            const Eid edge = duplexMode == duplex::kShortEdge ? duplex::kShortEdge : duplex::kLongEdge;
            entries.push_back({fid::kTwoSided, two_sided::kAutomatic, edge});
            nameIds.push_back(names.automatic);
        } else {
            for (const Eid eid : combo.SelectableElements(fid::kTwoSided)) {
                // Noted before the enabled check, because "off" is added after the loops and
                // judged there by `IsAvailable`.
                offOffered = offOffered || eid == two_sided::kOff;
                if (eid == two_sided::kOff || !manager.IsElementEnabled(fid::kTwoSided, eid)) continue;
                const bool automatic = eid == two_sided::kAutomatic;
                for (const Eid edge : combo.SelectableElements(fid::kDuplex)) {
                    if (edge == duplex::kSimplex) continue;
                    if (edge == duplex::kShortEdge) {
                        if (!restricted)
                            add({fid::kTwoSided, eid, edge},
                                automatic ? names.automaticShortEdge : names.manualShortEdge);
                    } else if (restricted) {
                        add({fid::kTwoSided, eid, edge}, automatic ? names.automatic : names.manual);
                    } else {
                        add({fid::kTwoSided, eid, edge}, automatic ? names.automaticLongEdge : names.manualLongEdge);
                    }
                }
            }
            for (const Eid eid : combo.SelectableElements(fid::kFoldedCard)) {
                offOffered = offOffered || eid == toggle::kOff;
                if (eid != toggle::kOff && manager.IsElementEnabled(fid::kFoldedCard, eid)) {
                    add({fid::kFoldedCard, eid, duplex::kSimplex}, names.foldedCard);
                }
            }
        }
        // "Off" is one entry for both functions, whichever of them listed it, and storing it
        // clears both.
        const Entry off{fid::kTwoSided, two_sided::kOff, duplex::kSimplex};
        if (offOffered && IsAvailable(manager, off)) {
            entries.insert(entries.begin(), off);
            nameIds.insert(nameIds.begin(), names.off);
        }

        std::vector<ListRow> rows;
        for (size_t i = 0; i < entries.size(); ++i) rows.push_back({combo.ResourceString(nameIds[i]), entries[i].eid});
        return {std::move(entries), std::move(rows), 0};
    }

    static bool IsChosen(CUIProcManagerCommon& manager, const Entry& entry) {
        const uint32_t twoSided = manager.GetValue(fid::kTwoSided);
        const uint32_t foldedCard = manager.GetValue(fid::kFoldedCard);
        // With both functions off, the element alone decides, so a duplex value left in the
        // settings does not keep "off" from being selected.
        if (twoSided == two_sided::kOff && foldedCard == toggle::kOff) return entry.eid == two_sided::kOff;
        if (entry.fid == fid::kTwoSided) {
            // A folded card that is on rules out the two-sided rows, so its own row is chosen even
            // if two-sided printing is set as well.
            return foldedCard == toggle::kOff && entry.eid == twoSided &&
                   entry.duplex == manager.GetValue(fid::kDuplex);
        }
        return foldedCard != toggle::kOff && entry.eid == foldedCard;
    }

    static bool IsAvailable(CUIProcManagerCommon& manager, const Entry& entry) {
        const bool lockOn = manager.GetValue(fid::kTwoSidedLock) == toggle::kOn;
        const uint32_t lockedTo = manager.GetValue(fid::kLockedTwoSided);
        if (entry.fid == fid::kTwoSided && entry.eid != two_sided::kOff) {
            // A lock set to off refuses every two-sided entry. A lock set to on refuses manual
            // here, and "off" and folded cards further down, which leaves only automatic.
            if (lockOn && (lockedTo == toggle::kOff || entry.eid == two_sided::kManual)) return false;
            // The short edge is refused while booklet is on; the long edge is not affected.
            return entry.duplex != duplex::kShortEdge || manager.GetValue(fid::kBooklet) == toggle::kOff;
        }
        if (lockOn && lockedTo == toggle::kOn) return false;
        return !IsCardMode(manager.GetValue(fid::kCardMode));
    }

    static bool Differs(CUIProcManagerCommon& manager, const Entry& entry) {
        if (entry.fid == fid::kTwoSided) {
            // A two-sided entry matches only if method and edge both agree and no folded card is
            // on, so changing just the edge counts as a modification.
            return entry.eid != manager.GetValue(fid::kTwoSided) || entry.duplex != manager.GetValue(fid::kDuplex) ||
                   manager.GetValue(fid::kFoldedCard) == toggle::kOn;
        }
        return entry.eid != manager.GetValue(fid::kFoldedCard);
    }

    static bool Store(CDuplexCombo& combo, const Entry& entry, const StoreOptions& options) {
        CUIProcManagerCommon& manager = *combo.Manager();
        if (!combo.Model()) return false;
        if (entry.eid == two_sided::kOff) {
            return SetEach(manager, {{fid::kTwoSided, two_sided::kOff}, {fid::kFoldedCard, toggle::kOff}}, options);
        }
        if (entry.fid == fid::kFoldedCard) {
            // If the folded card is already on, nothing is written and the answer is false.
            return manager.GetValue(fid::kFoldedCard) != toggle::kOn &&
                   manager.SetValue(fid::kFoldedCard, toggle::kOn, options);
        }
        const bool automatic = entry.eid == two_sided::kAutomatic;
        // Moving from automatic long edge to automatic short edge leaves the two-sided setting
        // alone, so only the binding is written below.
        const bool already = automatic && manager.GetValue(fid::kTwoSided) == two_sided::kAutomatic;
        bool stored = true;
        if (!already)
            stored = manager.SetValue(fid::kTwoSided, automatic ? two_sided::kAutomatic : two_sided::kManual, options);
        const Eid edge = entry.duplex == duplex::kLongEdge ? duplex::kLongEdge : duplex::kShortEdge;
        // The chosen edge is not stored as a duplex value here. It is turned into a binding edge
        // that suits the current binding, pages per sheet and orientation, and that is what gets
        // written; it is read after the two-sided store so that it sees the new settings.
        const Eid binding = combo.Model()->ResolveFunction27(edge, manager.GetValue(fid::kBinding),
                                                             manager.GetValue(fid::kPagesPerSheet),
                                                             manager.GetValue(fid::kOrientation));
        manager.SetValue(fid::kBinding, binding);
        // A false answer tells the commit that there is nothing to report, although the edge may have changed.
        return stored && !already;
    }

    static ControlState FilterState(CDuplexCombo& combo, ControlState state) {
        CUIProcManagerCommon* manager = combo.Manager();
        DataMgr::CDataManagerInk* hub = combo.Hub();
        if (!manager || !hub || state == ControlState::kHidden) return state;
        if (!hub->IsFunctionAvailable(fid::kTwoSided) && !hub->IsFunctionAvailable(fid::kFoldedCard)) {
            return ControlState::kHidden;
        }
        bool twoSidedLocked = false, cardLocked = false;
        // The single `|` is needed: `||` would skip the second call when the first is true, and
        // `cardLocked` would then not be filled in.
        const bool enabled = manager->IsFunctionEnabled(fid::kTwoSided, &twoSidedLocked) |
                             manager->IsFunctionEnabled(fid::kFoldedCard, &cardLocked);
        if (!enabled && combo.HasFlag(UIRes::control_flag::kIgnoreLock) && !twoSidedLocked && !cardLocked) {
            return ControlState::kDisabled;
        }
        // A list of one row leaves no choice, as in the card modes, so the combo is disabled
        // there.
        if (manager->GetValue(fid::kSettingsLock) == toggle::kOn || combo.GetCount() < 2) {
            return ControlState::kDisabled;
        }
        return state;
    }
};

// The member templates are defined only in this source file, so these instantiations give other
// files something to link to. They must stay below both `EntryRules` specialisations, which they
// use.
template class CEntryListCombo<MultiPageEntry>;
template class CEntryListCombo<DuplexEntry>;

// Paper sources.

bool CPaperSourceCombo::OnInitDialog() {
    const UICore::FunctionStatus status =
        Model() ? Model()->GetFunctionStatus(fid::kInputBinPerPage) : UICore::FunctionStatus::kMissing;
    // Set before the base class initialises, so that a refresh made from then on already knows
    // whether the extra row may appear. Without a model the function counts as missing.
    perPageOffered_ = status != UICore::FunctionStatus::kMissing && status != UICore::FunctionStatus::kHidden;
    return CCombo::OnInitDialog();
}

void CPaperSourceCombo::Refresh() {
    if (!perPageOffered_) return CCombo::Refresh();
    if (!Manager() || !Model() || !Resource()) return;
    std::vector<ListRow> rows = ElementRows(GetItemId());
    // Only mode 0 gets the extra row; the other modes list the elements alone.
    if (mode_ == 0) rows.push_back({ResourceString(Manager()->GetPaperSourceIds().extraEntryName), kPerPageRow});
    SetRows(rows);
    // The per-page setting outranks the stored source: while it is not off, the extra row is
    // selected whatever the model's value is.
    const bool perPage = mode_ == 0 && Manager()->GetValue(fid::kInputBinPerPage) != toggle::kOff;
    SelectItemData(perPage ? kPerPageRow : ModelValue());
}

bool CPaperSourceCombo::IsModified() {
    // Where `HasPerPageEntry` holds, the combo counts as modified whatever is selected. A
    // comparison of the source alone would miss the per-page setting, which is a separate
    // function.
    return HasPerPageEntry() || CCombo::IsModified();
}

bool CPaperSourceCombo::StoreValue(const StoreOptions& options) {
    if (!HasPerPageEntry()) return CCombo::StoreValue(options);
    if (!Manager() || !Model()) return false;
    if (GetControlValue() == kPerPageRow) {
        // The dialog makes its own settings, and has taken them back when it was cancelled.
        return OpenDialog(Manager()->GetPaperSourceIds().dialog) != IDCANCEL;
    }
    // An ordinary source replaces the per-page setting, so that is reset before the source is
    // stored. If it stayed on, the next `Refresh` in mode 0 would select the extra row again.
    Model()->SetCurrentElement(fid::kInputBinPerPage, 0);
    return CCombo::StoreValue(options);
}

}  // namespace UIProc
