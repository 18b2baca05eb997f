#pragma once

#include "uicore/fid_map.h"
#include "uicore/nodes/node.h"

namespace UICore {

/// The current element of every function: copies of them (a snapshot), or the elements themselves (the
/// selection view, which the rules read).
class CCoreDevmode {
public:
    explicit CCoreDevmode(bool owning = false) : owning_(owning) {}

    /// Maps the function to the element, or when owning to a copy of it, unless it is mapped already.
    void AddElement(Fid fid, const CCoreItemInfo& element);
    /// Room for as many functions up to the highest fid, so that adding them one by one takes one block; the
    /// selection view also has room to note a change of each.
    void Reserve(size_t functions, Fid highest);
    /// Changes the element (null for none) of a function that the view maps; false for a snapshot.
    bool SetElement(Fid fid, const CCoreItemInfo* element);
    const CCoreItemInfo* GetElement(Fid fid) const;
    std::optional<Eid> GetEid(Fid fid) const;

    // The selection view also notes which functions changed, so that a re-check can leave the others alone.

    /// Notes a change of the function's current element that `SetElement` does not see, such as a new "eid".
    void NoteChange(Fid fid);
    /// The functions noted since `ClearChanges`, in the order noted and with repeats; also unmapped ones.
    const std::vector<Fid>& Changes() const { return changes_; }
    /// Whether more changes came than are kept: then any function may have changed.
    bool ChangesOverflowed() const { return changesOverflowed_; }
    void ClearChanges();

private:
    bool owning_;
    FidMap<const CCoreItemInfo*> elements_;
    ElementList copies_;
    std::vector<Fid> changes_;
    bool changesOverflowed_ = false;
};

}  // namespace UICore
