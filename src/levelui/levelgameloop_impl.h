// The members of TLevelGameLoop, for the one source of each world's level screen that
// instantiates it (after including its level's and score system's headers):
//
//   #include "levelui/levelgameloop_impl.h"
//   template class levelui::TLevelGameLoop<TLRLevel, TLRScoreSys>;
#pragma once

#include <lua.hpp>

#include "levelui/levelend.h"
#include "levelui/levelgameloop.h"
#include "levelui/levelscreen.h"
#include "levelui/nextscreen.h"
#include "levelui/panelsupport.h"
#include "levelui/statuspanel.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/spriteholder.h"

namespace levelui {

namespace gameloop_detail {

// Every world's developer keys come through this script function, without a prefix.
inline constexpr const char* kCheatKey = "CheatKey";

// The line of window script that opens one of the world's panels ("start", "win", "fail").
inline VT51::str PanelCommand(const TGameLoopNames& names, const char* panel)
{
    // For the prefix "ps_", the folder "scripts/pirate_ship/" and the panel "win" this gives
    // DoModal('scripts/pirate_ship/ps_panel_win.lua'). No separator is added, so the folder has to
    // end in its own slash.
    return VT51::str("DoModal('") + names.scriptFolder + names.layoutPrefix + "panel_" + panel + ".lua')";
}

} // namespace gameloop_detail

// The one list behind both publishing and withdrawing: the constructor and the destructor walk it,
// so a function added here is handled at both ends. NextLevel and ResetLevel are pure virtual, and
// a call through their member pointers reaches the world's override.
template <class TLevel, class TScoreSys>
template <class TVisit>
void TLevelGameLoop<TLevel, TScoreSys>::ForEachWorldFunction(TVisit visit)
{
    visit("NextLevel", &TLevelGameLoop::NextLevel);
    visit("ResetLevel", &TLevelGameLoop::ResetLevel);
    visit("ToMainMenu", &TLevelGameLoop::ToMainMenu);
    visit("ToMap", &TLevelGameLoop::ToMap);
    visit("ToHighscore", &TLevelGameLoop::ToHighscore);
}

template <class TLevel, class TScoreSys>
TLevelGameLoop<TLevel, TScoreSys>::TLevelGameLoop(const TGameLoopNames& names)
    : mFunctionPrefix(names.functionPrefix), mStartPanel(gameloop_detail::PanelCommand(names, "start")),
      mWinPanel(gameloop_detail::PanelCommand(names, "win")), mFailPanel(gameloop_detail::PanelCommand(names, "fail")),
      mPauseButtonName(VT51::str(names.layoutPrefix) + "pause")
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChildren();
    if (lua_State* L = GetWindowScriptState())
    {
        // FunctionName can be used here because the initializer list has already set
        // mFunctionPrefix. The script side is given this object, which is why the destructor has
        // to withdraw the same names.
        ForEachWorldFunction(
            [&](const char* name, auto method) { PublishMethod(L, FunctionName(name).get_utf8(), this, method); });
        PublishMethod(L, gameloop_detail::kCheatKey, this, &TLevelGameLoop::CheatKey);
    }
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
}

template <class TLevel, class TScoreSys>
TLevelGameLoop<TLevel, TScoreSys>::~TLevelGameLoop()
{
    // The level is deleted while the score system still stands, since mScoreSys is a member and
    // goes only after this body has ended.
    delete mLevel;
    mLevel = nullptr;
    lua_State* L = GetWindowScriptState();
    ForEachWorldFunction([&](const char* name, auto) { WithdrawMethod(L, FunctionName(name).get_utf8(), this); });
    WithdrawMethod(L, gameloop_detail::kCheatKey, this);
    mFade.Release();
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::Init(VT51::TWindowStyle& style)
{
    VT51::TWindow::Init(style);
    mFade.Create();
    StartLevelScreen(*this);
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::PostChildrenInit(VT51::TWindowStyle& style)
{
    FindPanels();
    VT51::TWindow::PostChildrenInit(style);
    mPauseButton = FindChild(*this, mPauseButtonName.get_utf8());
    SetPauseButtonEnabled(false);
    mCheatButton = FindChild(*this, "cheat");
    // Without a settings object the cheat button stays hidden.
    const TSettings* settings = TSettings::GetInstance();
    SetCheatButtonEnabled(settings && settings->CheatsEnabled());
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::SetPauseButtonEnabled(bool enabled)
{
    ShowChild(mPauseButton, enabled);
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::SetCheatButtonEnabled(bool enabled)
{
    ShowChild(mCheatButton, enabled);
}

// ---- level start and fades ----

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::BuildLevel(TUserData& progress)
{
    // The scene and the score system are cleared before the level is made, so what its constructor
    // puts into them is kept.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChildren();
    if (TScoreSys* score = TScoreSys::GetInstance())
        score->Init();
    // The pointer is simply overwritten, so the previous level must be gone by now. On the way
    // through ActOnNextStep it is, as that runs only while mLevel is null.
    mLevel = new TLevel();
    TLevelData& record = progress.mLevelData;
    // Cleared after the level is constructed, so these four start at zero whatever its constructor
    // did to them. The high score is not touched.
    record.mCustomersTotal = 0;
    record.mCustomersLostOnTable = 0;
    record.mCustomersLostOnQueue = 0;
    record.mLevelScore = 0;
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::Show()
{
    // The fade starts fully black, and Showing then clears it step by step.
    mFade.Set(1.0f);
    mShowing = true;
    mHiding = false;
    if (mStatusPanel)
        mStatusPanel->Show();
    SetPauseButtonEnabled(false);
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::StartHiding()
{
    // The level is being left: a pause panel opened now would stop the fade-out half way. The
    // next level's start panel allows it again.
    if (TUtils* utils = TUtils::GetInstance())
        utils->ForbidPause();
    mFade.Set(0.0f);
    // Only one of the two flags may be set. OnTaskAnimate looks at mShowing first, so if it stayed
    // true when a level is left during its fade-in, the fade-in would run on in place of the
    // fade-out.
    mShowing = false;
    mHiding = true;
    if (mStatusPanel)
        mStatusPanel->Hide();
    HideTutorial();
}

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::Showing()
{
    return mFade.Step(TBlackFade::kToClear);
}

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::Hiding()
{
    return mFade.Step(TBlackFade::kToBlack);
}

// ---- the frame ----

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::ShiftEnds() const
{
    // Needs a level: OnTaskAnimate asks only in the branch where mLevel is not null, and an
    // override may be called from there under the same condition.
    return mLevel->Finished();
}

// Each frame does one of three things: a step of the fade-in, a step of the fade-out, or the
// level's own step, so the level stands still during the fades. Whichever it was, AfterLevelStep
// follows, and the next-step code is looked at last.
template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    if (utils)
        utils->UpdateTimers();
    // Read after UpdateTimers so that the tick belongs to this frame. Without a TUtils the level
    // is still updated, but with a step of 0.
    const float dt = utils ? utils->GetTimer(TUtils::kGameClock).GetTickTime() : 0.0f;
    if (mShowing)
    {
        if (Showing())
        {
            TUserData* progress = TUserData::GetInstance();
            // The music index is one less than the world number: world 1 asks for index 0.
            if (TAudioManager* audio = TAudioManager::GetInstance(); audio && progress)
                audio->PlayGameMusic(progress->mWorld - 1);
            // Cleared before the start panel's script runs, so anything that script calls back
            // into already finds the fade-in over.
            mShowing = false;
            SetPauseButtonEnabled(true);
            RunScriptCommand(mStartPanel);
        }
    }
    else if (mHiding)
    {
        if (Hiding())
        {
            // The level is kept until the screen is black, so it does not vanish in view. Setting
            // the pointer to null then lets the check further down act on the next step in this
            // same frame.
            mHiding = false;
            delete mLevel;
            mLevel = nullptr;
        }
    }
    else if (mLevel)
    {
        // In a frame where the shift is over the level gets no update, so its score does not move
        // on while the end panel is being chosen.
        if (ShiftEnds())
            OpenLevelEndPanel(mWinPanel.get_utf8(), mFailPanel.get_utf8());
        else
            mLevel->Update(dt);
    }
    AfterLevelStep();
    // The fades are checked too, because a level start that calls Show sets mShowing, and the
    // next-step code must wait until that fade is done.
    if (!mLevel && !mShowing && !mHiding)
        ActOnNextStep();
    if (VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// ---- pointer ----

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::OnMouseMove(const VT51::TPoint& point)
{
    if (!mShowing && !mHiding && mLevel)
        mLevel->OnMouseMove(point);
    return true;
}

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::OnMouseDown(const VT51::TPoint& point)
{
    // Presses during a fade are dropped here, so they cannot act on a level that is still fading
    // in or is being left. The return value is the same either way.
    if (!mShowing && !mHiding && mLevel)
        mLevel->OnMouseDown(point);
    return true;
}

template <class TLevel, class TScoreSys>
bool TLevelGameLoop<TLevel, TScoreSys>::OnMouseUp(const VT51::TPoint& point)
{
    // Returning before the pause button is touched keeps it hidden through the fade-in, where Show
    // has just hidden it.
    if (mShowing || mHiding)
        return true;
    SetPauseButtonEnabled(true);
    return mLevel ? mLevel->OnMouseUp(point) : true;
}

// ---- drawing ----

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::Draw()
{
    // End2d below belongs to a scene that was begun, so it is skipped when BeginLevelScene returns
    // false.
    if (!BeginLevelScene())
        return;
    if (mLevel)
        mLevel->DrawTouchAreas();
    VT51::TRenderer::GetExistingInstance()->End2d();
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::PostDraw()
{
    // Drawn in the pass after the window's children, so the black lies over the panels and buttons
    // as well as the level.
    mFade.Draw();
}

// ---- where the screen goes from a level ----

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::RestartLevel(bool record)
{
    if (record)
    {
        // Written also after the loss was recorded: this record tells a retry from a quit.
        TMetrics::ExitStoryLevel(TMetrics::kExitRestarted);
        ResetTutorial();
        TUserData* progress = TUserData::GetInstance();
        // The number stays the same; the call is there to select the level anew.
        progress->SetCurrLevelNum(progress->GetCurrLevelNum());
    }
    // mNextStep is left as the caller set it, and that code alone decides whether the level starts
    // again or another screen follows.
    StartHiding();
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::ToMainMenu()
{
    // Comes before Load, while the progress in memory is still that of the level being left.
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    mNextStep = kStepMainMenu;
    StartHiding();
    TUserData* progress = TUserData::GetInstance();
    progress->Load();
    progress->SetHighLevelNum(1, false, false);
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::ToMap()
{
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    mNextStep = kStepMap;
    // Unlike ToMainMenu, nothing is loaded here, so the progress in memory stays as it is.
    StartHiding();
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::ToHighscore()
{
    // The high-score screen follows the fade-out, in place of any replay asked for before.
    mNextStep = kStepHighscore;
    // With false there is no restart record, no tutorial reset and no new selection, only the
    // fade-out. The code set above survives because RestartLevel does not write it.
    RestartLevel(false);
    TUserData::GetInstance()->Save();
}

template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::CheatKey(VT51::str key)
{
    // The script's key name goes to the world's own handler, the same one that takes named keys
    // from elsewhere.
    OnKeyDown(key);
}

// OnTaskAnimate calls this in every frame without a level or a fade. An early return therefore
// only puts the step off: mNextStep keeps its value and is read again in the next frame.
template <class TLevel, class TScoreSys>
void TLevelGameLoop<TLevel, TScoreSys>::ActOnNextStep()
{
    // A medal earned in the level comes first; the code is acted on once its window has closed.
    if (OpenNewMedal())
        return;
    if (ActOnWorldStep())
        return;
    TUtils* utils = TUtils::GetInstance();
    switch (mNextStep)
    {
    case kStepLoadGame:
    case kStepLoadGameAfterComic:
        if (utils)
            utils->PrepareLoadGame();
        break;
    case kStepMainMenu: SwitchToPart(TUtils::kPartMainMenu); break;
    case kStepHighscore: SwitchToPart(TUtils::kPartHighscore); break;
    case kStepMap: SwitchToPart(TUtils::kPartMap); break;
    case kStepMinigame:
        if (utils)
            utils->ToMiniGame();
        break;
    // Takes kStepStartLevel and any code that neither ActOnWorldStep nor the cases above dealt
    // with. As mNextStep begins as kStepStartLevel, a new screen that has no level yet also gets
    // its first one here.
    default: LevelStart(); break;
    }
}

} // namespace levelui
