// The sprites that draw a tappable kitchen object of worlds 2 to 5 as the player sees it, for the
// checks that look at the drawn level (where a tap lands, what covers what): a station's own
// picture, a source's, the trash bin with the recycling bin beside it, the minced meat's tray, a
// counter with the dishes on it; a stove's turn sign only while the stove asks for the turn. None
// for an object that takes no tap.
#pragma once

#include <vector>

#include "ox/sprite.h"
#include "support/restaurant_pictures.h"

namespace VT51::Testing {
class TPickingPass;
}
class TLRKetta;

namespace restaurant_test {

// (The kitchen objects' and the heroine's pictures are shared with the paced runs' screen checks.)
using VT51::Testing::HeroinePictures;
using VT51::Testing::KitchenObjectPictures;
// Draws the level's overlay into the cleared pass, every other sprite painted as a cover: the
// groups' sprites as ids 1, 2, ... and the heroine's as the id after them, which it returns.
int DrawGroupsAndHeroine(VT51::Testing::TPickingPass& pass, const std::vector<std::vector<VT51::TSpritePtr>>& groups,
                         const TLRKetta& heroine);

} // namespace restaurant_test
