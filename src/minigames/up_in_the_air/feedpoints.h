// Up in the air's named points for feed lines (shell/feedpoints.h):
//     @thrown<n>   object n of the level file (numbered from 0, as its start and end points are)
//                  while its product is up in the air: its middle, or with "aim pictures" the
//                  middle of the product's picture
//     @wanted_product  the first product in the air, in the level file's order, that the set
//                  still needs and that a tap reaches now (none while a tutorial hint holds the
//                  scene for another object): what a player following the ticket taps
#pragma once

void RegisterUaFeedPoints();
