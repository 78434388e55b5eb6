/*
 * Finds the running hidden-object screen and plays it with simulated clicks. Nothing is cached
 * between calls: every helper looks up the window and its level again, so a screen that has closed
 * gives null or a "no level" message. PlayHogUntilTheResultPanel drives the play: it waits until
 * ObjectToTap names an object, lets TapObject click it, runs a frame and repeats until a result
 * panel shows. Both choosing and clicking rest on PickPoint, which tests points against the
 * object's outline.
 */
#include "hog_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "minigames/framework/tutorial.h"
#include "minigames/hog/level.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/object.h"
#include "minigames/hog/panelstatus.h"
#include "progress/datacontainer.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

namespace {

// How far from an object's position its outline is searched for a point to tap.
constexpr int kReach = 80;
constexpr int kStep = 4;

// Without a window or status panel nothing may be picked. PickPoint asks this of covering objects
// too, so one whose label the panel does not allow blocks no tap.
bool MayPick(const TVLHogObject& object)
{
    const TVLHogLoop* window = HogWindow();
    TVLHogPanelStatus* panel = window ? window->GetStatusPanel() : nullptr;
    return panel && object.IsVisible() && panel->AllowPickObject(object.GetLabel());
}

// A point of the object's outline where the level picks it: no pickable hidden object of a lower
// layer covers it (the level takes the first hit by ascending layer).
bool PickPoint(const TVLHogLevel& level, const TVLHogObject& object, TPoint& point)
{
    const TVec2 at = object.GetPosition();
    // Tries the object's position first, then works outwards in steps of 4. From x 100 a row is
    // tried at 100, 104, 96, 108, 92 and so on to 180 and 20, before the rows 4 below and 4 above.
    for (int dy = 0; dy <= kReach; dy += kStep)
        for (int sy : {1, -1})
            for (int dx = 0; dx <= kReach; dx += kStep)
                for (int sx : {1, -1})
                {
                    const TPoint candidate(int(at.x) + sx * dx, int(at.y) + sy * dy);
                    if (!object.HitTest(candidate))
                        continue;
                    bool covered = false;
                    for (const auto& [layer, other] : level.GetWantedObjects())
                    {
                        // Only objects listed before this one can cover it, so the search stops
                        // here.
                        if (other == &object)
                            break;
                        if (MayPick(*other) && other->HitTest(candidate))
                            covered = true;
                    }
                    if (covered)
                        continue;
                    point = candidate;
                    return true;
                }
    return false;
}

} // namespace

TVLHogLoop* HogWindow()
{
    TWindow* window = InAnyModal("hogminigame");
    return window ? window->GetCast<TVLHogLoop>() : nullptr;
}

TVLHogLevel* HogLevel()
{
    TVLHogLoop* window = HogWindow();
    return window ? window->GetLevel() : nullptr;
}

TVLHogObject* ObjectToTap()
{
    TVLHogLevel* level = HogLevel();
    if (!level || level->GetState() != TVLHogLevel::kPlay)
        return nullptr;
    if (const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance(); tutorial && !tutorial->IsOver())
    {
        // A step that locks the scene takes a tap on its object alone, once its hint shows.
        if (tutorial->LockedObjects())
        {
            const TVLMgTutorial::TStepInfo& step = tutorial->GetSteps()[tutorial->GetCurrentStep()];
            TVLHogObject* target = level->GetTutorialObject();
            // Null makes a polling caller wait for the hint; falling through to the search below
            // could offer an object the step does not accept.
            return step.shown && target && MayPick(*target) ? target : nullptr;
        }
    }
    TPoint point;
    for (const auto& [layer, object] : level->GetWantedObjects())
        if (MayPick(*object) && PickPoint(*level, *object, point))
            return object;
    return nullptr;
}

bool TapObject(TLevelRun& run, const TVLHogObject& object)
{
    const TVLHogLevel* level = HogLevel();
    TPoint point;
    if (!level || !PickPoint(*level, object, point))
        return false;
    run.App().Click(point.x, point.y);
    return true;
}

std::string HogPlayState()
{
    const TVLHogLevel* level = HogLevel();
    if (!level)
        return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    const TDataContainer* values = TDataContainer::GetInstance();
    std::ostringstream state;
    // -1 stands for a missing container or tutorial. The int cast keeps that -1 signed even if
    // step numbers are unsigned.
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, "
          << level->GetWantedObjects().size() << " objects to find, "
          << (values ? values->GetInt("hog_mg_curr_subs", 0) : -1) << " sets, tutorial step "
          << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished " << level->Finished();
    return state.str();
}

std::string PlayHogUntilTheResultPanel(TLevelRun& run, int objects)
{
    // The limit starts afresh for each tap, and once tapping has stopped it must cover all the
    // time left on the level's clock.
    constexpr int kWaitLimit = 1200; // two minutes of game time in frames of 100 ms
    const char* panel = nullptr;
    auto resultPanel = [&panel] {
        for (const char* name : {"hog_panel_continue", "hog_panel_fail"})
            if (ShownPanel(name))
                panel = name;
        return panel != nullptr;
    };
    for (int tapped = 0;; ++tapped)
    {
        // With objects 2, rounds 0 and 1 tap and round 2 waits for a panel alone; with 0 nothing
        // is tapped.
        const bool more = objects < 0 || tapped < objects;
        if (!run.WaitUntil([&] { return resultPanel() || (more && ObjectToTap()); }, kWaitLimit))
            return "nothing due: " + HogPlayState();
        if (panel)
            return panel;
        // No panel is set, so the wait ended because an object was due.
        const TVLHogObject* object = ObjectToTap();
        if (!TapObject(run, *object))
            return "no point of the outline picks the object: " + HogPlayState();
        // The tap reaches the level in the next frame.
        run.Frames(1);
    }
}

// A fatal failure only returns from this function, so callers must check for it before going on.
void PassHiddenObjects(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE("hidden objects");
    ASSERT_TRUE(run.FramesUntil([] { return ShownPanel("hog_panel_start") != nullptr; }, 600)) << debug.Text();
    if (shotPrefix)
        run.App().SaveFrame(std::string(shotPrefix) + "hog_panel_start.png");
    if (Find("skip"))
    {
        ASSERT_TRUE(run.Tap("skip"));
        return;
    }
    ASSERT_TRUE(run.Tap("start"));
    const std::string panel = PlayHogUntilTheResultPanel(run);
    ASSERT_EQ("hog_panel_continue", panel) << debug.Text();
    ASSERT_TRUE(run.Tap("restaurant"));
}

} // namespace VT51::Testing
