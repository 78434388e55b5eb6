// The pirate ship's item pictures: the simple items (dirty dishes, snack, drinks, dessert, raw
// and burnt ingredients, the cook's tools), the empty plate and the dish parts that stack on
// it, each 64 x 64; and the clear picture "ui/empty1".
#pragma once

namespace makeassets {

class TCanvas;

// The battered dish's fried strips (the right station's second part, "mr_item02"), moved by
// (dx, dy) from where the 64 x 64 item picture draws them: the dish of the day's counter and
// the galley's sign show the same dish the guests' bubbles show.
void FriedStrips(TCanvas& canvas, float dx, float dy);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsItemsPack();

} // namespace makeassets
