/*
 * Maps functions to their current elements in two forms: an owning map of clones that keeps a
 * saved state, and a borrowing view of the live elements that also logs changed fids. CUICore
 * saves by cloning, and restores by copying saved values into the live elements, selecting them
 * and then rebuilding the view.
 */
#include "uicore/snapshot.h"

#include <algorithm>

#include "platform/guard.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

// Changes made without a re-check (a whole DEVMODE read in) are not worth keeping one by one.
constexpr size_t kKeptChanges = 1024;

}  // namespace

void CCoreDevmode::AddElement(Fid fid, const CCoreItemInfo& element) {
    if (elements_.Find(fid)) return;
    // The map holds a plain pointer either way; copies_ owns the clone, so both must live equally
    // long.
    elements_.Add(fid, owning_ ? copies_.emplace_back(element.Clone()).get() : &element);
}

void CCoreDevmode::Reserve(size_t functions, Fid highest) {
    elements_.Reserve(functions, highest);
    if (owning_) {
        copies_.reserve(functions);
    } else {
        changes_.reserve(std::min(functions, kKeptChanges));
    }
}

bool CCoreDevmode::SetElement(Fid fid, const CCoreItemInfo* element) {
    if (owning_) return false;
    // Noted before the lookup, so a fid that the view lacks is recorded too.
    NoteChange(fid);
    auto* mapped = elements_.Find(fid);
    if (!mapped) return false;
    *mapped = element;
    return true;
}

const CCoreItemInfo* CCoreDevmode::GetElement(Fid fid) const {
    const auto* mapped = elements_.Find(fid);
    return mapped ? *mapped : nullptr;
}

std::optional<Eid> CCoreDevmode::GetEid(Fid fid) const {
    const auto* element = GetElement(fid);
    return element ? element->GetEid() : std::nullopt;
}

void CCoreDevmode::NoteChange(Fid fid) {
    if (changesOverflowed_) return;
    // With 1024 fids kept, the next one empties the list and sets the flag; later ones are ignored
    // until ClearChanges.
    if (changes_.size() == kKeptChanges) {
        changesOverflowed_ = true;
        changes_.clear();
        return;
    }
    changes_.push_back(fid);
}

void CCoreDevmode::ClearChanges() {
    changes_.clear();
    changesOverflowed_ = false;
}

CCoreDevmode CUICore::CreateSnapshot(bool owning) const {
    CCoreDevmode snapshot(owning);
    snapshot.Reserve(functions_.size(), functions_.HighestFid());
    for (const auto& [fid, function] : functions_) {
        if (const auto* current = function->GetCurrentElement()) snapshot.AddElement(fid, *current);
    }
    return snapshot;
}

bool CUICore::SaveSnapshot(uint32_t id, bool keepExisting) {
    if (keepExisting && snapshots_.contains(id)) return false;
    return Guarded(false, [&] {
        // The clones are complete before the map is touched, so a throw while copying leaves an
        // earlier snapshot intact.
        snapshots_.insert_or_assign(id, Snapshot{CreateSnapshot(true), settingsLocked_});
        return true;
    });
}

bool CUICore::RestoreSnapshot(uint32_t id) {
    const auto snapshot = snapshots_.find(id);
    if (snapshot == snapshots_.end()) return false;
    for (const auto& [fid, function] : functions_) {
        const auto* saved = snapshot->second.elements.GetElement(fid);
        // Nothing saved clears the selection; a saved eid that the function no longer finds leaves
        // it unchanged.
        if (!saved) {
            function->ClearCurrentElement();
        } else if (auto* element = function->FindElement(saved->GetEid().value_or(0))) {
            element->CopyFrom(*saved);
            function->Select(element, nullptr, nullptr);
        }
    }
    settingsLocked_ = snapshot->second.settingsLocked;
    // The new view starts without noted changes, so the re-check is told to cover everything.
    selectionView_ = CreateSnapshot(false);
    rechecks_.RecheckEverything();
    if (observer_) observer_->Initialize(nullptr, nullptr, nullptr);
    return true;
}

bool CUICore::DeleteSnapshot(uint32_t id) {
    return snapshots_.erase(id) != 0;
}

}  // namespace UICore
