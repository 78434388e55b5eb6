// The kitchen the shop pictures is the one of the level it leads to, as that level begins: the
// record of the level just played (before any purchase of this visit) with the equipment the
// next level's element supplies by itself, and the seats that level sets. The purchases show
// through the shop's room objects.
#pragma once

#include "progress/leveldata.h"

namespace VT51 {
class TiXmlElement;
}

namespace shop_next_level {

// A fresh record when there is no progress.
TLevelData Record();
// The element of the level the shop leads to (its seats are in "places"); null without progress.
const VT51::TiXmlElement* Element();

} // namespace shop_next_level
