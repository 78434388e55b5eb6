// The stoves' and granny cooks' pack: the stove and its pan, coals, flames, steam, progress
// pictures and quality trigger; the quality bubble's cloud; the burner; the three cooks with
// their tables, order buttons, tickets and what they prepare; the product places' salads and the
// blender; the wave picture, the pulse curves and the stove and cook sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool CooksPack();

} // namespace makeassets
