// TLevelGameLoop: what the level screens of every world do alike. The screen makes a new level at
// every level start, fades it in from black, advances it every frame, opens the start, won and
// failed panels by script when their time comes, and after the fade-out deletes the level and
// goes where the next-step code says. The panels close with script functions the screen publishes
// while it lives, under the world's names ("PS_NextLevel", "LR_NextLevel", ...) but for
// "CheatKey", which every world shares.
//
// A world's screen derives from it over its level and score-system types, names its script
// functions, panels and pause button, and adds what is its own: how the level is built, the next
// level and the replay chosen, its tutorial, its comics and its developer keys.
//
//   class TLRGameLoop : public levelui::TLevelGameLoop<TLRLevel, TLRScoreSys> { ... };
//
// The members are defined in levelui/levelgameloop_impl.h, which only the world's screen source
// includes: it instantiates the template there (its header declares the instantiation extern), so
// that the level's and score system's definitions are needed nowhere else.
#pragma once

#include "levelui/blackfade.h"
#include "levelui/screensingleton.h"
#include "ox/str.h"
#include "ox/window.h"

class TLevelStatusPanel;
class TUserData;

namespace levelui {

// How a world names its level screen's script functions and layout. With the pirate ship's
// {"PS_", "ps_", "scripts/pirate_ship/"}: the script functions PS_NextLevel, PS_ResetLevel,
// PS_ToMainMenu, PS_ToMap and PS_ToHighscore; the panels scripts/pirate_ship/ps_panel_start.lua,
// ps_panel_win.lua and ps_panel_fail.lua; the pause button "ps_pause".
struct TGameLoopNames
{
    const char* functionPrefix;
    const char* layoutPrefix;
    const char* scriptFolder;
};

template <class TLevel, class TScoreSys>
class TLevelGameLoop : public VT51::TWindow
{
public:
    // What happens once the fade-out has ended and the level is gone; a world adds the codes of
    // its comics between these.
    enum eNextStep
    {
        kStepLoadGame = 0,   // the shop, minigame or level road of the saved progress
        kStepStartLevel = 1, // the level (again), in this window
        kStepMainMenu = 7,
        kStepHighscore = 8,
        kStepMap = 9,
        kStepMinigame = 10, // the minigame before the level (a new dish of the day)
        kStepLoadGameAfterComic = 13,
    };

    ~TLevelGameLoop() override;
    void Init(VT51::TWindowStyle& style) override;
    // The world's panels are found before the children finish their own set-up; the pause
    // button starts hidden and the cheat button shows only where the settings allow cheats.
    void PostChildrenInit(VT51::TWindowStyle& style) override;

    // ---- script functions ----
    virtual void NextLevel() = 0;
    // A replay of the level (record: the exit is recorded as a restart).
    virtual void ResetLevel(bool record) = 0;
    // What the level changed is dropped: the saved progress comes back.
    void ToMainMenu();
    void ToMap();
    // The high-score screen after the fade-out; the progress is saved.
    void ToHighscore();
    void CheatKey(VT51::str key);

    virtual void LevelStart() = 0;
    // Starts the fade-out (record: the level exit is a restart, the world's tutorial is reset and
    // the level is selected anew).
    void RestartLevel(bool record);
    // Starts the fade-in.
    void Show();
    // One step of the fade-in or fade-out; true when it has ended.
    bool Showing();
    bool Hiding();
    void SetPauseButtonEnabled(bool enabled);
    void SetCheatButtonEnabled(bool enabled);

    // ---- the frame ----
    bool OnTaskAnimate() override;
    void Draw() override;
    void PostDraw() override;
    // Developer keys by name ("P", "L", "W", "E", "T"), each only while a level runs.
    virtual bool OnKeyDown(const VT51::str& key) = 0;
    using VT51::TWindow::OnKeyDown;
    // The level takes the pointer outside the fades.
    bool OnMouseMove(const VT51::TPoint& point) override;
    bool OnMouseDown(const VT51::TPoint& point) override;
    // A tap let go outside the fades also shows the pause button (hidden until the first tap).
    bool OnMouseUp(const VT51::TPoint& point) override;

    TLevel* GetLevel() const { return mLevel; }
    int GetNextStep() const { return mNextStep; }
    float GetFadeAlpha() const { return mFade.GetAlpha(); }
    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    const VT51::TSpritePtr& GetFadeSprite() const { return mFade.GetSprite(); }

protected:
    // The platform's extended mouse event that drops the heroine's queue (a right-button click).
    static constexpr VT51::TExtendedMouseEvent kDropChainEvent = 1;

    // Publishes the script functions; the scene is emptied and the fade count starts again.
    explicit TLevelGameLoop(const TGameLoopNames& names);

    // Sets mStatusPanel and the world's tutorial panel from the layout's children.
    virtual void FindPanels() = 0;
    // The level is over: the won or the failed panel opens.
    virtual bool ShiftEnds() const;
    // The world's part of a frame, after the level's step and before the next step is acted on.
    virtual void AfterLevelStep() {}
    // A restart is recorded: the world's tutorial starts from its beginning.
    virtual void ResetTutorial() {}
    // The level is being left: the world's tutorial panel goes with the status panel.
    virtual void HideTutorial() {}
    // Acts on the next-step codes that are the world's own (its comics, its ways out); true when
    // it did, and the shared codes are then left alone.
    virtual bool ActOnWorldStep() = 0;

    // The new level of a level start: the scene emptied, the score system reset, the level built
    // and its record (customers, score) cleared.
    void BuildLevel(TUserData& progress);
    // Starts the fade-out and hides the status and tutorial panels.
    void StartHiding();

    TLevel* mLevel = nullptr;
    TLevelStatusPanel* mStatusPanel = nullptr;
    int mNextStep = kStepStartLevel;

private:
    // No level and no fade: the medals, then what the next-step code says.
    void ActOnNextStep();

    // Calls visit(name, member) for each script function named with the world's prefix, in the
    // order they are published: "NextLevel" and &TLevelGameLoop::NextLevel, ...
    template <class TVisit>
    void ForEachWorldFunction(TVisit visit);
    // A script function of the world's ("PS_" "NextLevel").
    VT51::str FunctionName(const char* name) const { return mFunctionPrefix + name; }

    // The world's names (TGameLoopNames): its script functions' prefix, the lines of window script
    // that open its start, won and failed panels, and its pause button.
    const VT51::str mFunctionPrefix;
    const VT51::str mStartPanel;
    const VT51::str mWinPanel;
    const VT51::str mFailPanel;
    const VT51::str mPauseButtonName;
    bool mShowing = false;
    bool mHiding = false;
    TBlackFade mFade;
    levelui::TScreenSingleton<TScoreSys> mScoreSys;
    VT51::TWindow* mPauseButton = nullptr;
    VT51::TWindow* mCheatButton = nullptr;
};

} // namespace levelui
