// The main menu's pack: the scene pictures and curves, the menu's buttons, the pointing cursor
// and the menu's sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool MenuPack();

} // namespace makeassets
