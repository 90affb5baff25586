#pragma once
#include <cstddef>
#include <new>

namespace zorvel
{
/// Free lists of small blocks by size, for what a running level makes and drops all the time:
/// objects and components copied from templates (shots, sparks), routine frames, physics records and
/// the short lists inside them. A released block waits on its size's list for the next request of
/// that size, so a level that spawns and destroys at a steady rate stops asking the heap for memory
/// once it has seen its peak. Blocks are kept for the life of the process, never handed back.
namespace pool
{
inline constexpr std::size_t kGranule = 16;   ///< bytes: block sizes are multiples of it, blocks aligned to it
inline constexpr std::size_t kLargest = 1024; ///< bytes: larger requests go to the heap as they are

/// A block of at least `bytes` (any size; 0 counts as 1). Thread-safe.
void* allocate(std::size_t bytes);
/// Gives back a block from allocate(), with the size it was asked for.
void release(void* p, std::size_t bytes) noexcept;
/// Sees that `count` blocks of that size wait on the free list, for things a level is known to make
/// later (so the heap is asked now, while it loads). Sizes above kLargest are ignored.
void reserve(std::size_t bytes, std::size_t count);

/// What the free lists hold, for tests and the memory figures.
struct Stats
{
    std::size_t blocksInUse = 0; ///< handed out and not released, over every size
    std::size_t blocksFree = 0;  ///< waiting on the free lists
    std::size_t chunks = 0;      ///< heap requests made to fill the lists
};
Stats stats();
} // namespace pool

/// A standard allocator over the pool, for containers whose elements come and go with objects.
template <class T> struct PoolAllocator
{
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= pool::kGranule, "the pool aligns blocks to 16 bytes");
        return static_cast<T*>(pool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

/// Base of the classes whose instances come from the pool. Deleting through a base pointer needs a
/// virtual destructor, so that the block goes back with the size of what was made.
struct Pooled
{
    static void* operator new(std::size_t n) { return pool::allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { pool::release(p, n); }
    // Over-aligned types are rare here; they keep the heap's aligned blocks.
    static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
    static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept { ::operator delete(p, n, a); }
};
} // namespace zorvel
