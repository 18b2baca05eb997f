#include "uicore/validation/priority.h"

#include <algorithm>

namespace UICore {

void CCorePriority::SetOrder(std::vector<Fid> order) {
    order_ = std::move(order);
    ++revision_;
    IndexRanks();
}

void CCorePriority::IndexRanks() {
    ranks_.Clear();
    ranks_.Reserve(order_.size());
    // A function that is named twice keeps its first position.
    for (size_t position = 0; position < order_.size(); ++position) ranks_.Add(order_[position], position);
}

size_t CCorePriority::Rank(Fid fid) const {
    const auto* rank = ranks_.Find(fid);
    return rank ? *rank : kUnranked;
}

bool CCorePriority::MoveToFront(Fid fid) {
    const auto found = std::ranges::find(order_, fid);
    if (found == order_.end()) return false;
    std::rotate(order_.begin(), found, found + 1);
    ++revision_;
    IndexRanks();
    return true;
}

bool CCorePriority::MoveAfter(Fid fid, Fid anchor) {
    if (Rank(fid) == kUnranked || Rank(anchor) == kUnranked) return false;
    if (fid == anchor) return true;
    order_.erase(std::ranges::find(order_, fid));
    order_.insert(std::ranges::find(order_, anchor) + 1, fid);
    ++revision_;
    IndexRanks();
    return true;
}

void CCorePriority::Restore(CCorePriority&& saved) {
    const uint64_t revision = revision_ + 1;
    *this = std::move(saved);
    revision_ = revision;
}

RaisedPriority::RaisedPriority(CCorePriority& priority, Fid fid, bool raise) : priority_(priority) {
    if (!raise) return;
    saved_ = priority;
    priority.MoveToFront(fid);
}

RaisedPriority::~RaisedPriority() {
    if (saved_) priority_.Restore(std::move(*saved_));
}

}  // namespace UICore
