// The quad the renderer draws a texture in for a placement, read as a map from screen pixels to
// the picture: a pixel's place in the quad is its place in the part of the picture shown, wherever
// moving, scaling, mirroring and turning put the corners. The game's hit test on pictures and the
// tests' picking pass both read pixels through it, so they agree with the renderer and each other.
//
//   const TPictureQuad quad(*texture, spec);
//   float u = 0.0f, v = 0.0f;
//   if (quad.PlaceOf(x, y, u, v)) ...   // u, v: the share of the way across and down the picture
#pragma once

#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/vectors.h"

namespace VT51 {
class TTexture;
}

class TPictureQuad
{
public:
    TPictureQuad(VT51::TTexture& texture, const VT51::TDrawSpec& spec);

    // False for a quad of no area: nothing of the picture is drawn.
    bool Drawn() const { return mDrawn; }
    // The screen pixels the quad may cover: left and top included, right and bottom not.
    VT51::TRect Bounds() const;
    // Where the centre of the screen pixel (x, y) lies in the picture, as its share of the way
    // across (u) and down (v), each from 0 up to 1; false outside the quad.
    bool PlaceOf(int x, int y, float& u, float& v) const;

private:
    // Corners in the picture's order: top left, top right, bottom right, bottom left.
    VT51::TVec2 mCorners[4];
    VT51::TVec2 mAcross;
    VT51::TVec2 mDown;
    float mArea = 0.0f;
    bool mDrawn = false;
};
