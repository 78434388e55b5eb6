// The stacker's named points for feed lines (shell/feedpoints.h):
//     @falling_good   the good product falling lowest that has not yet passed the heroine's
//                     tray: its middle, or with "aim pictures" the middle of its picture; a tap
//                     there brings the heroine under it
#pragma once

void RegisterStackerFeedPoints();
