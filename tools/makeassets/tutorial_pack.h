// The restaurant tutorial's pictures: the arrow that points at what a step is about (drawn
// pointing left; the panel turns it) and the hint box.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool TutorialPack();

} // namespace makeassets
