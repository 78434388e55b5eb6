// Hidden objects in a whole-game run: its screen window and level, and a player who taps what the
// game lets them find, aiming from the live level: the object the tutorial points at while a step
// locks the others, else any hidden object whose order the status panel shows, tapped at a point
// of its outline that no hidden object below it covers.
#pragma once

#include <string>

class TVLHogLevel;
class TVLHogLoop;
class TVLHogObject;

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// The screen window (also under an open panel), or null.
TVLHogLoop* HogWindow();
// The screen's level, or null.
TVLHogLevel* HogLevel();
// The object the player should tap now, or null (none while the level is not playing, while a
// tutorial step holds the scene without pointing at an object, or when no object that may be
// picked can be touched).
TVLHogObject* ObjectToTap();
// Taps the object where the level picks it; false when no point of its outline picks it.
bool TapObject(TLevelRun& run, const TVLHogObject& object);

// Where play stands, for a failure's message.
std::string HogPlayState();

// Taps objects as they are due until that many have been tapped (all of them for -1), then lets
// the time run out, until the continue or fail panel is in; answers the panel's name, or why none
// came (an object could not be tapped, or nothing was due for two minutes of game time) with
// where play stands.
std::string PlayHogUntilTheResultPanel(TLevelRun& run, int objects = -1);

// Hidden objects on the story road: the start panel's skip when the screen allows it, else a
// played game (every object found) and the continue panel's "restaurant"; on to the restaurant
// level in both cases. Saves a screenshot of the start panel when asked
// ("<prefix>hog_panel_start.png"). Fails the test (fatally) when a screen does not come.
void PassHiddenObjects(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
