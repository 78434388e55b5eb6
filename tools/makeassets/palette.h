// The colours most pictures share: the outline ink, the cream of panels and the gold of stars
// and rims. A pack with a look of its own keeps its own colours instead.
#pragma once

#include "canvas.h"

namespace makeassets {

inline const TRgba kInk{40, 30, 60, 255};
inline const TRgba kCream{250, 240, 215, 255};
inline const TRgba kGold{245, 190, 60, 255};

} // namespace makeassets
