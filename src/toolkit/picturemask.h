// The drawn pixels of the picture files behind textures, for hit tests that follow what the
// player sees: a pixel counts as drawn when it is at least half opaque. A file is read once, when
// the resource manager first hands out a texture showing it (at a screen's or level's load), and
// kept as one flag a pixel: a tap reads no file.
//
//   PreparePictureMask(*texture);                                          // as it is loaded
//   if (PictureDrawnAt(*sprite.GetTexture(), frame, nullptr, u, v)) ...   // u, v from 0 to 1
#pragma once

#include "ox/rect.h"

namespace VT51 {
class TTexture;
}

// Reads the drawn pixels of the file behind the texture (an animation's sheet) unless read before.
void PreparePictureMask(VT51::TTexture& texture);

// Whether the picture is drawn at (u, v): its share of the way across and down the part of the
// picture the texture shows (an animation's frame, -1 for a still picture; within it the source
// rectangle when one is given). True where the pixels cannot be read (no PNG file behind the
// texture, or a picture whose alpha comes from a mask file): the whole part then counts as drawn.
// A texture that did not come through the resource manager has its file read on its first test,
// with a debug line.
bool PictureDrawnAt(VT51::TTexture& texture, int frame, const VT51::TRect* source, float u, float v);

// How many picture files have been read for their drawn pixels in this process.
int PictureMaskFilesRead();
