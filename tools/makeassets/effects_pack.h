// The toolkit's effect pack: the pictures, curves and sounds that the visual
// effects, the rollercoaster, the queue markers and the game audio use.
#pragma once

#include "canvas.h"

namespace makeassets {

// The log ride's boats that ride the flume past the window: 64 x 40, in the two riders' colours.
constexpr int kRideBoatW = 64, kRideBoatH = 40;
inline const TRgba kRideBoatRed{230, 60, 80, 255};
inline const TRgba kRideBoatBlue{70, 110, 230, 255};

// Draws a boat from (0, 0): a hollowed log with two riders in the colour and a bow wave.
void PaintRideBoat(TCanvas& c, TRgba colour);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool EffectsPack();

} // namespace makeassets
