/*
 * Takes a run through a minigame, from its start panel back to the restaurant. It skips the game
 * if the panel offers that; otherwise it taps whatever the game's own callbacks report as due. The
 * play answers with a string, either the result panel's name or a message saying where it got
 * stuck.
 */
#include "minigame_play.h"

#include <gtest/gtest.h>

#include "minigames/framework/tutorial.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

eTutorialTaps TutorialTaps(bool& hintShown)
{
    hintShown = false;
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (!tutorial || tutorial->IsOver())
        return eTutorialTaps::kAny;
    const TVLMgTutorial::TStepInfo& step = tutorial->GetSteps()[tutorial->GetCurrentStep()];
    // An arrow step outranks the object lock, and only here can hintShown become true.
    if (step.arrow)
    {
        hintShown = step.shown;
        return eTutorialTaps::kPointed;
    }
    return tutorial->LockedObjects() ? eTutorialTaps::kNothing : eTutorialTaps::kAny;
}

std::string PlayMinigameUntilTheResultPanel(TLevelRun& run, const TMinigamePlay& game, int sets)
{
    // Far more taps than the sets need (a wrong wave costs none), and two minutes of game time.
    const int tapLimit = 20 * sets + 20;
    constexpr int kWaitLimit = 1200;
    const char* panel = nullptr;
    auto resultPanel = [&] {
        for (const char* name : {game.continuePanel, game.failPanel})
            if (ShownPanel(name))
                panel = name;
        return panel != nullptr;
    };
    TPoint tap;
    // Once the wanted sets are made nothing counts as due, so the wait runs on until a result
    // panel shows.
    auto tapDue = [&] { return game.sets() < sets && game.due(tap); };
    // Frames of 100 ms while nothing is due: what is due stays so for more than a second.
    for (int taps = 0; taps < tapLimit; ++taps)
    {
        // The panel is checked first, so due is not asked once the result is up.
        if (!run.WaitUntil([&] { return resultPanel() || tapDue(); }, kWaitLimit))
            return "nothing due: " + game.state();
        if (panel)
            return panel;
        run.App().Click(tap.x, tap.y);
    }
    return "no result panel after the taps: " + game.state();
}

void PassMinigame(TLevelRun& run, const TMinigamePlay& game, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE(game.startPanel);
    ASSERT_TRUE(run.FramesUntil([&] { return ShownPanel(game.startPanel) != nullptr; }, 600)) << debug.Text();
    if (shotPrefix)
        run.App().SaveFrame(std::string(shotPrefix) + game.startPanel + ".png");
    if (Find("skip"))
    {
        ASSERT_TRUE(run.Tap("skip"));
        return;
    }
    ASSERT_TRUE(run.Tap("start"));
    // A stuck play's message matches no panel name, so the comparison below fails and prints it.
    const std::string panel = PlayMinigameUntilTheResultPanel(run, game, 1);
    ASSERT_EQ(game.continuePanel, panel) << debug.Text();
    ASSERT_TRUE(run.Tap("restaurant"));
}

} // namespace VT51::Testing
