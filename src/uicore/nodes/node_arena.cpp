#include "uicore/nodes/node_arena.h"

#include <algorithm>

#include "uicore/nodes/node.h"

namespace UICore {
namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr size_t kAlignment = alignof(std::max_align_t);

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

void* NodeArena::Allocate(size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    // Once every node is gone the blocks start again, so that nodes built and dropped again and again take no more.
    if (users_.load(std::memory_order_acquire) == 1) {
        blocks_.clear();
        left_ = 0;
    }
    if (size > left_) {
        const size_t blockSize = std::max(size, kBlockSize);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize));
        next_ = blocks_.back().get();
        left_ = blockSize;
    }
    users_.fetch_add(1, std::memory_order_relaxed);
    left_ -= size;
    return std::exchange(next_, next_ + size);
}

void NodeArena::Release() {
    if (users_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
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
