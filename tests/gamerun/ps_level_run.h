// The pirate ship's level screens in a whole-game run (level_run.h): the level being played, a
// point that taps one of its objects and the start from the level's start panel.
#pragma once

#include "ox/rect.h"

class TPSGameObject;
class TPSLevel;

namespace VT51::Testing {

class TLevelRun;

// The pirate-ship level being played, or null.
TPSLevel* PSLevel();

// A point that hits the object: its position is not always inside its touch area, so the
// neighbourhood is scanned for a point its HitTest accepts ((-1, -1) for none).
TPoint Inside(TPSGameObject& object);

// What the minigame before level 4 leaves in the record, set once the level is selected: three
// portions of the battered dish for its dish-of-the-day counter.
void LeaveTheDishOfTheDay();

// Waits for the opened level and its start panel and taps the panel's button: answers whether the
// level then plays (the game window on top again).
bool StartPSLevelFromThePanel(TLevelRun& run);

} // namespace VT51::Testing
