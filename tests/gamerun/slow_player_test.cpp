// The tutorials played as a new player plays them: the screen's feed file, with every press, tap,
// double tap or key made only after 5 seconds of game time, and every named object touched in the
// middle of its picture as drawn (where the player looks), not at a point the code gives. Each
// feed plays its tutorial with no hint skipped, to the level's won panel, the minigame's result
// panel or, for the shop, on to the minigame after it: a step that waits for what cannot come, a
// hint that times out under a slow player, or a touch area beside its picture stops the feed. The
// pace is the run's, not the feed's, so the same feeds serve any pace. Headless, in fake time;
// the waits cost few frames (feed_run.h). World 1's levels 2 to 4, whose lessons are played on to
// the won panel with every guest served, are pirate_ship_slow_lessons_test.cpp's.
#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/resourcemanager.h"
#include "lesson_hints.h"
#include "level_run.h"
#include "ps_player_watch.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// The load part of the current level's own screen, whichever world it is in.
constexpr int kLevelScreen = 9;

// The story's shop before level 4 holds the first shop's lesson: the world's first three levels
// won at their goals as the story pack gives them (the least a won level scores) earned what it
// may spend.
void EarnTheFirstLevelsLowestGoals()
{
    const VT51::str pack("config/levels/version1/pack1.xml");
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->LoadXml(pack);
    const VT51::TiXmlDocument* document = resources->GetXml(pack);
    const VT51::TiXmlElement* levels = document ? document->FirstChildElement("levels") : nullptr;
    ASSERT_NE(nullptr, levels) << pack.get_utf8();
    TUserData* progress = TUserData::GetInstance();
    for (unsigned level = 1; level <= 3; ++level)
    {
        const VT51::TiXmlElement* element =
            levels->FirstChildElement(VT51::str(("level" + std::to_string(level)).c_str()));
        int goal = 0;
        ASSERT_TRUE(element && element->QueryIntAttribute(VT51::str("goal"), &goal) == VT51::TIXML_SUCCESS) << level;
        progress->Mode().mLevels[level].mLevelHighScore = unsigned(goal);
    }
}

struct TTutorialRun
{
    const char* name;
    unsigned level;
    int loadPart; // the screen opened: the level's own, a minigame's or the shop
    const char* feed;
    const char* endWindow; // shown when the feed has played
    void (*prepare)();     // the progress the screen needs, or null
};

const TTutorialRun kTutorialRuns[] = {
    {"Level41Kebab", 41, kLevelScreen, "level41_tutorial.feed", "lr_panelwin", nullptr},
    {"Shop", 4, TUtils::kPartShop, "shop_tutorial.feed", "fp_panel_start", EarnTheFirstLevelsLowestGoals},
    {"HiddenObjects", 6, TUtils::kPartHog, "minigame_hog_tutorial.feed", "hog_panel_continue", nullptr},
    {"UpInTheAir", 12, TUtils::kPartUpInTheAir, "minigame_ua_tutorial.feed", "ua_panel_continue", nullptr},
    {"FlipThePlate", 4, TUtils::kPartFlipThePlate, "minigame_fp_tutorial.feed", "fp_panel_continue", nullptr},
    {"Stacker", 23, TUtils::kPartStacker, "minigame_stacker_tutorial.feed", "stacker_panel_continue", nullptr},
};

// The lessons that another run of every submission already plays at the same pace to the same won
// panels run with the long runs: the story levels', which the story played at a human pace
// (story_at_human_pace_test.cpp) reads, aiming at what is drawn, and level 31's.
const TTutorialRun kStoryLessonRuns[] = {
    {"Level1General", 1, kLevelScreen, "level1_lesson.feed", "ps_panelwin", nullptr},
    {"Level11Soup", 11, kLevelScreen, "level11_tutorial.feed", "lr_panelwin", nullptr},
    {"Level12Celebrity", 12, kLevelScreen, "level12_tutorial.feed", "lr_panelwin", nullptr},
    {"Level21EyesAndPasta", 21, kLevelScreen, "level21_paced.feed", "lr_panelwin", nullptr},
    // RestaurantWonLesson (restaurant_won_levels_test.cpp) plays this feed from the same screen at
    // the same pace to the same won panel, and counts every guest served besides.
    {"Level31HamAndSub", 31, kLevelScreen, "level31_lesson.feed", "lr_panelwin", nullptr},
};

class SlowPlayer : public TGameCopyTest, public ::testing::WithParamInterface<TTutorialRun>
{
protected:
    // Opens the run's screen as the story road reaches it and plays its feed as the slow player.
    void PlayTheTutorialThrough()
    {
        const TTutorialRun& run = GetParam();
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        if (run.prepare)
            run.prepare();
        mRun.OpenLoadPart(run.level, run.loadPart);
        const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + run.feed;
        ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, kNewPlayerPace)) << mDebug.Text();
        EXPECT_TRUE(Shows(run.endWindow));
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_EQ(0, mRun.Close());
    }

    TLevelRun mRun;
    // The pirate ship's guests and kitchen as its feeds wait on them once a lesson is over.
    TPSPlayerWatch mPlayer;
    // The restaurant lessons' "hint <step>" and "blended <juice>" conditions some feeds wait on.
    THintWatch mHints;
};

TEST_P(SlowPlayer, PlaysTheTutorialThrough)
{
    PlayTheTutorialThrough();
}

class SlowPlayerLong : public SlowPlayer
{
};

TEST_P(SlowPlayerLong, PlaysTheTutorialThrough)
{
    PlayTheTutorialThrough();
}

const auto kTutorialRunName = [](const ::testing::TestParamInfo<TTutorialRun>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Tutorials, SlowPlayer, ::testing::ValuesIn(kTutorialRuns), kTutorialRunName);
INSTANTIATE_TEST_SUITE_P(Tutorials, SlowPlayerLong, ::testing::ValuesIn(kStoryLessonRuns), kTutorialRunName);

} // namespace
} // namespace VT51::Testing
