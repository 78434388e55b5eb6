// One run of the whole game for the restaurant-level tests, on a copy of the game's asset folder
// that the fixture makes: the platform clock is the test's own (16 ms a frame, 100 ms a frame
// while the test only waits for the level to go on; no wall-clock pauses once the menu is up) and the random generators start from a fixed
// seed when a level is opened, so a run plays out the same every time. The helpers are the steps
// a player takes through the level's screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ox/rect.h"
#include "ox/vectors.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"

class TLRGameLoop;
class TPSGameLoop;
class TLRLevel;
class TLRObject;
class TFlyingPanel;
class TLRSource;

namespace VT51::Testing {

// Game seconds a new player takes to read the screen before each action (the slow-player runs).
inline constexpr float kNewPlayerPace = 5.0f;

// The windows of one world's level screen: its game window, its panels and their buttons.
struct TLevelScreens
{
    const char* gameLoop;
    const char* startPanel;
    const char* start;
    const char* winPanel;
    const char* next;
    const char* failPanel;
    const char* tryAgain;
    // The game window of the world (also under an open panel) holds a built level.
    bool (*levelBuilt)();
};

// The log ride's (worlds 2 to 6) and the pirate ship's (world 1).
extern const TLevelScreens kLogRideScreens;
extern const TLevelScreens kPirateShipScreens;

class TLevelRun
{
public:
    static constexpr uint32_t kFrameMs = TAppSession::kFrameMs;
    static constexpr uint32_t kWaitMs = 100;
    static constexpr uint32_t kSeed = 20261212;

    TLevelRun();

    bool Launched() const { return mApp.Launched(); }
    TAppSession& App() { return mApp; }

    // Frames of 16 ms of game time.
    void Frames(int count);
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit = 900)
    {
        return Until(condition, limit, kFrameMs);
    }
    // Frames of 100 ms of game time that nobody looks at, to wait out guests and level clocks.
    void Wait(int count)
    {
        TAppSession::TLookRule unseen(mApp, TAppSession::TLookRule::TNoFrame{});
        for (int i = 0; i < count; ++i)
            Step(kWaitMs);
    }
    // Frames of 100 ms of game time, to wait out guests and level clocks.
    template <class TCondition>
    bool WaitUntil(TCondition condition, int limit)
    {
        return Until(condition, limit, kWaitMs);
    }

    // A click at the centre of the named window of the top modal window; false when there is none.
    bool Tap(const char* name);

    // The settings the program's entry loads, the menu played in and a profile made (progress is
    // saved per profile); false when the menu does not come.
    bool StartAtTheMenu();
    // The same without making a profile, for a run that makes it through the profile screen on
    // a fresh user folder; the call is made once while the start scene plays (its buttons still
    // waiting), then the main scene is waited for.
    bool StartAtTheMenuWithoutAProfile(const std::function<void()>& duringTheStartScene);
    // Selects the level, seeds the generators and opens it through the scene utilities, as the
    // map does.
    void OpenLevel(unsigned level);
    // The same, straight to the level screen (load part 9), as a minigame hands over to its level:
    // past the shop and minigame the map puts before a later level of a world.
    void OpenLevelScreen(unsigned level);
    // The same, straight to a load part of the scene utilities (6: flip the plate), as the shop
    // hands over to the level's minigame.
    void OpenLoadPart(unsigned level, int part);
    // Waits for the level and its start panel and taps the panel's button: answers whether the
    // level then plays (the game window on top again).
    bool StartFromThePanel(const TLevelScreens& screens = kLogRideScreens);
    // Closes the window and runs until the program has ended; answers its exit status (-1 when
    // it did not end).
    int Close();
    // Plays a feed file on this run's clock (feed_run.h); answers empty, or why it stopped.
    std::string PlayFeed(const std::string& path);
    // The same as a player plays it: waiting that many seconds of game time before each action
    // and aiming every @name at its picture; ended, as finished, once the line waiting on the
    // end condition has played (empty: at its last line).
    std::string PlayFeedAsAPlayer(const std::string& path, float pace, const std::string& endCondition = "");
    // Plays the text of a feed at once (no pace, points as written); the name stands for it in
    // messages. Answers empty, or why it stopped.
    std::string PlayFeedText(const std::string& text, const std::string& name);

private:
    template <class TCondition>
    bool Until(TCondition condition, int limit, uint32_t stepMs)
    {
        TAppSession::TLookRule unseen(mApp, TAppSession::TLookRule::TNoFrame{});
        for (int i = 0; i < limit; ++i)
        {
            if (condition())
                return true;
            Step(stepMs);
        }
        return condition();
    }
    void Step(uint32_t ms);
    // Makes the level the current one and seeds the generators.
    void SelectLevel(unsigned level);

    TFakeTime mTime; // outlives the session, which reads it to its end
    TAppSession mApp;
    bool mStarted = false;
};

// Copies the game's asset folder into the scratch folder as its "assets"; answers the copy's path.
std::filesystem::path CopyGameAssets(const TScratchResources& resources);

// A test of the whole game on its own copy of the asset folder, its debug lines captured.
class TGameCopyTest : public ::testing::Test
{
protected:
    void SetUp() override { CopyGameAssets(mResources); }

    TScratchResources mResources;
    TDebugCapture mDebug;
};

// The main menu is up, the start loader gone and the game's configuration read.
bool MainMenuReady();
// The game window of the level (also under an open panel), or null.
TLRGameLoop* GameWindow();
// The pirate ship's game window (also under an open panel), or null.
TPSGameLoop* PSGameWindow();
// The named panel when it is the top modal window and has finished coming in, else null.
TFlyingPanel* ShownPanel(const char* name);
// A value of the current profile as last saved (-1 when none is).
int Saved(const std::string& key);
// Pixels that are not black in a box around the point of a frame.
int Lit(const std::vector<uint8_t>& frame, const TVec2& centre, int half);
// The first plain source of the level (one that gives a product every time), or null.
TLRSource* FirstSource(const TLRLevel& level);
// A logical point inside the object's touch area.
TPoint Inside(const TLRObject& object);

} // namespace VT51::Testing
