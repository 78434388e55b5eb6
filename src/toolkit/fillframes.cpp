/*
 * Moves a sprite one frame on: with 5 frames, index 3 goes to 4, and 4 goes to playing "main".
 */
#include "toolkit/fillframes.h"

#include "ox/animatedsprite.h"

namespace fillframes {

void Step(VT51::TAnimatedSprite& sprite)
{
    const int next = sprite.GetCurrentFrame() + 1;
    sprite.Stop();
    if (next < sprite.GetNumFrames())
        sprite.SetCurrentFrame(next);
    else
        sprite.Play("main");
}

} // namespace fillframes
