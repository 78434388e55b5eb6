// The first levels of the worlds played at a human pace reach their goals: each level's feed file,
// every press, tap and key made only after a pace of game time (2.5 seconds: a player who acts
// every two to three seconds; 5 seconds for a new player on the first level) and every named
// object touched in the middle of its picture, no developer key, plays the level to its won
// panel with the level score at or above its goal; where a level's guests come slowly enough for
// a new player, a busy player's run reaches its expert goal too (a quicker hand earns it, the
// spacing does not hand it out: at 5 s the same runs stay below it). Headless, in fake time; the
// waits cost few frames.
#include <gtest/gtest.h>

#include <string>

#include "lesson_hints.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "ps_player_watch.h"
#include "progress/userdata.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// Seconds of game time before each action: a player who acts every two to three seconds, and
// a new player who reads the screen first.
constexpr float kBusyPlayerPace = 2.5f;
constexpr float kReadingPlayerPace = 5.0f;

struct TPacedLevel
{
    const char* name;
    unsigned level;
    const char* feed;
    const char* wonPanel;
    float pace;
    bool reachesExpert = false;  // the run also reaches the level's expert goal
    void (*prepare)() = nullptr; // the progress the level needs once selected, or null
};

const TPacedLevel kPacedLevels[] = {
    {"Level1", 1, "level1_lesson.feed", "ps_panelwin", kBusyPlayerPace},
    {"Level2", 2, "level2_paced.feed", "ps_panelwin", kBusyPlayerPace, true},
    {"Level4", 4, "level4_paced.feed", "ps_panelwin", kBusyPlayerPace, true, LeaveTheDishOfTheDay},
};

// The runs whose level every submission already sees won at least as slowly: level 1 at 5 s by
// the story played at a human pace (story_at_human_pace_test.cpp), level 3 by the same feed at 5 s
// with every guest served (PirateShipSlowLevel, pirate_ship_slow_lessons_test.cpp), the first
// levels of worlds 2 and 3 by the story's lesson runs at 5 s, and those of worlds 4 and 5 by the
// same feeds at 5 s (RestaurantWonLesson, restaurant_won_levels_test.cpp, and SlowPlayer,
// slow_player_test.cpp). They run with the long runs.
const TPacedLevel kLongPacedLevels[] = {
    {"Level1NewPlayer", 1, "level1_lesson.feed", "ps_panelwin", kReadingPlayerPace},
    {"Level3", 3, "level3_paced.feed", "ps_panelwin", kBusyPlayerPace},
    {"Level11", 11, "level11_tutorial.feed", "lr_panelwin", kBusyPlayerPace},
    {"Level21", 21, "level21_paced.feed", "lr_panelwin", kBusyPlayerPace},
    {"Level31", 31, "level31_lesson.feed", "lr_panelwin", kBusyPlayerPace},
    {"Level41", 41, "level41_tutorial.feed", "lr_panelwin", kBusyPlayerPace},
};

class PacedGoal : public TGameCopyTest, public ::testing::WithParamInterface<TPacedLevel>
{
protected:
    // Plays the level's feed from its screen at the run's pace, to its won panel at its goal.
    void ReachTheGoal()
    {
        const TPacedLevel& level = GetParam();
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        // Straight to the level's screen, as after the shop and the minigame before it.
        mRun.OpenLevelScreen(level.level);
        if (level.prepare)
            level.prepare();
        const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + level.feed;
        ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, level.pace)) << mDebug.Text();
        const TUserData* progress = TUserData::GetInstance();
        ASSERT_NE(nullptr, progress);
        EXPECT_GE(progress->GetLevelScore(), progress->GetLevelGoal()) << "level " << level.level;
        if (level.reachesExpert)
            EXPECT_GE(progress->GetLevelScore(), progress->GetLevelExpert()) << "level " << level.level;
        EXPECT_TRUE(Shows(level.wonPanel));
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_EQ(0, mRun.Close());
    }

    TLevelRun mRun;
    // The conditions the feeds wait on beyond the game's own: the restaurant worlds' lesson
    // hints, and the pirate ship's guests and kitchen once its lesson is over.
    THintWatch mHints;
    TPSPlayerWatch mPlayer;
};

TEST_P(PacedGoal, ReachesTheGoal)
{
    ReachTheGoal();
}

class PacedGoalLong : public PacedGoal
{
};

TEST_P(PacedGoalLong, ReachesTheGoal)
{
    ReachTheGoal();
}

const auto kPacedLevelName = [](const ::testing::TestParamInfo<TPacedLevel>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(FirstLevels, PacedGoal, ::testing::ValuesIn(kPacedLevels), kPacedLevelName);
INSTANTIATE_TEST_SUITE_P(FirstLevels, PacedGoalLong, ::testing::ValuesIn(kLongPacedLevels), kPacedLevelName);

} // namespace
} // namespace VT51::Testing
