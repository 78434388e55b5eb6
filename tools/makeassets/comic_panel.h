// What every comic page is drawn with: its panel (760 x 440 inside a 6-pixel ink frame, placed by
// the comic screens at (132, 40) above the caption) and the game's own figures set into it at the
// size a scene needs: the heroine, the ship's cook, the guests and the granny cooks, each drawn
// by the painter of its pictures in the levels.
#pragma once

#include <string>

#include "canvas.h"
#include "cooks_pack.h"
#include "figure_view.h"
#include "ps_cook_pack.h"

namespace makeassets {

constexpr int kComicPanelW = 760, kComicPanelH = 440;

// A panel whose picture starts as a blend from the top colour to the bottom one.
TCanvas ComicPanel(TRgba top, TRgba bottom);
// Draws the ink frame again over what the picture put near its edge, then writes the file.
bool SaveComicPanel(TCanvas& c, const std::string& path);

// Where a figure stands: the middle of its feet at (x, feet), `scale` times the size of its
// pictures, mirrored (facing the other way) when asked.
struct TStand
{
    float x, feet, scale;
    bool mirrored = false;
};

// The soft shadow a figure of the width casts on the floor it stands on.
void FloorShadow(TCanvas& c, const TStand& at, float width);

// The heroine: seen from the view, holding out 0 to 2 hands, running or standing.
void ComicHeroine(TCanvas& c, const TStand& at, eView view, int handsOut, bool running = false, float step = 0);
// The pirate ship's cook.
void ComicShipCook(TCanvas& c, const TStand& at, eShipCookArms arms, int frame = 0);
// A guest of the kind (0 to 8) in the pose of the guests' pictures, the shirt in its colour.
void ComicGuest(TCanvas& c, const TStand& at, int kind, const char* pose, TRgba shirt, int frame = 0);
// A granny cook; the haunted house's granny is a ghost: she glows and her hem fades into wisps.
void ComicGranny(TCanvas& c, const TStand& at, eGrannyCook cook, int frame = 0);

} // namespace makeassets
