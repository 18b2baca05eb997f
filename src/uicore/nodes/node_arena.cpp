#include "uicore/nodes/node_arena.h"

#include <algorithm>

#include "uicore/nodes/node.h"
#include "uicore/nodes/spare_blocks.h"

namespace UICore {
namespace {

constexpr size_t kBlockSize = spare_blocks::kSmallest;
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

}  // namespace

void NodeArena::GiveBackBlocks() {
    for (const Block& block : blocks_) {
        if (block.size == kBlockSize) {
            spare_blocks::Give(block.memory, kBlockSize);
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
    std::byte* block = blockSize == kBlockSize ? spare_blocks::Take(kBlockSize) : new std::byte[blockSize];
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

void* NodeArena::PlaceRoom(size_t size, NodeArena* arena) {
    return Place(arena ? arena->Allocate(kPlaceSize + size) : ::operator new(kPlaceSize + size), arena);
}

void NodeArena::GiveBack(void* room) noexcept {
    if (!room) return;
    NodeArena** place = PlaceOf(room);
    if (*place) {
        (*place)->Release();
    } else {
        ::operator delete(place);
    }
}

// Here rather than beside the node, so that no caller inlines the heap calls around its own.
void* CCoreBaseInfo::operator new(size_t size) {
    return NodeArena::PlaceRoom(size, nullptr);
}

void* CCoreBaseInfo::operator new(size_t size, NodeArena& arena) {
    return NodeArena::PlaceRoom(size, &arena);
}

void CCoreBaseInfo::operator delete(void* node) noexcept {
    NodeArena::GiveBack(node);
}

void CCoreBaseInfo::operator delete(void* node, NodeArena&) noexcept {
    operator delete(node);
}

}  // namespace UICore
