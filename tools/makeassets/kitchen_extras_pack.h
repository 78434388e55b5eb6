// The log ride kitchen's further objects: the cola machine (body, back, pouring stream, speed
// badge, frosty particle and its curves), the meat chopper and its minced-meat tray, the chili
// with its refill gauge, the jukebox with its rest gauge and tune, and the apprentice's phone
// with its points gauge and countdown timer.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool KitchenExtrasPack();

} // namespace makeassets
