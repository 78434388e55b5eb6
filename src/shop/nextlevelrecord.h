// The kitchen the shop pictures is the one of the level it leads to, as that level begins: the
// record of the level just played (before any purchase of this visit) with the equipment the
// next level's element supplies by itself, and the seats that level sets. The purchases show
// through the shop's room objects, and through the preview's kitchen parts built from the working
// record (AsTheLevelBegins).
#pragma once

#include "progress/leveldata.h"

namespace VT51 {
class TiXmlElement;
}

namespace shop_next_level {

// A fresh record when there is no progress.
TLevelData Record();
// The record as the level the shop leads to begins with it, from the record it is played with
// (the working record with what this visit bought): the equipment its element supplies raised.
TLevelData AsTheLevelBegins(TLevelData played);
// The element of the level the shop leads to (its seats are in "places"); null without progress.
const VT51::TiXmlElement* Element();

} // namespace shop_next_level
