// The restaurant level's score and panel pack: the fly-text curves of the score system, the
// panels' enter and exit curves, their fade, lamps and the heroine's wink, the status bar's
// lamp strip, board, progress bars and clock dial, the apprentice's star and the panel and apprentice
// sounds.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool LevelPanelsPack();

} // namespace makeassets
