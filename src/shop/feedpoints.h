// The shop's names for feed lines (shell/feedpoints.h, shell/feedconditions.h):
//     @upgrade_<tag>        the list's button of the upgrade with that tag of the world's shop
//                           file ("jukebox", "wall_2"), lead or shown variant: its middle, or with
//                           "aim pictures" the middle of its frame as drawn
//     shoptutorial ...      the shop lesson on the shop's hint panel, as the pirate ship's
//                           "tutorial" condition reads it: "frame N current", "frame N shown",
//                           "over"
#pragma once

void RegisterShopFeedPoints();
