/*
 * Clamps the changed heart count, so taking one from 0 leaves 0.
 */
#include "pirateship/sim/iteminfo.h"

#include <algorithm>

void TPSItemInfo::AddQuality(int delta)
{
    quality = std::clamp(quality + delta, 0, kMaxQuality);
}
