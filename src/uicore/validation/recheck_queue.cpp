#include "uicore/validation/recheck_queue.h"

#include <algorithm>
#include <bit>

#include "uicore/snapshot.h"
#include "uicore/validation/priority.h"
#include "uicore/validation/prohibition_rules.h"

namespace UICore {
namespace {

constexpr size_t kBitsPerWord = 64;

constexpr uint64_t Bit(size_t position) {
    return uint64_t{1} << (position % kBitsPerWord);
}

}  // namespace

CRecheckQueue::Pass::Pass(CRecheckQueue& queue, const Rules& rules, bool everything)
    : queue_(queue), rules_(rules), revision_(rules.priority.Revision()), nested_(queue.running_) {
    const auto& order = rules_.priority.GetOrder();
    if (nested_) {
        nestedOrder_ = order;
        return;
    }
    queue_.running_ = true;
    queue_.marks_.assign((order.size() + kBitsPerWord - 1) / kBitsPerWord, 0);
    // A function named twice is re-checked at each of its places, which the marks by rank cannot say.
    const bool whole = everything || queue_.everything_ || rules_.priority.NamesAnyTwice() ||
                       rules_.view.ChangesOverflowed() ||
                       (revision_ != queue_.checkedRevision_ && !MarkMovedFunction(order));
    if (revision_ != queue_.checkedRevision_) {
        queue_.checkedOrder_ = order;
        queue_.checkedRevision_ = revision_;
    }
    order_ = &queue_.checkedOrder_;
    queue_.everything_ = false;
    if (whole) {
        MarkFrom(0);
    } else {
        for (const Fid fid : queue_.pending_) Mark(fid);
        for (const Fid fid : queue_.always_) Mark(fid);
    }
    queue_.pending_.clear();
    if (rules_.view.ChangesOverflowed()) rules_.view.ClearChanges();
    TakeChanges();
}

CRecheckQueue::Pass::~Pass() {
    if (nested_) return;
    TakeChanges();
    // A re-check that an exception ended left marked functions unvisited.
    if (everyRemaining_ || !finished_) queue_.everything_ = true;
    rules_.view.ClearChanges();
    queue_.running_ = false;
}

bool CRecheckQueue::Pass::Next(size_t& position) {
    const size_t start = cursor_ == kBeforeFirst ? 0 : cursor_ + 1;
    if (nested_) {
        if (start >= order_->size()) return false;
        position = cursor_ = start;
        return true;
    }
    if (!everyRemaining_ && IsStale()) {
        // The order, or what the notes stand for, changed under the re-check: the rest of it visits everything.
        everyRemaining_ = true;
        MarkFrom(start);
    }
    TakeChanges();
    auto& marks = queue_.marks_;
    for (size_t word = start / kBitsPerWord; word < marks.size(); ++word) {
        uint64_t bits = marks[word];
        if (word == start / kBitsPerWord) bits &= ~(Bit(start) - 1);
        if (bits == 0) continue;
        position = cursor_ = word * kBitsPerWord + static_cast<size_t>(std::countr_zero(bits));
        marks[word] &= ~Bit(position);
        return true;
    }
    finished_ = true;
    return false;
}

void CRecheckQueue::Pass::KeepPending(Fid fid) {
    if (!nested_) queue_.pending_.push_back(fid);
}

bool CRecheckQueue::Pass::IsStale() const {
    return rules_.priority.Revision() != revision_ || queue_.everything_ || rules_.view.ChangesOverflowed() ||
           changesTaken_ > rules_.view.Changes().size();
}

void CRecheckQueue::Pass::MarkWithReach(Fid fid) {
    Mark(fid);
    for (const Fid other : rules_.rules.Reach(fid)) Mark(other);
}

/// A place that the re-check has passed waits for the next one, as a walk over every function would leave it.
void CRecheckQueue::Pass::Mark(Fid fid) {
    const size_t rank = rules_.priority.Rank(fid);
    if (rank == CCorePriority::kUnranked) return;  // never re-checked
    if (cursor_ != kBeforeFirst && rank <= cursor_) {
        queue_.pending_.push_back(fid);
        return;
    }
    queue_.marks_[rank / kBitsPerWord] |= Bit(rank);
}

void CRecheckQueue::Pass::MarkFrom(size_t first) {
    for (size_t position = first; position < order_->size(); ++position) {
        queue_.marks_[position / kBitsPerWord] |= Bit(position);
    }
}

/// Where one function moved in the order since the last re-check, only the rules that name it weigh otherwise now.
/// False for any other difference.
bool CRecheckQueue::Pass::MarkMovedFunction(const std::vector<Fid>& now) {
    const auto& was = queue_.checkedOrder_;
    if (was.size() != now.size()) return false;
    const auto first = static_cast<size_t>(std::mismatch(was.begin(), was.end(), now.begin()).first - was.begin());
    if (first == was.size()) return true;
    size_t last = was.size() - 1;
    while (was[last] == now[last]) --last;
    const auto from = [](const std::vector<Fid>& fids, size_t position) { return fids.begin() + position; };
    if (now[first] == was[last] && std::equal(from(was, first), from(was, last), from(now, first + 1))) {
        MarkWithReach(was[last]);
        return true;
    }
    if (was[first] == now[last] && std::equal(from(was, first + 1), from(was, last + 1), from(now, first))) {
        MarkWithReach(was[first]);
        return true;
    }
    return false;
}

void CRecheckQueue::Pass::TakeChanges() {
    const auto& changes = rules_.view.Changes();
    if (everyRemaining_ || changesTaken_ > changes.size()) {
        changesTaken_ = changes.size();
        return;
    }
    for (; changesTaken_ < changes.size(); ++changesTaken_) MarkWithReach(changes[changesTaken_]);
}

}  // namespace UICore
