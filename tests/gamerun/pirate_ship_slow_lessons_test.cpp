// The pirate ship's lessons of levels 4 on, each played as a new player plays it: the level's feed
// file with every press, tap or key made only after 5 seconds of game time, aiming at the middle of
// each object's picture as drawn, through the lesson to its end without the Skip button (the
// lesson's own Next buttons are the player's to press where a hint asks for them). A hint that
// waits for what cannot come, a touch area beside its picture or a lesson that times out under a
// slow player stops the feed. Levels 1 to 3 are slow_player_test.cpp's.
#include <gtest/gtest.h>

#include <string>

#include "pirateship/play/paneltutorial.h"
#include "progress/userdata.h"
#include "level_run.h"
#include "ps_player_watch.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr float kSlowPlayerPace = 5.0f;

// What the minigame before level 4 leaves in the record: three portions of the battered dish.
void LeaveTheDishOfTheDay()
{
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mDishDay1Type = 20100;
    record.mDishDay1Count = 3;
}

struct sLessonRun
{
    const char* name;
    unsigned level;
    const char* feed;
    void (*prepare)(); // the progress the level needs once selected, or null
};

void PrintTo(const sLessonRun& run, std::ostream* out)
{
    *out << run.name;
}

const sLessonRun kLessonRuns[] = {
    {"Level4DishOfTheDay", 4, "level4_lesson.feed", LeaveTheDishOfTheDay},
    {"Level5TwoStations", 5, "level5_lesson.feed", nullptr},
    {"Level6DriveUp", 6, "level6_lesson.feed", nullptr},
    {"Level7Celebrity", 7, "level7_lesson.feed", nullptr},
    {"Level8NewObjects", 8, "level8_lesson.feed", nullptr},
};

class PirateShipSlowLesson : public TGameCopyTest, public ::testing::WithParamInterface<sLessonRun>
{
protected:
    TLevelRun mRun;
    TPSPlayerWatch mPlayer;
};

TEST_P(PirateShipSlowLesson, PlaysTheLessonThroughWithoutSkip)
{
    const sLessonRun& run = GetParam();
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLevelScreen(run.level);
    if (run.prepare)
        run.prepare();
    const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + run.feed;
    ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, kSlowPlayerPace)) << mDebug.Text();
    const TWindow* window = InAnyModal("ps_paneltutorial");
    const TPSPanelTutorial* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(nullptr, panel->GetCurrentTutorial()) << "the lesson is over";
    EXPECT_FALSE(panel->IsSkipped()) << "the lesson was skipped";
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(Lessons, PirateShipSlowLesson, ::testing::ValuesIn(kLessonRuns),
                         [](const ::testing::TestParamInfo<sLessonRun>& info) { return std::string(info.param.name); });

} // namespace
} // namespace VT51::Testing
