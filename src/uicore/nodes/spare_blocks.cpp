#include "uicore/nodes/spare_blocks.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

namespace UICore::spare_blocks {
namespace {

constexpr size_t kMostBytes = 4 * 1024 * 1024;  // a few times what the largest model takes
constexpr size_t kMostBlocks = kMostBytes / kSmallest;

// A kept block is one word: its address, with its size's place among the powers of two from `kSmallest` in the low
// bits, which the heap's alignment of a new block (8 bytes at least) leaves free.
constexpr uintptr_t kSizeBits = 7;
static_assert(static_cast<uintptr_t>(std::countr_zero(kMostBytes / kSmallest)) <= kSizeBits);

uintptr_t SizeBitsOf(size_t size) {
    return static_cast<uintptr_t>(std::countr_zero(size / kSmallest));
}

// No lock and nothing to construct or destroy: a slot is taken or filled by one exchange, so that no thread stopped
// part-way leaves a block listed twice, and the process's end has nothing of the module's to run.
constinit std::array<std::atomic<uintptr_t>, kMostBlocks> slots{};
constinit std::atomic<size_t> keptBytes{0};

}  // namespace

std::byte* Take(size_t size) {
    if (size >= kSmallest && size <= kMostBytes && std::has_single_bit(size)) {
        const uintptr_t sizeBits = SizeBitsOf(size);
        for (auto& slot : slots) {
            uintptr_t kept = slot.load(std::memory_order_relaxed);
            if (kept == 0 || (kept & kSizeBits) != sizeBits) continue;
            if (slot.compare_exchange_strong(kept, 0, std::memory_order_acquire, std::memory_order_relaxed)) {
                keptBytes.fetch_sub(size, std::memory_order_relaxed);
                return reinterpret_cast<std::byte*>(kept & ~kSizeBits);
            }
        }
    }
    return new std::byte[size];
}

void Give(std::byte* block, size_t size) noexcept {
    if (!block) return;
    const bool keepable = size >= kSmallest && size <= kMostBytes && std::has_single_bit(size) &&
                          (reinterpret_cast<uintptr_t>(block) & kSizeBits) == 0;
    if (keepable && keptBytes.fetch_add(size, std::memory_order_relaxed) + size <= kMostBytes) {
        const uintptr_t entry = reinterpret_cast<uintptr_t>(block) | SizeBitsOf(size);
        for (auto& slot : slots) {
            uintptr_t empty = 0;
            if (slot.compare_exchange_strong(empty, entry, std::memory_order_release, std::memory_order_relaxed)) {
                return;
            }
        }
    }
    if (keepable) keptBytes.fetch_sub(size, std::memory_order_relaxed);
    delete[] block;
}

void FreeKept() noexcept {
    for (auto& slot : slots) {
        if (const uintptr_t kept = slot.exchange(0, std::memory_order_acquire)) {
            keptBytes.fetch_sub(kSmallest << (kept & kSizeBits), std::memory_order_relaxed);
            delete[] reinterpret_cast<std::byte*>(kept & ~kSizeBits);
        }
    }
}

}  // namespace UICore::spare_blocks
