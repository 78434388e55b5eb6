// The cash a level's record reports is the player's: in the pirate ship (level 5) and the haunted
// house (level 24), each reached through the shops of its world (which buy the cheapest step the
// cash pays for) and its minigame, a try lost with points on the board reports the cash the shop left,
// since a lost try earns nothing; Try again (through the minigame again) and a try won at the
// goal report that cash plus the goal, which is what the next shop then shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shell/utils.h"
#include "shop/shoploop.h"
#include "shop/upgradeslist.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "run_log.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_purchases.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

struct TRecordCashCase
{
    const char* world;
    unsigned level;
    int worldNumber;
    const TLevelScreens* screens;
    const char* skip; // the lesson's Skip, where the level teaches
};

const TRecordCashCase kRecordCashCases[] = {
    {"pirate ship", 5, 1, &kPirateShipScreens, "ps_skip"},
    {"haunted house", 24, 3, &kLogRideScreens, "lr_button_skip"},
};

// The level's guests' patience once its clock has run out, in frames of 100 ms, with room to spare.
constexpr int kRecordCashLastGuestsWait = 3000;
// Points on the board when the lost try ends: below every goal.
constexpr unsigned kLostTryPoints = 40;

std::string LastRecord(const TDebugCapture& debug, const char* parameter)
{
    const std::vector<std::string> values = LevelRecords(debug.Text(), parameter);
    return values.empty() ? std::string("none") : values.back();
}

class LevelRecordCash : public TGameCopyTest, public ::testing::WithParamInterface<TRecordCashCase>
{
};

TEST_P(LevelRecordCash, IsTheCashTheShopLeftPlusWhatTheLevelEarned)
{
    const TRecordCashCase& c = GetParam();
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        TUserData* progress = TUserData::GetInstance();
        ASSERT_NO_FATAL_FAILURE(BuyAsTheStoryGoes(run, c.level - 1, mDebug));
        // The level before won at its goal; its shop buys and leaves the rest.
        progress->SetCurrLevelNum(c.level - 1);
        TLevelData& before = progress->Mode().mLevels[c.level - 1];
        before.mLevelScore = before.mLevelHighScore = progress->GetLevelGoal();
        run.OpenLoadPart(c.level, TUtils::kPartShop);
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        const unsigned left = ShopWindow()->GetList()->GetCash();
        ASSERT_LT(left, unsigned(progress->GetCash())) << "the earlier shops bought";
        ASSERT_NO_FATAL_FAILURE(PassShop(run, nullptr, mDebug));
        ASSERT_NO_FATAL_FAILURE(PassMinigameOfLevel(run, c.level, nullptr, mDebug));

        // Lost with points on the board.
        ASSERT_TRUE(run.StartFromThePanel(*c.screens)) << mDebug.Text();
        if (run.FramesUntil([&c] { return Find(c.skip) != nullptr; }, 300))
            run.Tap(c.skip);
        progress->mLevelData.mLevelScore = kLostTryPoints;
        progress->mLevelTimeLeft = 0.0f;
        ASSERT_TRUE(run.WaitUntil([&c] { return ShownPanel(c.screens->failPanel) != nullptr; },
                                  kRecordCashLastGuestsWait))
            << mDebug.Text();
        EXPECT_EQ("2", LastRecord(mDebug, "exit"));
        EXPECT_EQ(std::to_string(left), LastRecord(mDebug, "cash")) << "a lost try earns nothing";

        // Try again: the restart's record, then the level won at its goal.
        ASSERT_TRUE(run.Tap(c.screens->tryAgain));
        ASSERT_NO_FATAL_FAILURE(PassMinigameOfLevel(run, c.level, nullptr, mDebug));
        EXPECT_EQ("4", LastRecord(mDebug, "exit"));
        EXPECT_EQ(std::to_string(left), LastRecord(mDebug, "cash")) << "the restart of the lost try";
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, *c.screens, c.level, c.worldNumber, mDebug));
        const unsigned goal = progress->Mode().mLevels[c.level].mLevelHighScore;
        EXPECT_EQ("1", LastRecord(mDebug, "exit"));
        EXPECT_EQ(std::to_string(left + goal), LastRecord(mDebug, "cash")) << left << " left, " << goal << " earned";

        // The next shop shows the same.
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        EXPECT_EQ(std::to_string(ShopWindow()->GetList()->GetCash()), LastRecord(mDebug, "cash"));
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelRecordCash, ::testing::ValuesIn(kRecordCashCases),
                         [](const ::testing::TestParamInfo<TRecordCashCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

} // namespace
} // namespace VT51::Testing
