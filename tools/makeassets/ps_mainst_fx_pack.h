// What a pirate-ship cooking station shows and sounds while it works: the flames under the pan
// ("main"), the oven and stove glows, the oil bubbles of the fryer ("main"), the steam of an
// overcooking dish and the dark smoke of a burnt one ("main"), the unused turbo sparkle, the
// green cooking bar and the red overcooking bar (frames 0 empty to 8 full), the safe-flame timer
// (frames 0 run out to 10 full) with its burn icon; and the cooking and ready sounds of the
// grill pan and the fryer.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the game asset folder); false when a file fails.
bool PsMainStFxPack();

} // namespace makeassets
