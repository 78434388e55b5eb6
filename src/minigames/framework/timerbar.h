// The timer bar of a minigame level: a back sprite with the fill as its child, drawn from its
// top-left corner through its source rectangle. The fill shows the share of the play time that
// is left, less any bonus seconds still flying to the bar (the bar grows when they land); the
// level's bonus flights aim at the end of the fill, written to the data container; and in the
// last 5 seconds shown the fill blinks between opacity 0.3 and 1 on the status clock, which the
// game pause does not stop.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"

namespace mgtimerbar {

// One frame of the bar. blinkSpeed is the level's opacity change per second; its sign turns at
// each end of the blink. A total time of 0 shows an empty bar.
void Update(VT51::TSprite& fill, const VT51::TSprite& back, float timeLeft, float bonusInFlight, float totalTime,
            float& blinkSpeed, const VT51::str& bonusEndXKey, const VT51::str& bonusEndYKey);

} // namespace mgtimerbar
