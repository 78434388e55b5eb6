// The heroine's pack: her figure standing and running up, down and right (left is drawn
// mirrored), each with empty hands, the right hand out and both hands out, reaching where her
// configuration draws the dishes she carries; her take sound and the power-up message curve.
#pragma once

#include "canvas.h"
#include "figure_view.h"

namespace makeassets {

// The heroine's frame size: her pictures are 80 x 128 a frame.
constexpr int kHeroineFrameW = 80, kHeroineFrameH = 128;

// Draws her as her pictures show her, one frame with its left edge at `left` (the canvas's
// placement sets her size elsewhere): seen from the view (the side view faces right), standing or
// running, with 0 to 2 hands held out to carry (right hand first) and her legs at the step (-1 to
// 1; 0 with the feet together).
void PaintHeroine(TCanvas& c, float left, eView view, bool running, int handsOut, float step);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool KettaPack();

} // namespace makeassets
