// TLRGameLoop: the screen on which a restaurant level of worlds 2 to 6 is played ("LR_GameLoop",
// laid out by scripts/log_ride/lr_game_loop.lua). It makes a new TLRLevel at every level start,
// fades it in from black, advances it every frame, opens the start, won and failed panels by
// script when their time comes, and after the fade-out deletes the level and goes where the
// step code says: the same level again, the next one, a comic, the shop and minigame road, the
// map, the main menu or the high scores.
//
// Script functions, published while the window lives: LR_NextLevel(), LR_ResetLevel(record),
// LR_ToMainMenu(), LR_ToMap(), LR_ToHighscore(), CheatKey(keyName). The panels close with them.
#pragma once

#include "levelui/blackfade.h"
#include "levelui/screensingleton.h"
#include "ox/str.h"
#include "ox/window.h"

class TLRLevel;
class TLRScoreSys;
class TLRPanelStatus;
class TUserData;

class TLRGameLoop : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TLRGameLoop, VT51::TWindow)

    static constexpr const char* kTypeName = "LR_GameLoop";

    // What happens once the fade-out has ended and the level is gone.
    enum eStep
    {
        kStepLoadGame = 0,   // the shop, minigame or level road of the saved progress
        kStepStartLevel = 1, // the level (again)
        kStepComic3 = 3,
        kStepFinalComic = 6, // level 1 again, then the final comic
        kStepMainMenu = 7,
        kStepHighscore = 8,
        kStepMap = 9,
        kStepMinigame = 10, // the minigame before the level (a new dish of the day)
        kStepLoadGameAfterComic = 13,
    };

    TLRGameLoop();
    ~TLRGameLoop() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const VT51::TPoint& point) override;
    bool OnExtendedMouseEvent(const VT51::TPoint& point, VT51::TExtendedMouseEvent event) override;
    bool OnMouseUp(const VT51::TPoint& point) override;
    bool OnMouseMove(const VT51::TPoint& point) override;
    // Developer keys by name ("P", "L", "W", "E", "T"), each only while a level runs.
    virtual bool OnKeyDown(const VT51::str& key);
    using VT51::TWindow::OnKeyDown;

    // ---- script functions (gameloop_flow.cpp) ----
    void NextLevel();
    void ResetLevel(bool record);
    void ToMainMenu();
    void ToMap();
    void ToHighscore();
    void CheatKey(VT51::str key);

    void LevelStart();
    // Starts the fade-out (record: the level exit is a restart and the level is selected anew).
    void RestartLevel(bool record);
    void Show();
    // One step of the fade-in or fade-out; true when it has ended.
    bool Showing();
    bool Hiding();
    void SetPauseButtonEnabled(bool enabled);
    void SetCheatButtonEnabled(bool enabled);

    // The guide context of a level ("log_ride_level_07_casual"); empty outside worlds 2 to 6.
    static VT51::str GuideContext(int world, int levelInWorld, int gameMode);

    TLRLevel* GetLevel() const { return mLevel; }
    int GetStepCode() const { return mStepCode; }
    float GetFadeAlpha() const { return mFade.GetAlpha(); }
    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TSpritePtr& GetBlackOverlay() const { return mFade.GetSprite(); }

private:
    // No level and no fade: the medals, then what the step code says.
    void ActOnStepCode();
    // Leaving a level above the story: back to the highest level reached, and the final comic
    // where it ends the story (true: the comic follows, the step code is done with).
    bool LeavesLevelAboveStory(TUserData& progress);
    // The fade-in (from black, the status bar sliding up) or the fade-out.
    void StartFade(bool in);

    TLRLevel* mLevel = nullptr;
    TLRPanelStatus* mStatusBar = nullptr;
    VT51::TWindow* mTutorialPanel = nullptr;
    int mStepCode = kStepStartLevel;
    bool mShowing = false;
    bool mHiding = false;
    TBlackFade mFade;
    levelui::TScreenSingleton<TLRScoreSys> mScoreSys;
    VT51::TWindow* mPauseButton = nullptr;
    VT51::TWindow* mCheatButton = nullptr;
};
