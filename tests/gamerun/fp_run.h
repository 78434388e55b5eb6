// Flip the plate in a whole-game run: its screen window and level, and a player who taps what
// the game asks for, aiming from the live level: the plate the tutorial points at while a step
// points at one, else any shown plate of the needed type.
#pragma once

#include <string>

class TVLFpLevel;
class TVLFpLoop;
class TVLFpObject;

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// The level whose flip the plate is the minigame's tutorial.
constexpr unsigned kFlipThePlateTutorialLevel = 4;

// The screen window (also under an open panel), or null.
TVLFpLoop* FpWindow();
// The screen's level, or null.
TVLFpLevel* FpLevel();
// The plate the player should tap now, or null: the tutorial's pointed plate once it shows its
// dish, else a shown plate of the needed type; none while a tutorial step holds the board
// without pointing at a plate.
TVLFpObject* PlateToTap();
// Taps the plate at its centre.
void TapPlate(TLevelRun& run, const TVLFpObject& plate);

// Where play stands, for a failure's message.
std::string PlayState();

// Taps plates as they are due until that many sets are made, then lets the time run out, until
// the continue or fail panel is in; answers the panel's name, or why none came (the taps ran out,
// or nothing was due for two minutes of game time) with where play stands. The taps cost no game
// time, so a player who went on tapping would earn more bonus time than the sets take.
std::string PlayUntilTheResultPanel(TLevelRun& run, int sets);

// Flip the plate on the story road: the start panel's skip when the screen allows it, else a
// played game and the continue panel's "restaurant"; on to the restaurant level in both cases.
// Saves a screenshot of the start panel when asked ("<prefix>fp_panel_start.png"). Fails the test
// (fatally) when a screen does not come.
void PassFlipThePlate(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
