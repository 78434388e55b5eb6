// TVLMgTimeBar: a minigame level's time bar in the overlay. A back picture is placed by its
// top-left corner; its child, the fill picture, shows the time left as that share of its width.
// Seconds of a bonus still on their way to the bar are not shown until they land. While 5 s or
// less are shown the fill blinks between alpha 0.3 and 1 on the status clock, which the game
// pause does not stop. Every update writes where bonus hearts land, the right end of the fill at
// half its height, to the two data-container keys given.
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLMgTimeBar
{
public:
    TVLMgTimeBar(const VT51::str& backTexture, const VT51::str& fillTexture, int backLayer, int fillLayer,
                 const VT51::TVec2& position, const VT51::str& landingKeyX, const VT51::str& landingKeyY);
    ~TVLMgTimeBar();
    TVLMgTimeBar(const TVLMgTimeBar&) = delete;
    TVLMgTimeBar& operator=(const TVLMgTimeBar&) = delete;

    // Shows the time left of the total, less the bonus in flight; no total shows an empty bar.
    void Update(float timeLeft, float totalTime, float bonusInFlight);

    const VT51::TSpritePtr& GetBack() const { return mBack; }
    const VT51::TSpritePtr& GetFill() const { return mFill; }

private:
    void Blink();

    VT51::TSpritePtr mBack;
    VT51::TSpritePtr mFill;
    VT51::str mLandingKeyX;
    VT51::str mLandingKeyY;
    float mBlinkSpeed = -2.7f; // alpha a second
};
