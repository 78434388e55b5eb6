// The story road through the haunted house to the story's end in the whole game, headless, on a
// copy of the game's asset folder and a fresh user folder: the profile "player1" starts at level
// 21; each level is started on its start panel, ended by the developers' key "W" (the goal
// reached) and left through the won panel's Next, as a player taps them. The game then goes where
// its saved progress leads: before every level but the first of the world, the shop (left by
// Continue) and then the minigame the level's place in the world calls for: flip the plate
// before levels 22 and 24, the stacker before 23 (its tutorial, played), 25 and 28, hidden
// objects before 26 and 30, up in the air before 27 and 29 (skipped where the start panel
// allows it). After level 30 the final comic plays once, the current level goes back to 1 and
// the comic's end leads to the main menu. Every level number reached and every saved step is
// checked on the way. The next start of the game on the same user folder greets "player1", with
// the highest level 30, the ten levels' scores in the progress and the local high-score table,
// and the medals board showing the saved medals.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menus/mainmenu.h"
#include "menus/trophy.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstHauntedHouseLevel = 21;
constexpr unsigned kLastHauntedHouseLevel = 30;
constexpr int kWorld = 3;
constexpr const char* kPlayer = "player1";
constexpr const char* kHauntedHouseShotPrefix = "story_road_w3_";

// The main menu in its main scene, the start loader gone and the configuration read.
bool MenuInItsMainScene()
{
    TWindow* window = Find("mainmenu");
    TMainMenu* menu = window ? window->GetCast<TMainMenu>() : nullptr;
    return menu && menu->GetMainScene() && !menu->GetStartScene() && MainMenuReady();
}

// What the first run leaves for the next one to show.
struct TStoryEnd
{
    std::array<unsigned, kLastHauntedHouseLevel - kFirstHauntedHouseLevel + 1> scores{};
    unsigned total = 0;
    std::array<int, TUserData::kMedalCount> medals{};
    std::array<int, TUserData::kMedalCount> medalsShown{};
};

class StoryRoadW3 : public TGameCopyTest
{
protected:
    void ExpectNoScriptTrouble()
    {
        EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
    }

    // From level 21 to the final comic and the main menu; fills what the next start must show.
    void PlayToTheStorysEnd(TStoryEnd& end)
    {
        TLevelRun run;
        TCashChain cash;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        // The run's profile renamed and selected again, which hands the name to the leaderboard.
        TSettings* settings = TSettings::GetInstance();
        settings->ChangeCurrentUserName(kPlayer);
        settings->SetCurrentUser(settings->GetCurrentUser());
        ASSERT_EQ(1, settings->GetNumUsers());
        ASSERT_EQ(std::string(kPlayer), settings->GetCurrentUserName().get_utf8());
        TUserData* progress = TUserData::GetInstance();
        ASSERT_TRUE(progress->IsNeedShowComics(kFinalComic));
        run.OpenLevel(kFirstHauntedHouseLevel);

        for (unsigned level = kFirstHauntedHouseLevel; level <= kLastHauntedHouseLevel; ++level)
        {
            ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, level, kWorld, mDebug));
            end.scores[level - kFirstHauntedHouseLevel] = progress->Mode().mLevels[level].mLevelHighScore;
            end.total += end.scores[level - kFirstHauntedHouseLevel];
            if (level == kFirstHauntedHouseLevel)
                run.App().SaveFrame(std::string(kHauntedHouseShotPrefix) + "level21_won.png");
            if (level == kLastHauntedHouseLevel)
                break;
            const unsigned next = level + 1;
            const bool firstVisit = level == kFirstHauntedHouseLevel;
            ASSERT_NO_FATAL_FAILURE(PassShop(run, firstVisit ? kHauntedHouseShotPrefix : nullptr, mDebug, &cash));
            // Next has moved the story on and saved it before the shop opened.
            ExpectStoryAt(next);
            // A screenshot of each minigame's first start panel in the world.
            const bool firstOfItsKind = next == 22 || next == 23 || next == 26 || next == 27;
            ASSERT_NO_FATAL_FAILURE(
                PassMinigameOfLevel(run, next, firstOfItsKind ? kHauntedHouseShotPrefix : nullptr, mDebug));
        }

        // After level 30: the final comic, marked as shown and saved with the current level back
        // at 1 (the highest level stays 30), then the main menu.
        ASSERT_NO_FATAL_FAILURE(PassComic(run, kComicFinal, kHauntedHouseShotPrefix, mDebug));
        EXPECT_FALSE(progress->IsNeedShowComics(kFinalComic));
        EXPECT_EQ(1u, progress->GetCurrLevelNum());
        EXPECT_EQ(kLastHauntedHouseLevel, progress->GetHighLevelNum());
        EXPECT_EQ(1, Saved("0_curlevel"));
        EXPECT_EQ(int(kLastHauntedHouseLevel), Saved("0_highlevel"));
        EXPECT_EQ(nullptr, GameWindow());
        ASSERT_TRUE(run.FramesUntil(MenuInItsMainScene, 600)) << mDebug.Text();
        run.Frames(10);
        run.App().SaveFrame(std::string(kHauntedHouseShotPrefix) + "main_menu_after_the_story.png");

        for (int i = 0; i < TUserData::kMedalCount; ++i)
        {
            end.medals[size_t(i)] = progress->mMedals[i];
            end.medalsShown[size_t(i)] = progress->mMedalsShown[i];
        }
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
        ExpectNoScriptTrouble();
    }
};

TEST_F(StoryRoadW3, WonPanelsLeadFromLevel21ToTheFinalComicAndTheMenuAndTheNextStartGreetsThePlayer)
{
    TStoryEnd end;
    ASSERT_NO_FATAL_FAILURE(PlayToTheStorysEnd(end));
    for (unsigned score : end.scores)
        EXPECT_GT(score, 0u);

    // The next start on the same user folder.
    mDebug.Clear();
    TLevelRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil(MenuInItsMainScene)) << mDebug.Text();
    EXPECT_EQ(std::string(kPlayer), TSettings::GetInstance()->GetCurrentUserName().get_utf8());
    EXPECT_TRUE(Shows("welcome1"));
    EXPECT_NE(std::string::npos, TextOf("welcome1").find(std::string(">") + kPlayer + "<")) << TextOf("welcome1");
    again.Frames(10);
    again.App().SaveFrame(std::string(kHauntedHouseShotPrefix) + "main_menu_again.png");

    // The progress: the highest level 30, the final comic seen, each level's best score.
    const TUserData* progress = TUserData::GetInstance();
    EXPECT_EQ(kLastHauntedHouseLevel, progress->GetHighLevelNum());
    EXPECT_FALSE(progress->IsNeedShowComics(kFinalComic));
    for (unsigned level = kFirstHauntedHouseLevel; level <= kLastHauntedHouseLevel; ++level)
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        EXPECT_EQ(end.scores[level - kFirstHauntedHouseLevel], progress->Mode().mLevels[level].mLevelHighScore);
        EXPECT_EQ(int(end.scores[level - kFirstHauntedHouseLevel]), Saved(std::to_string(level) + "0_levelhighscore"));
    }

    // The local high-score table: the player's row with the sum of the best scores, marked as not
    // yet submitted, and the mark's footnote.
    RunScriptCommand("SwapToModal('scripts/hiscore.lua');");
    ASSERT_TRUE(again.FramesUntil([] { return Find("hiscore") != nullptr; }, 120)) << mDebug.Text();
    again.Frames(10);
    EXPECT_TRUE(Shows("name1"));
    EXPECT_EQ(kPlayer, TextOf("name1"));
    EXPECT_EQ(std::to_string(end.total) + "*", TextOf("score1"));
    EXPECT_TRUE(Shows("eligible"));
    EXPECT_FALSE(Shows("name2")) << "one player, one row";
    again.App().SaveFrame(std::string(kHauntedHouseShotPrefix) + "hiscore_again.png");

    // The medals board shows each medal as the first run left it.
    RunScriptCommand("DoModal('scripts/medals.lua');");
    ASSERT_TRUE(again.FramesUntil([] { return Find("trophy0") != nullptr; }, 120)) << mDebug.Text();
    for (int i = 0; i < TUserData::kMedalCount; ++i)
    {
        SCOPED_TRACE(testing::Message() << "medal " << i);
        const std::string name = "trophy" + std::to_string(i);
        TWindow* window = Find(name.c_str());
        ASSERT_NE(nullptr, window);
        const TTrophyObject* trophy = window->GetCast<TTrophyObject>();
        ASSERT_NE(nullptr, trophy);
        EXPECT_EQ(end.medals[size_t(i)], progress->mMedals[i]);
        const TTrophyObject::eState expected = end.medals[size_t(i)] != 1        ? TTrophyObject::kNotEarned
                                               : end.medalsShown[size_t(i)] == 1 ? TTrophyObject::kShown
                                                                                 : TTrophyObject::kShowing;
        EXPECT_EQ(expected, trophy->GetState());
    }
    again.Frames(10);
    again.App().SaveFrame(std::string(kHauntedHouseShotPrefix) + "medals_again.png");
    ASSERT_TRUE(again.Tap("close"));
    ASSERT_TRUE(again.FramesUntil([] { return Find("hiscore") != nullptr; }, 60)) << mDebug.Text();
    ASSERT_TRUE(again.Tap("back"));
    ASSERT_TRUE(again.FramesUntil(MenuInItsMainScene, 600)) << mDebug.Text();

    EXPECT_EQ(0, again.Close()) << mDebug.Text();
    ExpectNoScriptTrouble();
}

} // namespace
} // namespace VT51::Testing
