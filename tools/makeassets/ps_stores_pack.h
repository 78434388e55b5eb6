// The pirate ship's supplies, food holders and trash bin: one picture per supply (raw food
// crates for the left and right stations, the centre station's two raw parts, the snack and
// dessert trays, the two sauce pots, the ice bucket and the batter bowl), the warming tray of
// each food holder, the trash bin filling up frame by frame ("main" empties it) and the drop of
// water dripping beside it ("main", looping).
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the game asset folder); false when a file fails.
bool PsStoresPack();

} // namespace makeassets
