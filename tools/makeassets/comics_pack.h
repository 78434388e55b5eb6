// The comics between the worlds, one scene a page, drawn with the levels' own figures and room
// pictures: the first comic (to the pirate ship), the second (from the pirate ship to the log
// ride), the third (from the log ride to the haunted house) and the final comic (the story's end).
#pragma once

namespace makeassets {

// Writes the pages below the current folder (the asset folder); false when a file fails.
bool ComicsPack();

} // namespace makeassets
