// TVLMgTimeBar: a minigame level's time bar: a back picture with the fill drawn over it, placed
// where the status panel published it. The fill shows the time left out of the level time,
// shrinking from the right, without the bonus seconds still flying to it (the bar grows when the
// heart lands), and blinks once 5 seconds or less are shown. Its sprites live in the overlay
// from construction to destruction, so a replay's new level shows one bar. The textures are the
// game folder's "timer_back" and "timer", e.g. "minigame_up_in_the_air/timer".
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLMgTimeBar
{
public:
    TVLMgTimeBar(const VT51::str& folder, const VT51::TVec2& position);
    ~TVLMgTimeBar();
    TVLMgTimeBar(const TVLMgTimeBar&) = delete;
    TVLMgTimeBar& operator=(const TVLMgTimeBar&) = delete;

    // Shows the time left less the bonus in flight, out of the level time, and publishes the
    // right end of the fill (where the bonus heart flies to) under the two keys. The blink runs
    // on the status clock, which the game pause does not stop.
    void Update(float timeLeft, float bonusInFlight, float levelTime, const VT51::str& endXKey,
                const VT51::str& endYKey);

    // Earned seconds fly as a heart (its texture) from where they were earned to the right end of
    // the fill, leaving fading copies; on arrival it takes them off the data-container float
    // under the key, which the level adds them to meanwhile, so that the bar grows then.
    void SendBonus(const VT51::str& texture, const VT51::TVec2& from, float seconds, const VT51::str& key) const;

    const VT51::TSpritePtr& GetFill() const { return mFill; }
    const VT51::TSpritePtr& GetBack() const { return mBack; }

private:
    VT51::TSpritePtr mFill;
    VT51::TSpritePtr mBack;
    float mBlinkSpeed = -2.7f;
    // Where the fill ended at the last update.
    VT51::TVec2 mEnd;
};
