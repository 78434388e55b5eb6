/*
 * Plays the minigame from outside by reading its live state. The window and its level are looked
 * up anew on every request, so a closed screen gives null and not a stale pointer. The choice of
 * product feeds a table of panel names and callbacks, which the shared minigame player runs on.
 */
#include "ua_run.h"

#include <sstream>

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/object.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "minigame_play.h"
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
    if (!level || level->GetState() != TVLUaLevel::kPlay)
        return nullptr;
    // Filled in by TutorialTaps beside its answer; only the pointed case reads it.
    bool hintShown = false;
    switch (TutorialTaps(hintShown))
    {
    case eTutorialTaps::kNothing: return nullptr;
    case eTutorialTaps::kPointed: {
        TVLUaObject* target = level->GetTutorialTarget();
        // Stays null until the hint is up, even when the target is already known. A falling target
        // is still accepted here, unlike in the free choice below.
        return hintShown && target && Tappable(*target) ? target : nullptr;
    }
    case eTutorialTaps::kAny: break;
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
    if (!level)
        return "no level";
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    std::ostringstream state;
    // A tutorial step of -1 in the text means there is no tutorial object.
    state << "level state " << level->GetState() << ", " << level->GetTimeLeft() << " s left, " << level->GetSets()
          << " sets, tutorial step " << (tutorial ? int(tutorial->GetCurrentStep()) : -1) << ", finished "
          << level->Finished();
    return state.str();
}

namespace {

int UpInTheAirSets()
{
    const TVLUaLevel* level = UaLevel();
    return level ? level->GetSets() : 0;
}

// Writes the point only when a product is due; on false the caller's point keeps its old value.
bool ProductDue(TPoint& point)
{
    const TVLUaObject* product = ProductToTap();
    if (product)
        point = TPoint(int(product->GetPosition().x), int(product->GetPosition().y));
    return product != nullptr;
}

// Filled by position: the three panel names are all strings, so swapping the continue and fail
// names would still compile.
const TMinigamePlay kUpInTheAir{"ua_panel_start", "ua_panel_continue", "ua_panel_fail",
                                UpInTheAirSets,   ProductDue,          UaPlayState};

} // namespace

std::string PlayUpInTheAirUntilTheResultPanel(TLevelRun& run, int sets)
{
    return PlayMinigameUntilTheResultPanel(run, kUpInTheAir, sets);
}

void PassUpInTheAir(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug)
{
    PassMinigame(run, kUpInTheAir, shotPrefix, debug);
}

} // namespace VT51::Testing
