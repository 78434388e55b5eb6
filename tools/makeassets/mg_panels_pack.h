// The minigames' panel pack: the enter and exit curves of the start, continue and fail panels
// (their fade, lamps, pictures and sounds are the level panels').
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool MgPanelsPack();

} // namespace makeassets
