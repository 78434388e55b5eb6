// The highlight glow of kitchen objects: a second copy of the object's picture, drawn additively
// at half alpha, shown only while the object is highlighted; meanwhile its alpha follows the
// curve "alpha" of "config/curves/fx_item_blink.xml", played in a loop.
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "toolkit/bezierunion.h"

class TGlowBlink
{
public:
    // Starts the curve player looping.
    TGlowBlink();

    // A hidden glow on layer 1 for a picture: additive blend at alpha 0.5.
    static void MakeGlow(VT51::TSprite& glow);

    void Advance(float seconds) { mPlayer->Advance(seconds); }
    // Back to the curve's start, as when a highlight begins.
    void Restart() { mPlayer->Start(true); }
    // The curve's alpha now; 0 without the curve.
    float Alpha() const;
    // The glow takes the curve's alpha and shows exactly while highlighted.
    void Apply(VT51::TSprite& glow, bool highlighted) const;

private:
    std::unique_ptr<TBezierFunctionUnion> mPlayer;
};
