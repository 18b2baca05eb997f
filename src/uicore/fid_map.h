#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "uicore/id_types.h"

namespace UICore {

/// Values kept by function. The driver's fids are small numbers: those are found through a table indexed by fid,
/// which costs less than a hash; any other fid is kept, and found, through a hash.
template <class T>
class FidMap {
public:
    struct Added {
        size_t position;  ///< of the function's value in `Values`
        bool added;       ///< false when the map had the function, whose value then stays
    };

    /// Adds the function with `value` unless the map has it.
    Added Add(Fid fid, T value) {
        const uint32_t found = Position(fid);
        if (found != kNone) return {found, false};
        const auto position = static_cast<uint32_t>(values_.size());
        // The value first: a map whose growth fails is left as it was, with no position that names no value.
        values_.push_back(std::move(value));
        try {
            if (fid < kIndexedFids) {
                if (fid >= indexed_.size()) indexed_.resize(fid + 1, kNone);
                indexed_[fid] = position;
            } else {
                hashed_.emplace(fid, position);
            }
        } catch (...) {
            values_.pop_back();
            throw;
        }
        return {position, true};
    }
    T* Find(Fid fid) {
        const uint32_t position = Position(fid);
        return position == kNone ? nullptr : &values_[position];
    }
    const T* Find(Fid fid) const {
        const uint32_t position = Position(fid);
        return position == kNone ? nullptr : &values_[position];
    }
    /// In the order in which the functions were added.
    std::span<T> Values() { return values_; }
    std::span<const T> Values() const { return values_; }
    size_t Size() const { return values_.size(); }
    /// Room for as many functions, and with the highest fid that will be added, for the table up to it.
    void Reserve(size_t functions, Fid highest = 0) {
        values_.reserve(functions);
        if (highest != 0) indexed_.reserve(std::min<size_t>(size_t{highest} + 1, kIndexedFids));
    }
    void Clear() {
        indexed_.clear();
        hashed_.clear();
        values_.clear();
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    /// Fids below this are found through `indexed_`, a table of at most 16 KB.
    static constexpr Fid kIndexedFids = 4096;

    uint32_t Position(Fid fid) const {
        if (fid < indexed_.size()) return indexed_[fid];
        if (hashed_.empty()) return kNone;
        const auto found = hashed_.find(fid);
        return found == hashed_.end() ? kNone : found->second;
    }

    std::vector<uint32_t> indexed_;  ///< by fid, up to the highest small one added
    std::unordered_map<Fid, uint32_t> hashed_;
    std::vector<T> values_;
};

}  // namespace UICore
