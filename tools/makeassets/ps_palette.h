// The colours the pirate ship's packs share: its metals, planks and rope, and the food and drink
// that more than one of its packs draws.
#pragma once

#include "canvas.h"

namespace makeassets {

inline const TRgba kIron{70, 70, 80, 255};
inline const TRgba kCopper{200, 120, 60, 255};
inline const TRgba kCopperDark{130, 70, 35, 255};
inline const TRgba kPlankWood{165, 105, 55, 255};
inline const TRgba kPlankWoodDark{105, 60, 30, 255};
inline const TRgba kRope{200, 170, 110, 255};
inline const TRgba kGlass{190, 225, 245, 170};
inline const TRgba kCola{90, 45, 25, 255};
inline const TRgba kPotato{215, 185, 120, 255};
inline const TRgba kFries{250, 210, 80, 255};
inline const TRgba kRice{252, 250, 235, 255};

} // namespace makeassets
