// Up in the air in a whole-game run: its screen window and level, and a player who taps what the
// ticket asks for, aiming from the live level: the product the tutorial points at while a step
// points at one, else any up product the set still needs.
#pragma once

#include <string>

class TVLUaLevel;
class TVLUaLoop;
class TVLUaObject;

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// The level whose up in the air is the minigame's tutorial.
constexpr unsigned kUpInTheAirTutorialLevel = 12;

// The screen window (also under an open panel), or null.
TVLUaLoop* UaWindow();
// The screen's level, or null.
TVLUaLevel* UaLevel();
// The product the player should tap now, or null: the tutorial's pointed product once its hint
// shows, else an up product the set still needs; none while a tutorial step holds the field
// without pointing at a product.
TVLUaObject* ProductToTap();
// Taps the product at its centre.
void TapProduct(TLevelRun& run, const TVLUaObject& product);

// Where play stands, for a failure's message.
std::string UaPlayState();

// Taps products as they are due until that many sets are made, then lets the time run out, until
// the continue or fail panel is in; answers the panel's name, or why none came (the taps ran out,
// or nothing was due for two minutes of game time) with where play stands.
std::string PlayUpInTheAirUntilTheResultPanel(TLevelRun& run, int sets);

// Up in the air on the story road: the start panel's skip when the screen allows it, else a
// played game and the continue panel's "restaurant"; on to the restaurant level in both cases.
// Saves a screenshot of the start panel when asked ("<prefix>ua_panel_start.png"). Fails the test
// (fatally) when a screen does not come.
void PassUpInTheAir(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
