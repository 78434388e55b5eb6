// TWalkGrid: the floor of a restaurant level as 70 x 48 cells of 16 pixels, each walkable or
// blocked, and the shortest four-way paths over it that the walkers (the heroine, her apprentice,
// the first world's figures) follow. A path is the list of cell centres where the walk turns,
// ending on the target's centre; straight runs are one waypoint.
//
//   TWalkGrid grid;
//   grid.Load(progress->mPathElement);                 // every child's "x", "y" is walkable
//   TWalkPath path;
//   if (!grid.FindPath(TWalkGrid::CalcScreenToNet(position), target, path)) { ... act in place }
//
// The search keeps its work arrays in the grid and the path its storage, so finding a path
// allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "ox/rect.h"
#include "ox/vectors.h"
#include "toolkit/walkpath.h"

namespace VT51 {
class TiXmlElement;
}

class TWalkGrid
{
public:
    static constexpr int kColumns = 70;
    static constexpr int kRows = 48;
    static constexpr int kCellSize = 16;

    TWalkGrid();

    // Every cell blocked.
    void Clear();
    // Clear, then every child element of the path element, whatever its name, makes the cell of
    // its "x" and "y" walkable. Cells off the grid are skipped, with one debug line per load.
    // A null element leaves every cell blocked.
    void Load(const VT51::TiXmlElement* path);

    static bool IsOnGrid(const VT51::TPoint& cell);
    // Off the grid: blocked.
    bool IsWalkable(const VT51::TPoint& cell) const;
    // Off the grid: ignored.
    void SetWalkable(const VT51::TPoint& cell, bool walkable);

    // The centre of a cell in screen pixels.
    static VT51::TVec2 CalcNetToScreen(const VT51::TPoint& cell);
    // The cell of a screen point (truncated toward zero, so points just left of or above the
    // grid still count as its first column or row).
    static VT51::TPoint CalcScreenToNet(const VT51::TVec2& point);

    // Replaces the path by a shortest path from start to target over walkable cells; neither
    // end needs to be walkable. start == target gives the one waypoint of its centre. Among
    // equal paths the one found walking back from the target keeps its direction where it can,
    // else steps down, up, right, left (in that preference). False, with an empty path, when no
    // path exists or an end lies off the grid.
    bool FindPath(const VT51::TPoint& start, const VT51::TPoint& target, TWalkPath& path);

private:
    static int Index(const VT51::TPoint& cell) { return cell.y * kColumns + cell.x; }
    // Marks the distance from start (1) of every cell the waves reach until the wave that
    // reaches the target; true when it was reached.
    bool Search(const VT51::TPoint& start, const VT51::TPoint& target);
    // The step back from cell toward start: the previous step when it leads one closer, else the
    // neighbour one closer, down before up before right before left.
    VT51::TPoint StepBack(const VT51::TPoint& cell, const VT51::TPoint& previous) const;

    uint8_t mCells[kRows * kColumns];
    // Work arrays of the search: distance per cell (0 unreached or blocked) and the wave queue.
    std::vector<int> mDistance;
    std::vector<int> mQueue;
};
