// The kitchen's orders are plain values: the apprentice's planning builds, copies, filters and
// walks several of them on every idle frame, and none of that may touch the heap.
#include <gtest/gtest.h>

#include <vector>

#include "restaurant/kitchen/order.h"
#include "support/alloc_counter.h"

namespace {

using VT51::test::TAllocationCount;

TEST(OrderAllocations, BuildingCopyingAndFilteringOrdersAllocatesNothing)
{
    std::vector<eProduct> walked;
    walked.reserve(kProductCount);
    TLROrder wanted, raw;
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int p = 1; p < kProductCount; p += 3)
            wanted.AddToOrder(eProduct(p));
        raw = wanted;
        raw.RemoveProduct(kProductHam);
        const TLROrder copy(raw);
        const bool contained = wanted.Contain(copy) && !copy.Compare(wanted) && copy < wanted;
        EXPECT_TRUE(contained);
        for (eProduct product : raw.GetProducts())
            walked.push_back(product);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // The walk goes in ascending value.
    ASSERT_FALSE(walked.empty());
    for (size_t i = 1; i < walked.size(); ++i)
        EXPECT_LT(walked[i - 1], walked[i]);
    EXPECT_EQ(walked.size(), raw.size());
}

TEST(OrderAllocations, TheLastProductValueIsHeldLikeAnyOther)
{
    TLROrder order(kProductDirtyGlass, kProductCoffee);
    EXPECT_TRUE(order.FindProduct(kProductDirtyGlass));
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(*order.GetProducts().begin(), kProductCoffee);
    order.RemoveProduct(kProductDirtyGlass);
    EXPECT_FALSE(order.FindProduct(kProductDirtyGlass));
    EXPECT_TRUE(order.Compare(TLROrder(kProductCoffee)));
}

} // namespace
