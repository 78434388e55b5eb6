// The stacker in a whole-game run: its screen window and level, and a player who moves the
// heroine by touches aimed from the live level (support/stacker_aim.h): under the good products
// and away from the bad ones, or away from everything.
#pragma once

#include <string>

#include "support/stacker_aim.h"

class TVLStackerLevel;
class TVLStackerLoop;

namespace VT51::Testing {

class TLevelRun;

// The level whose stacker is the minigame's tutorial.
constexpr unsigned kStackerTutorialLevel = 23;

// The screen window (also under an open panel), or null.
TVLStackerLoop* StackerWindow();
// The screen's level, or null.
TVLStackerLevel* StackerLevel();
// Where play stands, for a failure's message.
std::string StackerPlayState();
// The result panel ("stacker_panel_continue" or "stacker_panel_fail") once it has come in, else
// null.
const char* StackerResultPanel();

// One step of the player: a touch where the aim puts the heroine when she is not there yet
// (two frames), else a wait of 100 ms of game time.
void StackerStep(TLevelRun& run, stacker_aim::eAim aim);
// Steps until the condition holds or the result panel is in, at most the steps given; answers
// whether the condition held.
template <class TCondition>
bool StackerPlayUntil(TLevelRun& run, stacker_aim::eAim aim, TCondition condition, int steps)
{
    for (int step = 0; step < steps; ++step)
    {
        if (condition())
            return true;
        if (StackerResultPanel())
            return false;
        StackerStep(run, aim);
    }
    return condition();
}
// Plays until the result panel is in (at most five minutes of game time); answers its name, or
// why none came with where play stands.
std::string StackerPlayUntilTheResultPanel(TLevelRun& run, stacker_aim::eAim aim);

class TDebugCapture;

// The stacker on the story road: the start panel's skip when the screen allows it, else a game
// played under the good products to the continue panel and its "restaurant"; on to the
// restaurant level in both cases. Saves a screenshot of the start panel when asked
// ("<prefix>stacker_panel_start.png"). Fails the test (fatally) when a screen does not come.
void PassStacker(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
