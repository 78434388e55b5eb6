// The engine's sample game, a test program on samples/assets.
// Its enter hook runs "scripts/mainloop.lua" through the window script, as the game's will: the
// script shows a dialog built with the window library (a picture, a text with markup, a button
// that plays a sound and starts a particle effect, a slider and a text entry). The sample adds
// two script functions of its own:
//   StartEffect(script, x, y)  plays a particle effect at that screen point;
//   QuitGame(reason)           ends the program through the orderly shut-down.
#pragma once

namespace VT51::Sample {

// Particle effects running now (drawn above the windows), and particles drawn by the latest
// frame; for tests and the status line.
int RunningEffectCount();
int ParticlesDrawnLastFrame();

} // namespace VT51::Sample
