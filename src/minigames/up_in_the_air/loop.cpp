#include "minigames/up_in_the_air/loop.h"

#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/oxos.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const TMinigameRow kUpInTheAir = {
    "Ua",
    "minigame_up_in_the_air",
    &TAudioManager::PlayUAMusic,
    "config/minigame_up_in_the_air/tutorial.xml",
    kUaStepCount,
    &ParseUaTutorialStep,
    2,
    2,
    "ua_mg_tutorial_passed",
    "ua_mg_curr_subs",
    "ua_mg_curr_subs",
    "scripts/minigame_up_in_the_air/ua_panel_start.lua",
    "scripts/minigame_up_in_the_air/ua_panel_continue.lua",
    "scripts/minigame_up_in_the_air/ua_panel_fail.lua",
    "uapanelstatus",
    "ua_panel_tutorial",
    "minigame_up_in_the_air/{world}/background",
    true,
};

} // namespace

TVLUaLoop::TVLUaLoop() : TVLMinigameScreen(kUpInTheAir)
{
    // The shared values persist in the profile: a finished set still flying to the dish when the
    // player left would otherwise be counted by this screen's status panel before its level starts.
    for (const VT51::str* key :
         {&uakeys::kCurrSubs, &uakeys::kUpdateSubs, &uakeys::kUpdateCounter, &uakeys::kRunSubsEffect,
          &uakeys::kRunSubsFall, &uakeys::kCollectedProduct, &uakeys::kLoadProducts, &uakeys::kComboBonus})
        uakeys::WriteInt(*key, 0);
    uakeys::WriteFloat(uakeys::kCurrTimeBonus, 0.0f);
}

void TVLUaLoop::CreateLevel()
{
    TVLMinigameScreen::CreateLevel();
    // The ticket shows as many slots as the recipe has products.
    if (mStatusPanel)
        mStatusPanel->SetProductCount(mLevel->GetNeededProductCount());
}

bool TVLUaLoop::LevelUnplayable() const
{
    return mLevel && !mLevel->HasLevelFile();
}

void TVLUaLoop::EndPlay(unsigned sets)
{
    if (mLevel)
        mLevel->CheatContinue(sets);
}
