#pragma once

#include <cstdint>
#include <vector>

#include "uicore/id_types.h"

namespace UICore {

class CCoreDevmode;
class CCorePriority;
class CCoreProhibit;

/// Which functions a re-check in priority order must visit. A function that a re-check may pass by stands on an
/// element that no rule prohibits and is not re-checked always; a change can only make prohibited a function that
/// shares a rule with the changed one (or the changed one itself), and what that function then changes reaches
/// further in the same way. So a re-check visits the functions that the changes noted in the selection view reach,
/// those that an earlier re-check left prohibited, and those flagged to be re-checked always, and it visits them
/// in the order and at the moment that a walk over every function would.
class CRecheckQueue {
public:
    /// The next re-check visits every function: after a load, or a change that no note follows.
    void RecheckEverything() { everything_ = true; }
    void SetAlwaysRechecked(std::vector<Fid> fids) { always_ = std::move(fids); }

    /// One re-check over the priority order as it stands when the re-check begins, kept apart from the priority, so
    /// that a change of the order meanwhile (an observer's) does not change the walk. A re-check that begins while
    /// another runs visits every function and leaves the queue alone.
    class Pass {
    public:
        /// What decides whether a function's element is prohibited.
        struct Rules {
            const CCorePriority& priority;
            const CCoreProhibit& rules;
            CCoreDevmode& view;
        };
        Pass(CRecheckQueue& queue, const Rules& rules, bool everything);
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass();

        const std::vector<Fid>& Order() const { return *order_; }
        /// The position in `Order` to visit next; false when the re-check is done.
        bool Next(size_t& position);
        /// The function just visited may still stand on a prohibited element: the next re-check visits it again.
        void KeepPending(Fid fid);

    private:
        static constexpr size_t kBeforeFirst = static_cast<size_t>(-1);

        void MarkWithReach(Fid fid);
        void Mark(Fid fid);
        void MarkFrom(size_t first);
        bool MarkMovedFunction(const std::vector<Fid>& now);
        void TakeChanges();
        bool IsStale() const;

        CRecheckQueue& queue_;
        Rules rules_;
        std::vector<Fid> nestedOrder_;
        const std::vector<Fid>* order_ = &nestedOrder_;
        uint64_t revision_;
        bool nested_;
        bool everyRemaining_ = false;
        bool finished_ = false;
        size_t cursor_ = kBeforeFirst;
        size_t changesTaken_ = 0;
    };

private:
    bool everything_ = true;
    bool running_ = false;
    std::vector<Fid> always_;
    std::vector<Fid> pending_;       ///< For the next re-check.
    std::vector<uint64_t> marks_;    ///< One bit for each position of the running re-check's order.
    std::vector<Fid> checkedOrder_;  ///< The order of the last or running re-check, under which `pending_` holds.
    uint64_t checkedRevision_ = 0;
};

}  // namespace UICore
