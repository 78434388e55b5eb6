// The hidden-object minigame's pictures (the scenes' pieces and hidden objects of every level file,
// the dishes the sets make, the status column, the time bar, the bonus heart and flash), its
// sounds and the curve of its "everything found" text.
#pragma once

namespace makeassets {

bool HiddenObjectPack();

} // namespace makeassets
