// The kitchen the shop pictures is the one of the level it leads to, as that level begins: the
// record of the level just played (before any purchase of this visit) with the equipment the
// next level's element supplies by itself. The purchases show through the shop's room objects.
#pragma once

#include "progress/leveldata.h"

namespace shop_next_level {

// A fresh record when there is no progress.
TLevelData Record();

} // namespace shop_next_level
