// Small steps the pirate ship's feature tutorials share: counting a frame's step timer down,
// writing the record of a finished hint and letting guests in through a locked waiting line.
#pragma once

class TPSLevel;

namespace ps_tutorial {

// How a timed frame ends: when its timer reaches 0 (or less), or only once it is under 0.
enum class eEnd
{
    kAtZero,
    kBelowZero
};

// The step timer loses the scene clock's step; true when the frame's time is up.
bool CountDown(float& stepTime, int clock, eEnd end = eEnd::kAtZero);

// The tutorial-text record of a hint that ends: its step number, the time it was shown and the
// player's taps beside it ("wrong_clicks" less the one tap that ended it).
void WriteRecord(int step, float frameTime);

// The waiting line opens for count more guests and locks again.
void BringGuests(TPSLevel& level, int count);

} // namespace ps_tutorial
