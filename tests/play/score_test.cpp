// The restaurant score system on a scores file of its own: combos, tips, penalties, the fly
// texts and where they start, and the apprentice's stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/stringtable.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/play/scoresys.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "support/score_texts.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/memory_files.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Every value apart, so a wrong index shows; the penalties negative.
constexpr const char* kScores =
    R"(<scores donut="11" cola="12" coffee="13" smoothie="14" dish="15" dessert="16" deliver="10" clear="7")"
    R"( penalty="-20" color="9" extra_tips="21" tips_min="10" tips_max="60" max_mood="50" good_cooking="3")"
    R"( food_loss="-4" food_well_spiced="22" vip_penalty="-30" cost_index1="1" cost_index2="2" cost_index3="3")"
    R"( cost_index4="4" cost_index5="5" cost_index6="6"/>)";

// World numbers as they go into currentWorld. Each test that needs another scores file takes
// another world, so its text lands on a path of its own and does not mix with the one SetUp
// registered for kPirateShip.
constexpr int kPirateShip = 1, kHauntedHouse = 3, kTreeTops = 5, kGoldMine = 6;

// Sets the score system up on kScores and reads results back from the level's score, the
// statistics and the fly texts. Tests that want other prices call UseScores and Init again.
class ScoreTest : public RestaurantTest
{
protected:
    // The order matters: the scores file has to be in place before Init reads it, and Init needs
    // the instance that Create made. The apprentice points are switched off last, so deliveries in
    // the plain score tests send no stars.
    void SetUp() override
    {
        RestaurantTest::SetUp();
        UseScores(kPirateShip, kScores);
        TLRScoreSys::Create();
        Score().Init();
        Progress().mLevelData.mApprenticePoints = TLRScoreSys::kNoApprenticePoints;
    }
    // Fly texts, stars and their trails sit in global storages, so whatever a test left flying
    // would be counted by the next one. The data container is created only by ApprenticeStarsTest
    // but is dropped here, while the prefs handed to it are still alive as a fixture member. The
    // base goes last, as it was set up first.
    void TearDown() override
    {
        TLRScoreSys::Delete();
        TStorage<TVLFlyText>::DestroyAll();
        TStorage<TFxFlyImage>::DestroyAll();
        TStorage<TFxMoution>::DestroyAll(); // the stars' trails
        TDataContainer::Delete();
        RestaurantTest::TearDown();
    }

    // The world becomes the current one, with the text as its scores file (worlds without a
    // file of their own in the asset pack).
    void UseScores(int world, const std::string& text)
    {
        // The world is set first because the scores path is completed with the current world's
        // name. The text must then be in the memory files before LoadXml asks for that path.
        GetShellLink().currentWorld = world;
        str path(TLRScoreSys::kScoresFile);
        TResourceManager::GetInstance()->ReplaceWorldName(path);
        mFiles.Add(path.get_utf8(), text);
        TResourceManager::GetInstance()->LoadXml(path);
    }

    // Looks the instance up on each call, so a test may call Create again and go on with the new
    // one; a kept reference would point at the old one.
    static TLRScoreSys& Score() { return *TLRScoreSys::GetInstance(); }
    static TUserData& Progress() { return *TUserData::GetInstance(); }
    static unsigned LevelScore() { return Progress().GetLevelScore(); }

    toolkit_test::TMemoryFiles mFiles;
};

TEST_F(ScoreTest, GetCostAnswersTheFileValuesByIndexAndZeroOutside)
{
    // In index order, from donut at 0 to vip_penalty at 17. The cost_index attributes are not part
    // of this table. Should kCostCount grow, the added entries here are 0 until they are filled
    // in.
    const int expected[TLRScoreSys::kCostCount] = {11, 12, 13, 14, 15, 16, 10, 7,  -20,
                                                   9,  21, 10, 60, 50, 3,  -4, 22, -30};
    for (int index = 0; index < TLRScoreSys::kCostCount; ++index)
        EXPECT_EQ(expected[index], Score().GetCost(index)) << index;
    // Both edges of the range: 17 is the last index with a value, 18 the first without.
    EXPECT_EQ(-30, Score().GetCost(17));
    EXPECT_EQ(0, Score().GetCost(18));
    EXPECT_EQ(0, Score().GetCost(-1));
    // The smallest int, written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(0, Score().GetCost(-2147483647 - 1));
}

TEST_F(ScoreTest, ValuesAreZeroBeforeInitAndWithoutAFile)
{
    // Replaces the system that SetUp had initialised by a fresh one, which has no values yet but
    // whose combos already start at 1.
    TLRScoreSys::Create();
    EXPECT_EQ(0, Score().GetCost(TLRScoreSys::kDeliver));
    EXPECT_EQ(1, Score().GetDeliverCombo());

    // The wrong element carries a deliver price on purpose: reading it regardless of the element's
    // name would give 10 instead of 0.
    UseScores(kTreeTops, "<prices deliver=\"10\"/>"); // no "scores" element
    Testing::TDebugCapture debug;
    Score().Init();
    for (int index = 0; index < TLRScoreSys::kCostCount; ++index)
        EXPECT_EQ(0, Score().GetCost(index)) << index;
    EXPECT_TRUE(debug.Contains("scores.xml")) << debug.Text();

    // Emptied so that the check below can only be met by a message from the second Init. The
    // values are 0 already, so that message is what tells the missing file was noticed.
    debug.Clear();
    GetShellLink().currentWorld = kHauntedHouse; // a world without a scores file
    Score().Init();
    EXPECT_EQ(0, Score().GetCost(TLRScoreSys::kDeliver));
    EXPECT_TRUE(debug.Contains("scores.xml")) << debug.Text();

    UseScores(kGoldMine, "<scores deliver=\"8\"/>"); // a missing attribute reads as 0
    Score().Init();
    EXPECT_EQ(8, Score().GetCost(TLRScoreSys::kDeliver));
    EXPECT_EQ(0, Score().GetCost(TLRScoreSys::kClear));
}

TEST_F(ScoreTest, DeliveriesRunAComboUpToSixThatAPaymentRestarts)
{
    // The deliver price 10 times the combo: 1 to 6 give 10 to 60, and the seventh delivery stays
    // at 60.
    const unsigned expectedGains[] = {10, 20, 30, 40, 50, 60, 60};
    for (unsigned gain : expectedGains)
    {
        const unsigned before = LevelScore();
        Score().AddDeliver(TVec2(300, 400), 0, false);
        EXPECT_EQ(before + gain, LevelScore());
    }
    const TStatistics* stats = TStatistics::GetInstance();
    // The counters begin at combo 2, so index is combo minus 2. Seven deliveries run at 1, 2, 3,
    // 4, 5, 6, 6: the first is not counted, and the last slot gets two.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 2}), std::vector<int>(stats->mComboDeliver, stats->mComboDeliver + 5));

    // The getters give the factor for the next action: the payment itself counted as 1, so the pay
    // combo now stands at 2, while the deliver combo is back at 1 and the next delivery earns a
    // plain 10.
    Score().AddMoney(TVec2(300, 400), 15, 10);
    EXPECT_EQ(1, Score().GetDeliverCombo());
    EXPECT_EQ(2, Score().GetPayCombo());
    const unsigned before = LevelScore();
    Score().AddDeliver(TVec2(300, 400), 0, false);
    EXPECT_EQ(before + 10, LevelScore());
}

TEST_F(ScoreTest, EachComboRestartsTheOtherTwo)
{
    Score().AddClear(TVec2(0, 0));
    Score().AddClear(TVec2(0, 0));
    // Two clears were made at 1 and 2, so the next would be at 3. Only the second is a combo,
    // which puts it in slot 0 of the statistics.
    EXPECT_EQ(3, Score().GetClearCombo());
    EXPECT_EQ(1, TStatistics::GetInstance()->mComboClear[0]);
    Score().AddColor(2, 3, TVec2(0, 0));
    Score().AddPenalty(TVec2(0, 0));
    Score().AddVipPenalty(TVec2(0, 0));
    Score().AddTrashPenalty(TVec2(0, 0), 1);
    EXPECT_EQ(3, Score().GetClearCombo()) << "colour matches and penalties leave the combos";
    // From here each action resets what the one before built up: the delivery drops the clear
    // combo from 3 to 1, then the payment drops the deliver combo from 2 to 1.
    Score().AddDeliver(TVec2(0, 0), 0, false);
    EXPECT_EQ(1, Score().GetClearCombo());
    EXPECT_EQ(2, Score().GetDeliverCombo());
    Score().AddMoney(TVec2(0, 0), 5, 5);
    EXPECT_EQ(1, Score().GetDeliverCombo());
}

TEST_F(ScoreTest, TipsFollowTheMoodAndFullMoodPaysItsBonusInstead)
{
    // With these prices a tip is 5 per point of mood, but at least tips_min: mood 7 gives 35,
    // while mood 1 would give 5 and is raised to 10.
    const struct
    {
        int mood;
        int tip;
    } tips[] = {{7, 35}, {3, 15}, {0, 10}, {9, 45}, {1, 10}};
    for (const auto& c : tips)
        EXPECT_EQ(c.tip, Score().ExtraTipsCost(c.mood)) << "mood " << c.mood;

    Score().AddMoney(TVec2(300, 400), 15, 7);
    EXPECT_EQ(15u + 35u, LevelScore());
    EXPECT_EQ(Sorted({Label("pay_money", "15"), Label("pay_tips", "35")}), TakeTextStrings());

    // The second payment in a row doubles the price, 15 to 30, but not the bonus. Mood 10 pays
    // max_mood, 50, in place of a tip, so the score goes from 50 to 130.
    Score().AddMoney(TVec2(300, 400), 15, 10);
    EXPECT_EQ(50u + 30u + 50u, LevelScore());
    EXPECT_EQ(Sorted({Label("pay_money_m", "2", "30"), Label("pay_max_mood", "50")}), TakeTextStrings());
}

TEST_F(ScoreTest, PenaltiesNeverTakeTheScoreBelowZero)
{
    // A score of 7 is less than the penalty of 20, so the subtraction must stop at 0; the score is
    // unsigned and would otherwise wrap to a huge number. The texts still name the full 20 and 30,
    // not what was really taken.
    Score().AddClear(TVec2(0, 0));
    EXPECT_EQ(7u, LevelScore());
    Score().AddPenalty(TVec2(300, 400));
    EXPECT_EQ(0u, LevelScore());
    Score().AddVipPenalty(TVec2(300, 400));
    EXPECT_EQ(0u, LevelScore());
    EXPECT_EQ(Sorted({Label("clear_combo", "7"), Label("customer_left", "20"), Label("customer_left", "30")}),
              TakeTextStrings());
}

TEST_F(ScoreTest, TextsStartAtTheirOffsetsAndAPenaltyNeverLeftOfTheMargin)
{
    // A penalty text starts 60 above its point, and its x is raised to at least 80: 30 becomes 80,
    // 300 stays. The VIP penalty has the same height but no such margin, so its 30 is kept.
    // TakeTexts empties the list, which lets each check see only its own text.
    Score().AddPenalty(TVec2(30, 400));
    EXPECT_EQ((std::vector<TShownText>{{Label("customer_left", "20"), 80, 340}}), TakeTexts());
    Score().AddPenalty(TVec2(300, 400));
    EXPECT_EQ((std::vector<TShownText>{{Label("customer_left", "20"), 300, 340}}), TakeTexts());
    Score().AddVipPenalty(TVec2(30, 400));
    EXPECT_EQ((std::vector<TShownText>{{Label("customer_left", "30"), 30, 340}}), TakeTexts());
    Score().AddTrashPenalty(TVec2(300, 400), 1);
    EXPECT_EQ((std::vector<TShownText>{{Label("trash_penalty", "4"), 260, 380}}), TakeTexts());
    // The three texts of one delivery start at one place: they stack, each below the one before.
    Score().AddDeliver(TVec2(300, 400), 2, true);
    const std::vector<TShownText> shown = TakeTexts();
    // Finds a text by its wording, since the order of the list is not part of the test. A missing
    // one comes back at (-1, -1), so the comparison fails with a readable value instead of reading
    // past the end.
    const auto at = [&shown](const std::string& text) {
        const auto found =
            std::find_if(shown.begin(), shown.end(), [&text](const TShownText& s) { return s.text == text; });
        return found == shown.end() ? TShownText{text, -1, -1} : *found;
    };
    const TShownText deliver = at(Label("deliver_combo", "10"));
    // Two well cooked items at good_cooking 3 each make 6.
    const TShownText cooking = at(Label("deliver_good_cooking", "6"));
    const TShownText dessert = at(Label("pay_dessert", "16"));
    EXPECT_EQ((TShownText{Label("deliver_combo", "10"), 310, 330}), deliver);
    EXPECT_EQ(310, cooking.x);
    EXPECT_EQ(310, dessert.x);
    EXPECT_GE(cooking.y - deliver.y, 16) << "a line below";
    EXPECT_GE(dessert.y - cooking.y, 16) << "a line below";
}

TEST_F(ScoreTest, TrashOfNoHandsDoesNothingAndTwoHandsDouble)
{
    // Starts well above zero, so that a deduction shows in full: two hands at food_loss -4 take 8
    // and leave 92.
    Progress().mLevelData.mLevelScore = 100;
    Score().AddTrashPenalty(TVec2(300, 400), 0);
    EXPECT_EQ(100u, LevelScore());
    EXPECT_TRUE(TakeTexts().empty());
    Score().AddTrashPenalty(TVec2(300, 400), 2);
    EXPECT_EQ(92u, LevelScore());
    EXPECT_EQ((std::vector<std::string>{Label("trash_penalty_m", "8")}), TakeTextStrings());
}

TEST_F(ScoreTest, ColourMatchesNameTheirColourAndCount)
{
    // The gain is the colour price 9 times the count: 9, 27 and 18. Colour 7 has no colour code
    // for its text, yet it scores like the others.
    Score().AddColor(1, 1, TVec2(300, 400));
    Score().AddColor(6, 3, TVec2(300, 400));
    Score().AddColor(7, 2, TVec2(300, 400));
    EXPECT_EQ(9u + 27u + 18u, LevelScore());
    EXPECT_EQ(Sorted({Label("color_combo", "FF0000", "9"), Label("color_combo_m", "00FFDD", "3", "27"),
                      Label("color_combo_m", "", "2", "18")}),
              TakeTextStrings());
    const TStatistics* stats = TStatistics::GetInstance();
    // The counters lie in rows of five for each colour, so colour 1 with a count of 1 is the very
    // first.
    EXPECT_EQ(1, stats->mComboColor[5 * (1 - 1) + 0]);
}

class ApprenticeStarsTest : public ScoreTest
{
protected:
    // The base SetUp has to come first. The prefs are a member because the container gets only a
    // plain pointer to them.
    void SetUp() override
    {
        ScoreTest::SetUp();
        mPrefs = std::make_unique<TPrefsDB>(false);
        TDataContainer::Create(mPrefs.get());
        TDataContainer::GetInstance()->SetFloat("apprentice_timer_end_x", 700.0f);
        TDataContainer::GetInstance()->SetFloat("apprentice_timer_end_y", 60.0f);
    }
    // Delivers at the combo (the deliveries before it are counted in).
    void DeliverAtCombo(int combo)
    {
        // The apprentice points are switched off while the combo is run up, so the leading
        // deliveries neither send stars nor collect points. For combo 4 that is three silent
        // deliveries; the needed points are put back before the fourth, the only one that counts.
        // A combo already past the wanted one is not wound back.
        const int needed = Progress().mLevelData.mApprenticePoints;
        Progress().mLevelData.mApprenticePoints = TLRScoreSys::kNoApprenticePoints;
        while (Score().GetDeliverCombo() < combo)
            Score().AddDeliver(TVec2(0, 0), 0, false);
        Progress().mLevelData.mApprenticePoints = needed;
        Score().AddDeliver(TVec2(300, 400), 0, false);
    }
    // How many stars have started after that many seconds of game time.
    int StartedAfter(float seconds)
    {
        // The small margin keeps rounding in the summed steps from adding a frame. Time runs on
        // from earlier calls, so the seconds are added to what has already passed.
        for (float elapsed = 0; elapsed < seconds - 0.001f; elapsed += 0.05f)
            Frame(50, [](float) { TStorage<TFxFlyImage>::ForEach(&TFxFlyImage::Update); });
        int started = 0;
        for (const TFxFlyImage* star : TStorage<TFxFlyImage>::mHolder)
            started += star->IsStarted() ? 1 : 0;
        return started;
    }

    std::unique_ptr<TPrefsDB> mPrefs;
};

TEST_F(ApprenticeStarsTest, AComboSendsOneStarPerStepATenthOfASecondApart)
{
    TLevelData& level = Progress().mLevelData;
    level.mApprenticePoints = 10;
    level.mApprenticePointsCollected = 5;
    DeliverAtCombo(4);
    ASSERT_EQ(4u, TStorage<TFxFlyImage>::mHolder.size());
    // The stars wait 25 to the left of and 30 above the delivery's point until they start.
    for (const TFxFlyImage* star : TStorage<TFxFlyImage>::mHolder)
        EXPECT_EQ(TVec2(275, 370), star->GetPosition());
    // Combo 4 collects four points, 5 to 9, and the apprentice's time is the collected share, 9 of
    // 10. One point is still lacking, so the ready sound stays silent.
    EXPECT_EQ(9, level.mApprenticePointsCollected);
    EXPECT_FLOAT_EQ(0.9f, level.mApprenticeTime);
    EXPECT_EQ(0, Played("audio/sfx/game_interface/prep_mode_available"));
    // The calls add up to 0.05, 0.15 and 0.35 seconds. With starts at 0, 0.1, 0.2 and 0.3, that
    // makes one, two and four stars.
    EXPECT_EQ(1, StartedAfter(0.05f));
    EXPECT_EQ(2, StartedAfter(0.1f));
    EXPECT_EQ(4, StartedAfter(0.2f));
}

TEST_F(ApprenticeStarsTest, TheLastPointsFillUpAndPlayTheReadySound)
{
    TLevelData& level = Progress().mLevelData;
    level.mApprenticePoints = 10;
    level.mApprenticePointsCollected = 8;
    DeliverAtCombo(4);
    EXPECT_EQ(4u, TStorage<TFxFlyImage>::mHolder.size());
    // 8 and 4 would make 12, but the count stops at the 10 needed. All four stars fly even so.
    EXPECT_EQ(10, level.mApprenticePointsCollected);
    EXPECT_FLOAT_EQ(1.0f, level.mApprenticeTime);
    EXPECT_EQ(1, Played("audio/sfx/game_interface/prep_mode_available"));

    // Clears the stars of the full delivery, so that a star found afterwards could only come from
    // the next one.
    TStorage<TFxFlyImage>::DestroyAll();
    Score().AddDeliver(TVec2(300, 400), 0, false);
    EXPECT_TRUE(TStorage<TFxFlyImage>::mHolder.empty()) << "all points collected";
}

TEST_F(ApprenticeStarsTest, LevelsWithoutApprenticePointsSendNoStars)
{
    // Two ways for a level to have no apprentice: no points needed, and the marker value. The
    // collected share could not even be worked out with 0 as its divisor.
    for (int needed : {0, TLRScoreSys::kNoApprenticePoints})
    {
        Progress().mLevelData.mApprenticePoints = needed;
        Progress().mLevelData.mApprenticePointsCollected = 0;
        Score().AddDeliver(TVec2(300, 400), 0, false);
        EXPECT_TRUE(TStorage<TFxFlyImage>::mHolder.empty()) << needed;
        EXPECT_EQ(0, Progress().mLevelData.mApprenticePointsCollected);
    }
}

} // namespace
} // namespace restaurant_test
