// This program's operator new, which counts what it lends and can be told to refuse one call; the BSTRs and task
// memory that this program's code asks the system for are counted and refused with it.
#pragma once

#include <cstddef>
#include <string>

namespace robustness {

/// While it lives, the allocations of the thread that made it are counted, and the `failAt`-th of them (from 1;
/// 0 for none) throws std::bad_alloc, or answers null for the nothrow forms and the system's functions.
class CountedAllocations {
public:
    explicit CountedAllocations(size_t failAt = 0);
    CountedAllocations(const CountedAllocations&) = delete;
    CountedAllocations& operator=(const CountedAllocations&) = delete;
    ~CountedAllocations();

    /// The allocations so far, the refused one included.
    size_t calls() const;
    /// Whether the refused call has come.
    bool refused() const;
    /// The blocks lent while counting, on any thread, that are not yet given back.
    static long outstanding();
    /// Those blocks, each with its call number and the address that asked for it; not while counting.
    static std::string Kept();
    /// The return addresses of the last refused call, innermost first.
    static std::string RefusedStack();
};

}  // namespace robustness
