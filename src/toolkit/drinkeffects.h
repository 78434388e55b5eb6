// The effects of a pouring drink, shared by the drink machines of every world: small frosty
// particles rise while a glass fills, and six snowflakes burst out when it is full. The
// effects' pools own them.
#pragma once

#include "ox/vectors.h"

namespace fx {

constexpr const char* kFrostParticleTexture = "restaurants/cola_work_particle";
constexpr int kSnowflakeBurst = 6;

// One frosty particle at the point shifted by a random x from rangeX's x to its y and a random
// y from rangeY's x to its y, on one of the three "fx_work_snow" paths chosen at random.
void FrostParticle(const VT51::TVec2& at, const VT51::TVec2& rangeX, const VT51::TVec2& rangeY, int layer);
// Six snowflakes fly out from the centre, 60 degrees apart, the first at a sixth of a turn.
void SnowflakeBurst(const VT51::TVec2& centre);

} // namespace fx
