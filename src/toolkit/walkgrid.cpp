#include "toolkit/walkgrid.h"

#include <cstring>

#include "ox/oxos.h"
#include "ox/str.h"
#include "ox/xml.h"

using namespace VT51;

namespace {

// Neighbours in the order the search visits them: left, right, up, down.
constexpr TPoint kSteps[] = {TPoint(-1, 0), TPoint(1, 0), TPoint(0, -1), TPoint(0, 1)};

bool SameStep(const TPoint& a, const TPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

int IntAttribute(const TiXmlElement* element, const char* name, bool& ok)
{
    int value = 0;
    if (element->QueryIntAttribute(str(name), &value) != TIXML_SUCCESS)
        ok = false;
    return value;
}

} // namespace

TWalkGrid::TWalkGrid() : mDistance(kRows * kColumns), mQueue(kRows * kColumns)
{
    Clear();
}

void TWalkGrid::Clear()
{
    std::memset(mCells, 0, sizeof(mCells));
}

void TWalkGrid::Load(const TiXmlElement* path)
{
    Clear();
    if (!path)
        return;
    int skipped = 0;
    for (const TiXmlElement* point = path->FirstChildElement(); point; point = point->NextSiblingElement())
    {
        bool ok = true;
        const TPoint cell(IntAttribute(point, "x", ok), IntAttribute(point, "y", ok));
        if (ok && IsOnGrid(cell))
            SetWalkable(cell, true);
        else
            ++skipped;
    }
    if (skipped > 0)
        oxWriteDbg(str::getFormatted("Warning: walk grid: %d cells without x and y inside 70 x 48 skipped", skipped));
}

bool TWalkGrid::IsOnGrid(const TPoint& cell)
{
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && cell.y < kRows;
}

bool TWalkGrid::IsWalkable(const TPoint& cell) const
{
    return IsOnGrid(cell) && mCells[Index(cell)] != 0;
}

void TWalkGrid::SetWalkable(const TPoint& cell, bool walkable)
{
    if (IsOnGrid(cell))
        mCells[Index(cell)] = walkable ? 1 : 0;
}

TVec2 TWalkGrid::CalcNetToScreen(const TPoint& cell)
{
    return TVec2(float(cell.x * kCellSize + kCellSize / 2), float(cell.y * kCellSize + kCellSize / 2));
}

TPoint TWalkGrid::CalcScreenToNet(const TVec2& point)
{
    // Conversion to int truncates toward zero, as the grid's cells are counted.
    return TPoint(int((point.x - kCellSize / 2) / kCellSize), int((point.y - kCellSize / 2) / kCellSize));
}

bool TWalkGrid::Search(const TPoint& start, const TPoint& target)
{
    // Distances are ints, so walks of any length fit; 0 marks a blocked or unreached cell,
    // -1 a free one, the start is 1.
    for (int i = 0; i < kRows * kColumns; ++i)
        mDistance[i] = mCells[i] ? -1 : 0;
    constexpr int kTarget = -2;
    mDistance[Index(start)] = 1;
    mDistance[Index(target)] = kTarget;

    // mQueue is a plain array: each cell enters at most once.
    int head = 0;
    int tail = 0;
    mQueue[tail++] = Index(start);
    bool found = false;
    while (head < tail && !found)
    {
        // One wave: the cells queued so far, all of them, even after the target is reached.
        const int waveEnd = tail;
        while (head < waveEnd)
        {
            const int index = mQueue[head++];
            const TPoint cell(index % kColumns, index / kColumns);
            const int next = mDistance[index] + 1;
            for (const TPoint& step : kSteps)
            {
                const TPoint neighbour = cell + step;
                if (!IsOnGrid(neighbour))
                    continue;
                int& distance = mDistance[Index(neighbour)];
                if (distance == -1)
                {
                    distance = next;
                    mQueue[tail++] = Index(neighbour);
                }
                else if (distance == kTarget)
                {
                    distance = next;
                    found = true;
                }
            }
        }
    }
    return found;
}

TPoint TWalkGrid::StepBack(const TPoint& cell, const TPoint& previous) const
{
    const int wanted = mDistance[Index(cell)] - 1;
    const TPoint straight = cell - previous;
    if (!SameStep(previous, TPoint()) && IsOnGrid(straight) && mDistance[Index(straight)] == wanted)
        return straight;
    // The last match of left, right, up, down wins: down before up before right before left.
    TPoint next = cell;
    for (const TPoint& step : kSteps)
    {
        const TPoint neighbour = cell + step;
        if (IsOnGrid(neighbour) && mDistance[Index(neighbour)] == wanted)
            next = neighbour;
    }
    return next;
}

bool TWalkGrid::FindPath(const TPoint& start, const TPoint& target, TWalkPath& path)
{
    path.clear();
    if (!IsOnGrid(start) || !IsOnGrid(target))
        return false;
    if (SameStep(start, target))
    {
        path.push_front(CalcNetToScreen(start));
        return true;
    }
    if (!Search(start, target))
        return false;

    // Back from the target; each cell where the direction changes becomes a waypoint, so the
    // target's centre (the first step always changes) is the last one.
    TPoint cell = target;
    TPoint previous;
    while (mDistance[Index(cell)] != 1)
    {
        const TPoint next = StepBack(cell, previous);
        const TPoint step = cell - next;
        if (!SameStep(step, previous))
            path.push_front(CalcNetToScreen(cell));
        previous = step;
        cell = next;
    }
    return true;
}
