// A small stand-in game that drives the engine until the real game shell provides its hooks:
// it shows a colour that changes on every click or tap, and a marker where the last touch was.
#pragma once

// Draws the sample's frame through the renderer (passed to OxbrennExec as the draw call-back
// while no window manager draws the game's screens).
void SampleDraw();
