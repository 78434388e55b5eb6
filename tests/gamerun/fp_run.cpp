#include "fp_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/tutorial.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

TVLFpLoop* FpWindow()
{
    TWindow* window = InAnyModal("fpminigame");
    return window ? window->GetCast<TVLFpLoop>() : nullptr;
}

TVLFpLevel* FpLevel()
{
    TVLFpLoop* window = FpWindow();
    return window ? window->GetLevel() : nullptr;
}

TVLFpObject* PlateToTap()
{
    TVLFpLevel* level = FpLevel();
    if (!level || level->GetState() != TVLFpLevel::kPlay) return nullptr;
    if (const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance(); tutorial && !tutorial->IsOver())
    {
        // A step that points at a plate takes a tap on that plate alone, once its hint shows.
        const TVLMgTutorial::sStepInfo& step = tutorial->GetSteps()[tutorial->GetCurrentStep()];
        if (step.arrow)
        {
            TVLFpObject* target = level->GetTutorialTarget();
            return step.shown && target && target->GetState() == TVLFpObject::kShown ? target : nullptr;
        }
        if (tutorial->LockedObjects()) return nullptr;
    }
    for (TVLFpObject* plate : level->GetPlates())
        if (plate->GetState() == TVLFpObject::kShown && plate->GetType() == level->GetNeededType()) return plate;
    return nullptr;
}

std::string PlayState()
{
    const TVLFpLevel* level = FpLevel();
    if (!level) return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    std::ostringstream state;
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, " << level->GetSets()
          << " sets, tutorial step " << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished "
          << level->Finished();
    return state.str();
}

void TapPlate(TLevelRun& run, const TVLFpObject& plate)
{
    run.App().Click(int(plate.GetPosition().x), int(plate.GetPosition().y));
}

std::string PlayUntilTheResultPanel(TLevelRun& run, int sets)
{
    // Far more taps than the sets need (a wrong wave costs none), and two minutes of game time.
    const int tapLimit = 20 * sets + 20;
    constexpr int kWaitLimit = 1200;
    const char* panel = nullptr;
    auto resultPanel = [&panel] {
        for (const char* name : {"fp_panel_continue", "fp_panel_fail"})
            if (ShownPanel(name)) panel = name;
        return panel != nullptr;
    };
    auto tapDue = [sets] {
        const TVLFpLevel* level = FpLevel();
        return level && level->GetSets() < sets && PlateToTap();
    };
    // Frames of 100 ms while nothing is due: a plate shows its dish for more than a second.
    for (int tap = 0; tap < tapLimit; ++tap)
    {
        if (!run.WaitUntil([&] { return resultPanel() || tapDue(); }, kWaitLimit)) return "nothing due: " + PlayState();
        if (panel) return panel;
        TapPlate(run, *PlateToTap());
    }
    return "no result panel after the taps: " + PlayState();
}

void PassFlipThePlate(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE("flip the plate");
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("fp_panel_start") != nullptr; }, 600)) << debug.Text();
    if (shotPrefix) run.App().SaveFrame(std::string(shotPrefix) + "fp_panel_start.png");
    if (Find("skip"))
    {
        ASSERT_TRUE(run.Tap("skip"));
        return;
    }
    ASSERT_TRUE(run.Tap("start"));
    const std::string panel = PlayUntilTheResultPanel(run, 1);
    ASSERT_EQ("fp_panel_continue", panel) << debug.Text();
    ASSERT_TRUE(run.Tap("restaurant"));
}

} // namespace VT51::Testing
