// The pirate ship's cook pack: the grandma cook standing, cutting and walking with a dish, her
// order icons, the two salads she works on and the finished parts she carries, and her sounds.
#pragma once

#include "canvas.h"

namespace makeassets {

// Her frame size.
constexpr int kShipCookW = 72, kShipCookH = 104;

// What her arms do in a frame.
enum class eShipCookArms
{
    kDown,     // standing
    kCutting,  // right arm up or down with the knife
    kCarrying, // both forward, holding the platter
};

// Draws one frame (0 or 1) of her, its left edge at l, as her pictures show her.
void PaintShipCook(TCanvas& c, float l, int frame, eShipCookArms arms);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsCookPack();

} // namespace makeassets
