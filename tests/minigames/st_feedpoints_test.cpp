// The product a feed names @falling_good: the lowest good one a player can see coming down.
#include <gtest/gtest.h>

#include "minigames/stacker/feedpoints.h"
#include "st_level_fixture.h"

using namespace VT51;

namespace stacker_test {
namespace {

// Places products at chosen points of a built level and checks which one LowestGoodFallingInSight
// picks. Dropped goes through CreateProduct and answers the last entry of the falling list, so the
// expectations compare pointers. No frame runs between the drops, so each product still hangs
// where it was put.
class StackerFeedPointTest : public StackerTest
{
protected:
    const TVLStackerProduct* Dropped(float x, float y, bool bad = false)
    {
        mLevel->CreateProduct(bad ? Bad(0) : Good(0), bad, TVec2(x, y));
        return mLevel->GetFallingProducts().back();
    }
};

TEST_F(StackerFeedPointTest, NamesTheLowestGoodProductOnTheScreenAboveTheTray)
{
    KeepStreamAway();
    TVLStackerLevel& level = Build();
    const float trayTop = level.GetCatchPoly().GetBoundingBox().top;

    const TVLStackerProduct* aboveTheScreen = Dropped(300.0f, -115.0f);
    EXPECT_EQ(nullptr, LowestGoodFallingInSight(level)) << "a product above the screen is not seen yet";

    const TVLStackerProduct* high = Dropped(500.0f, 100.0f);
    EXPECT_EQ(high, LowestGoodFallingInSight(level));
    const TVLStackerProduct* low = Dropped(700.0f, trayTop - 100.0f);
    // Y grows downwards: trayTop - 50 lies below trayTop - 100, so a search by height alone would
    // answer this one.
    Dropped(200.0f, trayTop - 50.0f, true);
    EXPECT_EQ(low, LowestGoodFallingInSight(level)) << "the lowest good one, whatever bad one is lower";

    Dropped(900.0f, trayTop + 200.0f);
    EXPECT_EQ(low, LowestGoodFallingInSight(level)) << "one that has passed the tray cannot be caught";
    (void)aboveTheScreen;
}

} // namespace
} // namespace stacker_test
