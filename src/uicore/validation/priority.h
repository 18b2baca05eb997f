#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "uicore/fid_map.h"

namespace UICore {

/// The order in which functions win conflicts: the later of two yields. It may name functions the model lacks.
class CCorePriority {
public:
    const std::vector<Fid>& GetOrder() const { return order_; }
    std::vector<Fid> GetReversedOrder() const { return {order_.rbegin(), order_.rend()}; }
    void SetOrder(std::vector<Fid> order);

    /// The moves answer false, and change nothing, when a function is not in the order.
    bool MoveToFront(Fid fid);
    bool MoveAfter(Fid fid, Fid anchor);

    /// Whether `other` stands before `fid`. A function that is not in the order stands behind all that are.
    bool IsBefore(Fid fid, Fid other) const { return Rank(other) < Rank(fid); }
    /// The function's first position in the order, or `kUnranked`.
    size_t Rank(Fid fid) const;
    static constexpr size_t kUnranked = static_cast<size_t>(-1);
    /// Whether the order names a function more than once.
    bool NamesAnyTwice() const { return ranks_.Size() != order_.size(); }
    /// Changes whenever the order may have changed, so that a reader can tell an order that it has seen.
    uint64_t Revision() const { return revision_; }
    /// Takes back an order saved earlier.
    void Restore(CCorePriority&& saved);

private:
    /// The new order and its ranks, together.
    void Take(std::vector<Fid> order, FidMap<size_t> ranks) noexcept;

    std::vector<Fid> order_;
    FidMap<size_t> ranks_;
    uint64_t revision_ = 0;
};

/// Puts a function first, if `raise` is set, and brings the whole earlier order back at the end of the scope.
class RaisedPriority {
public:
    RaisedPriority(CCorePriority& priority, Fid fid, bool raise);
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;
    ~RaisedPriority();

private:
    CCorePriority& priority_;
    std::optional<CCorePriority> saved_;
};

}  // namespace UICore
