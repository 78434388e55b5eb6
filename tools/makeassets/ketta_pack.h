// The heroine's pack: her figure standing and running up, down and right (left is drawn
// mirrored), each with empty hands, the right hand out and both hands out, reaching where her
// configuration draws the dishes she carries; her take sound and the power-up message curve.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool KettaPack();

} // namespace makeassets
