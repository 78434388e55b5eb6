// The walk grid: loading cells, and the shortest paths as turn waypoints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "support/debug_capture.h"
#include "toolkit/walkgrid.h"

using VT51::TPoint;
using VT51::TVec2;

namespace {

// A grid drawn as text: '.' walkable, '#' blocked, row 0 first; cells beyond the drawing stay
// blocked.
TWalkGrid Draw(const std::vector<std::string>& rows)
{
    TWalkGrid grid;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            grid.SetWalkable(TPoint(x, y), rows[y][x] == '.');
    return grid;
}

TVec2 Centre(int x, int y)
{
    return TWalkGrid::CalcNetToScreen(TPoint(x, y));
}

std::vector<TVec2> Path(TWalkGrid& grid, TPoint start, TPoint target, bool expectFound = true)
{
    TWalkPath path;
    EXPECT_EQ(expectFound, grid.FindPath(start, target, path));
    return {path.begin(), path.end()};
}

TEST(WalkGrid, CellCentresAndCellsOfPoints)
{
    EXPECT_EQ(TVec2(376, 248), Centre(23, 15));
    EXPECT_EQ(TVec2(1112, 440), Centre(69, 27));
    const struct
    {
        TVec2 point;
        TPoint cell;
    } kCases[] = {
        {{376, 248}, {23, 15}}, {{391.9f, 263.9f}, {23, 15}}, {{392, 264}, {24, 16}}, {{8, 8}, {0, 0}},
        {{0, 0}, {0, 0}}, // truncation toward zero
        {{-9, 8}, {-1, 0}},
    };
    for (const auto& c : kCases)
    {
        const TPoint cell = TWalkGrid::CalcScreenToNet(c.point);
        EXPECT_EQ(c.cell.x, cell.x) << c.point.x;
        EXPECT_EQ(c.cell.y, cell.y) << c.point.y;
    }
}

TEST(WalkGrid, OwnCellStraightAndLGiveOneOneAndTwoWaypoints)
{
    TWalkGrid grid = Draw({
        ".......",
        "######.",
        "######.",
    });
    EXPECT_EQ(std::vector<TVec2>{Centre(2, 0)}, Path(grid, {2, 0}, {2, 0}));
    EXPECT_EQ(std::vector<TVec2>{Centre(5, 0)}, Path(grid, {0, 0}, {5, 0}));
    EXPECT_EQ((std::vector<TVec2>{Centre(6, 0), Centre(6, 2)}), Path(grid, {0, 0}, {6, 2}));
}

TEST(WalkGrid, BlockedTargetEndsOnItsCentreAndAWalledOffOneHasNoPath)
{
    TWalkGrid grid = Draw({
        "....#.",
        "....#.",
    });
    // The target (3, 0) is walkable; (4, 0) is a wall cell reached from its neighbour.
    EXPECT_EQ((std::vector<TVec2>{Centre(4, 0)}), Path(grid, {0, 0}, {4, 0}));
    EXPECT_TRUE(Path(grid, {0, 0}, {5, 1}, false).empty());
}

TEST(WalkGrid, TiesKeepTheirDirectionElseDownUpRightLeft)
{
    // An open 3 x 3 field: every corner-to-corner path has four steps. Back from (2, 2) only up
    // and left lead closer; up beats left, and the walk keeps going up.
    TWalkGrid open = Draw({"...", "...", "..."});
    EXPECT_EQ((std::vector<TVec2>{Centre(2, 0), Centre(2, 2)}), Path(open, {0, 0}, {2, 2}));
    // From the bottom-right corner to the top-left: back from (0, 0) the neighbour one step
    // closer is below (0, 1) or right (1, 0); down wins, and the walk keeps going down.
    EXPECT_EQ((std::vector<TVec2>{Centre(0, 2), Centre(0, 0)}), Path(open, {2, 2}, {0, 0}));
    // From the bottom-left to the top-right: back from (2, 0) down (2, 1) beats left (1, 0).
    EXPECT_EQ((std::vector<TVec2>{Centre(2, 2), Centre(2, 0)}), Path(open, {0, 2}, {2, 0}));
    // From the top-right to the bottom-left: back from (0, 2) up (0, 1) beats right (1, 2).
    EXPECT_EQ((std::vector<TVec2>{Centre(0, 0), Centre(0, 2)}), Path(open, {2, 0}, {0, 2}));
}

TEST(WalkGrid, FindsAMazePathOfMoreThan400Steps)
{
    // A serpentine over the whole grid: every other row open, joined at alternating ends. The
    // walk from one corner to the far end is far longer than a byte can count.
    TWalkGrid grid;
    for (int y = 0; y < TWalkGrid::kRows; y += 2)
    {
        for (int x = 0; x < TWalkGrid::kColumns; ++x)
            grid.SetWalkable(TPoint(x, y), true);
        if (y + 1 < TWalkGrid::kRows)
            grid.SetWalkable(TPoint((y / 2) % 2 == 0 ? TWalkGrid::kColumns - 1 : 0, y + 1), true);
    }
    const TPoint start(0, 0), target(TWalkGrid::kColumns - 1, 46);
    std::vector<TVec2> path = Path(grid, start, target);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Centre(target.x, target.y), path.back());
    // Sum the legs: 23 rows crossed (the target row is entered at its right end) and 46 steps down.
    float steps = 0;
    TVec2 at = Centre(start.x, start.y);
    for (const TVec2& waypoint : path)
    {
        steps += (std::abs(waypoint.x - at.x) + std::abs(waypoint.y - at.y)) / TWalkGrid::kCellSize;
        at = waypoint;
    }
    EXPECT_EQ(23 * 69 + 46, int(steps));
    EXPECT_GT(int(steps), 400);
}

TEST(WalkGrid, CellsOffTheGridAreIgnored)
{
    TWalkGrid grid = Draw({".."});
    EXPECT_FALSE(grid.IsWalkable(TPoint(-1, 0)));
    EXPECT_FALSE(grid.IsWalkable(TPoint(70, 0)));
    grid.SetWalkable(TPoint(70, 48), true); // ignored, no crash
    EXPECT_TRUE(Path(grid, {0, 0}, {70, 0}, false).empty());
    EXPECT_TRUE(Path(grid, {-1, 0}, {1, 0}, false).empty());
}

TEST(WalkGrid, LoadSetsEveryChildsCellAndSkipsCellsOffTheGridWithOneDebugLine)
{
    VT51::TiXmlDocument document;
    document.Parse(R"(<path><p x="1" y="2"/><any x="69" y="47"/><p x="70" y="3"/><p x="-1" y="0"/>
                      <p x="5"/></path>)");
    TWalkGrid grid;
    grid.SetWalkable(TPoint(9, 9), true);
    VT51::Testing::TDebugCapture debug;
    grid.Load(document.FirstChildElement());
    EXPECT_TRUE(grid.IsWalkable(TPoint(1, 2)));
    EXPECT_TRUE(grid.IsWalkable(TPoint(69, 47)));
    EXPECT_FALSE(grid.IsWalkable(TPoint(9, 9))); // the load starts from a blocked grid
    EXPECT_FALSE(grid.IsWalkable(TPoint(5, 0)));
    int lines = 0;
    for (const std::string& line : debug.Lines())
        lines += line.find("walk grid") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, lines);
}

} // namespace
