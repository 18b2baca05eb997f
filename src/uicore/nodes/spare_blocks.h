// Memory that one call's model leaves for the next call's, so that a load writes into pages the process already has.
#pragma once

#include <cstddef>

namespace UICore::spare_blocks {

/// Every call of the driver loads its model anew and drops it at its end. Wine's heap hands large blocks out as
/// fresh pages each time, each page taken at a fault: the blocks of a model that is gone (its node arenas' and its
/// image's arrays) are kept for the next one instead. A block is memory and nothing else: nothing in it is read
/// before it is written again, so no model outlives its call through it. At most a few models' worth is kept; what is
/// kept is freed when a program unloads the module (`FreeKept`), and left to the system when the process ends.
///
/// A block of `size` bytes, a power of two of at least `kSmallest`, kept or new.
std::byte* Take(size_t size);
/// Keeps the block taken with `size` for a later `Take` of that size, or frees it when enough is kept.
void Give(std::byte* block, size_t size) noexcept;
/// Frees every kept block; for the module's unloading, when no call of it runs.
void FreeKept() noexcept;

inline constexpr size_t kSmallest = 64 * 1024;

}  // namespace UICore::spare_blocks
