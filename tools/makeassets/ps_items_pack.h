// The pirate ship's item pictures: the simple items (dirty dishes, snack, drinks, dessert, raw
// and burnt ingredients, the cook's tools), the empty plate and the dish parts that stack on
// it, each 64 x 64; and the clear picture "ui/empty1".
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsItemsPack();

} // namespace makeassets
