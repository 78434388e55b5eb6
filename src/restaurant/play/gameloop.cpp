#include "restaurant/play/gameloop.h"

#include <lua.hpp>

#include "ox/button.h"
#include "ox/drawspec.h"
#include "ox/luabind.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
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
#include "toolkit/resourcemanager.h"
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

const TURect kScreen(0, 0, 1024, 768);
const TVec2 kScreenCentre(512.0f, 384.0f);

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
    TLRScoreSys::Create();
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
        WithdrawFunction(L, name);
    TLRScoreSys::Delete();
    mBlack.reset();
}

void TLRGameLoop::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    TResourceManager* resources = TResourceManager::GetInstance();
    mBlack = TSprite::Create(1, resources ? resources->GetMenuSceneTexture("ui/surfaces/black") : nullptr);
    // A unit picture scaled over the whole screen.
    mBlack->mDrawSpec.mMatrix = TMat3(kScreenCentre.x, 0, 0, 0, kScreenCentre.y, 0, kScreenCentre.x, kScreenCentre.y, 1);
    mBlack->mDrawSpec.mAlpha = 1.0f;
    if (TAnimTask* task = GetWindowAnim(); task && Timer(TUtils::kGameClock))
        task->SetClock(Timer(TUtils::kGameClock)->GetClock());
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
    if (TModalWindow* modal = FindParentModal())
        modal->SetDefaultFocus(this);
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->SetFocus(this);
}

TWindow* TLRGameLoop::FindChild(const char* name)
{
    TWindow* child = GetChildWindow(name, -1);
    if (!child)
        oxWriteDbg(str::getFormatted("Warning: %s: no child window \"%s\" in its layout", kTypeName, name));
    return child;
}

void TLRGameLoop::PostChildrenInit(TWindowStyle& style)
{
    TWindow* statusBar = FindChild("lr_panelstatus");
    mStatusBar = statusBar ? statusBar->GetCast<TLRPanelStatus>() : nullptr;
    mTutorialPanel = FindChild("lr_paneltutorial");
    TWindow::PostChildrenInit(style);
    mPauseButton = FindChild("lr_pause");
    SetPauseButtonEnabled(false);
    mCheatButton = FindChild("cheat");
    const TSettings* settings = TSettings::GetInstance();
    SetCheatButtonEnabled(settings && settings->CheatsEnabled());
}

void TLRGameLoop::SetPauseButtonEnabled(bool enabled)
{
    if (mPauseButton)
        mPauseButton->SetFlag(kVisible, enabled);
}

void TLRGameLoop::SetCheatButtonEnabled(bool enabled)
{
    if (mCheatButton)
        mCheatButton->SetFlag(kVisible, enabled);
}

str TLRGameLoop::GuideContext(int world, int levelInWorld, int gameMode)
{
    const str name = (world >= 2 && world <= 6) ? TUtils::GetWorldFolder(world) : str();
    const char* difficulty = gameMode == 0 ? "casual" : "expert";
    if (levelInWorld == 10)
        return str::getFormatted("%s_level_10_%s", name, difficulty);
    return str::getFormatted("%s_level_0%d_%s", name, levelInWorld, difficulty);
}

void TLRGameLoop::LevelStart()
{
    mStepCode = STEP_START_LEVEL;
    RunScriptCommand("SetGamePause(true)");
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mLevelElement || !progress->mPathElement)
    {
        // Without its element or walk grid there is no level to build: back to the menu.
        oxWriteDbg(str::getFormatted("Warning: %s: level %u has no level element or walk grid: back to the main menu",
                                     kTypeName, progress ? progress->GetCurrLevelNum() : 0u));
        mStepCode = STEP_MAIN_MENU;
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
        TWindow* skip = FindChild("lr_button_skip");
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
    mFadeAlpha = in ? 1.0f : 0.0f;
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
    return Fade(-1.0f);
}

bool TLRGameLoop::Hiding()
{
    return Fade(1.0f);
}

bool TLRGameLoop::Fade(float direction)
{
    mFadeAlpha += direction * Step(TUtils::kPanelClock) * mFadeSpeed;
    const float end = direction < 0.0f ? 0.0f : 1.0f;
    const bool done = direction < 0.0f ? mFadeAlpha <= end : mFadeAlpha >= end;
    if (done)
        mFadeAlpha = end;
    if (mBlack)
        mBlack->mDrawSpec.mAlpha = mFadeAlpha;
    return done;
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
        EndLevel();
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

void TLRGameLoop::EndLevel()
{
    TUserData* progress = TUserData::GetInstance();
    TAudioManager* audio = TAudioManager::GetInstance();
    if (progress->GetLevelScore() < progress->GetLevelGoal())
    {
        TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
        if (audio)
            audio->PlaySoundW("audio/music/stings/level_bad");
        RunScriptCommand(kFailPanel);
        return;
    }
    progress->UpdateLevelData(false);
    if (audio)
        audio->PlaySoundW(progress->GetLevelScore() >= progress->GetLevelExpert() ? "audio/music/stings/level_expert"
                                                                                 : "audio/music/stings/level_goal");
    TMetrics::ExitStoryLevel(TMetrics::kExitGoalReached);
    RunScriptCommand(kWinPanel);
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
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->Begin2d())
        return;
    renderer->FillRect(kScreen, TColor(0.0f, 0.0f, 0.0f, 1.0f));
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->Draw();
    if (mLevel)
        mLevel->DrawTouchAreas();
    renderer->End2d();
}

void TLRGameLoop::PostDraw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !mBlack || !renderer->Begin2d())
        return;
    mBlack->Draw(TDrawSpec(TVec2(), 1.0f, 1.0f, 0), -1);
    renderer->End2d();
}
