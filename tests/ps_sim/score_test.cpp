// The pirate ship's score system: its own scores file whatever the current world, the combos and
// their statistics, tips, penalties, where the texts start and the apprentice's stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "pirateship/sim/scoresys.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/score_texts.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/memory_files.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace ps_test {
namespace {

using namespace restaurant_test;

// Every value apart, so a wrong index shows; the penalties negative; tips from 5 to 55.
constexpr const char* kScores =
    R"(<scores donut="11" cola="12" coffee="13" smoothie="14" dish="15" dessert="16" deliver="10" clear="7")"
    R"( penalty="-20" color="9" extra_tips="21" tips_min="5" tips_max="55" max_mood="50" good_cooking="3")"
    R"( food_loss="-4" food_well_spiced="22" vip_penalty="-30" cost_index1="1" cost_index2="2" cost_index3="3")"
    R"( cost_index4="4" cost_index5="5" cost_index6="6"/>)";

// A world other than the pirate ship's, made current to show that the scores do not follow it.
constexpr int kLogRide = 2;

// Puts kScores in place of the pack's file and starts a fresh score system on it for each test.
// Deliveries, payments and penalties then change the level score in the progress data and leave
// flying texts in shared storage, which the tests read back and TearDown empties.
class PSScoreTest : public PSTest
{
protected:
    void SetUp() override
    {
        PSTest::SetUp();
        UseScores(kScores);
        TPSScoreSys::Create()->Init();
        // With this value deliveries send no stars; the star test sets its own points.
        Progress().mLevelData.mApprenticePoints = TPSScoreSys::kNoApprenticePoints;
    }
    void TearDown() override
    {
        TPSScoreSys::Delete();
        // The storages are shared by the whole program, so texts and stars left in them would be
        // counted by the next test.
        TStorage<TVLFlyText>::DestroyAll();
        TStorage<TFxFlyImage>::DestroyAll();
        TStorage<TFxMoution>::DestroyAll(); // the stars' trails
        PSTest::TearDown();
    }

    // The text stands in for the pack's scores file from the next Init on.
    void UseScores(const std::string& text)
    {
        // The score system reads its costs in Init, so new text has no effect on it until Init
        // runs again.
        mFiles.Add(TPSScoreSys::kScoresFile, text);
        TResourceManager::GetInstance()->LoadXml(str(TPSScoreSys::kScoresFile));
        TResourceManager::GetInstance()->ReloadConfig();
    }

    // Follows the pointer unchecked, so it may be used only between Create and Delete.
    static TPSScoreSys& Score() { return *TPSScoreSys::GetInstance(); }
    static TUserData& Progress() { return *TUserData::GetInstance(); }
    static unsigned LevelScore() { return Progress().GetLevelScore(); }

    toolkit_test::TMemoryFiles mFiles;
};

TEST_F(PSScoreTest, ReadsItsOwnFileWhateverTheCurrentWorld)
{
    GetShellLink().currentWorld = kLogRide;
    Score().Init();
    // In the order of the cost indices, which is the order of the attributes in kScores: index 8
    // is the penalty of -20 and index 17, the last, the VIP penalty of -30.
    const int expected[TPSScoreSys::kCostCount] = {11, 12, 13, 14, 15, 16, 10, 7,  -20,
                                                   9,  21, 5,  55, 50, 3,  -4, 22, -30};
    for (int index = 0; index < TPSScoreSys::kCostCount; ++index)
        EXPECT_EQ(expected[index], Score().GetCost(index)) << index;
    for (int index = 0; index < TPSScoreSys::kCostIndexCount; ++index)
        EXPECT_EQ(index + 1, Score().GetCostIndex(index)) << index;
    // Just past the last cost and just before the first: both give 0 and read nothing outside the
    // list.
    EXPECT_EQ(0, Score().GetCost(18));
    EXPECT_EQ(0, Score().GetCost(-1));
}

TEST_F(PSScoreTest, ValuesAreZeroBeforeInitAndWithoutAScoresElement)
{
    // A new score system without Init, so the file SetUp provided is not yet in it.
    TPSScoreSys::Create();
    EXPECT_EQ(0, Score().GetCost(TPSScoreSys::kDish));
    EXPECT_EQ(1, Score().GetDeliverCombo());
    Score().AddDeliver(TVec2(300, 400), 0, false);
    EXPECT_EQ(0u, LevelScore());

    // The root has another name, so its deliver value of 10 must not be picked up.
    UseScores("<prices deliver=\"10\"/>");
    Testing::TDebugCapture debug;
    Score().Init();
    for (int index = 0; index < TPSScoreSys::kCostCount; ++index)
        EXPECT_EQ(0, Score().GetCost(index)) << index;
    EXPECT_TRUE(debug.Contains("config/pirate_ship/scores.xml")) << debug.Text();
    EXPECT_EQ(1, Score().GetDeliverCombo()) << "Init starts the combos again";
}

TEST_F(PSScoreTest, DeliveriesMultiplyUpToSixAndCountTheirCombos)
{
    // Each delivery's gain and the statistics' deliver combo slots after it.
    const struct
    {
        // The gain is the deliver cost of 10 times the combo, which stops at 6: 10, 20 and so on
        // to 60, then 60 again.
        unsigned gain;
        // Slot 0 counts combos of 2 and slot 4 those of 6. The first delivery is no combo and
        // counts nowhere; the seventh raises slot 4 to 2.
        std::vector<int> slots;
    } deliveries[] = {{10, {0, 0, 0, 0, 0}}, {20, {1, 0, 0, 0, 0}}, {30, {1, 1, 0, 0, 0}}, {40, {1, 1, 1, 0, 0}},
                      {50, {1, 1, 1, 1, 0}}, {60, {1, 1, 1, 1, 1}}, {60, {1, 1, 1, 1, 2}}};
    const TStatistics* stats = TStatistics::GetInstance();
    for (const auto& delivery : deliveries)
    {
        const unsigned before = LevelScore();
        Score().AddDeliver(TVec2(300, 400), 0, false);
        EXPECT_EQ(before + delivery.gain, LevelScore());
        EXPECT_EQ(delivery.slots, std::vector<int>(stats->mComboDeliver, stats->mComboDeliver + 5));
    }

    Score().AddMoney(TVec2(300, 400), 15, 10);
    // Read after the payment, so that its money is not taken for the delivery's gain.
    const unsigned before = LevelScore();
    Score().AddDeliver(TVec2(300, 400), 0, false);
    EXPECT_EQ(before + 10, LevelScore()) << "a payment starts the run again";
    // The combo is the factor for the next delivery, so after one delivery it stands at 2.
    EXPECT_EQ(2, Score().GetDeliverCombo());
    // The two runs end each other: the payment had raised this one, and the delivery put it back
    // to 1.
    EXPECT_EQ(1, Score().GetPayCombo());
}

TEST_F(PSScoreTest, FullMoodPaysItsBonusAndOtherMoodsATip)
{
    const struct
    {
        int mood;
        int tip;
    } tips[] = {{9, 45}, {0, 5}, {1, 5}, {5, 25}};
    // With tips from 5 to 55 each point of mood is worth 5, so mood 9 gives 45; mood 0 still gets
    // the minimum of 5.
    for (const auto& c : tips)
        EXPECT_EQ(c.tip, Score().ExtraTipsCost(c.mood)) << "mood " << c.mood;

    Score().AddMoney(TVec2(300, 400), 15, 10);
    // Mood 10 is full and pays the fixed 50 in place of a tip.
    EXPECT_EQ(15u + 50u, LevelScore());
    EXPECT_EQ(Sorted({Label("pay_money", "15"), Label("pay_max_mood", "50")}), TakeTextStrings());

    Score().AddMoney(TVec2(300, 400), 15, 9);
    // The second payment in a row doubles the money, 15 to 30, but not the tip of 45.
    EXPECT_EQ(65u + 30u + 45u, LevelScore());
    EXPECT_EQ(Sorted({Label("pay_money_m", "2", "30"), Label("pay_tips", "45")}), TakeTextStrings());
}

TEST_F(PSScoreTest, PenaltiesNeverTakeTheScoreBelowZero)
{
    // Less than the penalty of 20: the unsigned score has to stop at 0 and not wrap round to a
    // huge number.
    Progress().mLevelData.mLevelScore = 15;
    Score().AddPenalty(TVec2(300, 400));
    EXPECT_EQ(0u, LevelScore());
    Score().AddVipPenalty(TVec2(300, 400));
    EXPECT_EQ(0u, LevelScore());
    // The texts show the full penalties, without a sign, even where less or nothing could be
    // taken.
    EXPECT_EQ(Sorted({Label("customer_left", "20"), Label("customer_left", "30")}), TakeTextStrings());
}

TEST_F(PSScoreTest, TrashOfTwoHandsDoublesAndOfNoHandsDoesNothing)
{
    Progress().mLevelData.mLevelScore = 100;
    Score().AddTrashPenalty(TVec2(300, 400), 0);
    EXPECT_EQ(100u, LevelScore());
    EXPECT_TRUE(TakeTexts().empty());
    Score().AddTrashPenalty(TVec2(300, 400), 2);
    // Two hands cost twice the food loss of 4, so 100 becomes 92, and the text has its own key for
    // the multiplied case.
    EXPECT_EQ(92u, LevelScore());
    EXPECT_EQ((std::vector<std::string>{Label("trash_penalty_m", "8")}), TakeTextStrings());
    Score().AddTrashPenalty(TVec2(300, 400), 1);
    EXPECT_EQ(88u, LevelScore());
    EXPECT_EQ((std::vector<std::string>{Label("trash_penalty", "4")}), TakeTextStrings());
}

TEST_F(PSScoreTest, TextsStartAtTheirOffsets)
{
    const struct
    {
        const char* event;
        // A plain function pointer, which works because the lambdas capture nothing and Score is
        // static.
        void (*add)(const TVec2&);
        TVec2 at;
        TShownText shown;
    } cases[] = {
        {"penalty near the left edge",
         [](const TVec2& at) { Score().AddPenalty(at); },
         TVec2(30, 400),
         {Label("customer_left", "20"), 80, 340}},
        {"penalty",
         [](const TVec2& at) { Score().AddPenalty(at); },
         TVec2(200, 400),
         {Label("customer_left", "20"), 200, 340}},
        {"VIP penalty",
         [](const TVec2& at) { Score().AddVipPenalty(at); },
         TVec2(30, 400),
         {Label("customer_left", "30"), 30, 340}},
        {"clearing",
         [](const TVec2& at) { Score().AddClear(at); },
         TVec2(300, 400),
         {Label("clear_combo", "7"), 310, 340}},
        {"trash",
         [](const TVec2& at) { Score().AddTrashPenalty(at, 1); },
         TVec2(300, 400),
         {Label("trash_penalty", "4"), 260, 380}},
        {"colour match",
         [](const TVec2& at) { Score().AddColor(3, 1, at); },
         TVec2(300, 400),
         {Label("color_combo", "0000FF", "9"), 310, 330}},
        {"delivery",
         [](const TVec2& at) { Score().AddDeliver(at, 0, false); },
         TVec2(300, 400),
         {Label("deliver_combo", "10"), 310, 330}},
    };
    // Texts start 60 above the point for penalties. A normal penalty also keeps x at 80 or more,
    // so 30 becomes 80 while 200 stays; a VIP penalty does not, and 30 stays 30. TakeTexts empties
    // the storage, so each case sees only its own text.
    for (const auto& c : cases)
    {
        c.add(c.at);
        EXPECT_EQ((std::vector<TShownText>{c.shown}), TakeTexts()) << c.event;
    }
}

TEST_F(PSScoreTest, TheLastApprenticePointsSendStarsATenthApartAndPlayTheReadySound)
{
    // Three deliveries bring the combo to 4. They send no stars, because SetUp left the apprentice
    // points switched off.
    while (Score().GetDeliverCombo() < 4)
        Score().AddDeliver(TVec2(0, 0), 0, false);
    TLevelData& level = Progress().mLevelData;
    level.mApprenticePoints = 10;
    // Two points are missing, but the delivery at combo 4 sends four stars; the collected count
    // still stops at 10.
    level.mApprenticePointsCollected = 8;
    Score().AddDeliver(TVec2(300, 400), 0, false);

    ASSERT_EQ(4u, TStorage<TFxFlyImage>::mHolder.size());
    for (const TFxFlyImage* star : TStorage<TFxFlyImage>::mHolder)
        EXPECT_EQ(TVec2(275, 370), star->GetPosition());
    EXPECT_EQ(10, level.mApprenticePointsCollected);
    EXPECT_FLOAT_EQ(1.0f, level.mApprenticeTime);
    EXPECT_EQ(1, Played("audio/sfx/game_interface/prep_mode_available"));

    // One star more starts every tenth of a second.
    const auto started = [] {
        return std::count_if(TStorage<TFxFlyImage>::mHolder.begin(), TStorage<TFxFlyImage>::mHolder.end(),
                             [](const TFxFlyImage* star) { return star->IsStarted(); });
    };
    // Each pass is two frames of 50 ms with the check between them, at 0.05, 0.15, 0.25 and 0.35
    // s. The stars start at 0, 0.1, 0.2 and 0.3 s, so each check falls halfway between two starts.
    const int expectedStarted[] = {1, 2, 3, 4};
    for (int expected : expectedStarted)
    {
        Frame(50, [](float) { TStorage<TFxFlyImage>::ForEach(&TFxFlyImage::Update); });
        EXPECT_EQ(expected, started());
        Frame(50, [](float) { TStorage<TFxFlyImage>::ForEach(&TFxFlyImage::Update); });
    }

    // Clears the first four, so that a star found below could only come from the next delivery.
    TStorage<TFxFlyImage>::DestroyAll();
    Score().AddDeliver(TVec2(300, 400), 0, false);
    EXPECT_TRUE(TStorage<TFxFlyImage>::mHolder.empty()) << "all points collected";
}

} // namespace
} // namespace ps_test
