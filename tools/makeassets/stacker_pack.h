// The stacker minigame's pictures: the scene of each world it runs in (backdrop, ceiling and
// floor bar), the world's products (two good ones, a bad one and a bomb, each with its highlight
// outline), the world's dish, the heroine with her tray and thought cloud, the timer bar, the
// bonus heart, the status panel's pictures; and its sounds.
#pragma once

namespace makeassets {

bool StackerPack();

} // namespace makeassets
