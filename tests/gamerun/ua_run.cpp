#include "ua_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

namespace {

bool Tappable(const TVLUaObject& product)
{
    return product.GetState() == TVLUaObject::kUp || product.GetState() == TVLUaObject::kFalling;
}

} // namespace

TVLUaLoop* UaWindow()
{
    TWindow* window = InAnyModal("uaminigame");
    return window ? window->GetCast<TVLUaLoop>() : nullptr;
}

TVLUaLevel* UaLevel()
{
    TVLUaLoop* window = UaWindow();
    return window ? window->GetLevel() : nullptr;
}

TVLUaObject* ProductToTap()
{
    TVLUaLevel* level = UaLevel();
    if (!level || level->GetState() != TVLUaLevel::kPlay) return nullptr;
    if (const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance(); tutorial && !tutorial->IsOver())
    {
        // A step that points at a product takes a tap on that product alone, once its hint shows.
        const TVLMgTutorial::sStepInfo& step = tutorial->GetSteps()[tutorial->GetCurrentStep()];
        if (step.arrow)
        {
            TVLUaObject* target = level->GetTutorialTarget();
            return step.shown && target && Tappable(*target) ? target : nullptr;
        }
        if (tutorial->LockedObjects()) return nullptr;
    }
    // Up products only: one that has started to fall may be gone before the tap lands.
    for (TVLUaObject* product : level->GetObjects())
        if (product->GetState() == TVLUaObject::kUp && level->GetStillNeeded().count(product->GetType()))
            return product;
    return nullptr;
}

void TapProduct(TLevelRun& run, const TVLUaObject& product)
{
    run.App().Click(int(product.GetPosition().x), int(product.GetPosition().y));
}

std::string UaPlayState()
{
    const TVLUaLevel* level = UaLevel();
    if (!level) return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    std::ostringstream state;
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, " << level->GetSets()
          << " sets, tutorial step " << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished "
          << level->Finished();
    return state.str();
}

std::string PlayUpInTheAirUntilTheResultPanel(TLevelRun& run, int sets)
{
    const int tapLimit = 20 * sets + 20;
    constexpr int kWaitLimit = 1200;
    const char* panel = nullptr;
    auto resultPanel = [&panel] {
        for (const char* name : {"ua_panel_continue", "ua_panel_fail"})
            if (ShownPanel(name)) panel = name;
        return panel != nullptr;
    };
    auto tapDue = [sets] {
        const TVLUaLevel* level = UaLevel();
        return level && level->GetSets() < sets && ProductToTap();
    };
    for (int tap = 0; tap < tapLimit; ++tap)
    {
        if (!run.WaitUntil([&] { return resultPanel() || tapDue(); }, kWaitLimit)) return "nothing due: " + UaPlayState();
        if (panel) return panel;
        TapProduct(run, *ProductToTap());
    }
    return "no result panel after the taps: " + UaPlayState();
}

void PassUpInTheAir(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE("up in the air");
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("ua_panel_start") != nullptr; }, 600)) << debug.Text();
    if (shotPrefix) run.App().SaveFrame(std::string(shotPrefix) + "ua_panel_start.png");
    if (Find("skip"))
    {
        ASSERT_TRUE(run.Tap("skip"));
        return;
    }
    ASSERT_TRUE(run.Tap("start"));
    const std::string panel = PlayUpInTheAirUntilTheResultPanel(run, 1);
    ASSERT_EQ("ua_panel_continue", panel) << debug.Text();
    ASSERT_TRUE(run.Tap("restaurant"));
}

} // namespace VT51::Testing
