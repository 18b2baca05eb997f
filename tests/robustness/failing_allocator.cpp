#include "tests/robustness/failing_allocator.h"

#include <windows.h>

#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "harness/redirect.h"

namespace robustness {
namespace {

// Each block carries a header in front of what the caller sees: where the allocation began, and whether it was lent
// while counting, so that a block lent earlier may be given back at any time without upsetting the balance.
struct alignas(std::max_align_t) Header {
    void* base;
    uint32_t mark;
    size_t call;       // which counted call lent it
    void* callers[8];  // whose code asked for it
    Header* previous;  // the counted blocks, newest first
    Header* next;
};
constexpr uint32_t kPlain = 0x6B786E77, kCounted = 0x6B78636E;

// Only the thread that counts has its calls counted. Its id is kept rather than a thread-local flag: a thread-local
// variable is reached through the runtime's own allocation and locks, which operator new must not wait on while the
// loader lock is held.
std::atomic<DWORD> g_countingThread{0};
size_t t_calls = 0;   // touched by the counting thread only
size_t t_failAt = 0;  // touched by the counting thread only
std::atomic<long> g_outstanding{0};
std::mutex g_lock;
void* g_refusedStack[24];
unsigned g_refusedDepth = 0;
Header* g_newest = nullptr;

void Link(Header* header) {
    const std::lock_guard hold(g_lock);
    header->previous = nullptr;
    header->next = g_newest;
    if (g_newest) g_newest->previous = header;
    g_newest = header;
}

void Unlink(Header* header) {
    const std::lock_guard hold(g_lock);
    if (header->previous) header->previous->next = header->next;
    if (header->next) header->next->previous = header->previous;
    if (g_newest == header) g_newest = header->next;
}

/// Null when this call is the one to refuse or the system has no memory.
void* Lend(size_t size, size_t alignment, void* caller) {
    bool counted = false;
    if (g_countingThread.load(std::memory_order_relaxed) == GetCurrentThreadId()) {
        counted = true;
        if (++t_calls == t_failAt) {
            g_refusedDepth = RtlCaptureStackBackTrace(1, std::size(g_refusedStack), g_refusedStack, nullptr);
            return nullptr;
        }
    }
    if (alignment < alignof(Header)) alignment = alignof(Header);
    void* base = std::malloc(size + sizeof(Header) + alignment);
    if (!base) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(base) + sizeof(Header);
    auto* user = reinterpret_cast<void*>((start + alignment - 1) & ~(uintptr_t(alignment) - 1));
    auto* header = static_cast<Header*>(user) - 1;
    header->base = base;
    header->mark = counted ? kCounted : kPlain;
    if (counted) {
        header->call = t_calls;
        header->callers[0] = caller;
        RtlCaptureStackBackTrace(2, 7, header->callers + 1, nullptr);
        Link(header);
        ++g_outstanding;
    }
    return user;
}

void GiveBack(void* user) noexcept {
    if (!user) return;
    auto* header = static_cast<Header*>(user) - 1;
    if (header->mark == kCounted) {
        Unlink(header);
        --g_outstanding;
    }
    header->mark = 0;
    std::free(header->base);
}

void* LendOrThrow(size_t size, size_t alignment, void* caller) {
    void* block = Lend(size, alignment, caller);
    if (!block) throw std::bad_alloc();
    return block;
}

// The system's blocks that the driver asks for itself, BSTRs and task memory, are counted and refused in the same
// sequence as operator new's. Only those that this program's code made are known: a BSTR that the XML parser made
// and the driver gives back is none of them. Their list lives in the C runtime's heap, out of the count.
template <class T>
struct RuntimeHeap {
    using value_type = T;
    RuntimeHeap() = default;
    template <class U>
    RuntimeHeap(const RuntimeHeap<U>&) {}
    T* allocate(size_t count) {
        if (void* block = std::malloc(count * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, size_t) { std::free(block); }
    bool operator==(const RuntimeHeap&) const = default;
};
std::vector<std::pair<const void*, size_t>, RuntimeHeap<std::pair<const void*, size_t>>> g_systemBlocks;

/// Whether this call of a system allocation is the one to refuse; counts it.
bool RefuseSystemBlock() {
    if (g_countingThread.load(std::memory_order_relaxed) != GetCurrentThreadId()) return false;
    if (++t_calls != t_failAt) return false;
    g_refusedDepth = RtlCaptureStackBackTrace(2, std::size(g_refusedStack), g_refusedStack, nullptr);
    return true;
}

template <class Block>
Block Remember(Block block) {
    if (block && g_countingThread.load(std::memory_order_relaxed) == GetCurrentThreadId()) {
        const std::lock_guard hold(g_lock);
        g_systemBlocks.emplace_back(block, t_calls);
        ++g_outstanding;
    }
    return block;
}

void Forget(const void* block) {
    if (!block) return;
    const std::lock_guard hold(g_lock);
    const auto known = std::find_if(g_systemBlocks.rbegin(), g_systemBlocks.rend(),
                                    [&](const auto& entry) { return entry.first == block; });
    if (known == g_systemBlocks.rend()) return;
    g_systemBlocks.erase(std::next(known).base());
    --g_outstanding;
}

/// Sends the system's allocation functions through the count, for the rest of the program.
void WatchSystemBlocks() {
    static auto sysAllocString = REDIRECT(SysAllocString, [](auto original, const OLECHAR* text) {
        return RefuseSystemBlock() ? nullptr : Remember(original(text));
    });
    static auto sysAllocStringLen = REDIRECT(SysAllocStringLen, [](auto original, const OLECHAR* text, UINT length) {
        return RefuseSystemBlock() ? nullptr : Remember(original(text, length));
    });
    static auto sysAllocStringByteLen = REDIRECT(SysAllocStringByteLen, [](auto original, LPCSTR text, UINT length) {
        return RefuseSystemBlock() ? nullptr : Remember(original(text, length));
    });
    static auto sysFreeString = REDIRECT(SysFreeString, [](auto original, BSTR text) {
        Forget(text);
        original(text);
    });
    static auto variantClear = REDIRECT(VariantClear, [](auto original, VARIANTARG* value) {
        if (value && value->vt == VT_BSTR) Forget(value->bstrVal);
        return original(value);
    });
    static auto coTaskMemAlloc = REDIRECT(CoTaskMemAlloc, [](auto original, SIZE_T size) {
        return RefuseSystemBlock() ? nullptr : Remember(original(size));
    });
    static auto coTaskMemRealloc = REDIRECT(CoTaskMemRealloc, [](auto original, void* block, SIZE_T size) {
        if (RefuseSystemBlock()) return static_cast<void*>(nullptr);
        void* moved = original(block, size);
        if (moved || size == 0) Forget(block);
        return Remember(moved);
    });
    static auto coTaskMemFree = REDIRECT(CoTaskMemFree, [](auto original, void* block) {
        Forget(block);
        original(block);
    });
}

}  // namespace

CountedAllocations::CountedAllocations(size_t failAt) {
    static std::once_flag watching;
    std::call_once(watching, WatchSystemBlocks);
    t_calls = 0;
    t_failAt = failAt;
    g_outstanding = 0;
    {
        const std::lock_guard hold(g_lock);
        g_systemBlocks.clear();
    }
    g_countingThread = GetCurrentThreadId();
}

CountedAllocations::~CountedAllocations() {
    g_countingThread = 0;
    t_failAt = 0;
}

size_t CountedAllocations::calls() const {
    return t_calls;
}

bool CountedAllocations::refused() const {
    return t_failAt != 0 && t_calls >= t_failAt;
}

long CountedAllocations::outstanding() {
    return g_outstanding;
}

std::string CountedAllocations::RefusedStack() {
    std::string list;
    for (unsigned i = 0; i < g_refusedDepth; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, " %p", g_refusedStack[i]);
        list += line;
    }
    return list;
}

std::string CountedAllocations::Kept() {
    std::string list;
    const std::lock_guard hold(g_lock);
    for (const Header* header = g_newest; header; header = header->next) {
        char line[64];
        std::snprintf(line, sizeof line, "\n #%zu from", header->call);
        list += line;
        for (const void* caller : header->callers) {
            std::snprintf(line, sizeof line, " %p", caller);
            list += line;
        }
    }
    for (const auto& [block, call] : g_systemBlocks) {
        char line[64];
        std::snprintf(line, sizeof line, "\n #%zu a BSTR or task block", call);
        list += line;
    }
    return list;
}

}  // namespace robustness

using robustness::GiveBack;
using robustness::Lend;
using robustness::LendOrThrow;

void* operator new(size_t size) {
    return LendOrThrow(size, 0, __builtin_return_address(0));
}
void* operator new[](size_t size) {
    return LendOrThrow(size, 0, __builtin_return_address(0));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return LendOrThrow(size, static_cast<size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return LendOrThrow(size, static_cast<size_t>(alignment), __builtin_return_address(0));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Lend(size, 0, __builtin_return_address(0));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Lend(size, 0, __builtin_return_address(0));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Lend(size, static_cast<size_t>(alignment), __builtin_return_address(0));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Lend(size, static_cast<size_t>(alignment), __builtin_return_address(0));
}

void operator delete(void* block) noexcept {
    GiveBack(block);
}
void operator delete[](void* block) noexcept {
    GiveBack(block);
}
void operator delete(void* block, size_t) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, size_t) noexcept {
    GiveBack(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    GiveBack(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    GiveBack(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    GiveBack(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    GiveBack(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    GiveBack(block);
}
