// The stoves' and granny cooks' pack: the stove and its pan, coals, flames, steam, progress
// pictures and quality trigger; the quality bubble's cloud; the burner; the three cooks with
// their tables, order buttons, tickets and what they prepare; the product places' salads and the
// blender; the wave picture, the pulse curves and the stove and cook sounds.
#pragma once

#include <functional>

#include "canvas.h"

namespace makeassets {

// The granny cooks of the worlds with a restaurant kitchen, each in her world's colours.
enum class eGrannyCook
{
    kLogRide,
    kHauntedHouse,
    kSubmarine,
};

// A granny's frame: 64 x 96, her feet at its foot.
constexpr int kGrannyFrameW = 64, kGrannyFrameH = 96;

// Draws frame 0 to 3 of the granny (0 and 1 standing, 2 and 3 working, arms raised), its left
// edge at l, as her pictures show her.
void PaintGrannyCook(TCanvas& c, float l, int frame, eGrannyCook cook);

// A cook's order button, 40 x 40 like its touch area: a raised square key (a bevelled face over a
// dark base, as the game's push buttons) with the picture of what it orders painted on its face
// by `what` (a bowl of soup, a salad, a glass of juice), so that it reads as the button of that
// dish and not as a plate.
void PaintOrderKey(TCanvas& c, const std::function<void(TCanvas&)>& what);
// A bowl of soup or salad of the colour on an order key's face.
void PaintKeyBowl(TCanvas& c, TRgba content);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool CooksPack();

} // namespace makeassets
