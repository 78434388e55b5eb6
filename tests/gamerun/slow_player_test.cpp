// The tutorial levels played as a new player plays them: the level's feed file, with every press,
// tap and key made only after 5 seconds of game time, and every named object touched in the
// middle of its picture as drawn (where the player looks), not at a point the code gives. The
// feed plays the tutorial to its end with no hint skipped, and where the whole feed suits a slow
// player, the level to its won panel: a step that waits for what cannot come, a hint that times
// out under a slow player, or a touch area beside its picture stops the feed. Headless, in fake
// time; the waits cost few frames (feed_run.h).
#include <gtest/gtest.h>

#include <string>

#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// Seconds a new player takes to read the screen before each action.
constexpr float kNewPlayerPace = 5.0f;

struct sTutorialLevel
{
    const char* name;
    unsigned level;
    const char* feed;
    // The condition of the feed's line that waits for the tutorial's end: the run ends there,
    // the rest of the feed being timed for a quick player. Empty: the whole feed, to the
    // level's won panel.
    const char* tutorialOver;
    const char* wonPanel;
};

const sTutorialLevel kTutorialLevels[] = {
    {"Level1General", 1, "level1_lesson.feed", "", "ps_panelwin"},
    {"Level12Celebrity", 12, "level12_tutorial.feed", "step none", "lr_panelwin"},
    {"Level41Kebab", 41, "level41_tutorial.feed", "step none", "lr_panelwin"},
};

class SlowPlayer : public TGameCopyTest, public ::testing::WithParamInterface<sTutorialLevel>
{
protected:
    TLevelRun mRun;
};

TEST_P(SlowPlayer, PlaysTheTutorialThrough)
{
    const sTutorialLevel& level = GetParam();
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    // Straight to the level's screen, as after the shop and the minigame before it.
    mRun.OpenLevelScreen(level.level);
    const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + level.feed;
    ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, kNewPlayerPace, level.tutorialOver)) << mDebug.Text();
    if (*level.tutorialOver == '\0')
        EXPECT_TRUE(Shows(level.wonPanel));
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(TutorialLevels, SlowPlayer, ::testing::ValuesIn(kTutorialLevels),
                         [](const ::testing::TestParamInfo<sTutorialLevel>& info) { return std::string(info.param.name); });

} // namespace
} // namespace VT51::Testing
