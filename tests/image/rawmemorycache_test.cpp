/*
 * Checks a shared cache that hands out one reusable memory block. The tests meet the same instance
 * through GetInstance, so each starts with FreeMemory to drop what an earlier one left. FreeMemory
 * spares a locked cache, so each test also ends with it unlocked.
 */
#include <gtest/gtest.h>

#include "ox/rawmemorycache.h"

namespace VT51::test {
namespace {

TEST(RawMemoryCache, ReusesOneBlockThatKeepsItsAllocationWhenShrinking)
{
    TRawMemoryCache::FreeMemory();
    auto cache = TRawMemoryCache::GetInstance();
    EXPECT_EQ(cache, TRawMemoryCache::GetInstance());
    uint8_t* big = cache->LockCache(1000);
    // Marks the last byte, so the zero read after growing back proves it was cleared.
    big[999] = 42;
    EXPECT_TRUE(cache->IsLocked());
    uint8_t* small = cache->LockCache(10);
    EXPECT_EQ(small, big);
    EXPECT_EQ(cache->Size(), 10u);
    // Growing back within the capacity: the old block, new bytes zero.
    uint8_t* again = cache->LockCache(1000);
    EXPECT_EQ(again, big);
    EXPECT_EQ(again[999], 0);
    cache->UnlockCache();
    EXPECT_FALSE(cache->IsLocked());
}

TEST(RawMemoryCache, FreeMemoryLeavesALockedCacheAlone)
{
    TRawMemoryCache::FreeMemory();
    // Held weakly, because a shared pointer here would keep the cache alive and expired() could
    // not show its release.
    std::weak_ptr<TRawMemoryCache> first = TRawMemoryCache::GetInstance();
    first.lock()->LockCache(64);
    TRawMemoryCache::FreeMemory();
    EXPECT_EQ(TRawMemoryCache::GetInstance(), first.lock());

    first.lock()->UnlockCache();
    TRawMemoryCache::FreeMemory();
    EXPECT_TRUE(first.expired());
    auto fresh = TRawMemoryCache::GetInstance();
    EXPECT_EQ(fresh->Size(), 0u);
    EXPECT_FALSE(fresh->IsLocked());
}

TEST(RawMemoryCache, AHolderKeepsTheBlockAliveAfterFreeMemory)
{
    TRawMemoryCache::FreeMemory();
    auto held = TRawMemoryCache::GetInstance();
    uint8_t* bytes = held->LockCache(16);
    held->UnlockCache();
    TRawMemoryCache::FreeMemory();
    bytes[15] = 1; // still owned by `held`
    EXPECT_NE(TRawMemoryCache::GetInstance(), held);
}

} // namespace
} // namespace VT51::test
