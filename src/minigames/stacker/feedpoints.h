// The stacker's named points for feed lines (shell/feedpoints.h):
//     @falling_good   the good product falling lowest on the screen that has not yet passed
//                     the heroine's tray: its middle, or with "aim pictures" the middle of its
//                     picture; a tap there brings the heroine under it
#pragma once

class TVLStackerLevel;
class TVLStackerProduct;

void RegisterStackerFeedPoints();

// The product @falling_good names, or null: of the good products whose middle has come onto
// the screen and that have not passed the tray, the lowest.
const TVLStackerProduct* LowestGoodFallingInSight(const TVLStackerLevel& level);
