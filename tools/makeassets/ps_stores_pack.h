// The pirate ship's supplies, food holders and trash bin: one picture per supply (the raw meat
// board and the fish crate of the left and right stations, the cook's rice sack and basket of
// greens, the snack cones, the cake stand, the two sauce pots, the ice bucket and the batter
// bowl), the warming tray of each food holder, the trash bin filling up frame by frame ("main"
// empties it) and the drop of water dripping beside it ("main", looping).
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the game asset folder); false when a file fails.
bool PsStoresPack();

} // namespace makeassets
