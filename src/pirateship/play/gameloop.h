// TPSGameLoop: the screen on which a pirate-ship level (world 1) is played ("PS_GameLoop", laid
// out by scripts/pirate_ship/ps_game_loop.lua). It makes a new TPSLevel at every level start
// (with the level's tutorial on levels 1 to 8 of story mode), fades it in from black, advances it
// every frame, opens the start, won and failed panels by script when their time comes, and after
// the fade-out deletes the level and goes where the next-step code says: the same level again,
// the shop, minigame or level road, the second comic, the main menu, the map or the high scores.
//
// Script functions, published while the window lives: PS_NextLevel(), PS_ResetLevel(record),
// PS_ToMainMenu(), PS_ToMap(), PS_ToHighscore(), CheatKey(keyName). The panels close with them.
#pragma once

#include "levelui/blackfade.h"
#include "levelui/screensingleton.h"
#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TiXmlElement;
}

class TPSLevel;
class TPSScoreSys;
class TPSPanelStatus;
class TPSPanelTutorial;

class TPSGameLoop : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TPSGameLoop, VT51::TWindow)

    static constexpr const char* kTypeName = "PS_GameLoop";

    // What happens once the fade-out has ended and the level is gone.
    enum eNextStep
    {
        kStepLoadGame = 0,   // the shop, minigame or level road of the saved progress
        kStepStartLevel = 1, // the level (again), in this window
        kStepComic2 = 2,     // after the tenth level, while the second comic is unseen
        kStepMainMenu = 7,
        kStepHighscore = 8,
        kStepMap = 9,
        kStepMinigame = 10, // the minigame before the level (a new dish of the day)
        kStepLoadGameAfterComic = 13,
    };

    TPSGameLoop();
    ~TPSGameLoop() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const VT51::TPoint& point) override;
    // Kind 1 (a right click) drops the heroine's queue of taps.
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
    // The high-score screen after the fade-out; the progress is saved.
    void ToHighscore();
    void CheatKey(VT51::str key);

    void LevelStart();
    // Starts the fade-out (record: the level exit is a restart, the tutorial is reset and the
    // level is selected anew).
    void RestartLevel(bool record);
    void Show();
    // One step of the fade-in or fade-out; true when it has ended.
    bool Showing();
    bool Hiding();
    void SetPauseButtonEnabled(bool enabled);
    void SetCheatButtonEnabled(bool enabled);

    // The tutorial of a level number in the tutorial file's "tutorials" element: levels 1 to 8
    // name theirs with the attribute "level<n>" of its "levels" child; empty for any other level
    // or a missing element or attribute.
    static VT51::str TutorialName(const VT51::TiXmlElement* tutorials, unsigned level);

    TPSLevel* GetLevel() const { return mLevel; }
    int GetNextStep() const { return mNextStep; }
    float GetFadeAlpha() const { return mFade.GetAlpha(); }
    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TSpritePtr& GetFadeSprite() const { return mFade.GetSprite(); }

private:
    // The level is over (outside the tutorial hint of level 1): the won or the failed panel.
    bool ShiftEnds() const;
    // No level and no fade: the medals, then what the next-step code says.
    void ActOnNextStep();
    // Starts the fade-out and hides the status and tutorial panels.
    void StartHiding();
    // The level's tutorial, when this level has one and the mode is story.
    void StartTutorial();

    TPSLevel* mLevel = nullptr;
    TPSPanelStatus* mStatusPanel = nullptr;
    TPSPanelTutorial* mTutorialPanel = nullptr;
    int mNextStep = kStepStartLevel;
    bool mShowing = false;
    bool mHiding = false;
    TBlackFade mFade;
    levelui::TScreenSingleton<TPSScoreSys> mScoreSys;
    VT51::TWindow* mPauseButton = nullptr;
    VT51::TWindow* mCheatButton = nullptr;
};
