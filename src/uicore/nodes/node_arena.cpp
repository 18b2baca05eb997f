#include "uicore/nodes/node_arena.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <span>

#include "uicore/nodes/node.h"

namespace UICore {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr size_t kAlignment = NodeArena::kAlignment;
static_assert(alignof(CCoreBaseInfo) <= kAlignment && alignof(AttributeRecord) <= kAlignment);
/// The shares of the arena that the owner takes at once for the nodes it will place.
constexpr size_t kSharesTakenAhead = 256;

/// Before each node, the arena that holds it, or null for a node on the heap; as long as the alignment, to keep it.
constexpr size_t kPlaceSize = kAlignment;
static_assert(kPlaceSize >= sizeof(void*));

void* Place(void* memory, NodeArena* arena) {
    *static_cast<NodeArena**>(memory) = arena;
    return static_cast<std::byte*>(memory) + kPlaceSize;
}

NodeArena** PlaceOf(void* node) {
    return reinterpret_cast<NodeArena**>(static_cast<std::byte*>(node) - kPlaceSize);
}

/// The blocks of arenas that are gone, for the next ones to take. Every call of the driver loads its model anew and
/// drops it at its end: the next load then writes into memory that the process already has, rather than into pages
/// that the heap gave back to the system and that must be handed out afresh. A block is memory and nothing else:
/// nothing in it is read before it is written again, so no model outlives its call through it. At most a few models'
/// worth is kept; what is kept is freed when the module goes.
class SpareBlocks {
public:
    SpareBlocks() = default;
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    ~SpareBlocks() {
        for (std::byte* block : std::span(blocks_.data(), count_)) delete[] block;
        count_ = 0;
    }

    std::byte* Take() {
        AcquireSRWLockExclusive(&lock_);
        std::byte* block = count_ > 0 ? blocks_[--count_] : nullptr;
        ReleaseSRWLockExclusive(&lock_);
        return block ? block : new std::byte[kBlockSize];
    }

    void Give(std::byte* block) {
        AcquireSRWLockExclusive(&lock_);
        const bool kept = count_ < blocks_.size();
        if (kept) blocks_[count_++] = block;
        ReleaseSRWLockExclusive(&lock_);
        if (!kept) delete[] block;
    }

private:
    static constexpr size_t kMostKept = 64;  // 4 MB, a few times what the largest model takes

    SRWLOCK lock_ = SRWLOCK_INIT;
    std::array<std::byte*, kMostKept> blocks_{};
    size_t count_ = 0;
};

SpareBlocks spareBlocks;

}  // namespace

void NodeArena::GiveBackBlocks() {
    for (const Block& block : blocks_) {
        if (block.size == kBlockSize) {
            spareBlocks.Give(block.memory);
        } else {
            delete[] block.memory;
        }
    }
    blocks_.clear();
}

void* NodeArena::Allocate(size_t size) {
    // Once every node is gone the blocks start again, so that nodes built and dropped again and again take no more.
    if (users_.load(std::memory_order_acquire) == 1 + sharesAhead_) {
        GiveBackBlocks();
        left_ = 0;
    }
    void* room = AllocateForNode(size);
    if (sharesAhead_ == 0) {
        users_.fetch_add(kSharesTakenAhead, std::memory_order_relaxed);
        sharesAhead_ = kSharesTakenAhead;
    }
    --sharesAhead_;
    return room;
}

void NodeArena::TakeBlock(size_t size) {
    const size_t blockSize = std::max(size, kBlockSize);
    blocks_.reserve(blocks_.size() + 1);
    std::byte* block = blockSize == kBlockSize ? spareBlocks.Take() : new std::byte[blockSize];
    blocks_.push_back({block, blockSize});
    next_ = block;
    left_ = blockSize;
}

void NodeArena::Release() {
    if (users_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void NodeArena::ReleaseOwner() {
    const size_t shares = 1 + std::exchange(sharesAhead_, 0);
    if (users_.fetch_sub(shares, std::memory_order_acq_rel) == shares) delete this;
}

// Here rather than beside the node, so that no caller inlines the heap calls around its own.
void* CCoreBaseInfo::operator new(size_t size) {
    return Place(::operator new(kPlaceSize + size), nullptr);
}

void* CCoreBaseInfo::operator new(size_t size, NodeArena& arena) {
    return Place(arena.Allocate(kPlaceSize + size), &arena);
}

void CCoreBaseInfo::operator delete(void* node) noexcept {
    if (!node) return;
    NodeArena** place = PlaceOf(node);
    if (*place) {
        (*place)->Release();
    } else {
        ::operator delete(place);
    }
}

void CCoreBaseInfo::operator delete(void* node, NodeArena&) noexcept {
    operator delete(node);
}

}  // namespace UICore
