#include "minigames/flip_the_plate/loop.h"

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "ox/oxos.h"
#include "progress/userdata.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const TMinigameRow kFlipThePlate = {
    .prefix = "Fp",
    .context = "minigame_flip_the_plate",
    .music = &TAudioManager::PlayFPMusic,
    .tutorialFile = "config/minigame_flip_the_plate/tutorial.xml",
    .tutorialSteps = kFpStepCount,
    .stepParser = &ParseFpTutorialStep,
    .tutorialWorld = 1,
    .tutorialLevel = 4,
    .tutorialPassedKey = "fp_mg_tutorial_passed",
    .setCountKey = "fp_mg_curr_subs",
    .resetKey = "fp_mg_curr_subs",
    .startPanel = "scripts/minigame_flip_the_plate/fp_panel_start.lua",
    .continuePanel = "scripts/minigame_flip_the_plate/fp_panel_continue.lua",
    .failPanel = "scripts/minigame_flip_the_plate/fp_panel_fail.lua",
    .statusChild = "fppanelstatus",
    .tutorialChild = "fp_panel_tutorial",
    .background = "minigame_flip_the_plate/{world}/background",
    .registerSpritesOnShow = true,
};

// The level whose restaurant lesson needs the dish the tutorial teaches.
constexpr unsigned kLessonLevel = 4;
constexpr int kStoryMode = 0;

} // namespace

TVLFpLoop::TVLFpLoop() : TVLMinigameScreen(kFlipThePlate)
{
    // The shared values persist in the profile: a set still flying to the dish when the player
    // left would otherwise be counted by this screen's status panel before its level starts.
    if (TDataContainer* values = TDataContainer::GetInstance())
    {
        values->SetInt(fpkeys::kCurrSubs, 0);
        values->SetInt(fpkeys::kUpdateSubs, 0);
    }
}

bool TVLFpLoop::LevelUnplayable() const
{
    return mLevel && !mLevel->HasLevelFile();
}

void TVLFpLoop::EndPlay(unsigned sets)
{
    if (mLevel)
        mLevel->CheatContinue(sets);
}

void TVLFpLoop::OnSkip()
{
    EndPlay(0);
    TUserData* progress = TUserData::GetInstance();
    if (!progress || progress->GetCurrLevelNum() != kLessonLevel || progress->GetCurrGameMode() != kStoryMode)
        return;
    // The lesson's level must not start without the dish it teaches.
    if (progress->mLevelData.mDishDay1Count == 0)
    {
        progress->mLevelData.mDishDay1Count = 1;
        progress->UpdateDishDay();
    }
}
