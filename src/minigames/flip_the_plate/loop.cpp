#include "minigames/flip_the_plate/loop.h"

#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "ox/oxos.h"
#include "progress/userdata.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const sMinigameRow kFlipThePlate = {
    "Fp",
    "minigame_flip_the_plate",
    &TAudioManager::PlayFPMusic,
    "config/minigame_flip_the_plate/tutorial.xml",
    kFpStepCount,
    &ParseFpTutorialStep,
    1,
    4,
    "fp_mg_tutorial_passed",
    "fp_mg_curr_subs",
    "fp_mg_curr_subs",
    "scripts/minigame_flip_the_plate/fp_panel_start.lua",
    "scripts/minigame_flip_the_plate/fp_panel_continue.lua",
    "scripts/minigame_flip_the_plate/fp_panel_fail.lua",
    "fppanelstatus",
    "fp_panel_tutorial",
    "minigame_flip_the_plate/{world}/background",
    true,
};

// The level whose restaurant lesson needs the dish the tutorial teaches.
constexpr unsigned kLessonLevel = 4;
constexpr int kStoryMode = 0;

} // namespace

TVLFpLoop::TVLFpLoop() : TVLMinigameLoop(kFlipThePlate)
{
}

TVLFpLoop::~TVLFpLoop()
{
    // The level goes before the screen's base saves the progress it stored.
    mLevel.reset();
}

void TVLFpLoop::CreateLevel()
{
    mLevel = std::make_unique<TVLFpLevel>();
}

void TVLFpLoop::DeleteLevel()
{
    mLevel.reset();
}

bool TVLFpLoop::LevelUnplayable() const
{
    return mLevel && !mLevel->HasLevelFile();
}

bool TVLFpLoop::LevelFinished() const
{
    return mLevel && mLevel->Finished();
}

void TVLFpLoop::UpdateLevel(float dt)
{
    mLevel->Update(dt);
}

void TVLFpLoop::LevelMouseDown(const TPoint& point)
{
    mLevel->OnMouseDown(point);
}

void TVLFpLoop::LevelMouseMove(const TPoint& point)
{
    mLevel->OnMouseMove(point);
}

void TVLFpLoop::LevelMouseUp(const TPoint& point)
{
    mLevel->OnMouseUp(point);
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

void TVLFpLoop::FindStatusPanel(TWindow* child)
{
    mStatusPanel = child ? child->GetCast<TVLFpPanelStatus>() : nullptr;
    if (child && !mStatusPanel)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not a %s: no status panel", GetTypeName(),
                                     GetRow().statusChild, TVLFpPanelStatus::kTypeName));
}

void TVLFpLoop::StatusShow()
{
    if (mStatusPanel)
        mStatusPanel->Show();
}

void TVLFpLoop::StatusHide()
{
    if (mStatusPanel)
        mStatusPanel->Hide();
}

void TVLFpLoop::StatusReset()
{
    if (mStatusPanel)
        mStatusPanel->Reset();
}

void TVLFpLoop::StatusRegisterSprites()
{
    if (mStatusPanel)
        mStatusPanel->RegisterSprites();
}
