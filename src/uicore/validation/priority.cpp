#include "uicore/validation/priority.h"

#include <algorithm>

namespace UICore {

namespace {

/// A function that is named twice keeps its first position.
FidMap<size_t> RanksOf(const std::vector<Fid>& order) {
    FidMap<size_t> ranks;
    ranks.Reserve(order.size(), order.empty() ? 0 : std::ranges::max(order));
    for (size_t position = 0; position < order.size(); ++position) ranks.Add(order[position], position);
    return ranks;
}

}  // namespace

void CCorePriority::SetOrder(std::vector<Fid> order) {
    auto ranks = RanksOf(order);
    Take(std::move(order), std::move(ranks));
}

void CCorePriority::Take(std::vector<Fid> order, FidMap<size_t> ranks) noexcept {
    order_ = std::move(order);
    ranks_ = std::move(ranks);
    ++revision_;
}

size_t CCorePriority::Rank(Fid fid) const {
    const auto* rank = ranks_.Find(fid);
    return rank ? *rank : kUnranked;
}

// Each move works on a copy and takes it only once its ranks are made: a move that runs out of memory leaves the
// order as it was.
bool CCorePriority::MoveToFront(Fid fid) {
    if (std::ranges::find(order_, fid) == order_.end()) return false;
    auto order = order_;
    const auto found = std::ranges::find(order, fid);
    std::rotate(order.begin(), found, found + 1);
    auto ranks = RanksOf(order);
    Take(std::move(order), std::move(ranks));
    return true;
}

bool CCorePriority::MoveAfter(Fid fid, Fid anchor) {
    if (Rank(fid) == kUnranked || Rank(anchor) == kUnranked) return false;
    if (fid == anchor) return true;
    auto order = order_;
    order.erase(std::ranges::find(order, fid));
    order.insert(std::ranges::find(order, anchor) + 1, fid);
    auto ranks = RanksOf(order);
    Take(std::move(order), std::move(ranks));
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
