// A figure plans its walks on every visit (the pirate ship's heroine and apprentice every few
// frames): planning and walking allocate nothing, however long the path, from the first one on.
#include <gtest/gtest.h>

#include "support/alloc_counter.h"
#include "toolkit/walker.h"

namespace {

using VT51::TPoint;
using VT51::TVec2;
using VT51::test::TAllocationCount;

// A floor of serpentine corridors over the whole grid: the longest paths it can give turn at
// every row's end.
void Serpentine(TWalkGrid& grid)
{
    for (int y = 0; y < TWalkGrid::kRows; y += 2)
    {
        for (int x = 0; x < TWalkGrid::kColumns; ++x)
            grid.SetWalkable(TPoint(x, y), true);
        if (y + 1 < TWalkGrid::kRows)
            grid.SetWalkable(TPoint((y / 2) % 2 == 0 ? TWalkGrid::kColumns - 1 : 0, y + 1), true);
    }
}

TEST(WalkerAllocations, PlanningAndWalkingPathsOfAnyLengthAllocatesNothing)
{
    TWalker walker;
    Serpentine(walker.Grid());
    const TPoint targets[] = {TPoint(5, 0), TPoint(69, 2), TPoint(0, 20), TPoint(69, 46), TPoint(3, 0)};
    TVec2 position = TWalkGrid::CalcNetToScreen(TPoint(0, 0));
    size_t waypoints = 0, allocations = 0;
    {
        TAllocationCount count;
        for (const TPoint& target : targets)
        {
            EXPECT_TRUE(walker.CalcPath(position, target));
            waypoints = std::max(waypoints, walker.GetPath().size());
            while (!walker.GetPath().empty())
            {
                if (!walker.IsStepping())
                    walker.Turn(position);
                else
                    walker.Step(position, 1000.0f);
            }
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(waypoints, 40u) << "the longest path turns at every corridor's end";
    EXPECT_EQ(TWalkGrid::CalcScreenToNet(position).x, 3);
}

} // namespace
