#include "restaurant/play/gameloop.h"

#include <lua.hpp>

#include "levelui/levelend.h"
#include "levelui/levelscreen.h"
#include "levelui/nextscreen.h"
#include "levelui/panelsupport.h"
#include "ox/button.h"
#include "ox/luabind.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/statusbar.h"
#include "restaurant/play/tutorialmanager.h"
#include "restaurant/play/tutorialpanel.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kNextLevel = "LR_NextLevel";
constexpr const char* kResetLevel = "LR_ResetLevel";
constexpr const char* kToMainMenu = "LR_ToMainMenu";
constexpr const char* kToMap = "LR_ToMap";
constexpr const char* kToHighscore = "LR_ToHighscore";
constexpr const char* kCheatKey = "CheatKey";
constexpr const char* kScriptFunctions[] = {kNextLevel, kResetLevel, kToMainMenu, kToMap, kToHighscore, kCheatKey};

constexpr const char* kStartPanel = "DoModal('scripts/log_ride/lr_panel_start.lua')";
constexpr const char* kWinPanel = "DoModal('scripts/log_ride/lr_panel_win.lua')";
constexpr const char* kFailPanel = "DoModal('scripts/log_ride/lr_panel_fail.lua')";

// The platform's extended mouse event that drops the heroine's queue (a right-button click).
constexpr TExtendedMouseEvent kDropChainEvent = 1;

TTimer* Timer(int clock)
{
    TUtils* utils = TUtils::GetInstance();
    return utils ? &utils->GetTimer(clock) : nullptr;
}

float Step(int clock)
{
    const TTimer* timer = Timer(clock);
    return timer ? timer->GetTickTime() : 0.0f;
}

} // namespace

TLRGameLoop::TLRGameLoop()
{
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->RemoveChildren();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kNextLevel, this, &TLRGameLoop::NextLevel);
        PublishMethod(L, kResetLevel, this, &TLRGameLoop::ResetLevel);
        PublishMethod(L, kToMainMenu, this, &TLRGameLoop::ToMainMenu);
        PublishMethod(L, kToMap, this, &TLRGameLoop::ToMap);
        PublishMethod(L, kToHighscore, this, &TLRGameLoop::ToHighscore);
        PublishMethod(L, kCheatKey, this, &TLRGameLoop::CheatKey);
    }
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
}

TLRGameLoop::~TLRGameLoop()
{
    delete mLevel;
    mLevel = nullptr;
    lua_State* L = GetWindowScriptState();
    for (const char* name : kScriptFunctions)
        WithdrawMethod(L, name, this);
    mFade.Release();
}

void TLRGameLoop::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mFade.Create();
    levelui::StartLevelScreen(*this);
}

void TLRGameLoop::PostChildrenInit(TWindowStyle& style)
{
    TWindow* statusBar = levelui::FindChild(*this, "lr_panelstatus");
    mStatusBar = statusBar ? statusBar->GetCast<TLRPanelStatus>() : nullptr;
    mTutorialPanel = levelui::FindChild(*this, "lr_paneltutorial");
    TWindow::PostChildrenInit(style);
    mPauseButton = levelui::FindChild(*this, "lr_pause");
    SetPauseButtonEnabled(false);
    mCheatButton = levelui::FindChild(*this, "cheat");
    const TSettings* settings = TSettings::GetInstance();
    SetCheatButtonEnabled(settings && settings->CheatsEnabled());
}

void TLRGameLoop::SetPauseButtonEnabled(bool enabled)
{
    levelui::ShowChild(mPauseButton, enabled);
}

void TLRGameLoop::SetCheatButtonEnabled(bool enabled)
{
    levelui::ShowChild(mCheatButton, enabled);
}

str TLRGameLoop::GuideContext(int world, int levelInWorld, int gameMode)
{
    const str name = (world >= 2 && world <= 6) ? TUtils::GetWorldFolder(world) : str();
    return levelui::GuideContext(name, levelInWorld, gameMode);
}

void TLRGameLoop::LevelStart()
{
    mStepCode = kStepStartLevel;
    RunScriptCommand("SetGamePause(true)");
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mLevelElement || !progress->mPathElement)
    {
        // Without its element or walk grid there is no level to build: back to the menu.
        oxWriteDbg(str::getFormatted("Warning: %s: level %u has no level element or walk grid: back to the main menu",
                                     kTypeName, progress ? progress->GetCurrLevelNum() : 0u));
        mStepCode = kStepMainMenu;
        return;
    }
    TPlatform::SetConfig(TUtils::kContextKey,
                         GuideContext(progress->mWorld, progress->mLevelInWorld, progress->GetCurrGameMode()));
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->RemoveChildren();
    if (TLRScoreSys* score = TLRScoreSys::GetInstance())
        score->Init();
    mLevel = new TLRLevel();
    TLevelData& record = progress->mLevelData;
    record.mCustomersLostOnQueue = 0;
    record.mCustomersLostOnTable = 0;
    record.mCustomersTotal = 0;
    record.mLevelScore = 0;
    if (TLRTutorialManager* tutorial = TLRTutorialManager::m_this)
    {
        TWindow* skip = levelui::FindChild(*this, "lr_button_skip");
        tutorial->SetSkipButton(skip ? skip->GetCast<TButton>() : nullptr);
        tutorial->SetPanel(mTutorialPanel ? mTutorialPanel->GetCast<TLRTutorialPanel>() : nullptr);
        tutorial->StartTutorial(0);
    }
    Show();
}

void TLRGameLoop::Show()
{
    StartFade(true);
    SetPauseButtonEnabled(false);
}

void TLRGameLoop::StartFade(bool in)
{
    // A level being left is not paused: a pause panel opened now would stop the fade-out half
    // way. The next level's start panel allows it again.
    if (TUtils* utils = TUtils::GetInstance(); utils && !in)
        utils->ForbidPause();
    mFade.Set(in ? 1.0f : 0.0f);
    mShowing = in;
    mHiding = !in;
    if (!mStatusBar)
        return;
    if (in)
        mStatusBar->Show();
    else
        mStatusBar->Hide();
}

bool TLRGameLoop::Showing()
{
    return mFade.Step(TBlackFade::kToClear);
}

bool TLRGameLoop::Hiding()
{
    return mFade.Step(TBlackFade::kToBlack);
}

bool TLRGameLoop::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    const float dt = Step(TUtils::kGameClock);
    if (mShowing)
    {
        if (Showing())
        {
            if (TAudioManager* audio = TAudioManager::GetInstance(); audio && TUserData::GetInstance())
                audio->PlayGameMusic(TUserData::GetInstance()->mWorld - 1);
            mShowing = false;
            SetPauseButtonEnabled(true);
            RunScriptCommand(kStartPanel);
        }
    }
    else if (mHiding)
    {
        if (Hiding())
        {
            mHiding = false;
            delete mLevel;
            mLevel = nullptr;
        }
    }
    else if (mLevel && mLevel->Finished())
    {
        levelui::OpenLevelEndPanel(kWinPanel, kFailPanel);
    }
    else if (mLevel)
    {
        mLevel->Update(dt);
    }
    if (!mLevel && !mShowing && !mHiding)
        ActOnStepCode();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// ---- pointer ----

bool TLRGameLoop::OnMouseDown(const TPoint& point)
{
    if (!mShowing && !mHiding && mLevel)
        mLevel->OnMouseDown(point);
    return true;
}

bool TLRGameLoop::OnMouseMove(const TPoint& point)
{
    if (!mShowing && !mHiding && mLevel)
        mLevel->OnMouseMove(point);
    return true;
}

bool TLRGameLoop::OnMouseUp(const TPoint& point)
{
    if (mShowing || mHiding)
        return true;
    SetPauseButtonEnabled(true);
    if (mLevel)
        mLevel->OnMouseUp(point);
    return true;
}

bool TLRGameLoop::OnExtendedMouseEvent(const TPoint& /*point*/, TExtendedMouseEvent event)
{
    // Taken during the fades too.
    if (event == kDropChainEvent && mLevel)
        mLevel->DropChain();
    return true;
}

// ---- drawing ----

void TLRGameLoop::Draw()
{
    if (!levelui::BeginLevelScene())
        return;
    if (mLevel)
        mLevel->DrawTouchAreas();
    TRenderer::GetExistingInstance()->End2d();
}

void TLRGameLoop::PostDraw()
{
    mFade.Draw();
}
