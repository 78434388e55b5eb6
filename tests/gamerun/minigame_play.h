// A minigame in a whole-game run, whichever it is: a player who taps what the live level says is
// due until enough sets are made and then lets the time run out, and the minigame passed on the
// story road (skipped when the start panel offers the skip, else played to its continue panel).
#pragma once

#include <string>

#include "ox/rect.h"

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// What the minigame tutorial lets the player tap now: anything (no tutorial, or a step that holds
// nothing), only what its arrow points at once the hint shows (hintShown says whether it does),
// or nothing (a step that holds the field without pointing).
enum class eTutorialTaps
{
    kAny,
    kPointed,
    kNothing,
};
eTutorialTaps TutorialTaps(bool& hintShown);

// What the run needs of one minigame: its panels' names and, from the live level, the sets made
// so far, the point to tap now and where play stands (for a failure's message).
struct TMinigamePlay
{
    const char* startPanel;
    const char* continuePanel;
    const char* failPanel;
    int (*sets)();
    // True, with the point, while a tap is due.
    bool (*due)(TPoint& point);
    std::string (*state)();
};

// Taps what is due until that many sets are made, then lets the time run out, until the continue
// or fail panel is in; answers the panel's name, or why none came (the taps ran out, or nothing
// was due for two minutes of game time) with where play stands. The taps cost no game time, so a
// player who went on tapping would earn more bonus time than the sets take.
std::string PlayMinigameUntilTheResultPanel(TLevelRun& run, const TMinigamePlay& game, int sets);

// The minigame on the story road: the start panel's skip when the screen allows it, else a played
// game (one set) and the continue panel's "restaurant"; on to the restaurant level in both cases.
// Saves a screenshot of the start panel when asked ("<prefix><start panel>.png"). Fails the test
// (fatally) when a screen does not come.
void PassMinigame(TLevelRun& run, const TMinigamePlay& game, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
