// The first levels of the restaurant worlds' lessons played to their won panels as a new player
// plays them (every press, tap or key after 5 seconds of game time, aiming at pictures, without
// Skip or developer keys), every guest of the level served. Level 12, the celebrity lesson, is
// entered twice in one run: the first time the player seats the two parties at once, sees the
// celebrity pose, and leaves through the pause panel's "Main menu"; the second time the lesson
// plays through as it did the first.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "lesson_hints.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

std::string Feed(const char* name)
{
    return std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + name;
}

class RestaurantWonLevel : public TGameCopyTest
{
protected:
    // The won panel shows and every guest the level brought was served.
    void ExpectWonWithEveryGuestServed()
    {
        EXPECT_TRUE(Shows("lr_panelwin"));
        const TLevelData& record = TUserData::GetInstance()->mLevelData;
        EXPECT_GT(record.mCustomersTotal, 0);
        EXPECT_EQ(record.mCustomersTotal, record.mCustomersServed)
            << "guests lost: on the line " << record.mCustomersLostOnQueue << ", at the table "
            << record.mCustomersLostOnTable;
        // The lesson is over; the level's news, a note the player may leave up, may still show.
        EXPECT_TRUE(CurrentStep() == "none" || CurrentStep() == "news_hint") << CurrentStep();
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    }

    TLevelRun mRun;
    THintWatch mHints;
};

TEST_F(RestaurantWonLevel, Level12EnteredTwiceLeftOnceThroughThePausePanel)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();

    // The first visit: both parties seated at once, the photo asked for, then the main menu.
    mRun.OpenLevelScreen(12);
    ASSERT_EQ("", mRun.PlayFeed(Feed("level12_seated_at_once.feed"))) << "at the step " << CurrentStep() << "\n"
                                                                      << mDebug.Text();
    ASSERT_TRUE(mRun.Tap("lr_pause"));
    ASSERT_TRUE(mRun.FramesUntil([] { return Find("lr_panel_pause") && Find("tomainmenu"); }, 60)) << mDebug.Text();
    ASSERT_TRUE(mRun.Tap("tomainmenu"));
    ASSERT_TRUE(mRun.FramesUntil(MainMenuReady, 120)) << mDebug.Text();
    EXPECT_EQ(nullptr, GameWindow());

    // The second visit, played to its won panel at a new player's pace.
    mRun.OpenLevelScreen(12);
    ASSERT_EQ("", mRun.PlayFeedAsAPlayer(Feed("level12_tutorial.feed"), kNewPlayerPace))
        << "at the step " << CurrentStep() << "\n"
        << mDebug.Text();
    ExpectWonWithEveryGuestServed();
    EXPECT_EQ(0, mRun.Close());
}

struct TWonLevel
{
    const char* name;
    unsigned level;
    const char* feed;
};

class RestaurantWonLesson : public RestaurantWonLevel, public ::testing::WithParamInterface<TWonLevel>
{
};

TEST_P(RestaurantWonLesson, PlaysToTheWonPanelWithEveryGuestServed)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLevelScreen(GetParam().level);
    ASSERT_EQ("", mRun.PlayFeedAsAPlayer(Feed(GetParam().feed), kNewPlayerPace))
        << "at the step " << CurrentStep() << "\n"
        << mDebug.Text();
    ExpectWonWithEveryGuestServed();
    EXPECT_EQ(0, mRun.Close());
}

const TWonLevel kWonLevels[] = {
    {"Level21EyesAndPasta", 21, "level21_paced.feed"},
    {"Level31HamAndSub", 31, "level31_lesson.feed"},
};

INSTANTIATE_TEST_SUITE_P(Lessons, RestaurantWonLesson, ::testing::ValuesIn(kWonLevels),
                         [](const ::testing::TestParamInfo<TWonLevel>& info) { return std::string(info.param.name); });

} // namespace
} // namespace VT51::Testing
