// The comics' pages, one scene a page, each written as "comics/<comic>/panel<n>.png" below the
// asset folder (the folders exist). The first comic leads from the menu to the pirate ship, the
// second from the pirate ship to the log ride, the third from the log ride to the haunted house,
// the final one ends the story.
#pragma once

namespace makeassets {

bool Comic1Pages();
bool Comic2Pages();
bool Comic3Pages();
bool ComicFinalPages();

} // namespace makeassets
