// Memory for the nodes that one model file's handler builds, so that a load makes few heap calls.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace UICore {

/// Takes memory in large blocks and gives it back as one, once its owner and every node placed in it are gone: a
/// node may outlive the handler that built it. A node's memory is reused only once no node of the arena is left.
/// The owner places nodes from one thread at a time; nodes may go on any.
class NodeArena {
public:
    /// The owner's share of an arena, which it makes when it first places a node.
    class Owner {
    public:
        Owner() = default;
        Owner(Owner&& other) noexcept : arena_(std::exchange(other.arena_, nullptr)) {}
        Owner& operator=(Owner&& other) noexcept {
            if (this != &other) {
                Reset();
                arena_ = std::exchange(other.arena_, nullptr);
            }
            return *this;
        }
        ~Owner() { Reset(); }

        NodeArena& Get() {
            if (!arena_) arena_ = new NodeArena;
            return *arena_;
        }

    private:
        void Reset() {
            if (arena_) std::exchange(arena_, nullptr)->ReleaseOwner();
        }

        NodeArena* arena_ = nullptr;
    };

    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    /// Room for one node, which keeps the arena until it gives the room back with `Release`.
    void* Allocate(size_t size);
    /// Room for what a node placed in this arena owns and ends before the node goes: it takes no share of its own.
    void* AllocateForNode(size_t size) {
        size = (size + kAlignment - 1) & ~(kAlignment - 1);
        if (size > left_) TakeBlock(size);
        left_ -= size;
        return std::exchange(next_, next_ + size);
    }
    /// A node's share.
    void Release();

    /// Room for `size` bytes that records where it came from: placed in `arena` as a node is, taking a share of it,
    /// or without an arena on the heap. `GiveBack` returns it to whichever holds it, on any thread.
    static void* PlaceRoom(size_t size, NodeArena* arena);
    static void GiveBack(void* room) noexcept;

    /// What a node and its records need: no member of theirs is aligned beyond a pointer or a double.
    static constexpr size_t kAlignment = 8;

private:
    NodeArena() = default;
    ~NodeArena() { GiveBackBlocks(); }

    /// The owner's share, and the shares it took for nodes that it has not placed.
    void ReleaseOwner();
    /// Starts a block with room for at least `size` bytes.
    void TakeBlock(size_t size);

    /// Gives every block back: those of the usual size to the blocks that the next arena takes.
    void GiveBackBlocks();

    struct Block {
        std::byte* memory;
        size_t size;
    };
    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    // The owner, each node, and the shares that the owner takes ahead for the nodes that it will place: one count
    // shared with the threads that drop nodes, changed once for a batch of placements rather than at each.
    std::atomic<size_t> users_{1};
    size_t sharesAhead_ = 0;  // the owner's, taken and not yet given to a node
};

}  // namespace UICore
