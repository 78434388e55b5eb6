// TUtils: the scene utilities. Every screen (main menu, map, level, shop, minigame, comic, high
// scores) is a modal window opened by one line of Lua; TUtils keeps the number of the next
// screen (its load part), turns it into that line, and chooses the next part from the saved
// progress (PrepareLoadGame) and the minigame after the shop (ToMiniGame). It also owns the
// nine game clocks, the two pause flags the event hook reads, the panels' fade count, and sets
// the guide context, the configuration value "ox_context" naming the screen being played.
//
//   TUtils::Create();                        // the enter hook, after the settings
//   TUtils::GetInstance()->SetLoadPart(11);  // log ride, level 1
//   TUtils::GetInstance()->LuaLoader();      // "SwapToModal('scripts/log_ride/lr_game_loop.lua');"
//   float dt = TUtils::GetInstance()->GetTimer(TUtils::kGameClock).GetTickTime();
//
// Its script functions are published once by the constructor and stay: they reach the object
// through GetInstance at every call, so after Delete they do nothing.
#pragma once

#include <array>

#include "ox/animatedsprite.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/timer.h"

class TUtils
{
public:
    // The game clocks by role (3, 5 and 6 have no reader but are advanced with the others).
    enum eClock
    {
        kMenuClock = 0,
        kGameClock = 1, // paused with the game (SetGamePause)
        kLevelTimeClock = 2,
        kPanelClock = 4,
        kPanelSpriteClock = 7,   // paused while the application is inactive
        kTutorialPanelClock = 8, // paused with the game; never advanced (readers use its clock)
        kClockCount = 9,
    };
    // Load parts the game names (the full list is in scenes.cpp).
    enum eLoadPart
    {
        kPartNone = -1,
        kPartMainMenu = 1,
        kPartLogRide = 2,
        kPartHighscore = 3,
        kPartMap = 4,
        kPartHog = 5,
        kPartFlipThePlate = 6,
        kPartUpInTheAir = 7,
        kPartStacker = 8,
        kPartPirateShip = 10,
        kPartWorld2 = 11,
        kPartWorld3 = 12,
        kPartWorld5 = 13,
        kPartShop = 15,
        kPartWorld6 = 16,
    };

    static TUtils* Create();
    static TUtils* GetInstance() { return gUtils; }
    static void Delete();

    virtual ~TUtils();
    TUtils(const TUtils&) = delete;
    TUtils& operator=(const TUtils&) = delete;

    // ---- scene switching ----
    // Stores the part, sets "ox_context" for it, stops the metric timers, redraws the screen.
    void SetLoadPart(int part);
    int GetLoadPart() const { return mLoadPart; }
    // Forbids pausing (ForbidPause) and runs the load part's command (nothing for a part without one).
    void LuaLoader();
    // The part the progress leads to (map, shop or the current level's world), then switches.
    void PrepareLoadGame();
    // The minigame after the shop, chosen by world and level, then switches.
    void ToMiniGame();
    // The load part of the minigame played before that level (1 to 60) of that world.
    static int MinigamePart(int world, int level);
    // "ox_context" := the current level's guide context, e.g. "log_ride_level_03_casual".
    void PrepareGuideContext();
    // The script line a load part opens ("" for none); part 9 depends on the current level.
    static VT51::str GetLoadPartCommand(int part);
    // The folder name of a world 1..6 ("" for any other).
    static VT51::str GetWorldFolder(int world);

    // ---- clocks and pausing ----
    // Advances clocks 0 to 7 (the screens call it from their frame step).
    void UpdateTimers();
    TTimer& GetTimer(int clock) { return mTimers[size_t(clock)]; }
    void SetGamePause(bool paused);
    void SetPanelSpritePause(bool paused);
    void SetPauseMenuCanShow(bool canShow) { mPauseMenuCanShow = canShow; }
    void SetConfirmExitCanShow(bool canShow) { mConfirmExitCanShow = canShow; }
    bool GetPauseMenuCanShow() const { return mPauseMenuCanShow; }
    bool GetConfirmExitCanShow() const { return mConfirmExitCanShow; }
    // Clears both pause flags. Every screen switch does: a screen that pauses allows it again
    // once its play starts, and a level left must not leave the menus pausable.
    void ForbidPause()
    {
        mPauseMenuCanShow = false;
        mConfirmExitCanShow = false;
    }
    // Both pause flags set: the event hook may open a pause panel.
    bool IsPauseAllowed() const { return mPauseMenuCanShow && mConfirmExitCanShow; }
    bool HogActive() const { return mHogActive; }
    void SetHogActive(bool active) { mHogActive = active; }
    bool IsFirstMenu() const { return mFirstMenu; }
    void SetFirstMenu(bool first) { mFirstMenu = first; }

    // ---- panels' fade count (never below 0) ----
    void IncreaseFadeCount() { ++mFadeCount; }
    void DecreaseFadeCount();
    void SetFadeCount(int count) { mFadeCount = count; }
    int GetFadeCount() const { return mFadeCount; }

    // ---- platform ----
    void ShowActivityIndicator();
    void HideActivityIndicator();
    // Opens the privacy-policy page named by the configuration value "privacypolicy".
    void LaunchPrivacyPolicy() { OpenPrivacyPolicy(); }
    // The same without an instance (the high-score screen's script function).
    static void OpenPrivacyPolicy();

    // ---- sprite helpers ----
    // Shows the frame at that fraction of the sprite's frames; the fraction is clamped to 0..1
    // and a sprite without frames is left alone.
    static void SetAnimProgress(const VT51::TAnimatedSpritePtr& sprite, float progress);
    // Both diagonal scale entries of the sprite's placement.
    static void SetSpriteScale(const VT51::TSpritePtr& sprite, float scale);
    // Crops the sprite to the left part of its texture (a progress bar).
    static void SetSpriteProgress(const VT51::TSpritePtr& sprite, float progress);

    static constexpr const char* kContextKey = "ox_context";
    static constexpr const char* kPrivacyPolicyKey = "privacypolicy";

private:
    TUtils();
    void PublishScriptFunctions();
    void SwitchTo(int part);

    static TUtils* gUtils;

    bool mPauseMenuCanShow = false;
    bool mConfirmExitCanShow = false;
    bool mHogActive = false;
    std::array<TTimer, kClockCount> mTimers;
    int mLoadPart = kPartNone;
    bool mFirstMenu = true;
    int mFadeCount = 0;
};

// Walk-grid cells of 16 pixels: the cell of a screen point, and the centre of a cell.
VT51::TPoint CalcScreenToNet(const VT51::TVec2& point);
VT51::TVec2 CalcNetToScreen(const VT51::TPoint& cell);
// Comics 1 to 4 (4 is the final one, which also saves the progress); any other number opens
// the map.
void ShowCutscene(int comic);
// The developer cheat mode ("cheatmode").
bool IsCheatMode();
