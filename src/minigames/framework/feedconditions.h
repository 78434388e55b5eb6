// The minigames' conditions for feed lines (shell/feedconditions.h):
//     mgstep <name>     the hint of that step of the running minigame's tutorial is on the screen
//                       ("collect_plate_1", the names of the game's tutorial file)
//     mgstep over       a minigame screen runs without a tutorial step left to show
// Each game names what its players touch itself (its own feedpoints.h).
#pragma once

void RegisterMinigameFeedConditions();
