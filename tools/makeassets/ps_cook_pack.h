// The pirate ship's cook pack: the grandma cook standing, cutting and walking with a dish, her
// order icons, the two salads she works on and the finished parts she carries, and her sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsCookPack();

} // namespace makeassets
