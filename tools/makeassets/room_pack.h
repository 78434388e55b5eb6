// The restaurant room's pack: the log ride's interior pictures (every upgrade level of the walls,
// floors and decor, each showing its number), the guest table, the food-holder tables, and the
// interior file that places them; with it, the apprentice who works in the room and the
// tutorial's arrow and hint box.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool RoomPack();

} // namespace makeassets
