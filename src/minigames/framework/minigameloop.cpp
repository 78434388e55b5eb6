/*
 * Drives a minigame's screen through four states: fading in, playing, fading out, and having no
 * level. OnTaskAnimate advances it once a frame; the exit functions called from scripts or keys
 * record mExit and start the fade-out, whose end deletes the level. With no level and no fade
 * left, ActOnExit reads mExit and either builds the next level or hands over to the shell's
 * loader. mExit starts as play again, so the first level is built by the same path as a replay.
 */
#include "minigames/framework/minigameloop.h"

#include "levelui/levelscreen.h"
#include "levelui/panelsupport.h"
#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// The constructor copies these by index and publishes one fixed method for each index, so the
// order matters: with the prefix Fp, entry 2 becomes FpResetLevel and has to stay the reset.
constexpr const char* kScriptSuffixes[] = {"AllowSkip", "NextLevel", "ResetLevel", "ToMainMenu", "ToMainGame", "Skip"};
constexpr const char* kMinigameSkipped = "minigame_skipped";
constexpr const char* kCheatSound = "audio/sfx/game_interface/cheat";
constexpr int kStoryMode = 0;
// The scene utilities' load part of the next restaurant level (the world's own screen).
constexpr int kPartNextLevel = 9;
const TVec2 kScreenCentre(512.0f, 384.0f);

TDataContainer* Values()
{
    return TDataContainer::GetInstance();
}

int ValueOf(const char* key)
{
    const TDataContainer* values = Values();
    return values ? values->GetInt(key, 0) : 0;
}

void SetValue(const char* key, int value)
{
    if (TDataContainer* values = Values())
        values->SetInt(key, value);
}

float GameStep()
{
    TUtils* utils = TUtils::GetInstance();
    return utils ? utils->GetTimer(TUtils::kGameClock).GetTickTime() : 0.0f;
}

} // namespace

TVLMinigameLoop::TVLMinigameLoop(const TMinigameRow& row) : mRow(row)
{
    const TUserData* progress = TUserData::GetInstance();
    const bool tutorialLevel =
        progress && progress->mWorld == row.tutorialWorld && progress->mLevelInWorld == row.tutorialLevel;
    // Hints run only on the row's tutorial level in story mode, and there skipping waits until
    // tutorialPassedKey is set. The same level in another mode, or any other level, plays without
    // hints and may be skipped at once.
    if (tutorialLevel)
    {
        mTutorialOn = progress->GetCurrGameMode() == kStoryMode;
        mSkipAllowed = !mTutorialOn || ValueOf(row.tutorialPassedKey) != 0;
    }
    else
    {
        mTutorialOn = false;
        mSkipAllowed = true;
    }
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->RemoveChildren();

    // The full names are kept as members because the destructor withdraws the functions by the
    // same names; left published, they would refer to a deleted window.
    for (size_t i = 0; i < mScriptFunctions.size(); ++i)
        mScriptFunctions[i] = std::string(row.prefix) + kScriptSuffixes[i];
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, mScriptFunctions[0].c_str(), this, &TVLMinigameLoop::AllowSkip);
        PublishMethod(L, mScriptFunctions[1].c_str(), this, &TVLMinigameLoop::NextLevel);
        PublishMethod(L, mScriptFunctions[2].c_str(), this, &TVLMinigameLoop::ResetLevel);
        PublishMethod(L, mScriptFunctions[3].c_str(), this, &TVLMinigameLoop::ToMainMenu);
        PublishMethod(L, mScriptFunctions[4].c_str(), this, &TVLMinigameLoop::ToMainGame);
        PublishMethod(L, mScriptFunctions[5].c_str(), this, &TVLMinigameLoop::Skip);
    }
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
    mTutorial = std::make_unique<TVLMgTutorial>(str(row.tutorialFile), row.tutorialSteps, row.stepParser);
    if (TAudioManager* audio = TAudioManager::GetInstance())
        (audio->*row.music)();
}

TVLMinigameLoop::~TVLMinigameLoop()
{
    // The game's class has deleted its level by now (its destructor ran first).
    mTutorial.reset();
    if (TUserData* progress = TUserData::GetInstance())
        progress->UpdateLevelData(false);
    lua_State* L = GetWindowScriptState();
    for (const std::string& name : mScriptFunctions)
        WithdrawMethod(L, name.c_str(), this);
    mFade.Release();
    mBackground.reset();
    ReleasePictures();
}

void TVLMinigameLoop::ReleasePictures() const
{
    // The screen's script starts the list named after its context and world. The next minigame
    // of this kind is levels away, and the levels between need the memory: its pages are given
    // up with the screen (what is still drawn keeps its page until it goes).
    TResourceManager* resources = TResourceManager::GetInstance();
    if (!resources)
        return;
    str list = str(mRow.context) + "_{world}";
    resources->ReplaceWorldName(list);
    resources->GetPictures().Release(list);
}

void TVLMinigameLoop::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    SetValue(kMinigameSkipped, 0);
    mFade.Create();
    levelui::StartLevelScreen(*this);
}

void TVLMinigameLoop::PostChildrenInit(TWindowStyle& style)
{
    FindStatusPanel(levelui::FindChild(*this, mRow.statusChild));
    TWindow::PostChildrenInit(style);
    mPauseButton = levelui::FindChild(*this, "pause");
    SetPauseButtonEnabled(false);
    if (mRow.background)
    {
        mBackground = TSprite::Create(0);
        mBackground->mDrawSpec.mBlendMode = 0;
        if (TResourceManager* resources = TResourceManager::GetInstance())
            mBackground->SetTexture(resources->GetTexture(str(mRow.background), false));
        fx::SetTranslation(*mBackground, kScreenCentre);
    }
    mTutorial->SetPanel(levelui::FindChild(*this, mRow.tutorialChild));
    if (!mTutorialOn)
        mTutorial->SkipAll(false);
    if (!mRow.registerSpritesOnShow)
        StatusRegisterSprites();
}

void TVLMinigameLoop::SetPauseButtonEnabled(bool enabled)
{
    if (mPauseButton)
        mPauseButton->SetFlag(TWindow::kEnabled, enabled);
}

// ---- level start, fades and exits ----

void TVLMinigameLoop::LevelStart()
{
    // Set before the level is built, because an unplayable level is deleted below with no fade
    // started. The next frame then finds no level, and ActOnExit goes on to the restaurant; with
    // play again still in mExit it would call LevelStart again, frame after frame.
    mExit = kExitToRestaurant;
    TPlatform::SetConfig(TUtils::kContextKey, mRow.context);
    RunScriptCommand("SetGamePause(true)");
    CreateLevel();
    if (LevelUnplayable())
    {
        // Nothing to play: the game is skipped, straight on to the restaurant under the black
        // sheet, as the start panel's skip would.
        oxWriteDbg(str::getFormatted("%s: the level has no data to play: the minigame is skipped", GetTypeName()));
        OnSkip();
        SetValue(kMinigameSkipped, 1);
        DeleteLevel();
        return;
    }
    Show();
}

void TVLMinigameLoop::Show()
{
    // The sheet starts fully black and Showing clears it; the level already exists but is not
    // updated until the fade-in has ended.
    mFade.Set(1.0f);
    mShowing = true;
    mHiding = false;
    StatusShow();
    SetPauseButtonEnabled(false);
}

bool TVLMinigameLoop::Showing()
{
    return mFade.Step(TBlackFade::kToClear);
}

bool TVLMinigameLoop::Hiding()
{
    return mFade.Step(TBlackFade::kToBlack);
}

void TVLMinigameLoop::StartHiding(int exit)
{
    // Play is over: a pause panel opened now would stop the fade-out half way, over a screen
    // being left. A new play allows it again when its start panel starts it.
    if (TUtils* utils = TUtils::GetInstance())
        utils->ForbidPause();
    mExit = exit;
    mFade.Set(0.0f);
    mHiding = true;
    // OnTaskAnimate tests mShowing before mHiding, so an exit during the fade-in has to clear it;
    // otherwise the fade-in would run on and open the start panel first.
    mShowing = false;
    StatusHide();
}

void TVLMinigameLoop::ToMainGame()
{
    StartHiding(kExitToRestaurant);
}

void TVLMinigameLoop::ToMainMenu()
{
    StartHiding(kExitToMainMenu);
}

void TVLMinigameLoop::ResetLevel()
{
    StartHiding(kExitPlayAgain);
    StatusReset();
    SetValue(mRow.resetKey, 0);
    // A tutorial that is over stays over, so playing again in this window does not repeat its
    // hints.
    if (!mTutorial->IsOver())
        mTutorial->Reset();
}

void TVLMinigameLoop::Skip()
{
    OnSkip();
    SetValue(kMinigameSkipped, 1);
    ToMainGame();
}

void TVLMinigameLoop::ActOnExit()
{
    TUtils* utils = TUtils::GetInstance();
    switch (mExit)
    {
    case kExitToRestaurant:
    case kExitToMainMenu:
        if (utils)
        {
            utils->SetLoadPart(mExit == kExitToRestaurant ? kPartNextLevel : TUtils::kPartMainMenu);
            utils->LuaLoader();
        }
        break;
    default: LevelStart(); break;
    }
}

// ---- the frame ----

void TVLMinigameLoop::RunPanel(const char* script)
{
    RunScriptCommand(str::getFormatted("DoModal('%s')", script));
}

void TVLMinigameLoop::PlayFrame(float dt)
{
    if (LevelFinished())
    {
        // The tutorial counts as passed only when the level finishes with the hints over; leaving
        // earlier keeps the key as it was, and with it the wait before skipping is allowed.
        if (mTutorialOn && mTutorial->IsOver())
            SetValue(mRow.tutorialPassedKey, 1);
        RunPanel(ValueOf(mRow.setCountKey) != 0 ? mRow.continuePanel : mRow.failPanel);
        return;
    }
    // The tutorial goes first so that a step which locks the timer takes effect in the same frame.
    // A locked level is still called, with a step of 0, rather than left out.
    mTutorial->Update(dt);
    UpdateLevel(mTutorial->LockedTimer() ? 0.0f : dt);
}

bool TVLMinigameLoop::OnTaskAnimate()
{
    TUtils* utils = TUtils::GetInstance();
    // The timers have to advance before GameStep reads the game clock, or the frame would run on
    // the previous tick.
    if (utils)
        utils->UpdateTimers();
    const float dt = GameStep();
    if (mShowing)
    {
        if (Showing())
        {
            mShowing = false;
            SetPauseButtonEnabled(true);
            RunPanel(mRow.startPanel);
            if (mRow.registerSpritesOnShow)
                StatusRegisterSprites();
        }
    }
    else if (mHiding)
    {
        if (Hiding())
        {
            mHiding = false;
            DeleteLevel();
        }
    }
    else if (HasLevel())
        PlayFrame(dt);
    // Checked after the branches so that the frame which ends a fade-out also acts on the exit.
    // For play again, Hiding returns true, DeleteLevel runs, and ActOnExit builds the new level
    // and starts its fade-in, all in one call.
    if (!HasLevel() && !mShowing && !mHiding)
        ActOnExit();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

// ---- pointer and keys ----

bool TVLMinigameLoop::OnMouseMove(const TPoint& point)
{
    if (!mShowing && !mHiding && HasLevel())
        LevelMouseMove(point);
    return true;
}

bool TVLMinigameLoop::OnMouseDown(const TPoint& point)
{
    // The level first gets the press point as a move, so its idea of the pointer is up to date
    // even when no move event came before the press.
    OnMouseMove(point);
    if (!mShowing && !mHiding && HasLevel())
        return LevelMouseDown(point);
    return true;
}

bool TVLMinigameLoop::OnMouseUp(const TPoint& point)
{
    if (!mShowing && !mHiding && HasLevel())
        return LevelMouseUp(point);
    return true;
}

bool TVLMinigameLoop::OnKeyDown(signed char key, unsigned /*extra*/)
{
    if (!IsCheatMode())
        return true;
    switch (key)
    {
    case 'R':
        if (TResourceManager* resources = TResourceManager::GetInstance())
            resources->ReloadConfig();
        // Falls through so that the level is rebuilt after the reload; N and B rebuild it without
        // reading the configuration again.
        [[fallthrough]];
    case 'N':
    case 'B':
        if (HasLevel())
        {
            ResetLevel();
            fx::PlaySound(kCheatSound);
        }
        break;
    case 'C':
        if (HasLevel())
        {
            if (TUserData* progress = TUserData::GetInstance())
            {
                progress->mLevelData.mDishDay1Count = kCheatSets;
                progress->UpdateDishDay();
            }
            EndPlay(kCheatSets);
            fx::PlaySound(kCheatSound);
        }
        break;
    default: break;
    }
    return true;
}

// ---- drawing ----

void TVLMinigameLoop::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->Begin2d())
        return;
    // The backdrop goes first because the holder's sprites are drawn over it; a row without a
    // background has none.
    if (mBackground)
        mBackground->Draw(TDrawSpec(), -1);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->Draw();
    renderer->End2d();
}

void TVLMinigameLoop::PostDraw()
{
    mFade.Draw();
}
