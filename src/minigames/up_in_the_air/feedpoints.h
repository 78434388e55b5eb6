// Up in the air's named points for feed lines (shell/feedpoints.h):
//     @thrown<n>   object n of the level file (numbered from 0, as its start and end points are)
//                  while its product is up in the air: its middle, or with "aim pictures" the
//                  middle of the product's picture
#pragma once

void RegisterUaFeedPoints();
