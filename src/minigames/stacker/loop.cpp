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

TVLStackerLoop::TVLStackerLoop() : TVLMinigameLoop(kStacker)
{
}

TVLStackerLoop::~TVLStackerLoop()
{
    // The level goes before the screen's base saves the progress it stored.
    mLevel.reset();
}

void TVLStackerLoop::CreateLevel()
{
    mLevel = std::make_unique<TVLStackerLevel>();
}

void TVLStackerLoop::DeleteLevel()
{
    mLevel.reset();
}

bool TVLStackerLoop::LevelUnplayable() const
{
    return mLevel && !TVLStackerLevel::GetLevelXml();
}

bool TVLStackerLoop::LevelFinished() const
{
    return mLevel && mLevel->Finished();
}

void TVLStackerLoop::UpdateLevel(float dt)
{
    mLevel->Update(dt);
}

void TVLStackerLoop::LevelMouseDown(const TPoint& point)
{
    mLevel->OnMouseDown(point);
}

void TVLStackerLoop::LevelMouseMove(const TPoint& point)
{
    mLevel->OnMouseMove(point);
}

void TVLStackerLoop::LevelMouseUp(const TPoint& point)
{
    mLevel->OnMouseUp(point);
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

void TVLStackerLoop::FindStatusPanel(TWindow* child)
{
    mStatusPanel = child ? child->GetCast<TVLStackerPanelStatus>() : nullptr;
    if (child && !mStatusPanel)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not a %s: no status panel", GetTypeName(),
                                     GetRow().statusChild, TVLStackerPanelStatus::kTypeName));
}

void TVLStackerLoop::StatusShow()
{
    if (mStatusPanel)
        mStatusPanel->Show();
}

void TVLStackerLoop::StatusHide()
{
    if (mStatusPanel)
        mStatusPanel->Hide();
}

void TVLStackerLoop::StatusReset()
{
    if (mStatusPanel)
        mStatusPanel->Reset();
}

void TVLStackerLoop::StatusRegisterSprites()
{
    if (mStatusPanel)
        mStatusPanel->RegisterSprites();
}
