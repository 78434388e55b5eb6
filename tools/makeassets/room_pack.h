// The restaurant room's pack: the log ride's interior pictures (the backdrop and furniture at every
// upgrade level, the dish-of-the-day and closed signs), the guest table, the food-holder tables,
// and the interior file that places them; with it, the apprentice who works in the room and the
// tutorial's arrow and hint box.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool RoomPack();

} // namespace makeassets
