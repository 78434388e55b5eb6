// The flip-the-plate level: its file, the countdown, the seeded waves, taps and sets, the combo
// bonus and the time bar, the result it hands the next level, the pools it runs and the data it
// cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/framework/tutorial.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/texture.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "ox/prefsdb.h"
#include "level_ground.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Plays flip-the-plate levels frame by frame and checks what they leave behind: plate states, the
// shared data keys, the effect pools, sounds and the stored result. A test first changes the XML
// rules, then calls Build(), because the level takes its rules when it is built, and then
// RunToPlay() to get past the countdown. From there Frames() moves the clock on by 20 ms a frame,
// so 50 frames are one second, and taps go straight to OnMouseDown(). A level_time of 600 keeps
// the end of time out of tests that are about something else.
constexpr const char* kTutorialLevelFile = FpLevelGame::kTutorialLevelFile;
constexpr const char* kDefaultFile = FpLevelGame::kDefaultLevelFile;

// The pools are static, one for each effect type, so they outlive a level and carry over from one
// play to the next. One effect left in any of the six makes this false. An effect type the level
// newly runs has to be added here, or the deletion test cannot notice it.
bool FpPoolsEmpty()
{
    return TStorage<TVLFlyText>::mHolder.empty() && TStorage<TFxFlyImage>::mHolder.empty() &&
           TStorage<TFxMoution>::mHolder.empty() && TStorage<TVLMgFxStars>::mHolder.empty() &&
           TStorage<TVLFpFxFlyImage>::mHolder.empty() && TStorage<TVLMgFxBonus>::mHolder.empty();
}

// Binds the shared ground to this game's types. TearDown there deletes the level before the
// tutorial, so a test need not clean up either of them.
class FpLevelTest : public LevelGround<FpLevelGame>
{
};

// Builds twice: once on the fixture's starting level, which has a file of its own, and once on
// level 5, which falls back to the default file.
TEST_F(FpLevelTest, ReadsTheFileOfTheWorldAndLevelOrTheDefault)
{
    EXPECT_EQ(str(kTutorialLevelFile), TVLFpLevel::LevelFilePath(1, 4));
    TVLFpLevel& level = Build();
    EXPECT_TRUE(level.HasLevelFile());
    EXPECT_EQ(str(kTutorialLevelFile), Data().GetStr(fpkeys::kLevelFile, str()));
    ASSERT_EQ(16u, level.GetPlates().size());
    // The plates stand in a 4 x 4 grid, 150 apart across and 130 down. Plate 5 is one column and
    // one row in: 212 + 150 = 362 and 200 + 130 = 330. Plate 15 is three of each in: 662 and 590.
    EXPECT_EQ(TVec2(212.0f, 200.0f), level.GetPlates()[0]->GetStartPosition());
    EXPECT_EQ(TVec2(362.0f, 330.0f), level.GetPlates()[5]->GetStartPosition());
    EXPECT_EQ(TVec2(662.0f, 590.0f), level.GetPlates()[15]->GetStartPosition());
    EXPECT_EQ(3, Data().GetInt(fpkeys::kPointsForSub, 0));
    EXPECT_EQ(level.GetNeededType(), Data().GetInt(fpkeys::kNeedType, 0));
    EXPECT_EQ(4, level.GetTypeCount());
    EXPECT_EQ(str("mg_fp_msg_start"), Data().GetStr(fpkeys::kMsgStart, str()));
    EXPECT_EQ(str("mg_fp_msg_end"), Data().GetStr(fpkeys::kMsgEnd, str()));
    EXPECT_EQ(str("mg_fp_msg_end_fail"), Data().GetStr(fpkeys::kMsgEndFail, str()));
    EXPECT_FLOAT_EQ(level.GetLevelTime(), Data().GetFloat(fpkeys::kTime, 0.0f));
    EXPECT_EQ(20100, TUserData::GetInstance()->mLevelData.mDishDay1Type);

    // The current level has to be set before Build(), which picks the file by it. The reference
    // taken above belongs to the deleted level from here on, so the checks below go through
    // mLevel.
    SetCurrentLevel(5);
    Build();
    EXPECT_EQ(str(kDefaultFile), Data().GetStr(fpkeys::kLevelFile, str()));
    EXPECT_EQ(16u, mLevel->GetPlates().size());
}

// Follows eight waves without a tap, so each one ends by itself when its plates have turned back,
// and then reads the records they sent.
TEST_F(FpLevelTest, SeededWavesShowTheirPlatesFirstOfTheNeededTypeAndNoMoreOfItThanDue)
{
    TiXmlElement* rules = Rules();
    // Equal start and end quantities keep the wave size the same however much time has passed. The
    // fraction is dropped, not rounded: 3.9 gives 3 plates.
    rules->SetAttribute("start_object_quantity", "3.9");
    rules->SetAttribute("end_object_quantity", "3.9");
    rules->SetAttribute("need_quantity_coeff", "0.3");
    rules->SetAttribute("level_time", "600");
    Build();
    RunToPlay(); // the first wave starts with play
    for (int wave = 1; wave <= 8; ++wave)
    {
        // The wave number and the plates turning up are checked with no frame in between, so a
        // wave has to bring on its plates in the same frame in which it is counted.
        ASSERT_EQ(wave, mLevel->GetWaveNumber());
        ASSERT_EQ(3, CountIn(TVLFpObject::kFlippingUp)) << "wave " << wave;
        int needed = 0;
        for (const TVLFpObject* plate : mLevel->GetPlates())
            if (plate->GetState() == TVLFpObject::kFlippingUp && plate->GetType() == mLevel->GetNeededType())
                ++needed;
        EXPECT_EQ(1, needed) << "the first is of the needed type, and the larger of 3 x 0.3 and 1 is 1";
        // The wave ends when its plates have flipped back; the next starts in that frame.
        for (int i = 0; i < 1000 && mLevel->GetWaveNumber() == wave; ++i)
            Frames(1);
    }
    // Wave 9 is running by now and has no record yet. Fields are counted from the end of a record:
    // the third from last is the wave number, the second from last the result of the last tap,
    // which is kTapNone as nobody tapped.
    const auto records = Records("MinigamePlateEnd");
    ASSERT_EQ(8u, records.size()) << "every wave but the running one is reported";
    EXPECT_EQ(1, records[0][records[0].size() - 3]);
    EXPECT_EQ(8, records[7][records[7].size() - 3]);
    EXPECT_EQ(TVLFpLevel::kTapNone, records[7][records[7].size() - 2]);
}

// Follows one set from the first tap to the counter. kCurrSubs counts the set at the third tap,
// while kUpdateSubs follows only after the pictures have flown, so the two differ in between.
TEST_F(FpLevelTest, ThreeRightTapsCountDownOnThePlatesThenTheSetFliesToTheCounter)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    std::vector<TVLFpObject*> locked;
    for (int tap = 1; tap <= 3; ++tap)
    {
        TVLFpObject* plate = WaitForTappable(true);
        ASSERT_NE(nullptr, plate);
        mLevel->OnMouseDown(At(*plate));
        EXPECT_EQ(TVLFpLevel::kTapRight, mLevel->GetLastTapResult());
        if (tap < 3)
        {
            // A locked plate shows how many taps are still due: 2 after the first tap, 1 after the
            // second. The number is looked for between \">\" and \"<\" because the text carries
            // markup around it.
            EXPECT_EQ(TVLFpObject::kLocked, plate->GetState());
            EXPECT_NE(std::string::npos, std::string(plate->GetNumberSprite()->GetGraphic()->GetText().get_utf8())
                                             .find(">" + std::to_string(3 - tap) + "<"));
            EXPECT_EQ(tap, Data().GetInt(fpkeys::kCurrPoints, -1));
            EXPECT_EQ(0, Data().GetInt(fpkeys::kCurrSubs, -1));
        }
        locked.push_back(plate);
    }
    EXPECT_EQ(3, Played("audio/sfx/minigame_flip_the_plate/right"));
    // The third tap completes the set, so the points go back to 0 in the same call that raises the
    // sets to 1, and the plates locked earlier are collected together with the last one.
    EXPECT_EQ(0, Data().GetInt(fpkeys::kCurrPoints, -1));
    EXPECT_EQ(1, Data().GetInt(fpkeys::kCurrSubs, -1));
    for (const TVLFpObject* plate : locked)
        EXPECT_EQ(TVLFpObject::kCollected, plate->GetState());
    EXPECT_EQ(3u, TStorage<TVLFpFxFlyImage>::mHolder.size());
    EXPECT_EQ(0, Data().GetInt(fpkeys::kUpdateSubs, -1));

    // The counter takes the new count only once the last picture has landed.
    Frames(1);
    EXPECT_EQ(0, Data().GetInt(fpkeys::kUpdateSubs, -1));
    for (int i = 0; i < 200 && !TStorage<TVLFpFxFlyImage>::mHolder.empty(); ++i)
    {
        EXPECT_EQ(0, Data().GetInt(fpkeys::kUpdateSubs, -1));
        Frames(1);
    }
    // The loop ends in the frame that empties the pool. The level gets one more frame to see that
    // and hand the count over.
    Frames(1);
    EXPECT_EQ(1, Data().GetInt(fpkeys::kUpdateSubs, -1));
    EXPECT_EQ(1, mLevel->GetSets());
}

// The locked plate and its point have to survive a wrong tap, so that a set can be completed over
// several waves.
TEST_F(FpLevelTest, WrongTapEndsTheWaveButKeepsTheLockedPlates)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("level_time", "600");
    // Six plates leave room for other types beside the needed one, so that there is a wrong plate
    // to tap.
    rules->SetAttribute("start_object_quantity", "6");
    rules->SetAttribute("end_object_quantity", "6");
    Build();
    RunToPlay();
    TVLFpObject* right = WaitForTappable(true);
    ASSERT_NE(nullptr, right);
    mLevel->OnMouseDown(At(*right));
    TVLFpObject* wrong = WaitForTappable(false);
    ASSERT_NE(nullptr, wrong);
    ASSERT_EQ(TVLFpObject::kLocked, right->GetState());
    mLevel->OnMouseDown(At(*wrong));
    EXPECT_EQ(TVLFpLevel::kTapWrong, mLevel->GetLastTapResult());
    EXPECT_EQ(1, Played("audio/sfx/minigame_flip_the_plate/wrong"));
    // Every plate still shown turns away, not only the one that was tapped.
    EXPECT_EQ(0, CountIn(TVLFpObject::kShown));
    EXPECT_EQ(TVLFpObject::kFlippingDown, wrong->GetState());
    EXPECT_EQ(TVLFpObject::kLocked, right->GetState());
    EXPECT_EQ(1, mLevel->GetRightTaps());
    EXPECT_EQ(1, Data().GetInt(fpkeys::kCurrPoints, -1));
}

// Tries a tap during the countdown and one beside a plate during play. Both report kTapNothing,
// and neither locks a plate nor counts as a right tap.
TEST_F(FpLevelTest, TapBetweenPlatesOrOutsidePlayChangesNothingButTheResult)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    mLevel->OnMouseDown(TPoint{5, 5});
    EXPECT_EQ(TVLFpLevel::kTapNothing, mLevel->GetLastTapResult());
    RunToPlay();
    TVLFpObject* plate = WaitForTappable(true);
    ASSERT_NE(nullptr, plate);
    // Columns are 150 apart, so 75 to the right of a plate's centre is halfway to the next one and
    // outside both.
    mLevel->OnMouseDown(TPoint{int(plate->GetPosition().x) + 75, int(plate->GetPosition().y)});
    EXPECT_EQ(TVLFpLevel::kTapNothing, mLevel->GetLastTapResult());
    EXPECT_EQ(TVLFpObject::kShown, plate->GetState());
    EXPECT_EQ(0, mLevel->GetRightTaps());
    EXPECT_EQ(1, mLevel->OnMouseUp(At(*plate)));
}

// The bonus is in the level's time at once, but the bar holds it back through kCurrTimeBonus until
// the heart has landed.
TEST_F(FpLevelTest, SetWithAnIntactComboAddsTimeAtOnceAndTheBarGrowsWhenTheHeartLands)
{
    TiXmlElement* rules = Rules();
    // With 100 seconds in all, one second is a hundredth of the bar's width, so the bonus is wide
    // enough to measure. The high combo_timer_coef keeps the combo intact while the helper waits
    // for its plates.
    rules->SetAttribute("level_time", "100");
    rules->SetAttribute("combo_timer_coef", "100");
    rules->SetAttribute("combo_bonus_coef", "2");
    Build();
    RunToPlay();
    Frames(100); // two seconds gone: room on the bar for the bonus
    const auto& bar = mLevel->GetTimeBar();
    CompleteOneSet();
    // The bonus is the show time of the plates multiplied by combo_bonus_coef, here 2.
    const float bonus = mLevel->GetShowTime() * 2.0f;
    EXPECT_FLOAT_EQ(bonus, Data().GetFloat(fpkeys::kCurrTimeBonus, 0.0f));
    ASSERT_EQ(1u, TStorage<TVLMgFxBonus>::mHolder.size()) << "a heart carries the seconds";
    const float timeLeft = mLevel->GetTimeLeft();
    Frames(1);
    const int widthBefore = bar->mDrawSpec.mSrcRect.right;
    const int fullWidth = int(bar->GetTexture()->GetWidth());
    // timeLeft already includes the bonus, and one frame of 0.02 seconds has passed since it was
    // read. Taking both off gives the time the bar shows; the tolerance of one pixel covers the
    // cut to a whole width.
    EXPECT_NEAR(float(fullWidth) * (timeLeft - 0.02f - bonus) / 100.0f, float(widthBefore), 1.0f)
        << "the bonus is not shown while it flies";
    for (int i = 0; i < 500 && !TStorage<TVLMgFxBonus>::mHolder.empty(); ++i)
        Frames(1);
    // One more frame after the heart has left its pool lets the bar be drawn with the bonus. It
    // ends up wider than before although time ran on during the flight.
    Frames(1);
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(fpkeys::kCurrTimeBonus, -1.0f));
    EXPECT_GT(bar->mDrawSpec.mSrcRect.right, widthBefore);
}

// Steps through a level of seven seconds: one second steady, two seconds across the five second
// mark, then one and a half more.
TEST_F(FpLevelTest, TimeBarBlinksAndTheWarningSoundsUnderFiveSeconds)
{
    Rules()->SetAttribute("level_time", "7");
    Build();
    RunToPlay();
    const auto& bar = mLevel->GetTimeBar();
    Frames(50);
    EXPECT_FLOAT_EQ(1.0f, bar->mDrawSpec.mAlpha) << "six seconds left: steady";
    const char* const warning = "audio/sfx/minigame_flip_the_plate/timer_warning";
    EXPECT_EQ(0, Played(warning));
    float lowest = 1.0f;
    // These two seconds run from 6 left to 4 left, so the second half is spent blinking. The alpha
    // has to reach its floor of 0.3 in that time and never leave the range from 0.3 to 1.
    for (int i = 0; i < 100; ++i)
    {
        Frames(1);
        lowest = std::min(lowest, bar->mDrawSpec.mAlpha);
        EXPECT_GE(bar->mDrawSpec.mAlpha, 0.3f);
        EXPECT_LE(bar->mDrawSpec.mAlpha, 1.0f);
    }
    EXPECT_FLOAT_EQ(0.3f, lowest);
    // 50 + 100 + 75 frames are 4.5 seconds, which leaves 2.5 of the 7. Sounds at 5, 4 and 3
    // seconds left would make three, so the first one does not come at the crossing itself.
    Frames(75);
    EXPECT_EQ(2, Played(warning)) << "a second apart from 5 seconds left on: 2.5 seconds are left";
}

// The stored count is the number of sets, raised to 1 only for level 4 in mode 0. With 0 sets that
// level stores 1, while the same level in mode 1 stores 0; with 2 sets the minimum changes nothing
// and 2 is stored.
TEST_F(FpLevelTest, TimeUpHandsTheSetsToTheNextLevelAndTheLessonAtLeastOne)
{
    struct TCase
    {
        unsigned level;
        int mode;
        int sets;
        int stored;
    };
    const TCase cases[] = {
        {4, 0, 0, 1}, // the lesson level in story mode
        {4, 1, 0, 0}, // expert mode
        {5, 0, 0, 0}, // another level
        {4, 0, 2, 2},
    };
    for (const TCase& c : cases)
    {
        SetCurrentLevel(c.level, c.mode);
        // The rule has to be changed in the file that the case's level will read, and before
        // Build().
        Rules(c.level == 4 ? kTutorialLevelFile : kDefaultFile)->SetAttribute("level_time", "1");
        Build();
        RunToPlay();
        // Writes the count straight into the shared data instead of tapping. The level takes its
        // result from this key when time is up, so the case needs no plates.
        Data().SetInt(fpkeys::kCurrSubs, c.sets);
        for (int i = 0; i < 1000 && !mLevel->Finished(); ++i)
            Frames(1);
        ASSERT_TRUE(mLevel->Finished());
        TUserData* progress = TUserData::GetInstance();
        EXPECT_EQ(c.stored, progress->mLevelData.mDishDay1Count) << c.level << " " << c.mode;
        // The result has to be in the working record and in the progress of the current mode,
        // under the level's own number.
        EXPECT_EQ(c.stored, progress->Mode().mLevels[c.level].mDishDay1Count) << c.level << " " << c.mode;
        EXPECT_EQ(20100, progress->Mode().mLevels[c.level].mDishDay1Type);
    }
}

// A tutorial step stops play by passing the level a time of 0, so anything that moved by frame
// count instead of by time would run on behind the hint.
TEST_F(FpLevelTest, AFrameWithoutTimeMovesNothing)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    // Two frames bring the pictures of the set on their way, so that there is something in motion
    // to compare.
    Frames(2);
    std::vector<int> states;
    std::vector<float> scales;
    for (const TVLFpObject* plate : mLevel->GetPlates())
    {
        states.push_back(plate->GetState());
        // This matrix entry is the vertical scale of the plate's picture, which would give away a
        // turn that went on without a change of state.
        scales.push_back(plate->GetPlateSprite()->mDrawSpec.mMatrix[1][1]);
    }
    std::vector<TVec2> flights;
    for (const TVLFpFxFlyImage* flight : TStorage<TVLFpFxFlyImage>::mHolder)
        flights.push_back(flight->GetPosition());
    const float timeLeft = mLevel->GetTimeLeft();
    const int wave = mLevel->GetWaveNumber();
    // Calls the level directly, because Frames() passes a real time step when no tutorial holds
    // the clock.
    for (int i = 0; i < 10; ++i)
        mLevel->Update(0.0f);
    EXPECT_FLOAT_EQ(timeLeft, mLevel->GetTimeLeft());
    EXPECT_EQ(wave, mLevel->GetWaveNumber());
    for (size_t i = 0; i < mLevel->GetPlates().size(); ++i)
    {
        EXPECT_EQ(states[i], mLevel->GetPlates()[i]->GetState());
        EXPECT_FLOAT_EQ(scales[i], mLevel->GetPlates()[i]->GetPlateSprite()->mDrawSpec.mMatrix[1][1]);
    }
    std::vector<TVec2> after;
    for (const TVLFpFxFlyImage* flight : TStorage<TVLFpFxFlyImage>::mHolder)
        after.push_back(flight->GetPosition());
    EXPECT_EQ(flights, after);
}

// One set is complete and its pictures are in the air when the cheat comes. The given count
// replaces the one earned, 4 instead of 1, and the pictures are removed rather than left to land.
TEST_F(FpLevelTest, CheatContinueEndsPlayAtOnceWithTheCountGiven)
{
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    CompleteOneSet();
    mLevel->CheatContinue(4);
    EXPECT_EQ(TVLFpLevel::kDone, mLevel->GetState());
    EXPECT_FLOAT_EQ(0.0f, mLevel->GetTimeLeft());
    EXPECT_EQ(4, Data().GetInt(fpkeys::kCurrSubs, 0));
    EXPECT_TRUE(TStorage<TVLFpFxFlyImage>::mHolder.empty());
    for (int i = 0; i < 500 && !mLevel->Finished(); ++i)
        Frames(1);
    EXPECT_TRUE(mLevel->Finished()) << "once the stars have run out";
    mLevel->CheatContinue(0);
    EXPECT_EQ(4, Data().GetInt(fpkeys::kCurrSubs, 0)) << "a count of 0 keeps the sets";
}

// A level deleted mid-play takes every effect it runs along: a heart left over would land in
// the next play and take its seconds off the new time bar.
TEST_F(FpLevelTest, DeletingTheLevelEmptiesEveryPoolItRuns)
{
    // The high combo_timer_coef makes sure the set earns a heart, so the bonus pool has something
    // in it when the level goes.
    TiXmlElement* rules = Rules();
    rules->SetAttribute("level_time", "600");
    rules->SetAttribute("combo_timer_coef", "100");
    Build();
    RunToPlay();
    CompleteOneSet();
    ASSERT_FALSE(TStorage<TVLMgFxBonus>::mHolder.empty());
    ASSERT_FALSE(TStorage<TVLFpFxFlyImage>::mHolder.empty());
    ASSERT_FALSE(TStorage<TVLMgFxStars>::mHolder.empty());
    // No pointer is kept: the text is held by its pool, and deleting the level has to remove it
    // although the level did not make it.
    new TVLFlyText(5000, "left over", TVec2(100, 100), "config/curves/fx_mg_end_text.xml", TVec2(800, 200));
    mLevel.reset();
    EXPECT_TRUE(FpPoolsEmpty());

    // A second play shows the effect of the cleaning: after a second of it no bonus is pending
    // that the new level did not earn.
    Build();
    RunToPlay();
    Frames(50);
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(fpkeys::kCurrTimeBonus, -1.0f));
}

// Data that cannot be played ends play at once with a debug line; the screen then shows the
// result panel (or skips the game when there is no level file at all). None of them hangs.
TEST_F(FpLevelTest, UnplayableDataEndsPlayWithADebugLine)
{
    struct TCase
    {
        const char* name;
        std::map<std::string, std::string> attributes;
        bool dropPoints;
        const char* line;
    };
    const TCase cases[] = {
        {"no plates", {}, true, "no plate positions"},
        {"no time", {{"level_time", "0"}}, false, "\"level_time\""},
        {"no needed type", {{"need_object_type", "0"}}, false, "\"need_object_type\""},
        {"more taps than plates", {{"points_for_sub", "17"}}, false, "more taps than there are plates"},
    };
    for (const TCase& c : cases)
    {
        // The configuration is read afresh for each case. Without that, the attributes or the
        // missing points of one case would still be there in the next, and the wrong line could be
        // reported.
        TiXmlElement* rules = FreshRules(c.attributes);
        if (c.dropPoints)
            rules->RemoveChild(rules->FirstChildElement("points"));
        ExpectUnplayable(c.name, c.line);
    }
}

// Only type 1 exists and it is the needed one, which a wave may show no more often than is due. A
// wave of 5 therefore stops at one plate instead of searching on for a type it may use.
TEST_F(FpLevelTest, WaveThatCannotBeFilledIsCutShort)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("max_object_type", "1");
    rules->SetAttribute("need_object_type", "1");
    rules->SetAttribute("start_object_quantity", "5");
    rules->SetAttribute("end_object_quantity", "5");
    rules->SetAttribute("level_time", "600");
    Testing::TDebugCapture capture;
    Build();
    RunToPlay();
    Frames(1);
    EXPECT_EQ(1, CountIn(TVLFpObject::kFlippingUp));
    EXPECT_TRUE(capture.Contains("no plate type may be shown any more"));
    // The set can still be completed, with its taps spread over several short waves.
    CompleteOneSet();
}

// A wave due no plate would end at once and start the next (and its record) in every frame.
TEST_F(FpLevelTest, WaveDueNoPlateShowsOne)
{
    TiXmlElement* rules = Rules();
    rules->SetAttribute("start_object_quantity", "0");
    rules->SetAttribute("end_object_quantity", "0");
    rules->SetAttribute("level_time", "600");
    Testing::TDebugCapture capture;
    Build();
    RunToPlay();
    EXPECT_EQ(1, CountIn(TVLFpObject::kFlippingUp));
    Frames(20);
    EXPECT_EQ(1, mLevel->GetWaveNumber());
    EXPECT_TRUE(capture.Contains("less than one plate"));
}

// The lesson: the first three waves show the needed type first on plates 9, 2 and 15 (and no
// other plate of theirs there), the tutorial points at it, and while its step shows only that
// plate takes a tap; the tap ends the step.
TEST_F(FpLevelTest, TutorialLeadsTheFirstThreeWavesToItsPlates)
{
    StartTutorial();
    Rules()->SetAttribute("level_time", "600");
    Build();
    RunToPlay();
    const std::vector<TVLFpObject*>& plates = mLevel->GetPlates();
    const size_t pointed[3] = {9, 2, 15};
    for (unsigned step = 0; step < 3; ++step)
    {
        // No frame runs between the tap that ends a round and this check, so the tap itself has to
        // move the tutorial on to its next step.
        ASSERT_EQ(step, mTutorial->GetCurrentStep());
        for (int i = 0; i < 500 && plates[pointed[step]]->GetState() != TVLFpObject::kFlippingUp; ++i)
            Frames(1);
        TVLFpObject* target = plates[pointed[step]];
        ASSERT_EQ(TVLFpObject::kFlippingUp, target->GetState()) << "step " << step;
        EXPECT_EQ(mLevel->GetNeededType(), target->GetType());
        // This covers plates locked in earlier rounds too: they stay locked and must not be
        // brought on again.
        for (size_t other : {size_t(9), size_t(2), size_t(15)})
            if (other != pointed[step])
            {
                EXPECT_NE(TVLFpObject::kFlippingUp, plates[other]->GetState()) << "step " << step;
            }

        // The step locks the objects some frames after the plate begins to turn. The target is
        // only asked for once that has happened.
        for (int i = 0; i < 100 && !mTutorial->LockedObjects(); ++i)
            Frames(1);
        ASSERT_TRUE(mTutorial->LockedObjects());
        EXPECT_EQ(target, mLevel->GetTutorialTarget());
        const float timeLeft = mLevel->GetTimeLeft();
        Frames(5);
        EXPECT_FLOAT_EQ(timeLeft, mLevel->GetTimeLeft()) << "the step holds the game clock";
        for (TVLFpObject* plate : plates)
            if (plate != target && plate->GetState() == TVLFpObject::kShown)
            {
                mLevel->OnMouseDown(At(*plate));
                EXPECT_EQ(TVLFpLevel::kTapNothing, mLevel->GetLastTapResult()) << "only the pointed plate";
                EXPECT_EQ(TVLFpObject::kShown, plate->GetState());
            }
        mLevel->OnMouseDown(At(*target));
        EXPECT_EQ(TVLFpLevel::kTapRight, mLevel->GetLastTapResult());
        EXPECT_EQ(nullptr, mLevel->GetTutorialTarget());
    }
    EXPECT_EQ(1, Data().GetInt(fpkeys::kCurrSubs, 0)) << "the three taps make the first set";
}

// The tutorial is made but not begun by StartTutorial(); Resume() makes its first step active. In
// the two seconds that follow, a running countdown would have put a text into the pool.
TEST_F(FpLevelTest, CountdownWaitsWhileATutorialStepIsActive)
{
    StartTutorial();
    Build();
    mTutorial->Resume();
    ASSERT_TRUE(mTutorial->Active());
    Frames(100);
    EXPECT_EQ(TVLFpLevel::kCountdown, mLevel->GetState());
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty());
}

// The lesson points at fixed plate numbers, so a file with too few plates cannot be played with
// the tutorial, although the same level could start without it.
TEST_F(FpLevelTest, TutorialWithoutItsPlatesEndsPlay)
{
    StartTutorial();
    TiXmlElement* points = Rules()->FirstChildElement("points");
    // Takes attributes off the front until p3x comes first, which removes the positions of three
    // plates: 16 - 3 = 13. The check for a next attribute ends the loop with one left if p3x is
    // never met.
    while (points->FirstAttribute() && points->FirstAttribute()->Next() &&
           std::string(points->FirstAttribute()->Name()) != "p3x")
        points->RemoveAttribute(str(points->FirstAttribute()->Name()));
    Testing::TDebugCapture capture;
    Build();
    EXPECT_EQ(13u, mLevel->GetPlates().size());
    EXPECT_TRUE(capture.Contains("plates 2, 9 and 15 are missing")) << capture.Text();
    for (int i = 0; i < 100 && !mLevel->Finished(); ++i)
        Frames(1);
    EXPECT_TRUE(mLevel->Finished());
}

} // namespace
} // namespace minigame_test
