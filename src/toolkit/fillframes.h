// Pictures whose frames show how full something is (a trash bin): each addition shows the next
// frame, and past the last one the "main" timeline plays, showing it emptied.
//
//   fillframes::Step(*bin);   // one more thrown in
#pragma once

namespace VT51 {
class TAnimatedSprite;
} // namespace VT51

namespace fillframes {

// Stops the animation and shows the next frame; past the last frame plays "main" instead.
void Step(VT51::TAnimatedSprite& sprite);

} // namespace fillframes
