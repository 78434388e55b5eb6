// Flip the plate's named points for feed lines (shell/feedpoints.h):
//     @plate<n>    plate n of the level file (numbered from 0, row by row, as the file lists its
//                  places): its middle, or with "aim pictures" the middle of its picture (the
//                  dish it shows, or the empty plate)
#pragma once

void RegisterFpFeedPoints();
