// The pirate ship's service-window pack: the pirate car (a wooden cart with a sail and a window
// the guest shows through), the window's bell and the shutters that board it up, the car's drive
// curves, the fades that open the window, and the boards sound.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool PsCarPack();

} // namespace makeassets
