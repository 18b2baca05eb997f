/*
 * Decides which print qualities the main page offers and keeps the combo and the static text in
 * agreement about when they are usable. `MakeQualityList` takes the manager's elements and drops
 * the custom entry where it would add nothing; `FilterQualityState` then judges the control's
 * state by what is left. Both controls build the list afresh at each call, so no copy can go stale
 * when the settings change.
 */
#include "uiproc/dialogs/main_page/quality_controls.h"

#include <algorithm>

#include "datamgr/log_printer.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/quality/quality_lookups.h"

namespace UIProc {

namespace {

using UICore::Eid;

/// Whether some resolution that can be chosen now has no quality that recommends it; true when that is unknown.
bool HasResolutionWithoutQuality(CUIProcManagerCommon& manager, UICore::CUICore& model, UICore::Fid fid,
                                 const std::vector<Eid>& qualities) {
    const auto resolutions = manager.GetElementList(fid::kResolution);
    // Unknown counts as true, so that the custom entry stays on offer when the lookup cannot be
    // made.
    if (!resolutions) return true;
    std::vector<Eid> covered;
    for (const Eid quality : qualities) {
        if (quality == print_quality::kCustom) continue;
        const auto recommended = model.GetRecommendedElement(UICore::MakeElementKey(fid, quality), fid::kResolution);
        if (!recommended) return true;
        covered.push_back(*recommended);
    }
    // With resolutions A, B and C and qualities that recommend A and B, C is left over and the
    // answer is true. If another quality recommends C, it is false.
    return std::ranges::any_of(*resolutions,
                               [&](const auto& key) { return std::ranges::count(covered, key.GetEid()) == 0; });
}

}  // namespace

QualityList MakeQualityList(CUIProcManagerCommon& manager, DataMgr::CDataManagerInk& hub, UICore::Fid fid) {
    QualityList list;
    const auto offered = manager.GetElementList(fid);
    UICore::CUICore* model = hub.GetUICore();
    if (!offered || !model) return list;
    for (const auto& key : *offered) list.elements.push_back(key.GetEid());

    const DataMgr::CLogPrinterInk* printer = hub.GetLogPrinter();
    const bool alwaysCustom = printer && (printer->capsCommon & caps_common::kPublicPrintQuality);
    if (std::ranges::count(list.elements, print_quality::kCustom) != 0) {
        // Custom stays only if it was offered in the first place; `hasCustom` therefore remains
        // false for a printer that always wants it but does not list it.
        list.hasCustom = alwaysCustom || HasResolutionWithoutQuality(manager, *model, fid, list.elements);
        if (!list.hasCustom) std::erase(list.elements, print_quality::kCustom);
    }
    return list;
}

ControlState FilterQualityState(CUIProcManagerCommon& manager, const QualityList& list, ControlState state) {
    // An empty list and a list of two or more leave the state as it is. A hidden control also
    // stays hidden, since the cases below change only normal and disabled ones.
    if (list.elements.size() != 1) return state;
    const bool onlyCustom = list.elements.front() == print_quality::kCustom;
    if (state == ControlState::kNormal && !onlyCustom) return ControlState::kDisabled;
    if (state == ControlState::kDisabled && onlyCustom && manager.IsFunctionEnabled(fid::kResolution)) {
        const auto resolutions = manager.GetElementList(fid::kResolution);
        // Example: custom is the only entry and three resolutions are allowed, so a disabled
        // control becomes normal. With a single resolution there is nothing to choose and it stays
        // disabled.
        if (resolutions && resolutions->size() > 1) return ControlState::kNormal;
    }
    return state;
}

void CQualityModeCombo::Refresh() {
    if (!Manager() || !Hub() || !Resource()) return;
    const QualityList list = MakeQualityList(*Manager(), *Hub(), GetItemId());
    std::vector<ListRow> rows;
    for (const Eid eid : list.elements) {
        if (!Manager()->IsElementVisible(GetItemId(), eid)) continue;
        rows.push_back({eid == print_quality::kCustom ? ResourceString(Manager()->GetQualityNameIds().customEntryName)
                                                      : ElementName(GetItemId(), eid),
                        eid});
    }
    SetRows(rows);

    uint32_t value = ModelValue();
    // The model can hold custom although its row was dropped. The quality that fits the current
    // resolution is selected in its place; this changes only the display, not the model.
    if (!list.hasCustom && value == print_quality::kCustom) {
        const auto matching = FindQualityForResolution(Manager()->GetValue(fid::kResolution), Hub());
        value = matching.value_or(print_quality::kCustom);
    }
    SelectItemData(value);
}

bool CQualityModeCombo::IsModified() {
    // Custom counts as modified even if the model already holds it, because the settings behind it
    // are made in a dialog.
    return GetControlValue() == print_quality::kCustom || CCombo::IsModified();
}

bool CQualityModeCombo::StoreValue(const StoreOptions& options) {
    // Cancelling the dialog ends the store before the base class writes the custom value.
    if (GetControlValue() == print_quality::kCustom && Manager() &&
        OpenDialog(Manager()->GetQualityNameIds().dialog) == IDCANCEL) {
        return false;
    }
    return CCombo::StoreValue(options);
}

ControlState CQualityModeCombo::FilterState(ControlState state) {
    if (!Manager() || !Hub()) return state;
    return FilterQualityState(*Manager(), MakeQualityList(*Manager(), *Hub(), GetItemId()), state);
}

void CQualityModeStatic::Refresh() {
    if (Manager()) SetText(Manager()->GetPrintQualityText());
}

ControlState CQualityModeStatic::FilterState(ControlState state) {
    if (!Manager() || !Hub()) return state;
    return FilterQualityState(*Manager(), MakeQualityList(*Manager(), *Hub(), GetItemId()), state);
}

}  // namespace UIProc
