#include "story_road.h"

#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "fp_run.h"
#include "hog_run.h"
#include "level_run.h"
#include "screen_queries.h"
#include "st_run.h"
#include "ua_run.h"

namespace VT51::Testing {

namespace {

bool HiddenObjectsBefore(unsigned level)
{
    const unsigned inWorld = (level - 1) % 10 + 1;
    return inWorld == 6 || inWorld == 10;
}

} // namespace

bool FlipThePlateBefore(unsigned level)
{
    return level <= 10 && !HiddenObjectsBefore(level);
}

void PassMinigameBefore(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug)
{
    if (FlipThePlateBefore(level))
        PassFlipThePlate(run, shotPrefix, debug);
    else if (HiddenObjectsBefore(level))
        PassHiddenObjects(run, shotPrefix, debug);
    else
        PassUpInTheAir(run, shotPrefix, debug);
}

void PassStandIn(TLevelRun& run, const TStandIn& screen, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE(screen.script);
    ASSERT_TRUE(run.FramesUntil([&screen] { return Find(screen.window) != nullptr; }, 300)) << debug.Text();
    EXPECT_NE(std::string::npos, TextOf("title").find(screen.script)) << TextOf("title");
    run.Frames(2);
    if (shotPrefix) run.App().SaveFrame(std::string(shotPrefix) + screen.window + ".png");
    ASSERT_TRUE(run.Tap("go_on"));
}

void ExpectStoryAt(unsigned level)
{
    EXPECT_EQ(level, TUserData::GetInstance()->GetCurrLevelNum());
    EXPECT_EQ(int(level), Saved("0_curlevel"));
    EXPECT_EQ(int(level), Saved("0_highlevel"));
}

void WinLevel(TLevelRun& run, const TLevelScreens& screens, unsigned level, int world, const TDebugCapture& debug)
{
    SCOPED_TRACE(testing::Message() << "level " << level);
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(run.StartFromThePanel(screens)) << debug.Text();
    EXPECT_EQ(level, progress->GetCurrLevelNum());
    EXPECT_EQ(world, progress->mWorld);

    RunScriptCommand("CheatKey('W')");
    ASSERT_TRUE(run.FramesUntil([&screens] { return ShownPanel(screens.winPanel) != nullptr; }, 300)) << debug.Text();
    const unsigned goal = progress->GetLevelGoal();
    EXPECT_GT(goal, 0u);
    EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelscore"));
    EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelhighscore"));
    ASSERT_TRUE(run.Tap(screens.next));
}

int MinigamePartBefore(unsigned level)
{
    const unsigned world = (level - 1) / 10 + 1;
    const unsigned inWorld = (level - 1) % 10 + 1;
    if (inWorld == 6 || inWorld == 10) return TUtils::kPartHog;
    if (world == 1) return TUtils::kPartFlipThePlate;
    if (world == 2) return TUtils::kPartUpInTheAir;
    switch (inWorld)
    {
    case 3:
    case 5:
    case 8: return TUtils::kPartStacker;
    case 7:
    case 9: return TUtils::kPartUpInTheAir;
    default: return TUtils::kPartFlipThePlate;
    }
}

void PassMinigameOfLevel(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE(testing::Message() << "the minigame before level " << level);
    const auto openedPart = [] {
        const TUtils* utils = TUtils::GetInstance();
        const int part = utils ? utils->GetLoadPart() : TUtils::kPartNone;
        return part >= TUtils::kPartHog && part <= TUtils::kPartStacker ? part : TUtils::kPartNone;
    };
    ASSERT_TRUE(run.FramesUntil([&openedPart] { return openedPart() != TUtils::kPartNone; }, 600)) << debug.Text();
    const int part = openedPart();
    ASSERT_EQ(MinigamePartBefore(level), part);
    switch (part)
    {
    case TUtils::kPartHog: PassHiddenObjects(run, shotPrefix, debug); break;
    case TUtils::kPartFlipThePlate: PassFlipThePlate(run, shotPrefix, debug); break;
    case TUtils::kPartUpInTheAir: PassUpInTheAir(run, shotPrefix, debug); break;
    default: PassStacker(run, shotPrefix, debug); break;
    }
}

} // namespace VT51::Testing
