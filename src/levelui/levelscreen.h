// What the level screens of both worlds do alike as windows: their frame step runs on the game
// timer's clock, every frame, with the focus; and their scene is the sprite holder over black.
#pragma once

#include "ox/renderer.h"

namespace VT51 {
class TWindow;
}

namespace levelui {

// From the screen window's Init: its animation task runs on the clock of the scene utilities'
// game timer, every frame from now on; the window becomes its modal's default focus and takes
// the focus.
void StartLevelScreen(VT51::TWindow& window);

// Opens a 2D pass with the screen filled black and the sprite holder (the whole scene) drawn;
// false, drawing nothing, without a renderer. The caller draws what goes over the scene and
// closes the pass (TRenderer::End2d).
bool BeginLevelScene();

} // namespace levelui
