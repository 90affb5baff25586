#include "engine/core/Pool.h"

#include <algorithm>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_POOL_ASAN 1
#endif
#endif
#ifdef ZV_POOL_ASAN
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned, so a use after release is still caught until it is reused.
#define ZV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZV_POISON(p, n) ((void)(p), (void)(n))
#define ZV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zorvel::pool
{
namespace
{
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 16 * 1024; ///< one heap request fills a size's list with this much

struct FreeBlock
{
    FreeBlock* next;
};

/// Constant-initialised and trivially destroyed, so objects made before main or freed after it
/// (the world's own statics) still find it.
struct State
{
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
    void* chunks = nullptr; ///< every chunk, linked through its first word, so none reads as leaked
    std::size_t inUse = 0;
    std::size_t freeCount = 0;
    std::size_t chunkCount = 0;
};
constinit State g_state;

constexpr std::size_t classOf(std::size_t bytes)
{
    return (bytes + kGranule - 1) / kGranule - 1;
}

constexpr std::size_t blockSize(std::size_t cls)
{
    return (cls + 1) * kGranule;
}

void refill(State& s, std::size_t cls, std::size_t atLeast = 0)
{
    const std::size_t size = blockSize(cls);
    const std::size_t count = std::max({std::size_t{8}, (kChunkBytes - kGranule) / size, atLeast});
    auto* chunk = static_cast<unsigned char*>(::operator new(kGranule + count * size));
    *reinterpret_cast<void**>(chunk) = s.chunks;
    s.chunks = chunk;
    ++s.chunkCount;
    // Handed out from the chunk's start, so the first objects of a level sit together.
    for (std::size_t i = count; i-- > 0;)
    {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + kGranule + i * size);
        b->next = s.free[cls];
        s.free[cls] = b;
        ZV_POISON(b, size);
    }
    s.freeCount += count;
}
} // namespace

void* allocate(std::size_t bytes)
{
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t cls = classOf(bytes);
    State& s = g_state;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.free[cls])
        refill(s, cls);
    FreeBlock* b = s.free[cls];
    ZV_UNPOISON(b, blockSize(cls));
    s.free[cls] = b->next;
    --s.freeCount;
    ++s.inUse;
    return b;
}

void release(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargest)
    {
        ::operator delete(p, bytes);
        return;
    }
    const std::size_t cls = classOf(bytes);
    State& s = g_state;
    std::lock_guard<std::mutex> guard(s.lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = s.free[cls];
    s.free[cls] = b;
    ZV_POISON(b, blockSize(cls));
    ++s.freeCount;
    --s.inUse;
}

void reserve(std::size_t bytes, std::size_t count)
{
    if (bytes == 0)
        bytes = 1;
    if (bytes > kLargest)
        return;
    const std::size_t cls = classOf(bytes);
    State& s = g_state;
    std::lock_guard<std::mutex> guard(s.lock);
    std::size_t waiting = 0;
    for (const FreeBlock* b = s.free[cls]; b && waiting < count; ++waiting)
    {
        ZV_UNPOISON(const_cast<FreeBlock*>(b), sizeof(FreeBlock));
        const FreeBlock* next = b->next;
        ZV_POISON(const_cast<FreeBlock*>(b), sizeof(FreeBlock));
        b = next;
    }
    if (waiting < count)
        refill(s, cls, count - waiting);
}

Stats stats()
{
    State& s = g_state;
    std::lock_guard<std::mutex> guard(s.lock);
    return {s.inUse, s.freeCount, s.chunkCount};
}
} // namespace zorvel::pool
