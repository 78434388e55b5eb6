#include "minigames/up_in_the_air/loop.h"

#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/oxos.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

const sMinigameRow kUpInTheAir = {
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

TVLUaLoop::TVLUaLoop() : TVLMinigameLoop(kUpInTheAir)
{
}

TVLUaLoop::~TVLUaLoop()
{
    // The level goes before the screen's base saves the progress it stored.
    mLevel.reset();
}

void TVLUaLoop::CreateLevel()
{
    mLevel = std::make_unique<TVLUaLevel>();
    // The ticket shows as many slots as the recipe has products.
    if (mStatusPanel)
        mStatusPanel->SetProductCount(mLevel->GetNeededProductCount());
}

void TVLUaLoop::DeleteLevel()
{
    mLevel.reset();
}

bool TVLUaLoop::LevelUnplayable() const
{
    return mLevel && !mLevel->HasLevelFile();
}

bool TVLUaLoop::LevelFinished() const
{
    return mLevel && mLevel->Finished();
}

void TVLUaLoop::UpdateLevel(float dt)
{
    mLevel->Update(dt);
}

void TVLUaLoop::LevelMouseDown(const TPoint& point)
{
    mLevel->OnMouseDown(point);
}

void TVLUaLoop::LevelMouseMove(const TPoint& point)
{
    mLevel->OnMouseMove(point);
}

void TVLUaLoop::LevelMouseUp(const TPoint& point)
{
    mLevel->OnMouseUp(point);
}

void TVLUaLoop::EndPlay(unsigned sets)
{
    if (mLevel)
        mLevel->CheatContinue(sets);
}

void TVLUaLoop::FindStatusPanel(TWindow* child)
{
    mStatusPanel = child ? child->GetCast<TVLUaPanelStatus>() : nullptr;
    if (child && !mStatusPanel)
        oxWriteDbg(str::getFormatted("%s: the child \"%s\" is not a %s: no status panel", GetTypeName(),
                                     GetRow().statusChild, TVLUaPanelStatus::kTypeName));
}

void TVLUaLoop::StatusShow()
{
    if (mStatusPanel)
        mStatusPanel->Show();
}

void TVLUaLoop::StatusHide()
{
    if (mStatusPanel)
        mStatusPanel->Hide();
}

void TVLUaLoop::StatusReset()
{
    if (mStatusPanel)
        mStatusPanel->Reset();
}

void TVLUaLoop::StatusRegisterSprites()
{
    if (mStatusPanel)
        mStatusPanel->RegisterSprites();
}
