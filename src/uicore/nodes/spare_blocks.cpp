#include "uicore/nodes/spare_blocks.h"

#include <windows.h>

#include <array>
#include <span>

namespace UICore::spare_blocks {
namespace {

class Kept {
public:
    Kept() = default;
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() {
        for (const Block& block : std::span(blocks_.data(), count_)) delete[] block.memory;
        count_ = 0;
    }

    /// The latest kept block of the size, since it is the likeliest to be in the processor's caches.
    std::byte* Take(size_t size) {
        AcquireSRWLockExclusive(&lock_);
        std::byte* taken = nullptr;
        for (size_t index = count_; index-- > 0;) {
            if (blocks_[index].size != size) continue;
            taken = blocks_[index].memory;
            bytes_ -= size;
            std::move(blocks_.begin() + static_cast<ptrdiff_t>(index) + 1,
                      blocks_.begin() + static_cast<ptrdiff_t>(count_),
                      blocks_.begin() + static_cast<ptrdiff_t>(index));
            --count_;
            break;
        }
        ReleaseSRWLockExclusive(&lock_);
        return taken;
    }

    bool Give(std::byte* block, size_t size) {
        AcquireSRWLockExclusive(&lock_);
        const bool kept = count_ < blocks_.size() && bytes_ + size <= kMostBytes;
        if (kept) {
            blocks_[count_++] = {block, size};
            bytes_ += size;
        }
        ReleaseSRWLockExclusive(&lock_);
        return kept;
    }

private:
    static constexpr size_t kMostBytes = 4 * 1024 * 1024;  // a few times what the largest model takes
    static constexpr size_t kMostBlocks = kMostBytes / kSmallest;

    struct Block {
        std::byte* memory = nullptr;
        size_t size = 0;
    };
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::array<Block, kMostBlocks> blocks_{};
    size_t count_ = 0;
    size_t bytes_ = 0;
};

Kept kept;

}  // namespace

std::byte* Take(size_t size) {
    if (std::byte* block = kept.Take(size)) return block;
    return new std::byte[size];
}

void Give(std::byte* block, size_t size) noexcept {
    if (block && !kept.Give(block, size)) delete[] block;
}

}  // namespace UICore::spare_blocks
