// The walking the heroine and the apprentice share: a step far longer than the leg still lands
// exactly on the waypoint and never carries past a corner, along every heading.
#include <gtest/gtest.h>

#include "play/cell_centre.h"
#include "restaurant/play/walker.h"
#include "toolkit/walkgrid.h"

using namespace VT51;
using play_test::Centre;

namespace {

// A walker on a grid whose only walkable cells form a plus of arms 3 cells long around (10, 10)
// and an L from (10, 10) right to (13, 10), then down to (13, 13).
TLRWalker MakeWalker()
{
    TLRWalker walker;
    for (int d = -3; d <= 3; ++d)
    {
        walker.Grid().SetWalkable(TPoint(10 + d, 10), true);
        walker.Grid().SetWalkable(TPoint(10, 10 + d), true);
        walker.Grid().SetWalkable(TPoint(13, 10 + (d + 3)), true);
    }
    return walker;
}

struct TLeg
{
    TPoint target;
    TLRWalker::eHeading heading;
    TVec2 direction;
};

const TLeg kLegs[] = {
    {TPoint(10, 7), TLRWalker::kHeadingUp, TVec2(0, -1)},
    {TPoint(10, 13), TLRWalker::kHeadingDown, TVec2(0, 1)},
    {TPoint(7, 10), TLRWalker::kHeadingLeft, TVec2(-1, 0)},
    {TPoint(13, 10), TLRWalker::kHeadingRight, TVec2(1, 0)},
};

} // namespace

TEST(Walker, EveryHeadingStepsExactlyAndLandsOnTheWaypointAtAnyStepLength)
{
    for (const TLeg& leg : kLegs)
    {
        SCOPED_TRACE(leg.heading);
        TLRWalker walker = MakeWalker();
        TVec2 position = Centre(10, 10);
        ASSERT_TRUE(walker.CalcPath(position, leg.target));
        ASSERT_EQ(1u, walker.GetPath().size());

        EXPECT_EQ(leg.heading, walker.Turn(position));
        EXPECT_TRUE(walker.IsStepping());
        EXPECT_EQ(leg.direction, walker.GetDirection());

        EXPECT_FALSE(walker.Step(position, 5.0f)) << "short of the waypoint";
        EXPECT_EQ(Centre(10, 10) + leg.direction * 5.0f, position);

        EXPECT_TRUE(walker.Step(position, 1000.0f)) << "far past the waypoint";
        EXPECT_EQ(Centre(leg.target.x, leg.target.y), position);
        EXPECT_TRUE(walker.GetPath().empty());
        EXPECT_FALSE(walker.IsStepping());
    }
}

TEST(Walker, AHugeStepStopsAtTheCornerAndTheNextLegTurnsFirst)
{
    TLRWalker walker = MakeWalker();
    TVec2 position = Centre(10, 10);
    ASSERT_TRUE(walker.CalcPath(position, TPoint(13, 13)));
    ASSERT_EQ((TWalkPath{Centre(13, 10), Centre(13, 13)}), walker.GetPath());

    EXPECT_EQ(TLRWalker::kHeadingRight, walker.Turn(position));
    EXPECT_TRUE(walker.Step(position, 10000.0f));
    EXPECT_EQ(Centre(13, 10), position) << "the corner, not beyond it";
    EXPECT_FALSE(walker.IsStepping()) << "the next leg needs a turn of its own";

    EXPECT_EQ(TLRWalker::kHeadingDown, walker.Turn(position));
    EXPECT_TRUE(walker.Step(position, 10000.0f));
    EXPECT_EQ(Centre(13, 13), position);
    EXPECT_TRUE(walker.GetPath().empty());
}
