// The lessons of worlds 2 to 5 about a special guest (levels 18, 22, 32, 36 and 42), each played as
// a new player plays it: the level's feed file with every press, tap or key made only after 5
// seconds of game time, aiming at the middle of each object's picture as drawn, through the lesson
// to its end without the Skip button. The lesson brings its guest forward, goes on when the player
// seats it, and its hints about the guest go by themselves, each with its own text (levels 32 and
// 36); an upgrade's hint that follows is closed by its own button, and the guest orders. Levels 11, 12, 21, 31 and 41 are slow_player_test.cpp's, played to
// their won panels.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "lesson_hints.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr int kAnyKind = -1;

struct TGuestLesson
{
    const char* name;
    unsigned level;
    const char* feed;
    int kind; // the guest kind the lesson presents, seated first; kAnyKind when no kind of its own
};

void PrintTo(const TGuestLesson& lesson, std::ostream* out)
{
    *out << lesson.name;
}

const TGuestLesson kGuestLessons[] = {
    {"Level18Singer", 18, "level18_lesson.feed", TLRCustomer::kKindFemaleCelebrity},
    {"Level22Mascot", 22, "level22_lesson.feed", kAnyKind},
    {"Level32CellGuy", 32, "level32_lesson.feed", TLRCustomer::kKindCellGuy},
    {"Level36Student", 36, "level36_lesson.feed", TLRCustomer::kKindBigEater},
    {"Level42Bookworm", 42, "level42_lesson.feed", kAnyKind},
};

class RestaurantSlowLesson : public TGameCopyTest, public ::testing::WithParamInterface<TGuestLesson>
{
protected:
    TLevelRun mRun;
    THintWatch mHints;
};

TEST_P(RestaurantSlowLesson, PlaysTheLessonThroughWithoutSkip)
{
    const TGuestLesson& lesson = GetParam();
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLevelScreen(lesson.level);
    const std::string feed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + lesson.feed;
    ASSERT_EQ("", mRun.PlayFeedAsAPlayer(feed, kNewPlayerPace)) << "at the step " << CurrentStep() << "\n"
                                                                << mDebug.Text();
    // The last hint about the guest goes by itself; an upgrade's hint may follow, which the player
    // reads and closes with its button.
    const std::string last = CurrentStep();
    ASSERT_TRUE(mRun.WaitUntil([&] { return CurrentStep() != last; }, 600)) << mDebug.Text();
    for (int hint = 0; hint < 4 && CurrentStep() != "none"; ++hint)
    {
        const std::string step = CurrentStep();
        ASSERT_NE(std::string::npos, step.find("_hint")) << "a lesson step after the lesson: " << step;
        const std::string close = mResources.Root() + "/close_hint.feed";
        std::ofstream(close) << "tap @skip_step when hint " << step << "\n";
        ASSERT_EQ("", mRun.PlayFeedAsAPlayer(close, kNewPlayerPace)) << step;
        ASSERT_TRUE(mRun.FramesUntil([&] { return CurrentStep() != step; }, 60)) << step;
    }
    EXPECT_EQ("none", CurrentStep());
    EXPECT_FALSE(HintShows()) << "the lesson is over";
    // Each hint about the guest showed its own text.
    for (const TGuestHints& row : kGuestHints)
        for (int i = 0; row.level == lesson.level && i < 3; ++i)
        {
            const auto seen = mHints.Shown().find(row.steps[i]);
            ASSERT_NE(mHints.Shown().end(), seen) << row.steps[i];
            EXPECT_NE(std::string::npos, seen->second.text.find(row.texts[i])) << seen->second.text;
        }
    // The guest the lesson spoke of sits where the player seated it, reads the menu and orders,
    // and the room is open.
    const TLRLevel* level = GameWindow() ? GameWindow()->GetLevel() : nullptr;
    ASSERT_NE(nullptr, level);
    const TLRCustomerPlace& seat = *level->GetPlaces()[0];
    ASSERT_TRUE(mRun.FramesUntil([&seat] { return seat.GetCustomer() && seat.GetCustomer()->GetState() == 11; }, 600))
        << "the first party sits at the first seat and orders\n"
        << mDebug.Text();
    if (lesson.kind != kAnyKind)
        EXPECT_EQ(lesson.kind, seat.GetCustomer()->GetCustomerType());
    for (const TLRObject* object : level->GetObjects())
        EXPECT_FALSE(object->mLocked) << object->GetName().get_utf8() << " stays locked";
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string")) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(Lessons, RestaurantSlowLesson, ::testing::ValuesIn(kGuestLessons),
                         [](const ::testing::TestParamInfo<TGuestLesson>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace VT51::Testing
