// The stacker's tables: values that run from a start to a finish value as the play time runs out,
// the share of bad products in a queue filling, and the slot of a creation channel. The level
// (level.h) applies them; tests read them directly.
#pragma once

#include <cstdint>
#include <vector>

#include "ox/vectors.h"

class TVLStackerProduct;

namespace stflow {

// start + (finish - start) x progress, with progress = 1 - time left / total time: 0 at the
// start, 1 at time up, below 0 while bonus time lifts the time left above the total.
float AtProgress(float start, float finish, float progress);
// How many of the ten entries of one queue filling are bad: the bad share at the progress times
// ten, truncated, from 0 to 10.
unsigned BadCount(float ratioStart, float ratioFinish, float progress);
// The slot a channel's product starts in: channel 0 the even slots, channel 1 the odd ones,
// chosen by the draw.
unsigned ChannelSlot(uint32_t draw, unsigned slotCount, unsigned channel);
// The start point moved up until it keeps the least distance (x and y, each compared after
// truncation to whole units) from every falling product: a point too close to one is put the
// least y distance plus 5 above it, and the passes repeat until none moves it.
VT51::TVec2 ClearOfFalling(VT51::TVec2 point, const std::vector<TVLStackerProduct*>& falling,
                           const VT51::TVec2& minDistance);

} // namespace stflow
