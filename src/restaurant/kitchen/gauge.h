// Gauges of the kitchen (progress and refill bars): a sprite drawn through a source rectangle
// that leaves out the top part still missing, placed so that its bottom edge stays where the
// whole texture's would be: the bar grows upward.
#pragma once

#include "ox/sprite.h"

namespace kitchen {

// progress 0 (nothing shows) to 1 (the whole texture). The top row drawn is the texture height
// times the part missing, rounded up.
void SetGaugeFill(VT51::TSprite& gauge, float progress);

} // namespace kitchen
