#include "minigames/hog/loop.h"

#include "minigames/hog/datakeys.h"
#include "minigames/hog/level.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/hog/tutorialsteps.h"
#include "ox/oxos.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/event.h"

using namespace VT51;

namespace {

const TMinigameRow kHiddenObject = {
    .prefix = "Hog",
    .context = "minigame_hog",
    .music = &TAudioManager::PlayHOGMusic,
    .tutorialFile = "config/minigame_hog/tutorial.xml",
    .tutorialSteps = kHogStepCount,
    .stepParser = &ParseHogTutorialStep,
    .tutorialWorld = 1,
    .tutorialLevel = 6,
    .tutorialPassedKey = "hog_mg_tutorial_passed",
    .setCountKey = "hog_mg_curr_subs",
    .resetKey = "hog_mg_curr_subs",
    .startPanel = "scripts/minigame_hog/hog_panel_start.lua",
    .continuePanel = "scripts/minigame_hog/hog_panel_continue.lua",
    .failPanel = "scripts/minigame_hog/hog_panel_fail.lua",
    .statusChild = "hogpanelstatus",
    .tutorialChild = "hog_panel_tutorial",
    .background = nullptr, // the level's objects are the picture
    .registerSpritesOnShow = false,
};

void SetHogActive(bool active)
{
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetHogActive(active);
}

} // namespace

TVLHogLoop::TVLHogLoop() : TVLMinigameScreen(kHiddenObject)
{
    // A new screen starts with no result of an earlier one in the shared values.
    if (TDataContainer* values = TDataContainer::GetInstance())
    {
        values->SetInt(hogkeys::kCurrSubs, 0);
        values->SetInt(hogkeys::kItemCollected, 0);
        values->SetInt(hogkeys::kDishCollected, 0);
        values->SetStr(hogkeys::kFoundObject, "");
    }
    SetHogActive(true);
}

TVLHogLoop::~TVLHogLoop()
{
    SetHogActive(false);
}

void TVLHogLoop::CreateLevel()
{
    TVLMinigameScreen::CreateLevel();
    // Only objects of the orders the panel shows may be picked; without a panel none can.
    if (mStatusPanel)
        mLevel->GetPickFilter().Subscribe(MakeDelegate(mStatusPanel, &TVLHogPanelStatus::AllowPickObject));
}

bool TVLHogLoop::LevelUnplayable() const
{
    return mLevel && !mLevel->HasLevelFile();
}

void TVLHogLoop::EndPlay(unsigned /*sets*/)
{
    // The sets counted so far stay the result: the count the developer key stored is the dish of
    // the day's, not the panel's.
    if (mLevel)
        mLevel->CheatContinue();
}
