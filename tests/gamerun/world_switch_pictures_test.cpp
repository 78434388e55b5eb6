// The staff's pictures when a player goes from one world to another faster than the loader thread
// builds the worlds' picture lists, in the whole game, headless, on a copy of the game's asset
// folder: a log ride level opened from the map and left at once, then a pirate ship level opened
// from the map while the log ride's pictures still build (which gives them up). Both worlds'
// lists hold the heroine's, the apprentice's and the chef's animations: the given-up build
// finishes and goes, the pirate ship's builds after it, and all the while the three are drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"
#include "ox/textureatlas.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/ketta.h"
#include "progress/userdata.h"
#include "sdl/application.h"
#include "shell/feedpoints.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/timer.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"
#include "level_run.h"
#include "screen_queries.h"
#include "support/test_asset.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLogRideLevel = 11;
constexpr unsigned kPirateShipLevel = 1;

struct TStaffMember
{
    const char* who;
    TAnimatedSpritePtr sprite;
};

std::vector<TStaffMember> PirateShipStaff()
{
    const TPSLevel* level = TPSLevel::m_this;
    if (!level || !level->GetKetta() || !level->GetApprentice() || !level->GetCook())
        return {};
    return {{"the heroine", level->GetKetta()->GetSprite()},
            {"the apprentice", level->GetApprentice()->GetSprite()},
            {"the chef", level->GetCook()->GetCookSprite()}};
}

TPictureLists& Pictures()
{
    return TResourceManager::GetInstance()->GetPictures();
}

// Every frame of the animation the sprite shows has a picture to draw.
std::string MissingFrame(const TStaffMember& member)
{
    const TAnimatedTexturePtr& animation = member.sprite ? member.sprite->GetAnimatedTexture() : nullptr;
    if (!animation)
        return std::string(member.who) + " shows no animation";
    const std::vector<TTexturePtr>& frames = animation->GetData()->mFrameTextures;
    for (size_t i = 0; i < frames.size(); ++i)
        if (!frames[i])
            return std::string(member.who) + "'s " + animation->GetName().get_utf8() + " has no picture for frame " +
                   std::to_string(i);
    return std::string();
}

// One frame drawn for the test to read, the game's clock standing still (the staff's
// animations run on it), so that two such frames differ only by what the test changed.
std::vector<uint8_t> StillFrame(TLevelRun& run)
{
    run.Frames(1);
    return run.App().ReadFrame();
}

// The pixels of the sprite's picture on the screen that change when it is left out of the frame:
// what the sprite draws there.
int DrawnPixels(TLevelRun& run, const TStaffMember& member, std::string& where)
{
    TRect picture;
    bool placed = false;
    AddFeedPicture(member.sprite, picture, placed);
    if (!placed)
        return 0;
    const int left = std::max(picture.left, 0), top = std::max(picture.top, 0);
    const int right = std::min(picture.right, TAppSession::kWidth),
              bottom = std::min(picture.bottom, TAppSession::kHeight);
    where =
        std::to_string(left) + "," + std::to_string(top) + " - " + std::to_string(right) + "," + std::to_string(bottom);
    TTimer& clock = TUtils::GetInstance()->GetTimer(TUtils::kGameClock);
    const bool paused = clock.IsPaused();
    clock.SetPause(true);
    const std::vector<uint8_t> with = StillFrame(run);
    member.sprite->SetVisible(false);
    const std::vector<uint8_t> without = StillFrame(run);
    member.sprite->SetVisible(true);
    clock.SetPause(paused);
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            changed += TAppSession::Rgb(with, x, y) != TAppSession::Rgb(without, x, y);
    return changed;
}

// Each of the three is drawn: at least a few hundred of its pixels show.
void ExpectTheStaffDrawn(TLevelRun& run, const char* when)
{
    SCOPED_TRACE(when);
    const std::vector<TStaffMember> staff = PirateShipStaff();
    ASSERT_EQ(staff.size(), 3u) << "no pirate ship level";
    for (const TStaffMember& member : staff)
    {
        EXPECT_EQ(MissingFrame(member), "");
        std::string where;
        EXPECT_GE(DrawnPixels(run, member, where), 300) << member.who << " at " << where;
    }
    // A frame drawn again: the last one drawn left the last of them out.
    run.Frames(1);
    run.App().SaveFrame(std::string("world_switch_staff_") + when + ".png");
}

// The apprentice has walked in: nearly all of his picture is on the screen (where he waits
// between errands, a pixel or two of it is beyond the edge).
bool ApprenticeOnTheScreen()
{
    const std::vector<TStaffMember> staff = PirateShipStaff();
    if (staff.size() != 3)
        return false;
    TRect picture;
    bool placed = false;
    AddFeedPicture(staff[1].sprite, picture, placed);
    const int width = picture.right - picture.left;
    return placed && width > 0 && picture.left >= 0 && picture.right - TAppSession::kWidth < width / 10 &&
           picture.top >= 0 && picture.bottom <= TAppSession::kHeight;
}

// Work that keeps the loader thread busy as on a slow machine: short jobs queued behind what is
// queued now, each taking a few milliseconds until the test lets them go, so that what is queued
// later waits while the player goes on; the program's own loads, which go before the queue, are
// served between the jobs.
class TBusyLoader
{
public:
    static constexpr int kJobs = 3000;
    static constexpr uint32_t kJobMs = 20;

    TBusyLoader()
    {
        for (int i = 0; i < kJobs; ++i)
        {
            auto job = std::make_shared<test::TTestAsset>("busy");
            job->mOnProcess = [state = mState](test::TTestAsset&) {
                state->started = true;
                if (!state->released)
                    oxSleep(kJobMs);
            };
            TAssetManager::GetInstance()->QueueToLoad(job, false);
        }
    }
    ~TBusyLoader() { Release(); }
    void Release() { mState->released = true; }
    // The loader has come to the jobs: all that was queued before them is done.
    bool Started() const { return mState->started; }

private:
    struct TState
    {
        std::atomic<bool> started{false};
        std::atomic<bool> released{false};
    };
    std::shared_ptr<TState> mState = std::make_shared<TState>();
};

using WorldSwitchPictures = TGameCopyTest;

TEST_F(WorldSwitchPictures, TheStaffIsDrawnWhileAGivenUpWorldsPicturesFinishAndTheNextWorldsBuild)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    progress->SetHighLevelNum(50, false, false);
    progress->SetCurrLevelNum(kLogRideLevel);
    TBusyLoader busy;

    // The map of the log ride starts its pictures; its level 11 is opened from it and left again.
    const auto toTheMap = [&run] {
        RunScriptCommand("SwapToModal('scripts/chooserestaurant.lua');");
        return run.FramesUntil([] { return Find("map") != nullptr && Shows("level11"); }, 300);
    };
    ASSERT_TRUE(toTheMap()) << mDebug.Text();
    ASSERT_TRUE(Pictures().IsStarted("log_ride"));
    ASSERT_TRUE(run.Tap("play"));
    ASSERT_TRUE(run.StartFromThePanel(kLogRideScreens)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("lr_pause"));
    ASSERT_TRUE(run.FramesUntil([] { return Find("lr_panel_pause") && Find("tomainmenu"); }, 60)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("tomainmenu"));
    ASSERT_TRUE(run.FramesUntil(MainMenuReady, 120)) << mDebug.Text();

    // Back on the map, the pirate ship's level 1 is opened while the log ride's pictures build:
    // its level gives them up.
    ASSERT_TRUE(toTheMap()) << mDebug.Text();
    ASSERT_TRUE(run.Tap("cafe1"));
    ASSERT_TRUE(run.FramesUntil([] { return Shows("level1"); }, 60)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("level1"));
    ASSERT_TRUE(run.FramesUntil([progress] { return progress->GetCurrLevelNum() == kPirateShipLevel; }, 60));
    ASSERT_FALSE(Pictures().IsBuilt("log_ride")) << "the log ride's pictures were built before the player left";
    // The pirate ship's pictures, which its level starts, wait behind more work: its level plays
    // between the end of the log ride's build and the pirate ship's.
    TBusyLoader busyAfterTheLogRide;
    ASSERT_TRUE(run.Tap("play"));
    busy.Release();

    // From the moment the level has its staff, every frame shows them with a picture for every
    // frame of their animations, while the given-up build finishes and goes and the pirate ship's
    // builds after it.
    std::string missing;
    const auto watching = [&run, &missing](auto condition, int limit) {
        return run.FramesUntil(
            [&missing, &condition] {
                for (const TStaffMember& member : PirateShipStaff())
                    if (missing.empty())
                        missing = MissingFrame(member);
                return condition();
            },
            limit);
    };
    ASSERT_TRUE(watching([] { return PirateShipStaff().size() == 3; }, 600)) << mDebug.Text();
    EXPECT_FALSE(Pictures().IsStarted("log_ride")) << "a level of another world gives the log ride's pictures up";
    ASSERT_TRUE(watching([] { return ShownPanel(kPirateShipScreens.startPanel) != nullptr; }, 600)) << mDebug.Text();
    ASSERT_TRUE(run.Tap(kPirateShipScreens.start));
    ASSERT_TRUE(watching([] { return Find("ps_skip") != nullptr; }, 600)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("ps_skip"));
    // The apprentice is called in, as his button does once his points are full.
    TLevelData& record = progress->mLevelData;
    record.mApprenticePointsCollected = record.mApprenticePoints;
    ASSERT_TRUE(watching([] { return Shows("ps_apprentice"); }, 60)) << mDebug.Text();
    ASSERT_TRUE(run.Tap("ps_apprentice"));
    ASSERT_TRUE(watching(ApprenticeOnTheScreen, 3000)) << mDebug.Text();
    // While the builds go on his shift may end and he walks out beyond the screen's edge: before
    // the staff are looked at he is called in again, as a player would.
    const auto apprenticeInView = [&] {
        record.mApprenticePointsCollected = record.mApprenticePoints;
        if (!watching([] { return ApprenticeOnTheScreen() || Shows("ps_apprentice"); }, 3000))
            return false;
        if (ApprenticeOnTheScreen())
            return true;
        return run.Tap("ps_apprentice") && watching(ApprenticeOnTheScreen, 3000);
    };
    // The given-up build has finished, been let go and handed its frames over.
    ASSERT_TRUE(watching([&busyAfterTheLogRide] { return busyAfterTheLogRide.Started(); }, 20000)) << mDebug.Text();
    watching([] { return false; }, 10);
    ASSERT_TRUE(apprenticeInView()) << mDebug.Text();
    ASSERT_FALSE(Pictures().IsBuilt("pirate_ship"));
    ExpectTheStaffDrawn(run, "building");

    busyAfterTheLogRide.Release();

    ASSERT_TRUE(watching([] { return Pictures().IsBuilt("pirate_ship"); }, 20000))
        << "the pirate ship's pictures were never built";
    EXPECT_EQ(missing, "");
    watching([] { return false; }, 30);
    ASSERT_TRUE(apprenticeInView()) << mDebug.Text();
    ExpectTheStaffDrawn(run, "built");

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("no picture file")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
