// The configuration switches the texture draws read: each is read from the configuration at
// its first use and kept for the rest of the process.
#pragma once

namespace VT51::oxTextureSwitches {

// "fixdrawsprite": the quick DrawSprite draws with alpha blending instead of the shared 2D
// effect's blend mode.
bool FixDrawSprite();
// "softwaretextureculling": sprite quads wholly outside the clip rectangle are dropped before
// they reach the renderer.
bool SoftwareCulling();
// Forgets the values read, so the next use reads the configuration again (tests that change
// the configuration).
void Reset();

} // namespace VT51::oxTextureSwitches
