// The game shell's pack: the start loader's filling ring and the start screen's buttons.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool ShellPack();

} // namespace makeassets
