// The comics between the worlds: the panels of the second comic (from the pirate ship to the log
// ride), the third (from the log ride to the haunted house) and the final comic (the story's end).
// The first comic's panels are the main menu pack's.
#pragma once

namespace makeassets {

// Writes the panels below the current folder (the asset folder); false when a file fails.
bool ComicsPack();

} // namespace makeassets
