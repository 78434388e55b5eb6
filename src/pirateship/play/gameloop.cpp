#include "pirateship/play/gameloop.h"

#include <lua.hpp>

#include "levelui/levelend.h"
#include "levelui/levelscreen.h"
#include "levelui/nextscreen.h"
#include "levelui/panelsupport.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/xml.h"
#include "pirateship/play/apprenticecall.h"
#include "pirateship/play/level.h"
#include "pirateship/play/panelstatus.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/play/tutorial_news.h"
#include "pirateship/sim/scoresys.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kNextLevel = "PS_NextLevel";
constexpr const char* kResetLevel = "PS_ResetLevel";
constexpr const char* kToMainMenu = "PS_ToMainMenu";
constexpr const char* kToMap = "PS_ToMap";
constexpr const char* kToHighscore = "PS_ToHighscore";
constexpr const char* kCheatKey = "CheatKey";
constexpr const char* kScriptFunctions[] = {kNextLevel, kResetLevel, kToMainMenu, kToMap, kToHighscore, kCheatKey};

constexpr const char* kStartPanel = "DoModal('scripts/pirate_ship/ps_panel_start.lua')";

// The platform's extended mouse event that drops the heroine's queue (a right-button click).
constexpr TExtendedMouseEvent kDropChainEvent = 1;

// Tutorials count the taps that miss what they point at while they ask for it.
constexpr const char* kCountWrongClicks = "count_wrong_clicks";
constexpr const char* kWrongClicks = "wrong_clicks";

} // namespace

TPSGameLoop::TPSGameLoop()
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChildren();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kNextLevel, this, &TPSGameLoop::NextLevel);
        PublishMethod(L, kResetLevel, this, &TPSGameLoop::ResetLevel);
        PublishMethod(L, kToMainMenu, this, &TPSGameLoop::ToMainMenu);
        PublishMethod(L, kToMap, this, &TPSGameLoop::ToMap);
        PublishMethod(L, kToHighscore, this, &TPSGameLoop::ToHighscore);
        PublishMethod(L, kCheatKey, this, &TPSGameLoop::CheatKey);
    }
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
}

TPSGameLoop::~TPSGameLoop()
{
    delete mLevel;
    mLevel = nullptr;
    lua_State* L = GetWindowScriptState();
    for (const char* name : kScriptFunctions)
        WithdrawMethod(L, name, this);
    mFade.Release();
}

void TPSGameLoop::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mFade.Create();
    levelui::StartLevelScreen(*this);
}

void TPSGameLoop::PostChildrenInit(TWindowStyle& style)
{
    TWindow* status = levelui::FindChild(*this, "ps_panelstatus");
    mStatusPanel = status ? status->GetCast<TPSPanelStatus>() : nullptr;
    TWindow* tutorial = levelui::FindChild(*this, "ps_paneltutorial");
    mTutorialPanel = tutorial ? tutorial->GetCast<TPSPanelTutorial>() : nullptr;
    TWindow::PostChildrenInit(style);
    mPauseButton = levelui::FindChild(*this, "ps_pause");
    SetPauseButtonEnabled(false);
    mCheatButton = levelui::FindChild(*this, "cheat");
    const TSettings* settings = TSettings::GetInstance();
    SetCheatButtonEnabled(settings && settings->CheatsEnabled());
}

void TPSGameLoop::SetPauseButtonEnabled(bool enabled)
{
    levelui::ShowChild(mPauseButton, enabled);
}

void TPSGameLoop::SetCheatButtonEnabled(bool enabled)
{
    levelui::ShowChild(mCheatButton, enabled);
}

// ---- level start and fades ----

str TPSGameLoop::TutorialName(const TiXmlElement* tutorials, unsigned level)
{
    constexpr unsigned kLastTutorialLevel = 8;
    if (level < 1 || level > kLastTutorialLevel)
        return str();
    const TiXmlElement* levels = tutorials ? tutorials->FirstChildElement("levels") : nullptr;
    const char* name = levels ? levels->Attribute(str::getFormatted("level%u", level).get_utf8()) : nullptr;
    return name ? str(name) : str();
}

void TPSGameLoop::LevelStart()
{
    mNextStep = kStepStartLevel;
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mLevelElement)
    {
        // Without its element there is no level to build: back to the menu.
        oxWriteDbg(str::getFormatted("Warning: %s: level %u has no level element: back to the main menu", kTypeName,
                                     progress ? progress->GetCurrLevelNum() : 0u));
        mNextStep = kStepMainMenu;
        return;
    }
    TPlatform::SetConfig(TUtils::kContextKey, levelui::GuideContext(TUtils::GetWorldFolder(1), progress->mLevelInWorld,
                                                                    progress->GetCurrGameMode()));
    RunScriptCommand("SetGamePause(true)");
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChildren();
    if (TPSScoreSys* score = TPSScoreSys::GetInstance())
        score->Init();
    mLevel = new TPSLevel();
    TLevelData& record = progress->mLevelData;
    record.mCustomersTotal = 0;
    record.mCustomersLostOnTable = 0;
    record.mCustomersLostOnQueue = 0;
    record.mLevelScore = 0;
    progress->Mode().mTutorialState = -1;
    StartTutorial();
    Show();
}

void TPSGameLoop::StartTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress->GetCurrGameMode() != 0 || !mTutorialPanel)
        return;
    const TiXmlElement* tutorials = TPSTutorialCollection::TutorialsElement();
    const str name = TutorialName(tutorials, progress->GetCurrLevelNum());
    // The level's news follows its lesson, or shows alone.
    const bool news =
        TPSTutorial_News::HasNewsFor(xmlattr::ChildElement(tutorials, "news"), progress->GetCurrLevelNum());
    if (name.empty() && !news)
        return;
    mTutorialPanel->Setup(name.empty() ? str("news") : name, mLevel);
    // The objects tutorial runs twice: the second run names what the first left out (the
    // panel never queues a tutorial behind itself, so a run that finds nothing new ends).
    if (name == "objects")
        mTutorialPanel->SetupSecond(name, mLevel);
    else if (!name.empty() && news)
        mTutorialPanel->SetupSecond("news", mLevel);
    // A name that no class runs, or a tutorial without frames, starts nothing (the panel says
    // why): the level runs untutored and its records say it had no tutorial to skip.
    if (mTutorialPanel->GetCurrentTutorial())
        progress->Mode().mTutorialState = 0;
    mTutorialPanel->SetSpriteHolder();
}

void TPSGameLoop::Show()
{
    mFade.Set(1.0f);
    mShowing = true;
    mHiding = false;
    if (mStatusPanel)
        mStatusPanel->Show();
    SetPauseButtonEnabled(false);
}

void TPSGameLoop::StartHiding()
{
    // The level is being left: a pause panel opened now would stop the fade-out half way. The
    // next level's start panel allows it again.
    if (TUtils* utils = TUtils::GetInstance())
        utils->ForbidPause();
    mFade.Set(0.0f);
    mShowing = false;
    mHiding = true;
    if (mStatusPanel)
        mStatusPanel->Hide();
    if (mTutorialPanel)
        mTutorialPanel->Hide();
}

bool TPSGameLoop::Showing()
{
    return mFade.Step(TBlackFade::kToClear);
}

bool TPSGameLoop::Hiding()
{
    return mFade.Step(TBlackFade::kToBlack);
}

// ---- the frame ----

bool TPSGameLoop::ShiftEnds() const
{
    if (!mLevel->Finished())
        return false;
    // The first level's hint keeps the shift going while it is on screen.
    const TUserData* progress = TUserData::GetInstance();
    const bool hintShown = mTutorialPanel && mTutorialPanel->IsShown();
    return !(hintShown && progress && progress->GetCurrLevelNum() == 1);
}

bool TPSGameLoop::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    const float dt = utils ? utils->GetTimer(TUtils::kGameClock).GetTickTime() : 0.0f;
    if (mShowing)
    {
        if (Showing())
        {
            TUserData* progress = TUserData::GetInstance();
            if (TAudioManager* audio = TAudioManager::GetInstance(); audio && progress)
                audio->PlayGameMusic(progress->mWorld - 1);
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
    else if (mLevel)
    {
        if (ShiftEnds())
            levelui::OpenLevelEndPanel("DoModal('scripts/pirate_ship/ps_panel_win.lua')",
                                       "DoModal('scripts/pirate_ship/ps_panel_fail.lua')");
        else
            mLevel->Update(dt);
    }
    ShowApprenticeCall(this);
    if (!mLevel && !mShowing && !mHiding)
        ActOnNextStep();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// ---- pointer ----

bool TPSGameLoop::OnMouseMove(const TPoint& point)
{
    if (!mShowing && !mHiding && mLevel)
        mLevel->OnMouseMove(point);
    return true;
}

bool TPSGameLoop::OnMouseDown(const TPoint& point)
{
    if (mShowing || mHiding)
        return true;
    // The hint reacts to the tap before the level does (a tap may end a waiting frame).
    if (mTutorialPanel)
        mTutorialPanel->OnTaskAnimate();
    if (mLevel)
        mLevel->OnMouseDown(point);
    return true;
}

bool TPSGameLoop::OnMouseUp(const TPoint& point)
{
    if (mShowing || mHiding)
        return true;
    SetPauseButtonEnabled(true);
    if (TDataContainer* values = TDataContainer::GetInstance(); values && values->GetInt(kCountWrongClicks, 0) == 1)
        values->SetInt(kWrongClicks, values->GetInt(kWrongClicks, 0) + 1);
    return mLevel ? mLevel->OnMouseUp(point) : true;
}

bool TPSGameLoop::OnExtendedMouseEvent(const TPoint& /*point*/, TExtendedMouseEvent event)
{
    if (!mShowing && !mHiding && event == kDropChainEvent && mLevel)
        mLevel->DropChain();
    return true;
}

// ---- drawing ----

void TPSGameLoop::Draw()
{
    if (!levelui::BeginLevelScene())
        return;
    if (mLevel)
        mLevel->DrawTouchAreas();
    TRenderer::GetExistingInstance()->End2d();
}

void TPSGameLoop::PostDraw()
{
    mFade.Draw();
}
