#include "minigames/stacker/loop.h"

#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/oxos.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const sMinigameRow kStacker = {
    "Stacker",
    "minigame_stacker",
    &TAudioManager::PlaySTMusic,
    "config/minigame_stacker/tutorial.xml",
    kStStepCount,
    &ParseStTutorialStep,
    3,
    3,
    "stacker_mg_tutorial_passed",
    "stacker_mg_curr_subs",
    "stacker_mg_update_subs",
    "scripts/minigame_stacker/stacker_panel_start.lua",
    "scripts/minigame_stacker/stacker_panel_continue.lua",
    "scripts/minigame_stacker/stacker_panel_fail.lua",
    "stackerpanelstatus",
    "stacker_panel_tutorial",
    nullptr, // the level draws its own room
    false,
};

} // namespace

TVLStackerLoop::TVLStackerLoop() : TVLMinigameScreen(kStacker)
{
    // The shared values persist in the profile: a set still flying to the dish when the player
    // left would otherwise be counted by this screen's status panel before its level starts.
    if (cDataContainer* values = cDataContainer::GetInstance())
    {
        values->SetInt(stkeys::kCurrSubs, 0);
        values->SetInt(stkeys::kUpdateSubs, 0);
        values->SetFloat(stkeys::kCurrTimeBonus, 0.0f);
    }
}

bool TVLStackerLoop::LevelUnplayable() const
{
    return mLevel && !TVLStackerLevel::GetLevelXml();
}

void TVLStackerLoop::EndPlay(unsigned sets)
{
    if (!mLevel)
        return;
    // The result panel follows the set count the level wrote; a count given here replaces it.
    if (sets > 0)
        if (cDataContainer* values = cDataContainer::GetInstance())
            values->SetInt(stkeys::kCurrSubs, int(sets));
    mLevel->CheatContinue();
}

