// Drawing parts more than one world's pictures are made of: the inked panel, the porthole, the
// hooped barrel and rows of planks.
#pragma once

#include <vector>

#include "canvas.h"

namespace makeassets {

// A box with the ink outline and a top-to-bottom shade.
void InkedPanel(TCanvas& c, float x0, float y0, float x1, float y1, float radius, TRgba top, TRgba bottom);
// A line of the width in the colour with an ink edge.
void InkedLine(TCanvas& c, float x0, float y0, float x1, float y1, float width, TRgba colour);
// A polygon of (x, y) pairs in the colour inside an ink rim `rim` wide.
void InkedPolygon(TCanvas& c, const std::vector<float>& xy, TRgba colour, float rim = 2);

// A round ship's window about (cx, cy): a bolted frame of the radius r around the glass, with
// the glass's shine; the view through it is the caller's (painted before, inside r * 0.7).
void Porthole(TCanvas& c, float cx, float cy, float r, TRgba frame, TRgba glass);

// An upright barrel in the box (x0, y0)-(x1, y1): bulging staves in the wood's colour, two hoops
// of the metal and, seen from a little above, its lid.
void Barrel(TCanvas& c, float x0, float y0, float x1, float y1, TRgba wood, TRgba hoop);

// Planks running across the box, each `height` high, a shade apart from row to row, with dark
// seams and staggered butt joints every `joint` pixels; nail heads at both ends of a plank when
// `nails` is set.
void PlankRows(TCanvas& c, float x0, float y0, float x1, float y1, float height, float joint, TRgba wood, bool nails);

} // namespace makeassets
