// The walkers' path finding over a level's walk grid of 70 x 48 cells, microseconds per path
// (one search and the walk back from the target into waypoints):
//  - BM_PathOpenGridCornerToCorner: every cell walkable, from the top left cell to the bottom
//    right one: the search's waves cover the whole grid.
//  - BM_PathSerpentineMaze: corridors on every other row joined at alternating ends, from the
//    top left cell to the end of the last corridor: the longest walk the grid can hold, with a
//    turn at each end of every corridor.
// Counters: the path's length in cells, its waypoints and the heap allocations per path (the
// waypoints' list nodes; the search's work arrays live in the grid).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "support/alloc_counter.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace {

constexpr int kLastColumn = TWalkGrid::kColumns - 1;
constexpr int kLastRow = TWalkGrid::kRows - 1;

void OpenGrid(TWalkGrid& grid)
{
    for (int y = 0; y <= kLastRow; ++y)
        for (int x = 0; x <= kLastColumn; ++x)
            grid.SetWalkable(TPoint(x, y), true);
}

// Even rows are corridors; the odd row between two corridors opens at the right end after the
// first corridor, at the left end after the second, and so on. Answers the last corridor's end.
TPoint SerpentineMaze(TWalkGrid& grid)
{
    grid.Clear();
    TPoint end;
    for (int y = 0; y <= kLastRow; y += 2)
    {
        for (int x = 0; x <= kLastColumn; ++x)
            grid.SetWalkable(TPoint(x, y), true);
        const bool turnsRight = (y / 2) % 2 == 0;
        if (y + 2 <= kLastRow)
            grid.SetWalkable(TPoint(turnsRight ? kLastColumn : 0, y + 1), true);
        end = TPoint(turnsRight ? kLastColumn : 0, y); // walked from the other end
    }
    return end;
}

// The walked length of a path in cells, from the start's centre through every waypoint.
int PathCells(const TPoint& start, const TWalkPath& path)
{
    TVec2 at = TWalkGrid::CalcNetToScreen(start);
    float pixels = 0.0f;
    for (const TVec2& waypoint : path)
    {
        pixels += std::abs(waypoint.x - at.x) + std::abs(waypoint.y - at.y);
        at = waypoint;
    }
    return int(pixels) / TWalkGrid::kCellSize;
}

void FindPaths(benchmark::State& state, TWalkGrid& grid, const TPoint& start, const TPoint& target)
{
    TWalkPath path;
    bool found = true;
    const long before = bench::AllocationCount();
    for (auto _ : state)
    {
        found = grid.FindPath(start, target, path) && found;
        benchmark::DoNotOptimize(path);
    }
    const double paths = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_path"] = double(bench::AllocationCount() - before) / paths;
    state.counters["cells"] = PathCells(start, path);
    state.counters["waypoints"] = double(path.size());
    if (!found)
        state.SkipWithError("no path");
}

void BM_PathOpenGridCornerToCorner(benchmark::State& state)
{
    TWalkGrid grid;
    OpenGrid(grid);
    FindPaths(state, grid, TPoint(0, 0), TPoint(kLastColumn, kLastRow));
}
BENCHMARK(BM_PathOpenGridCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_PathSerpentineMaze(benchmark::State& state)
{
    TWalkGrid grid;
    const TPoint end = SerpentineMaze(grid);
    FindPaths(state, grid, TPoint(0, 0), end);
}
BENCHMARK(BM_PathSerpentineMaze)->Unit(benchmark::kMicrosecond);

} // namespace
