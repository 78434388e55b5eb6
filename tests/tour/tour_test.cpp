// The scripted tour of the whole game, headless, on a fresh user folder (tour_run.h): the main
// menu's start and main scenes, a new profile "player1" made on the profile screen, the first
// comic, the map, levels 1 to 3 won, the shop with a purchase and the minigame after it; each of
// the four minigames from its start panel through play to its end panel; a level of each world
// 2 to 5 through the console route (start panel, play, won panel), a lost level (failed panel, try
// again) and the pause panel; the high scores (local, submitted to the loopback leaderboard,
// online), the medals board, the options (a volume changed and kept), the help pages, the
// credits and the main menu again. Every screen's picture is saved (tour_*.png in the test
// output) and checked for its landmarks. With play metrics on, "metrics.txt" holds the session
// record and a record of every level played; with the leaderboard unreachable, the high scores
// show their error state and the game goes on.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ox/prefsdb.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "shop/paneltutorial.h"
#include "shop/shopbutton.h"
#include "shop/upgradeslist.h"
#include "shop/shoploop.h"
#include "fp_run.h"
#include "hog_run.h"
#include "metrics_files.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "st_run.h"
#include "ua_run.h"
#include "tour_run.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayer = "player1";

// The levels a record of the metrics log names ("LevelCompleteStory,<date>,<time>,<seconds>,<machine>,<level>,...").
std::set<int> LevelsRecorded(const std::string& log)
{
    std::set<int> levels;
    for (const std::string& record : Records(log))
    {
        const std::vector<std::string> fields = Fields(record);
        if (fields.size() > 5 && fields[0] == "LevelCompleteStory")
            levels.insert(std::atoi(fields[5].c_str()));
    }
    return levels;
}

// The current profile's effects level as the options store it (0..1000; -1 when none is).
int ProfileEffectsLevel()
{
    return TSettings::GetInstance()->GetPrefsDB()->GetInt("soundlevel", -1, TPrefsDB::kCurrentUser);
}

using Tour = TTourTest;

TEST_F(Tour, FromTheMenuThroughAProfileComic1AndTheMapToLevels1To3TheShopAndItsMinigame)
{
    ASSERT_TRUE(Start([this] { Shot("menu_start.png"); })) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    EXPECT_EQ(0, TSettings::GetInstance()->GetNumUsers()) << "a fresh user folder";

    ASSERT_NO_FATAL_FAILURE(Play("01_menu_profile_comic_map.feed"));
    EXPECT_EQ(1, TSettings::GetInstance()->GetNumUsers());
    EXPECT_STREQ(kPlayer, TSettings::GetInstance()->GetCurrentUserName().get_utf8());
    ASSERT_NO_FATAL_FAILURE(Play("02_levels_1_to_3_won.feed"));
    TUserData* progress = TUserData::GetInstance();
    for (unsigned level = 1; level <= 3; ++level)
        EXPECT_GT(Saved(std::to_string(level) + "0_levelhighscore"), 0) << "level " << level;

    // The shop after level 3: the first affordable entry bought.
    ASSERT_NO_FATAL_FAILURE(WaitForTheShop(Run(), mDebug));
    // The first shop of the story teaches itself: skipped as a hurried player does.
    TWindow* lesson = Find("vlpaneltutorialsh");
    TSHPanelTutorial* tutorial = lesson ? lesson->GetCast<TSHPanelTutorial>() : nullptr;
    if (tutorial && Run().FramesUntil([tutorial] { return tutorial->IsShown(); }, 10))
    {
        Shot("shop_lesson.png");
        Run().Tap("skip");
        Run().Frames(2);
    }
    ASSERT_TRUE(Run().FramesUntil([] { return Shows("continue"); }, 60)) << mDebug.Text();
    Run().Frames(10);
    Shot("shop.png");
    const unsigned cash = ShopWindow()->GetList()->GetCash();
    int bought = -1;
    for (int id = 1; id < 64 && bought < 0; ++id)
    {
        if (!ShopWindow()->GetList()->FindEntry(id))
            continue;
        TSHShopButton* button = RevealEntry(Run(), id);
        if (button && !button->IsDisabled() && unsigned(button->GetPrice()) <= cash && Buy(Run(), id))
            bought = id;
    }
    ASSERT_GE(bought, 0) << "nothing in the shop could be bought with " << cash;
    EXPECT_LT(ShopWindow()->GetList()->GetCash(), cash);
    Run().Frames(10);
    Shot("shop_bought.png");
    ASSERT_TRUE(Run().Tap("continue"));
    ASSERT_TRUE(Run().FramesUntil([] { return ShopWindow() == nullptr; }, 300)) << mDebug.Text();
    EXPECT_EQ(4u, progress->GetCurrLevelNum());

    // Flip the plate before level 4: its start panel, play, its end panel, on to the level.
    ASSERT_TRUE(Run().FramesUntil([] { return ShownPanel("fp_panel_start") != nullptr; }, 600)) << mDebug.Text();
    Shot("road_fp_start.png");
    ASSERT_TRUE(Run().Tap("start"));
    ASSERT_EQ("fp_panel_continue", PlayUntilTheResultPanel(Run(), 1)) << mDebug.Text();
    Shot("road_fp_end.png");
    ASSERT_TRUE(Run().Tap("restaurant"));
    ASSERT_TRUE(Run().StartFromThePanel(kPirateShipScreens)) << mDebug.Text();
    EXPECT_EQ(4u, progress->GetCurrLevelNum());

    EXPECT_EQ(4, Saved("0_highlevel"));
    CloseInOrder();

    // The next start greets the player at level 4.
    mDebug.Clear();
    ASSERT_TRUE(Start()) << mDebug.Text();
    EXPECT_STREQ(kPlayer, TSettings::GetInstance()->GetCurrentUserName().get_utf8());
    EXPECT_EQ(4, Saved("0_highlevel")) << "the progress is kept";
    EXPECT_TRUE(mDebug.Contains("Main menu: profile 0 (player1) at level 4")) << mDebug.Text();
    CloseInOrder();
}

// One minigame from its start panel through play to its end panel.
struct TMinigameStop
{
    const char* name;
    unsigned level;
    int part;
    const char* startPanel;
    const char* continuePanel;
    std::string (*play)(TLevelRun& run);
};

const TMinigameStop kMinigames[] = {
    {"fp", 4, TUtils::kPartFlipThePlate, "fp_panel_start", "fp_panel_continue",
     [](TLevelRun& run) { return PlayUntilTheResultPanel(run, 2); }},
    {"hog", 16, TUtils::kPartHog, "hog_panel_start", "hog_panel_continue",
     [](TLevelRun& run) { return PlayHogUntilTheResultPanel(run); }},
    {"ua", 12, TUtils::kPartUpInTheAir, "ua_panel_start", "ua_panel_continue",
     [](TLevelRun& run) { return PlayUpInTheAirUntilTheResultPanel(run, 2); }},
    {"stacker", 23, TUtils::kPartStacker, "stacker_panel_start", "stacker_panel_continue",
     [](TLevelRun& run) { return StackerPlayUntilTheResultPanel(run, stacker_aim::eAim::kCatchGood); }},
};

void PrintTo(const TMinigameStop& stop, std::ostream* out)
{
    *out << stop.name << " before level " << stop.level;
}

class TourMinigame : public TTourTest, public ::testing::WithParamInterface<TMinigameStop>
{
};

TEST_P(TourMinigame, FromItsStartPanelThroughPlayToItsEndPanelAndOnToItsLevel)
{
    const TMinigameStop& game = GetParam();
    ASSERT_TRUE(Start()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TSettings::GetInstance()->CreateNewUser(kPlayer);
    const std::string prefix = std::string("minigame_") + game.name + "_";
    Run().OpenLoadPart(game.level, game.part);
    ASSERT_TRUE(Run().FramesUntil([&game] { return ShownPanel(game.startPanel) != nullptr; }, 600)) << mDebug.Text();
    Run().Frames(2);
    Shot(prefix + "start.png");
    ASSERT_TRUE(Run().Tap("start"));
    Run().Frames(90);
    Shot(prefix + "play.png");
    ASSERT_EQ(game.continuePanel, game.play(Run())) << mDebug.Text();
    Run().Frames(2);
    Shot(prefix + "end.png");
    ASSERT_TRUE(Run().Tap("restaurant"));
    // On to the level the minigame comes before, on its start panel.
    ASSERT_TRUE(Run().FramesUntil(
        [] { return ShownPanel(kLogRideScreens.startPanel) || ShownPanel(kPirateShipScreens.startPanel); }, 900))
        << mDebug.Text();
    EXPECT_EQ(game.level, TUserData::GetInstance()->GetCurrLevelNum());
    CloseInOrder();
}

std::string MinigameName(const ::testing::TestParamInfo<TMinigameStop>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Each, TourMinigame, ::testing::ValuesIn(kMinigames), MinigameName);

TEST_F(Tour, ALevelOfEachWorldALostLevelAndThePauseWithTheirMetrics)
{
    ASSERT_TRUE(Start()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TSettings::GetInstance()->CreateNewUser(kPlayer);
    // Each won panel is left by its Next (to the shop inside the story, to the menu after it), as
    // a player leaves it, before the console starts the next level.
    const std::pair<const char*, const char*> kLevels[] = {{"world2_level12.feed", "won_next_to_shop.feed"},
                                                           {"world3_level22.feed", "won_next_to_shop.feed"},
                                                           {"world4_level32.feed", "won_next_through_final_comic.feed"},
                                                           {"world5_level42.feed", "won_next_to_menu.feed"}};
    for (const auto& [feed, leave] : kLevels)
    {
        ASSERT_NO_FATAL_FAILURE(Play(feed));
        const unsigned level = TUserData::GetInstance()->GetCurrLevelNum();
        EXPECT_EQ(int(TUserData::GetInstance()->GetLevelGoal()), Saved(std::to_string(level) + "0_levelhighscore"))
            << feed;
        ASSERT_NO_FATAL_FAILURE(Play(leave));
    }
    ASSERT_NO_FATAL_FAILURE(Play("level_lost_and_paused.feed"));
    const fs::path user = UserFolder();
    CloseInOrder();

    const std::string log = ReadBytes(user / "metrics.txt");
    const std::vector<std::string> records = Records(log);
    ASSERT_FALSE(records.empty()) << "metrics on: the log is written";
    EXPECT_EQ(0u, records.back().rfind("SessionData,", 0)) << "the session record closes the run\n" << log;
    EXPECT_EQ((std::set<int>{12, 13, 22, 32, 42}), LevelsRecorded(log)) << log;
}

TEST_F(Tour, HighScoresLocalSubmittedAndOnlineMedalsOptionsHelpCreditsAndTheMenuAgain)
{
    ASSERT_TRUE(Start()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    // A player with a won level of world 2 in the records.
    TSettings::GetInstance()->CreateNewUser(kPlayer);
    ASSERT_NO_FATAL_FAILURE(Play("world2_level12.feed", "scores_"));
    RunScriptCommand("QuitToMainMenu()");
    ASSERT_TRUE(Run().FramesUntil(MainMenuReady, 900)) << mDebug.Text();
    // The online table will hold the player's account at rank 7.
    mServer.SetReply("get",
                     "<hiscore><scores><score name=\"ann\" data=\"\" ver=\"1.0\" guid=\"g1\" anonymous=\"false\" "
                     "score=\"90000\" rank=\"1\" /><score name=\"player1\" data=\"\" ver=\"1.0\" guid=\"g7\" "
                     "anonymous=\"true\" account=\"true\" score=\"300\" rank=\"7\" /></scores></hiscore>");
    ASSERT_NO_FATAL_FAILURE(Play("03_hiscores_online.feed"));
    ASSERT_FALSE(mServer.Requests().empty());
    EXPECT_EQ("submit", mServer.Requests().front().Action());

    const int effects = ProfileEffectsLevel();
    ASSERT_NO_FATAL_FAILURE(Play("04_medals_options_help_credits.feed"));
    const int changed = ProfileEffectsLevel();
    EXPECT_NE(effects, changed) << "the slider moved the profile's effects level";
    EXPECT_LT(changed, 600) << "dragged to about a third of the rail";
    CloseInOrder();

    // The next start keeps the level.
    mDebug.Clear();
    ASSERT_TRUE(Start()) << mDebug.Text();
    EXPECT_EQ(changed, ProfileEffectsLevel());
    CloseInOrder();
}

TEST_F(Tour, WithTheLeaderboardUnreachableTheHighScoresShowTheirErrorAndTheGameGoesOn)
{
    MakeTheLeaderboardUnreachable();
    ASSERT_TRUE(Start()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TSettings::GetInstance()->CreateNewUser(kPlayer);
    ASSERT_NO_FATAL_FAILURE(Play("hiscores_unreachable.feed"));
    CloseInOrder();
}

} // namespace
} // namespace VT51::Testing
