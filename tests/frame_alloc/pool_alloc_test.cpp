// An effect pool's removal set has room for every live object, made when the objects are: a
// frame in which more of them leave at once than ever before (a burst of particles ending
// together) deletes them without growing anything.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "toolkit/fxsupport.h"
#include "toolkit/storage.h"

namespace {

using VT51::test::TAllocationCount;

// A pooled effect that asks to go once its frames have run out.
class TShortLivedEffect
{
public:
    explicit TShortLivedEffect(int frames) : mFramesLeft(frames) { fx::Enter(this); }
    void Update()
    {
        if (--mFramesLeft == 0)
            fx::AskToGo(this);
    }

private:
    int mFramesLeft;
};

void RunFrame()
{
    TStoragePools<TShortLivedEffect>::UpdateAll();
}

TEST(PoolAllocations, EffectsLeavingTogetherAllocateNothing)
{
    // Pools met for the first time, then pools whose removal set has held a few before.
    struct Case
    {
        int leftEarlier;
        int leavingTogether;
    };
    for (const Case& c : {Case{0, 40}, Case{3, 40}, Case{16, 17}, Case{1, 300}})
    {
        for (int i = 0; i < c.leftEarlier; ++i)
            new TShortLivedEffect(1);
        RunFrame();
        ASSERT_TRUE(TStorage<TShortLivedEffect>::mHolder.empty());

        for (int i = 0; i < c.leavingTogether; ++i)
            new TShortLivedEffect(2);
        RunFrame();
        size_t allocations = 0;
        {
            TAllocationCount count;
            RunFrame();
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0u) << c.leavingTogether << " effects leaving together after " << c.leftEarlier;
        EXPECT_TRUE(TStorage<TShortLivedEffect>::mHolder.empty());
        TStorage<TShortLivedEffect>::DestroyAll();
    }
}

} // namespace
