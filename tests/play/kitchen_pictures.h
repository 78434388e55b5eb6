// The sprites that draw a tappable kitchen object of worlds 2 to 5 as the player sees it, for the
// checks that look at the drawn level (where a tap lands, what covers what): a station's own
// picture, a source's, the trash bin with the recycling bin beside it, the minced meat's tray, a
// counter with the dishes on it; a stove's turn sign only while the stove asks for the turn. None
// for an object that takes no tap.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ox/sprite.h"
#include "support/restaurant_pictures.h"

namespace VT51::Testing {
class TPickingPass;
}
class TLRKetta;
class TLRLevel;
class TLRObject;

namespace restaurant_test {

// (The kitchen objects' and the heroine's pictures are shared with the paced runs' screen checks.)
using VT51::Testing::HeroinePictures;
using VT51::Testing::KitchenObjectPictures;
// What a heat station (a stove or a burner) shows of its state, each with its name: its bar, its
// turn sign or button while it asks for the turn, and its turn bubble. None for other objects.
std::vector<std::pair<std::string, std::vector<VT51::TSpritePtr>>> StationSigns(TLRObject& object);
// Every heat station of the level with a product done on it (its full bar and ready sign show),
// asking for the turn with its bubble fully shown.
void CookEverywhere(TLRLevel& level);
// Draws the level's overlay into the cleared pass, every other sprite painted as a cover: the
// groups' sprites as ids 1, 2, ... and the heroine's as the id after them, which it returns. Given
// dishesId, the dishes in her hands get an id of their own (the one after hers, set there).
int DrawGroupsAndHeroine(VT51::Testing::TPickingPass& pass, const std::vector<std::vector<VT51::TSpritePtr>>& groups,
                         const TLRKetta& heroine, int* dishesId = nullptr);

} // namespace restaurant_test
