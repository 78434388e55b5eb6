// The screen point at the centre of a walk-grid cell: where walkers stand, turn and arrive.
#pragma once

#include "toolkit/walkgrid.h"

namespace play_test {

inline VT51::TVec2 Centre(int x, int y)
{
    return TWalkGrid::CalcNetToScreen(VT51::TPoint(x, y));
}

} // namespace play_test
