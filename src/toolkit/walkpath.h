// TWalkPath: the corner waypoints of a walk over the walk grid, nearest first, in storage made
// once: a figure plans and walks its paths without allocating. A shortest path over the grid
// turns at most once in each cell, so the storage holds any path the grid can give.
//
//   TWalkPath path;                    // the storage, once
//   grid.FindPath(start, target, path);
//   while (!path.empty()) { walk to path.front(); path.pop_front(); }
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "ox/vectors.h"

class TWalkPath
{
public:
    // Waypoints a path can hold: one per cell of the 70 x 48 grid.
    static constexpr size_t kCapacity = 70 * 48;

    TWalkPath() { mReversed.reserve(kCapacity); }
    // A path of these waypoints, nearest first (tests compare paths with it).
    TWalkPath(std::initializer_list<VT51::TVec2> waypoints) : TWalkPath()
    {
        for (auto it = waypoints.end(); it != waypoints.begin();)
            mReversed.push_back(*--it);
    }
    TWalkPath(const TWalkPath&) = default;
    TWalkPath& operator=(const TWalkPath&) = default;

    bool empty() const { return mReversed.empty(); }
    size_t size() const { return mReversed.size(); }
    // The next waypoint, and the last (the target's centre).
    const VT51::TVec2& front() const { return mReversed.back(); }
    const VT51::TVec2& back() const { return mReversed.front(); }
    void pop_front() { mReversed.pop_back(); }
    // Puts a waypoint before the others (a path is found from its end); beyond the capacity
    // nothing is added.
    void push_front(const VT51::TVec2& waypoint)
    {
        if (mReversed.size() < kCapacity)
            mReversed.push_back(waypoint);
    }
    void clear() { mReversed.clear(); }

    // The waypoints nearest first.
    auto begin() const { return mReversed.rbegin(); }
    auto end() const { return mReversed.rend(); }

    bool operator==(const TWalkPath& other) const { return mReversed == other.mReversed; }

private:
    // Nearest last, so that passing a waypoint drops the last element.
    std::vector<VT51::TVec2> mReversed;
};
