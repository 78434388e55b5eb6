// The flip-the-plate minigame's pictures (the plates of each world it runs in, their shadow,
// selection ring and combo timer, the time bar, the bonus heart, the table backgrounds), its
// sounds and the curves of its count-down and time-up texts.
#pragma once

namespace makeassets {

bool FlipThePlatePack();

} // namespace makeassets
