/*
 * Starts a restaurant level inside the shared level screen and connects the panels of its window
 * to it. LevelStart needs the level element and the walk grid that the player's progress holds;
 * without either it sets the main menu as the next step and builds nothing. Otherwise it publishes
 * the guide context, builds the level, hands the tutorial its button and panel, and only then
 * shows the window. The tutorial panel comes from FindPanels, so that has to run first or the
 * tutorial is given null.
 */
#include "restaurant/play/gameloop.h"

#include "levelui/levelgameloop_impl.h"
#include "levelui/nextscreen.h"
#include "levelui/panelsupport.h"
#include "ox/button.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialmanager.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"

using namespace VT51;

// The one instantiation of the shared screen for these types: the header's extern declaration
// keeps other files from making their own, and the bodies come from the _impl header.
template class levelui::TLevelGameLoop<TLRLevel, TLRScoreSys>;

TLRGameLoop::TLRGameLoop() : TLRGameLoopBase({"LR_", "lr_", "scripts/log_ride/"}) {}

void TLRGameLoop::FindPanels()
{
    TWindow* statusBar = levelui::FindChild(*this, "lr_panelstatus");
    mStatusPanel = statusBar ? statusBar->GetCast<TLRPanelStatus>() : nullptr;
    mTutorialPanel = levelui::FindChild(*this, "lr_paneltutorial");
}

str TLRGameLoop::GuideContext(int world, int levelInWorld, int gameMode)
{
    const str name = (world >= 2 && world <= 6) ? TUtils::GetWorldFolder(world) : str();
    return levelui::GuideContext(name, levelInWorld, gameMode);
}

void TLRGameLoop::LevelStart()
{
    mNextStep = kStepStartLevel;
    RunScriptCommand("SetGamePause(true)");
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mLevelElement || !progress->mPathElement)
    {
        // Without its element or walk grid there is no level to build: back to the menu.
        oxWriteDbg(str::getFormatted("Warning: %s: level %u has no level element or walk grid: back to the main menu",
                                     kTypeName, progress ? progress->GetCurrLevelNum() : 0u));
        mNextStep = kStepMainMenu;
        return;
    }
    TPlatform::SetConfig(TUtils::kContextKey,
                         GuideContext(progress->mWorld, progress->mLevelInWorld, progress->GetCurrGameMode()));
    BuildLevel(*progress);
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
    {
        TWindow* skip = levelui::FindChild(*this, "lr_button_skip");
        // Each cast may yield null, so the tutorial can start without a button or panel.
        tutorial->SetSkipButton(skip ? skip->GetCast<TButton>() : nullptr);
        tutorial->SetPanel(mTutorialPanel ? mTutorialPanel->GetCast<TLRTutorialPanel>() : nullptr);
        tutorial->StartTutorial(0);
    }
    Show();
}

bool TLRGameLoop::OnExtendedMouseEvent(const TPoint& /*point*/, TExtendedMouseEvent event)
{
    // The level is checked because a click can come while none exists.
    if (event == kDropChainEvent && mLevel)
        mLevel->DropChain();
    return true;
}
