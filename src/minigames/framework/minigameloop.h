// TVLMinigameLoop: the screen window every minigame is played in. It owns the game's tutorial
// step machine (and, through its game class, the game's level), finds the status panel, the pause
// button and the tutorial hint panel among its children, fades in from black, opens the start
// panel, advances tutorial and level once per frame, opens the continue panel when at least one
// set was completed (else the fail panel) and obeys the panels' choice: on to the restaurant or
// to the main menu (fade to black, then the shell's scene switch), or play again (fade out, a new
// level in the same window). When it is destroyed the working level record, holding the dish of
// the day the level stored, goes into the saved progress.
//
// A game adds its row (TMinigameRow: names, keys, scripts, tutorial level, music) and a class
// deriving from this one that creates, drives and deletes its own level and status panel.
//
//   const TMinigameRow kFpRow = {.prefix = "Fp", .context = "minigame_flip_the_plate", ...};
//   class TVLFpLoop : public TVLMinigameLoop { ... TVLFpLoop() : TVLMinigameLoop(kFpRow) {} ... };
//
// Script functions, published while the window lives, named after the row's prefix:
// <Prefix>AllowSkip() (1 or 0), <Prefix>NextLevel(), <Prefix>ResetLevel(), <Prefix>ToMainMenu(),
// <Prefix>ToMainGame(), <Prefix>Skip().
#pragma once

#include <array>
#include <memory>
#include <string>

#include "levelui/blackfade.h"
#include "minigames/framework/tutorial.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/window.h"

class TAudioManager;

// What sets one minigame's screen apart from the others'.
struct TMinigameRow
{
    const char* prefix;             // of the script functions: "Fp" gives "FpAllowSkip", ...
    const char* context;            // the configuration value "ox_context" while a level runs
    void (TAudioManager::*music)(); // started when the screen is built
    const char* tutorialFile;
    unsigned tutorialSteps;
    TVLMgTutorial::TStepParser stepParser;
    int tutorialWorld; // the game's tutorial level: world and level within it
    int tutorialLevel;
    const char* tutorialPassedKey; // data-container integer: the tutorial was once played through
    const char* setCountKey;       // data-container integer: sets completed (0 opens the fail panel)
    const char* resetKey;          // data-container integer zeroed when the game is played again
    const char* startPanel;        // the panels' layout scripts
    const char* continuePanel;
    const char* failPanel;
    const char* statusChild; // the children's names in the screen's layout
    const char* tutorialChild;
    const char* background;     // the backdrop's texture ("{world}" allowed), null for none
    bool registerSpritesOnShow; // the status panel's sprites join the overlay when the fade-in
                                // ends (else when the children are made)
};

class TVLMinigameLoop : public VT51::TWindow
{
    OX_CLASS(TVLMinigameLoop, VT51::TWindow)

    // What happens once the fade-out has ended and the level is gone.
    enum eExit
    {
        kExitPlayAgain = 0,
        kExitToRestaurant = 1,
        kExitToMainMenu = 2,
    };
    // The developer key 'C' ends play with this many sets.
    static constexpr int kCheatSets = 5;

    ~TVLMinigameLoop() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void Draw() override;
    void PostDraw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const VT51::TPoint& point) override;
    bool OnMouseUp(const VT51::TPoint& point) override;
    bool OnMouseMove(const VT51::TPoint& point) override;
    // The developer keys 'R', 'N', 'B' and 'C', only in the developer cheat mode.
    bool OnKeyDown(signed char key, unsigned extra) override;

    // ---- script functions ----
    unsigned AllowSkip() { return mSkipAllowed ? 1u : 0u; }
    void NextLevel() { ResetLevel(); }
    void ResetLevel();
    void ToMainMenu();
    void ToMainGame();
    void Skip();

    void LevelStart();
    void Show();
    // One step of the fade-in or fade-out on the interface clock; true once it has ended.
    bool Showing();
    bool Hiding();
    void SetPauseButtonEnabled(bool enabled);

    TVLMgTutorial* GetTutorial() const { return mTutorial.get(); }
    int GetExit() const { return mExit; }
    bool IsTutorialOn() const { return mTutorialOn; }
    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    float GetFadeAlpha() const { return mFade.GetAlpha(); }
    const VT51::TSpritePtr& GetFadeSprite() const { return mFade.GetSprite(); }
    const VT51::TSpritePtr& GetBackground() const { return mBackground; }
    const TMinigameRow& GetRow() const { return mRow; }

protected:
    explicit TVLMinigameLoop(const TMinigameRow& row);

    // ---- the game's part: its level ----
    virtual bool HasLevel() const = 0;
    virtual void CreateLevel() = 0;
    virtual void DeleteLevel() = 0;
    // The level could not be built from its data (no level file): the game is skipped.
    virtual bool LevelUnplayable() const = 0;
    virtual bool LevelFinished() const = 0;
    virtual void UpdateLevel(float dt) = 0;
    // A press and a release answer the level's answer, which the screen passes on.
    virtual bool LevelMouseDown(const VT51::TPoint& point) = 0;
    virtual void LevelMouseMove(const VT51::TPoint& point) = 0;
    virtual bool LevelMouseUp(const VT51::TPoint& point) = 0;
    // Ends play at once; a count above 0 becomes the set count.
    virtual void EndPlay(unsigned sets) = 0;
    // What the game's skip does before the common steps ("minigame_skipped", the fade-out to the
    // restaurant); also when the game is skipped because its level cannot be played.
    virtual void OnSkip() {}

    // ---- the game's part: its status panel (found among the children by the row's name) ----
    virtual void FindStatusPanel(VT51::TWindow* child) = 0;
    virtual void StatusShow() = 0;
    virtual void StatusHide() = 0;
    virtual void StatusReset() = 0;
    virtual void StatusRegisterSprites() = 0;

private:
    // Starts the fade-out to the exit code.
    void StartHiding(int exit);
    // No level and no fade: what the exit code says.
    void ActOnExit();
    // The frame of a level that is neither fading in nor out.
    void PlayFrame(float dt);
    void RunPanel(const char* script);
    // Gives up the screen's picture list.
    void ReleasePictures() const;

    const TMinigameRow& mRow;
    std::array<std::string, 6> mScriptFunctions;
    std::unique_ptr<TVLMgTutorial> mTutorial;
    int mExit = kExitPlayAgain;
    bool mTutorialOn = false;
    bool mSkipAllowed = false;
    bool mShowing = false;
    bool mHiding = false;
    TBlackFade mFade;
    VT51::TSpritePtr mBackground;
    VT51::TWindow* mPauseButton = nullptr;
};
