// The submarine's lessons in the whole game, headless, in fake time, on a copy of the game's asset
// folder, each level opened by the developers' console route (the current level, load part 2, the
// loader). Level 31 is played by a feed file (tests/e2e/feeds/level31_lesson.feed) that follows
// every hint of its lessons by taps: a ham sandwich for the first guest, then meat browned and
// turned on the centre stove and laid with tomato on white bread for the second, then, with the
// galley open, an orange juice for a third guest, the payments and tables, to the won panel. Each
// hint shows its own text, in a box that leaves the object it is about in sight. Levels 32 and 36
// open on the hints about their special guest, which pass on as the guest sits and by
// themselves, and the level plays on (with the long runs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/place.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/tutorialmanager.h"
#include "sdl/application.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/gamerandom.h"
#include "feed_run.h"
#include "lesson_hints.h"
#include "level_run.h"
#include "score_replay.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kSubmarineLessonFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level31_lesson.feed";

// A hint as the player reads it, and what it is about (a feed name; none for a hint about the
// guest's wishes or the end of the lessons): the hint's box must leave that in sight.
struct THint
{
    const char* step;
    const char* text;
    const char* about;
};

const THint kLessonHints[] = {
    {"sub_ham_begin", "Welcome aboard the submarine! Drag the party from the line onto the table at the arrow.",
     "line1"},
    {"sub_ham_sit", "The guest is reading the menu. Wait for the order.", "seat1"},
    {"sub_ham_wants", "This guest wants a ham sandwich. Let's make one.", nullptr},
    {"sub_ham_take_bread", "Take a slice of white bread from the bread bin.", "breadbin1"},
    {"sub_ham_take_ham", "Put ham on the bread: click the ham board.", "ham_board"},
    {"sub_ham_to_customer", "Serve the ham sandwich to the guest.", "seat1"},
    {"sub_begin", "Another guest! Drag the party from the line onto the table at the arrow.", "line1"},
    {"sub_sit", "The guest is reading the menu. Wait for the order.", "seat4"},
    {"sub_wants", "This guest wants meat and tomato on white bread.", nullptr},
    {"sub_take_raw", "Take raw meat from the meat tray.", "meat_tray"},
    {"sub_put_to_stove", "Put the meat on the stove.", "stove_center"},
    {"sub_wait", "Wait for the meat to brown.", "stove_center"},
    {"sub_turn", "Turn the meat over: click the turn sign under the stove.", "stove_turn"},
    {"sub_wait2", "Wait until the other side is done.", "stove_center"},
    {"sub_take_bread", "While the meat waits, take a slice of white bread.", "breadbin1"},
    {"sub_take_tomato", "Add tomato from the crate on the table.", "greenbin2"},
    {"sub_take_product", "Now take the meat from the stove.", "stove_center"},
    {"sub_to_customer", "Serve the sandwich to the guest.", "seat4"},
    {"sub_end", "Well done! The submarine is open: keep your guests happy.", nullptr},
};

class SubmarineLessons : public TGameCopyTest
{
protected:
    void SetUp() override
    {
        TGameCopyTest::SetUp();
        TLRScoreSys::SetEventLog(true);
        TGameRandom::Seed(31);
    }

    void TearDown() override { TLRScoreSys::SetEventLog(false); }

    // The developers' console route to a level the map does not offer, on its start panel.
    ::testing::AssertionResult OpenLevel(TAppSession& run, TFeedRun& feed, unsigned level)
    {
        TPlatform::LoadConfigFile("::assets/settings.xml");
        if (!run.Launched())
            return ::testing::AssertionFailure() << "no OpenGL ES 1.1 context on this machine";
        if (!feed.FramesUntil(run, MainMenuReady))
            return ::testing::AssertionFailure() << "no main menu\n" << mDebug.Text();
        RunScriptCommand(("SetCurrLevelNum(" + std::to_string(level) + "); SetLoadPart(2); LuaLoader()").c_str());
        if (!feed.FramesUntil(
                run, [] { return GameWindow() && GameWindow()->GetLevel(); }, 600))
            return ::testing::AssertionFailure() << "level " << level << " does not open\n" << mDebug.Text();
        return ::testing::AssertionSuccess();
    }

    // Plays feed lines written here, from the scratch folder.
    std::string PlayLines(TAppSession& run, TFeedRun& feed, const std::string& name, const std::string& lines)
    {
        const std::string path = mResources.Root() + "/" + name;
        std::ofstream(path) << lines;
        return feed.Play(run, path);
    }

    void Close(TAppSession& run, TFeedRun& feed)
    {
        run.Close();
        EXPECT_TRUE(feed.FramesUntil(
            run, [&run] { return run.Application().IsTerminated(); }, 120))
            << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Missing string")) << mDebug.Text();
    }
};

TEST_F(SubmarineLessons, Level31sFeedFollowsEveryHintToTheOpenGalleyAndTheWonPanel)
{
    std::map<std::string, std::string> about;
    for (const THint& hint : kLessonHints)
        if (hint.about)
            about[hint.step] = hint.about;
    THintWatch hints(about);
    TFakeTime time(1000);
    TFeedRun feed(time);
    TAppSession run;
    ASSERT_TRUE(OpenLevel(run, feed, 31));
    TUserData* progress = TUserData::GetInstance();
    EXPECT_EQ(4, progress->mWorld);

    ASSERT_EQ("", feed.Play(run, kSubmarineLessonFeed)) << "at the tutorial step " << CurrentStep() << "\n"
                                                        << mDebug.Text();
    ASSERT_TRUE(Shows("lr_panelwin")) << "the won panel";

    // Every step showed its own text, its box clear of what the step is about.
    for (const THint& hint : kLessonHints)
    {
        SCOPED_TRACE(hint.step);
        const auto seen = hints.Shown().find(hint.step);
        ASSERT_NE(hints.Shown().end(), seen) << "the feed never saw this hint";
        EXPECT_NE(std::string::npos, seen->second.text.find(hint.text)) << seen->second.text;
        EXPECT_FALSE(seen->second.covers) << "the hint box hides what it is about";
    }

    // The three guests served, paid and cleared; the score recomputed from the score system's
    // events with the submarine's prices is the one shown and saved, and it reaches the goal.
    const unsigned saved = progress->Mode().mLevels[31].mLevelScore;
    const TScoreReplay replay(fs::path(mResources.Root()) / "assets/config/submarine/scores.xml", mDebug.Text());
    EXPECT_EQ("", replay.Mismatches());
    EXPECT_GE(replay.Events(), 9) << mDebug.Text();
    EXPECT_EQ(replay.Score(), saved);
    EXPECT_GE(saved, progress->GetLevelGoal());
    EXPECT_NE(std::string::npos, TextInAnyModal("lr_score").find(std::to_string(saved))) << TextInAnyModal("lr_score");

    Close(run, feed);
    EXPECT_FALSE(mDebug.Contains("Warning")) << mDebug.Text();
}

// Levels 32 and 36 opened by the developers' console and their guests' hints followed without a
// pace: RestaurantSlowLesson (restaurant_slow_lessons_test.cpp) plays the same lessons at 5 s an
// action from the level's own screen, with these checks, in every submission; this runs with the
// long runs.
class SubmarineLessonsLong : public SubmarineLessons
{
};

TEST_F(SubmarineLessonsLong, Levels32And36ShowTheirGuestsHintsAndPlayOn)
{
    for (const TGuestHints& row : kGuestHints)
    {
        SCOPED_TRACE("level " + std::to_string(row.level));
        THintWatch hints;
        TFakeTime time(1000);
        TFeedRun feed(time);
        TAppSession run;
        ASSERT_TRUE(OpenLevel(run, feed, row.level));
        // The first hint asks for the party brought forward to be seated, and passes on when it
        // sits; the other two pass on by themselves, with the level open meanwhile.
        const std::string lines =
            std::string("tap 512,482 after 5 when window lr_start 512,482\n") + "wait when hint " + row.steps[0] +
            "\n" + "press @line1 limit 600 when there @line1\n" +
            "move 150,400 after 2\nmove @seat1 after 2\nrelease @seat1 after 2\n" + "wait when hint " + row.steps[1] +
            "\n" + "wait limit 600 when hint " + row.steps[2] + "\n";
        ASSERT_EQ("", PlayLines(run, feed, "guest_hints.feed", lines))
            << "at the tutorial step " << CurrentStep() << "\n"
            << mDebug.Text();
        // The third hint passes by itself; an upgrade's hint may follow, which the player closes.
        const std::string last = row.steps[2];
        ASSERT_TRUE(feed.FramesUntil(
            run, [&] { return CurrentStep() != last; }, 600))
            << mDebug.Text();
        for (int hint = 0; hint < 4 && CurrentStep() != "none"; ++hint)
        {
            const std::string step = CurrentStep();
            EXPECT_NE(std::string::npos, step.find("_hint")) << step;
            ASSERT_EQ("",
                      PlayLines(run, feed, "context_hint.feed", "tap @skip_step after 10 when hint " + step + "\n"));
            ASSERT_TRUE(feed.FramesUntil(
                run, [&] { return CurrentStep() != step; }, 60))
                << step;
        }
        EXPECT_EQ("none", CurrentStep());
        for (int i = 0; i < 3; ++i)
        {
            const auto seen = hints.Shown().find(row.steps[i]);
            ASSERT_NE(hints.Shown().end(), seen) << row.steps[i];
            EXPECT_NE(std::string::npos, seen->second.text.find(row.texts[i])) << seen->second.text;
        }
        EXPECT_FALSE(HintShows()) << "the hints are over";

        // The level plays on: the seated guest reads the menu and orders, and her order can be
        // taken up in the open kitchen.
        TLRLevel* level = GameWindow()->GetLevel();
        ASSERT_NE(nullptr, level);
        const TLRCustomerPlace& seat = *level->GetPlaces()[0];
        ASSERT_TRUE(feed.FramesUntil(
            run, [&] { return seat.GetCustomer() && seat.GetCustomer()->GetState() == 11; }, 600))
            << "the first guest orders\n"
            << mDebug.Text();
        EXPECT_EQ(row.kind, seat.GetCustomer()->GetCustomerType()) << "the guest the hints present is seated first";
        for (const TLRObject* object : level->GetObjects())
            EXPECT_FALSE(object->mLocked) << object->GetName().get_utf8() << " stays locked";
        Close(run, feed);
    }
}

// The submarine's own context hints: level 35 brings the coffee machine, and its hint introduces
// it as new (nothing was bought: it is not called upgraded), points at it from a box that leaves
// it in sight, then leaves the galley open.
TEST_F(SubmarineLessons, Level35sCoffeeHintPointsAtTheSubmarinesMachineAndLeavesTheGalleyOpen)
{
    THintWatch hints(std::map<std::string, std::string>{{"coffee_hint", "coffee"}});
    TFakeTime time(1000);
    TFeedRun feed(time);
    TAppSession run;
    ASSERT_TRUE(OpenLevel(run, feed, 35));
    ASSERT_EQ("", PlayLines(run, feed, "coffee_hint.feed",
                            "tap 512,482 after 5 when window lr_start 512,482\n"
                            "tap @skip_step after 10 when hint news_hint\n"
                            "tap @skip_step after 10 when hint coffee_hint\n"
                            "wait limit 100 when step none\n"))
        << "at the tutorial step " << CurrentStep() << "\n"
        << mDebug.Text();
    const auto seen = hints.Shown().find("coffee_hint");
    ASSERT_NE(hints.Shown().end(), seen);
    EXPECT_NE(std::string::npos, seen->second.text.find("New here: the coffee machine")) << seen->second.text;
    EXPECT_FALSE(seen->second.covers) << "the hint box hides the coffee machine";
    EXPECT_FALSE(HintShows());
    for (const TLRObject* object : GameWindow()->GetLevel()->GetObjects())
        EXPECT_FALSE(object->mLocked) << object->GetName().get_utf8() << " stays locked";
    Close(run, feed);
}

} // namespace
} // namespace VT51::Testing
