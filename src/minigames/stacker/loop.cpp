#include "minigames/stacker/loop.h"

#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/oxos.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const TMinigameRow kStacker = {
    .prefix = "Stacker",
    .context = "minigame_stacker",
    .music = &TAudioManager::PlaySTMusic,
    .tutorialFile = "config/minigame_stacker/tutorial.xml",
    .tutorialSteps = kStStepCount,
    .stepParser = &ParseStTutorialStep,
    .tutorialWorld = 3,
    .tutorialLevel = 3,
    .tutorialPassedKey = "stacker_mg_tutorial_passed",
    .setCountKey = "stacker_mg_curr_subs",
    .resetKey = "stacker_mg_update_subs",
    .startPanel = "scripts/minigame_stacker/stacker_panel_start.lua",
    .continuePanel = "scripts/minigame_stacker/stacker_panel_continue.lua",
    .failPanel = "scripts/minigame_stacker/stacker_panel_fail.lua",
    .statusChild = "stackerpanelstatus",
    .tutorialChild = "stacker_panel_tutorial",
    .background = nullptr, // the level draws its own room
    .registerSpritesOnShow = false,
};

} // namespace

TVLStackerLoop::TVLStackerLoop() : TVLMinigameScreen(kStacker)
{
    // The shared values persist in the profile: a set still flying to the dish when the player
    // left would otherwise be counted by this screen's status panel before its level starts.
    if (TDataContainer* values = TDataContainer::GetInstance())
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
        if (TDataContainer* values = TDataContainer::GetInstance())
            values->SetInt(stkeys::kCurrSubs, int(sets));
    mLevel->CheatContinue();
}
