// The submarine's hidden-object scene: the sea bed seen from the observation deck and its scenery
// pieces (sand, kelp, coral, a wreck, an anemone, an anchor) under minigame_hog/submarine/, and the
// sandwiches its sets make under minigame_hog/dishes/, as its level files name them.
#pragma once

namespace makeassets {

bool SubmarineHiddenObjectScenes();

} // namespace makeassets
