// The restaurant guests' pack: the nine guest kinds drawn from one parametric figure (every pose
// with its colour mask, legs and the timelines the guests play), the mood faces, ear steam, the
// order bubble, money, photo and bonus pictures, the log ride's chairs, trays, streak numbers
// and table items, the guests' curves and sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool GuestsPack();

} // namespace makeassets
