// The free lists that objects, components and routine frames come from.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/Pool.h"

using namespace zorvel;

namespace
{
// A pair of request sizes that must lead to the same block: the test takes and releases one with
// the first size, then asks again with the second.
struct Sized
{
    std::size_t bytes;
    std::size_t sharesWith; ///< another size that falls in the same block size
};

struct Thing : Pooled
{
    virtual ~Thing() = default;
    int a = 1;
};
struct BigThing : Thing
{
    char payload[200] = {};
};
} // namespace

TEST(Pool, a_released_block_is_the_next_one_given_for_its_block_size_and_every_block_is_aligned)
{
    // Both sizes of a pair round up to the same multiple of 16: 17 and 32 to 32, 100 and 112 to
    // 112, 1000 and 1008 to 1008.
    const Sized cases[] = {{1, 16}, {16, 9}, {17, 32}, {100, 112}, {1000, 1008}};
    for (const Sized& c : cases)
    {
        void* p = pool::allocate(c.bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % pool::kGranule, 0u) << c.bytes;
        pool::release(p, c.bytes);
        void* q = pool::allocate(c.sharesWith);
        EXPECT_EQ(q, p) << c.bytes << " and " << c.sharesWith << " bytes take the same block";
        pool::release(q, c.sharesWith);
    }
}

TEST(Pool, blocks_in_use_are_counted_and_large_requests_go_to_the_heap)
{
    // Counts are compared with a snapshot, not with zero, because the pool is shared by the whole
    // process and other code may already hold blocks.
    const pool::Stats before = pool::stats();
    void* small = pool::allocate(48);
    void* large = pool::allocate(pool::kLargest + 1);
    EXPECT_EQ(pool::stats().blocksInUse, before.blocksInUse + 1) << "the large one is not the pool's";
    pool::release(large, pool::kLargest + 1);
    pool::release(small, 48);
    EXPECT_EQ(pool::stats().blocksInUse, before.blocksInUse);
}

TEST(Pool, reserved_blocks_are_handed_out_without_another_heap_request)
{
    constexpr std::size_t kBytes = 592; // a size no other test uses
    constexpr std::size_t kCount = 100;
    pool::reserve(kBytes, kCount);
    const pool::Stats reserved = pool::stats();
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < kCount; ++i)
        blocks.push_back(pool::allocate(kBytes));
    EXPECT_EQ(pool::stats().chunks, reserved.chunks);
    pool::reserve(kBytes, kCount); // the list is empty now: this asks the heap again
    EXPECT_GT(pool::stats().chunks, reserved.chunks);
    for (void* b : blocks)
        pool::release(b, kBytes);
}

TEST(Pool, pooled_classes_and_containers_give_their_blocks_back_with_the_size_they_took)
{
    const std::size_t before = pool::stats().blocksInUse;
    {
        std::vector<Thing*> things;
        // Odd turns make the larger class, so one list of base pointers mixes objects of two
        // sizes, 25 of each.
        for (int i = 0; i < 50; ++i)
            things.push_back(i % 2 ? new BigThing : new Thing);
        std::vector<int, PoolAllocator<int>> numbers;
        for (int i = 0; i < 300; ++i) // grows past the largest block: the heap takes over
            numbers.push_back(i);
        EXPECT_EQ(numbers[299], 299);
        for (Thing* t : things)
            delete t; // through the base: the virtual destructor passes the made size
    }
    EXPECT_EQ(pool::stats().blocksInUse, before);
}

TEST(Pool, threads_may_allocate_and_release_at_once)
{
    const std::size_t before = pool::stats().blocksInUse;
    auto churn = []
    {
        std::vector<void*> held;
        for (int round = 0; round < 2000; ++round)
        {
            held.push_back(pool::allocate(static_cast<std::size_t>(16 + round % 7 * 16)));
            if (held.size() > 8)
            {
                // With nine blocks held, the front one was taken eight rounds earlier, so its size
                // is worked out from that round. In round 8 the front comes from round 0 and goes
                // back as 16 bytes.
                const std::size_t bytes = static_cast<std::size_t>(16 + (round - 8) % 7 * 16);
                pool::release(held.front(), bytes);
                held.erase(held.begin());
            }
        }
        // Eight blocks are left, taken in rounds 1992 to 1999. Entry 0 is from round 1992, and
        // 1992 % 7 is 4, so it goes back with 80 bytes, the size it was requested with.
        for (std::size_t i = 0; i < held.size(); ++i)
            pool::release(held[i], static_cast<std::size_t>(16 + (2000 - held.size() + i) % 7 * 16));
    };
    std::thread a(churn);
    std::thread b(churn);
    a.join();
    b.join();
    // The count is read only after both joins, when neither thread can still change it.
    EXPECT_EQ(pool::stats().blocksInUse, before);
}
