// The pirate ship's lessons of levels 4 on, each played as a new player plays it: the level's feed
// file with every press, tap or key made only after 5 seconds of game time, aiming at the middle of
// each object's picture as drawn, through the lesson to its end without the Skip button (the
// lesson's own Next buttons are the player's to press where a hint asks for them). A hint that
// waits for what cannot come, a touch area beside its picture or a lesson that times out under a
// slow player stops the feed. Level 1's lesson is slow_player_test.cpp's.
//
// Levels 2 to 4 played whole by that player, from the start panel through the lesson to the won
// panel, with every guest the level brings served: a level whose guests come faster than such a
// player serves them loses guests from the line or the tables, or its feed waits on a guest that
// has gone and stops.
#include <gtest/gtest.h>

#include <string>

#include "pirateship/play/paneltutorial.h"
#include "progress/userdata.h"
#include "toolkit/guestschedule.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "ps_player_watch.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

struct TLessonRun
{
    const char* name;
    unsigned level;
    const char* feed;
    void (*prepare)(); // the progress the level needs once selected, or null
};

void PrintTo(const TLessonRun& run, std::ostream* out)
{
    *out << run.name;
}

const TLessonRun kLessonRuns[] = {
    {"Level4DishOfTheDay", 4, "level4_lesson.feed", LeaveTheDishOfTheDay},
    {"Level5TwoStations", 5, "level5_lesson.feed", nullptr},
    {"Level6DriveUp", 6, "level6_lesson.feed", nullptr},
    {"Level7Celebrity", 7, "level7_lesson.feed", nullptr},
    {"Level8NewObjects", 8, "level8_lesson.feed", nullptr},
};

class PirateShipSlowLesson : public TGameCopyTest, public ::testing::WithParamInterface<TLessonRun>
{
protected:
    // The run's level opened as the story reaches it and its feed played by the slow player.
    void PlayTheFeed()
    {
        const TLessonRun& run = GetParam();
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        mRun.OpenLevelScreen(run.level);
        if (run.prepare)
            run.prepare();
        const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + run.feed;
        ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, kNewPlayerPace)) << mDebug.Text();
    }

    // The level screen's lesson panel, also under an open panel; null when there is none.
    static const TPSPanelTutorial* LessonPanel()
    {
        const TWindow* window = InAnyModal("ps_paneltutorial");
        return window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    }

    TLevelRun mRun;
    TPSPlayerWatch mPlayer;
};

// The lessons alone: the lesson picking runs (ps_lesson_picking_test.cpp) play the same feeds at the
// same pace through each lesson to its end, unskipped, in every submission; these run with the
// long runs.
class PirateShipSlowLessonLong : public PirateShipSlowLesson
{
};

TEST_P(PirateShipSlowLessonLong, PlaysTheLessonThroughWithoutSkip)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheFeed());
    const TPSPanelTutorial* panel = LessonPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(nullptr, panel->GetCurrentTutorial()) << "the lesson is over";
    EXPECT_FALSE(panel->IsSkipped()) << "the lesson was skipped";
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(Lessons, PirateShipSlowLessonLong, ::testing::ValuesIn(kLessonRuns),
                         [](const ::testing::TestParamInfo<TLessonRun>& info) { return std::string(info.param.name); });

const TLessonRun kWholeLevelRuns[] = {
    {"Level2Cola", 2, "level2_paced.feed", nullptr},
    {"Level3Dessert", 3, "level3_paced.feed", nullptr},
    {"Level4DishOfTheDay", 4, "level4_paced.feed", LeaveTheDishOfTheDay},
};

// The guests and cars the current level brings, as its pack lists them.
int GuestsOfTheLevel()
{
    const TGuestSchedule schedule = ReadGuestSchedule(TUserData::GetInstance()->mLevelElement);
    return int(schedule.walkIns.size() + schedule.cars.size());
}

// The same runs as the lessons', played on to the won panel.
using PirateShipSlowLevel = PirateShipSlowLesson;

TEST_P(PirateShipSlowLevel, WinsWithEveryGuestServed)
{
    ASSERT_NO_FATAL_FAILURE(PlayTheFeed());
    EXPECT_TRUE(Shows("ps_panelwin"));
    const TUserData* progress = TUserData::GetInstance();
    EXPECT_GE(progress->GetLevelScore(), progress->GetLevelGoal()) << "level " << GetParam().level;
    const TLevelData& played = progress->mLevelData;
    EXPECT_LT(0, GuestsOfTheLevel());
    EXPECT_EQ(GuestsOfTheLevel(), played.mCustomersServed) << "gone from the line " << played.mCustomersLostOnQueue
                                                           << ", from the tables " << played.mCustomersLostOnTable;
    const TPSPanelTutorial* panel = LessonPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->IsSkipped()) << "the lesson was skipped";
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(WholeLevels, PirateShipSlowLevel, ::testing::ValuesIn(kWholeLevelRuns),
                         [](const ::testing::TestParamInfo<TLessonRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace VT51::Testing
