// The haunted house's pack (world 3): its kitchen's food and sources, its room (walls, floors,
// rug, wall pieces, signs, seats, the hearse at the drive-up window, the ghosts past the windows),
// the room's and the window's files, its shop pictures and its hidden-object scenery. Written below the asset folder.
#pragma once

#include "canvas.h"
#include "hog_scenes.h"

namespace makeassets {

// The haunted house's bone white: the whites of its eyes (the food's eyeballs, the portrait's).
inline const TRgba kBone{245, 240, 225, 255};

// The food pictures (with bite frames for what guests eat), the sources' pictures and what the
// stoves show cooking.
bool HauntedHouseKitchen();
// The room, its files and the shop's pictures.
bool HauntedHouseRoom();

// The hall's wall (its arched windows onto the night) and its floor as the room shows them at the
// upgrade level 1 to 3, from (0, 0), kRoomWidth wide (room_layout.h).
void PaintHauntedHouseWall(TCanvas& c, int level);
void PaintHauntedHouseFloor(TCanvas& c, int level);

inline bool HauntedHousePack()
{
    return HauntedHouseKitchen() && HauntedHouseRoom() && HauntedHouseHogScenes();
}

} // namespace makeassets
