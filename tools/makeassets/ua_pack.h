// The up-in-the-air minigame's pictures (per world: the playfield, the products thrown up with
// their icons and shadow, the dishes of the recipes, the ticket's three cards and the set
// counter; shared: the time bar, the bonus heart and the combo timer) and its sounds.
#pragma once

namespace makeassets {

bool UpInTheAirPack();

} // namespace makeassets
