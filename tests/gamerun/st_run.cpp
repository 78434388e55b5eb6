/*
 * Plays the stacker minigame by touch inside a whole-game run. Each step reads the live level,
 * asks the aim where the heroine should stand, and either touches there or lets game time pass;
 * the steps repeat until a result panel shows or their limit runs out. Window and level are looked
 * up anew on each call, so no pointer is kept across frames in which the screen may close.
 */
#include "st_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "minigames/framework/tutorial.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/loop.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

namespace {

// Touches go to the bottom of the screen, below the tutorial's hints and the interface.
constexpr int kTouchY = 700;
// The heroine is close enough to where the aim wants her.
constexpr float kCloseEnough = 4.0f;
// Five minutes of 100 ms steps: a level's time and its bonus time, many times over.
constexpr int kStepLimit = 3000;

} // namespace

TVLStackerLoop* StackerWindow()
{
    TWindow* window = InAnyModal("stackerminigame");
    return window ? window->GetCast<TVLStackerLoop>() : nullptr;
}

TVLStackerLevel* StackerLevel()
{
    TVLStackerLoop* window = StackerWindow();
    return window ? window->GetLevel() : nullptr;
}

std::string StackerPlayState()
{
    const TVLStackerLevel* level = StackerLevel();
    if (!level)
        return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    std::ostringstream state;
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, "
          << level->GetCompletedSets() << " sets, " << level->GetPlate().size() << " stacked, "
          << level->GetFallingProducts().size() << " falling, tutorial step "
          << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished " << level->Finished();
    return state.str();
}

const char* StackerResultPanel()
{
    for (const char* name : {"stacker_panel_continue", "stacker_panel_fail"})
        if (ShownPanel(name))
            return name;
    return nullptr;
}

void StackerStep(TLevelRun& run, stacker_aim::eAim aim)
{
    const TVLStackerLevel* level = StackerLevel();
    // Outside kPlay, or when either window lookup fails, the step falls through to the wait, so
    // the game can still move on.
    if (level && level->GetState() == TVLStackerLevel::kPlay && StackerWindow() && Find("stackerminigame"))
    {
        const float x = stacker_aim::AimX(*level, aim);
        // A band rather than equality, since two floats would seldom match and the player would
        // touch forever: with the heroine at 300, an aim of 303 waits and one of 305 touches.
        if (std::fabs(x - level->GetKettaPosition().x) > kCloseEnough)
        {
            run.App().Click(int(std::lround(x)), kTouchY);
            return;
        }
    }
    run.WaitUntil([] { return false; }, 1);
}

std::string StackerPlayUntilTheResultPanel(TLevelRun& run, stacker_aim::eAim aim)
{
    // The condition never holds, so only a panel or the limit ends play, and the answer is ignored
    // in favour of the panel lookup below.
    StackerPlayUntil(
        run, aim, [] { return false; }, kStepLimit);
    if (const char* panel = StackerResultPanel())
        return panel;
    return "no result panel: " + StackerPlayState();
}

void PassStacker(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE("stacker");
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("stacker_panel_start") != nullptr; }, 600)) << debug.Text();
    if (shotPrefix)
        run.App().SaveFrame(std::string(shotPrefix) + "stacker_panel_start.png");
    // Skipping brings no result panel, so this path must return before the "restaurant" tap.
    if (Find("skip"))
    {
        ASSERT_TRUE(run.Tap("skip"));
        return;
    }
    ASSERT_TRUE(run.Tap("start"));
    ASSERT_EQ("stacker_panel_continue", StackerPlayUntilTheResultPanel(run, stacker_aim::eAim::kCatchGood))
        << debug.Text();
    ASSERT_TRUE(run.Tap("restaurant"));
}

} // namespace VT51::Testing
