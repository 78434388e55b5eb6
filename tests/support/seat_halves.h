// The check both restaurant engines' seat tests make on the pack's free seats: every point of a
// seat's half of its table reaches that seat, and a party dropped there is over that seat alone.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ox/rect.h"

namespace VT51::Testing {

// halfOfTable(i): points on the half of seat i (from 0); reached(point): the seat a tap there
// reaches; each seat answers HitTestBBoxSitting(point).
template <class TSeat, class TReached>
void ExpectEachFreeSeatTakesItsHalf(const std::vector<TSeat*>& seats,
                                    const std::function<std::vector<TPoint>(int)>& halfOfTable, TReached reached)
{
    for (size_t i = 0; i < seats.size(); ++i)
        for (const TPoint& point : halfOfTable(int(i)))
        {
            EXPECT_EQ(static_cast<const void*>(seats[i]), static_cast<const void*>(reached(point)))
                << "seat " << i + 1 << " at (" << point.x << ", " << point.y << ")";
            for (size_t j = 0; j < seats.size(); ++j)
                EXPECT_EQ(i == j, seats[j]->HitTestBBoxSitting(point))
                    << "a party dropped at (" << point.x << ", " << point.y << ") over seat " << j + 1;
        }
}

} // namespace VT51::Testing
