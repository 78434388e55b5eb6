/*
 * Finds the tap that flip the plate wants next and hands it, as a table of panel names and
 * callbacks, to the shared minigame player, which runs the game. Every look-up starts again from
 * the open window and keeps no pointer between calls, so a closed screen gives null, zero sets or
 * "no level".
 */
#include "fp_run.h"

#include <sstream>

#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/tutorial.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "minigame_play.h"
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
    // Outside the play state no plate is due, even if one already shows the needed dish.
    if (!level || level->GetState() != TVLFpLevel::kPlay)
        return nullptr;
    bool hintShown = false;
    switch (TutorialTaps(hintShown))
    {
    case eTutorialTaps::kNothing: return nullptr;
    case eTutorialTaps::kPointed: {
        TVLFpObject* target = level->GetTutorialTarget();
        // Null here means wait: falling through to the search below could tap a plate the tutorial
        // is not pointing at.
        return hintShown && target && target->GetState() == TVLFpObject::kShown ? target : nullptr;
    }
    case eTutorialTaps::kAny: break;
    }
    // With several matching plates shown, the first in the level's order is taken.
    for (TVLFpObject* plate : level->GetPlates())
        if (plate->GetState() == TVLFpObject::kShown && plate->GetType() == level->GetNeededType())
            return plate;
    return nullptr;
}

std::string PlayState()
{
    const TVLFpLevel* level = FpLevel();
    if (!level)
        return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    std::ostringstream state;
    // Step -1 stands for no tutorial object, since real steps count from 0.
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, " << level->GetSets()
          << " sets, tutorial step " << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished "
          << level->Finished();
    return state.str();
}

void TapPlate(TLevelRun& run, const TVLFpObject& plate)
{
    run.App().Click(int(plate.GetPosition().x), int(plate.GetPosition().y));
}

namespace {

int FlipThePlateSets()
{
    const TVLFpLevel* level = FpLevel();
    return level ? level->GetSets() : 0;
}

// Writes the point only when it answers true; otherwise the caller's value stays. Fractions are
// cut off, so 120.7 becomes 120, as in TapPlate.
bool PlateDue(TPoint& point)
{
    const TVLFpObject* plate = PlateToTap();
    if (plate)
        point = TPoint(int(plate->GetPosition().x), int(plate->GetPosition().y));
    return plate != nullptr;
}

const TMinigamePlay kFlipThePlate{"fp_panel_start", "fp_panel_continue", "fp_panel_fail", FlipThePlateSets, PlateDue,
                                  PlayState};

} // namespace

std::string PlayUntilTheResultPanel(TLevelRun& run, int sets)
{
    return PlayMinigameUntilTheResultPanel(run, kFlipThePlate, sets);
}

void PassFlipThePlate(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    PassMinigame(run, kFlipThePlate, shotPrefix, debug);
}

} // namespace VT51::Testing
