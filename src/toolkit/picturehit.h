// Whether a tap lands on a picture as the player sees it drawn: the sprite (and every sprite it
// hangs from) shows, has a picture, and the point lies on a pixel of it the renderer draws (at
// least half opaque, wherever moving, scaling, mirroring and turning put it). For objects whose
// touch reaches pieces of scenery drawn for them (a bin beside the trash bin): the hit test then
// follows the picture wherever the scenery file places it.
//
//   if (PictureCovers(greenBin, point)) ...   // a tap on the drawn bin
#pragma once

#include "ox/rect.h"
#include "ox/sprite.h"

bool PictureCovers(VT51::TSprite& sprite, const VT51::TPoint& point);
// The screen pixels the sprite's picture may cover where it is drawn now (left and top included,
// right and bottom not); empty when it has no picture or none of it is drawn.
VT51::TRect PictureBounds(VT51::TSprite& sprite);
