// The stacker level: what it builds from its files, the countdown, the heroine under the
// finger, the frozen clock, the end of play and its result, the timer bar, the pools it takes
// down, and the data it mends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/fxfallimage.h"
#include "ox/texture.h"
#include "progress/userdata.h"
#include "st_level_fixture.h"
#include "support/debug_capture.h"
#include "support/flytext_rect.h"
#include "toolkit/flytext.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace stacker_test {
namespace {

// Adds to the shared fixture two readings of the timer bar in texture pixels, so a test can
// compare what is drawn with the full width. Both go through mLevel, so they need a level that has
// been built and not yet reset.
class StackerLevelTest : public StackerTest
{
protected:
    // The bar is shortened by cutting its source rectangle, not by scaling it: the right edge
    // equals the texture width when full and shrinks with the time left.
    int TimerFill() const { return mLevel->GetTimerFill()->mDrawSpec.mSrcRect.right; }
    int TimerWidth() const { return int(mLevel->GetTimerFill()->GetTexture()->GetWidth()); }
};

// Compares the pointers, so it finds this very sprite and not another one that shows the same
// texture.
bool InOverlay(const TSpritePtr& sprite)
{
    const auto& children = TSpriteHolder::GetInstance()->GetSprites();
    return std::find(children.begin(), children.end(), sprite) != children.end();
}

} // namespace

TEST_F(StackerLevelTest, BuildsTheLessonLevelFromItsFiles)
{
    // A leftover of 7 is planted before the build, so the 0 read further down must have been
    // written by the level. The default of -1 there keeps a missing key from passing as 0.
    Data().SetInt(stkeys::kCurrSubs, 7);
    TVLStackerLevel& level = Build();

    EXPECT_EQ(TVLStackerLevel::kCountdown, level.GetState());
    EXPECT_FLOAT_EQ(60.0f, level.GetTimeLeft());
    EXPECT_FLOAT_EQ(60.0f, level.GetTotalTime());
    EXPECT_EQ(5u, level.GetProductsPerOrder());
    EXPECT_EQ(3u, level.GetSameProductsRequired());
    EXPECT_EQ(0, Data().GetInt(stkeys::kCurrSubs, -1)) << "a new run starts at 0";
    EXPECT_EQ(5, Data().GetInt(stkeys::kOrderSize, 0));
    EXPECT_EQ("mg_st_msg_end_fail", std::string(Data().GetStr(stkeys::kMsgEndFail, "").get_utf8()));
    EXPECT_EQ(3, TUserData::GetInstance()->GetHighLevelDataForWorld(3)->mDishDay1Type);
    EXPECT_EQ(kDish, level.GetDishPosition());

    // Eight strips of 108 px from x 80; one channel starts at once at most twice the delay later.
    ASSERT_EQ(8u, level.GetSlots().size());
    // The starting slot is not fixed, so the loop only notes whether some slot has a timer of
    // exactly 0. The strips touch: slot 0 spans 80 to 188 and slot 7 spans 836 to 944.
    bool oneAtOnce = false;
    for (size_t i = 0; i < 8; ++i)
    {
        const TVLStackerLevel::TSlot& slot = level.GetSlots()[i];
        EXPECT_FLOAT_EQ(80.0f + 108.0f * float(i), slot.xMin);
        EXPECT_FLOAT_EQ(80.0f + 108.0f * float(i + 1), slot.xMax);
        EXPECT_FLOAT_EQ(-140.0f, slot.yMin);
        EXPECT_GE(slot.timer, 0.0f);
        EXPECT_LT(slot.timer, 3.2f);
        oneAtOnce = oneAtOnce || slot.timer == 0.0f;
    }
    EXPECT_TRUE(oneAtOnce);

    ASSERT_EQ(2u, level.GetGoodProducts().size());
    ASSERT_EQ(2u, level.GetBadProducts().size());
    // A tenth bad at the start: one bad entry in the first ten.
    ASSERT_EQ(10u, level.GetProductQueue().size());
    // Counts the bad entries and leaves their place in the queue open.
    EXPECT_EQ(1, std::count_if(level.GetProductQueue().begin(), level.GetProductQueue().end(),
                               [](const TVLStackerLevel::TProduct& entry) { return entry.bad; }));

    // The heroine in the middle of her range, the catch area her empty tray.
    EXPECT_EQ(TVec2(512.0f, 560.0f), level.GetKettaPosition());
    // The tray is 140 wide and centred on her, 512 - 70 = 442 to 512 + 70 = 582. It lies above her
    // position: its top of 436 is 124 over her y of 560.
    const TFRect area = level.GetCatchPoly().GetBoundingBox();
    EXPECT_FLOAT_EQ(442.0f, area.left);
    EXPECT_FLOAT_EQ(582.0f, area.right);
    EXPECT_FLOAT_EQ(436.0f, area.top);
    EXPECT_FLOAT_EQ(456.0f, area.bottom);

    EXPECT_EQ(kTimer, restaurant_test::Where(*level.GetTimerBack()));
    EXPECT_TRUE(InOverlay(level.GetTimerBack()));
    EXPECT_TRUE(InOverlay(level.GetKettaSprite()));
    EXPECT_FALSE(level.GetHighlight()->IsVisible());
}

TEST_F(StackerLevelTest, LevelFilesFollowWorldAndLevelWithTheDefaultAsFallback)
{
    // The name is the world digit followed by the level number less one in two digits: world 1,
    // level 10 gives 109, and world 3, level 3 gives 302.
    EXPECT_EQ("config/minigame_stacker/level109.xml", std::string(TVLStackerLevel::LevelFilePath(1, 10).get_utf8()));
    EXPECT_EQ("config/minigame_stacker/level302.xml", std::string(TVLStackerLevel::LevelFilePath(3, 3).get_utf8()));
    EXPECT_EQ(TResourceManager::GetInstance()->GetXml(kLevelFile), TVLStackerLevel::GetLevelXml());
    SetCurrentLevel(24); // the stacker has no file of its own for level 24
    EXPECT_EQ(TResourceManager::GetInstance()->GetXml(kDefaultFile), TVLStackerLevel::GetLevelXml());
    Build();
    // The dish type tells which file was read: the default file gives 1, while the lesson level's
    // own file gives 3.
    EXPECT_EQ(1, TUserData::GetInstance()->GetHighLevelDataForWorld(3)->mDishDay1Type);
}

TEST_F(StackerLevelTest, CountdownShowsEachTextAfterThePreviousAndStartsTheStreamAfterGo)
{
    // A frame is 20 ms here, so the limit of 2000 frames is 40 s: a countdown that never ends
    // fails on the checks after the loop instead of hanging the test.
    TVLStackerLevel& level = Build();
    int texts = 0;
    bool textAlive = false;
    for (int i = 0; i < 2000 && level.GetState() == TVLStackerLevel::kCountdown; ++i)
    {
        Frames(1);
        const size_t alive = TStorage<TVLFlyText>::mHolder.size();
        EXPECT_LE(alive, 1u) << "one text at a time";
        // Counts a text only in the frame where it appears, however long it stays. This needs at
        // least one frame without a text between two of them; a text that replaced another within
        // a single frame would be missed and the total of 4 would not be reached.
        if (alive == 1 && !textAlive)
        {
            ++texts;
            EXPECT_NEAR(512, Testing::DrawnTextCentreX(**TStorage<TVLFlyText>::mHolder.begin()), 12)
                << "text " << texts << " stands over the middle of the screen, above her";
        }
        textAlive = alive == 1;
        // The state is asked again because the frame just run may have ended the countdown, and
        // from then on products are allowed.
        if (level.GetState() == TVLStackerLevel::kCountdown)
        {
            EXPECT_TRUE(level.GetFallingProducts().empty()) << "no product before the go text has ended";
        }
    }
    EXPECT_EQ(4, texts) << "3, 2, 1 and go";
    EXPECT_EQ(TVLStackerLevel::kPlay, level.GetState());
    EXPECT_FLOAT_EQ(60.0f, level.GetTimeLeft()) << "play time starts with play";
    // Some slot starts with a timer of 0, so the first product is due early; 50 frames give it one
    // second.
    for (int i = 0; i < 50 && level.GetFallingProducts().empty(); ++i)
        Frames(1);
    EXPECT_FALSE(level.GetFallingProducts().empty());
}

TEST_F(StackerLevelTest, TheHeroineFollowsTheFingerAtOnceWithinHerLimits)
{
    TVLStackerLevel& level = Build();
    // Her range is 110 to 914, whose middle is the 512 she starts at. The cases cover the inside,
    // both limits themselves and a finger far beyond each, where she stops at the limit: -500
    // gives 110 and 5000 gives 914.
    const struct
    {
        int fingerX;
        float heroineX;
    } cases[] = {{300, 300.0f}, {-500, 110.0f}, {110, 110.0f}, {914, 914.0f}, {5000, 914.0f}, {700, 700.0f}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(level.OnMouseMove(TPoint{c.fingerX, 100}));
        EXPECT_FLOAT_EQ(c.heroineX, level.GetKettaPosition().x) << c.fingerX;
        // The finger is at y 100, yet her height stays at 560: only x follows it.
        EXPECT_FLOAT_EQ(560.0f, level.GetKettaPosition().y);
        EXPECT_FLOAT_EQ(c.heroineX, restaurant_test::Where(*level.GetKettaSprite()).x);
        // The catch area has to move in the same call as the picture, or products would be caught
        // where she no longer stands. The 70 is half the tray's width of 140.
        EXPECT_FLOAT_EQ(c.heroineX, (level.GetCatchPoly().GetBoundingBox().left + 70.0f));
    }
    // A tap moves her too; lifting the finger does nothing.
    EXPECT_TRUE(level.OnMouseDown(TPoint{400, 0}));
    EXPECT_FLOAT_EQ(400.0f, level.GetKettaPosition().x);
    EXPECT_TRUE(level.OnMouseUp(TPoint{800, 0}));
    EXPECT_FLOAT_EQ(400.0f, level.GetKettaPosition().x);
}

TEST_F(StackerLevelTest, AZeroTimeStepFreezesTimeProductsAndEffects)
{
    TVLStackerLevel& level = Build();
    RunToPlay();
    for (int i = 0; i < 200 && level.GetFallingProducts().size() < 2; ++i)
        Frames(1);
    ASSERT_FALSE(level.GetFallingProducts().empty());
    // Placed at y 360, above the tray's top edge of 436, so it is in the air over her and would
    // move on, and soon be caught, if time still ran.
    level.CreateProduct(Good(0), false, level.GetKettaPosition() - TVec2(0.0f, 200.0f));
    // The pointer is not kept: the effect enters its own storage on creation and is read back from
    // there.
    new TVLMgFxBonus("minigame_stacker/heart", TVec2(500, 500), TVec2(0, 0), 0.05f, 1.0f, 1.0f, 0.0f);
    const float timeLeft = level.GetTimeLeft();
    const TVec2 first = level.GetFallingProducts().front()->GetPosition();
    const TVec2 heart = (*TStorage<TVLMgFxBonus>::mHolder.begin())->GetPosition();
    const size_t falling = level.GetFallingProducts().size();
    // Update is called directly with a step of 0. The comparisons after it are exact, without a
    // tolerance, because a step of 0 may not shift a value even slightly, and the unchanged number
    // of products shows that the slots released nothing either.
    for (int i = 0; i < 20; ++i)
        level.Update(0.0f);
    EXPECT_EQ(timeLeft, level.GetTimeLeft());
    EXPECT_EQ(first, level.GetFallingProducts().front()->GetPosition());
    EXPECT_EQ(falling, level.GetFallingProducts().size());
    EXPECT_EQ(heart, (*TStorage<TVLMgFxBonus>::mHolder.begin())->GetPosition());
}

TEST_F(StackerLevelTest, AfterTimeUpNothingIsCaughtAndTheResultGoesToTheNextLevel)
{
    // The attribute is changed before Build because the level takes its time from the file while
    // it is being built; a later change would not reach this run.
    Root(kLevelFile)->SetAttribute("time", "1");
    KeepStreamAway();
    TVLStackerLevel& level = Build();
    RunToPlay();
    // Five products fill one order of 5. The two kinds alternate so that three of the same never
    // lie in a row, which would count as a run of equal products instead.
    Drop(Good(0));
    Drop(Good(1));
    Drop(Good(0));
    Drop(Good(1));
    Drop(Good(0));
    ASSERT_EQ(1, Data().GetInt(stkeys::kCurrSubs, 0));
    for (int i = 0; i < 200 && level.GetState() == TVLStackerLevel::kPlay; ++i)
        Frames(1);
    ASSERT_EQ(TVLStackerLevel::kTimeUp, level.GetState());
    // Compared exactly: the last step usually overshoots the end, so the time left has to stop at
    // 0 and not go below it.
    EXPECT_EQ(0.0f, level.GetTimeLeft());
    EXPECT_TRUE(level.GetTimeWarning()->IsStopped());
    EXPECT_FALSE(level.Finished()) << "the time-is-up text is still showing";

    // A product touching the tray now falls on.
    const TFRect area = level.GetCatchPoly().GetBoundingBox();
    // Starts 20 units above the tray's top edge and right over her, where it would be caught if
    // play were still on.
    level.CreateProduct(Good(0), false, TVec2(level.GetKettaPosition().x, area.top - 20.0f));
    // Kept to recognise this one product later; it is read from the back of the list, where the
    // newest one stands.
    const TVLStackerProduct* late = level.GetFallingProducts().back();
    Frames(5);
    EXPECT_TRUE(level.GetPlate().empty());
    EXPECT_TRUE(Falling(late)) << "it falls on through the tray";

    for (int i = 0; i < 2000 && !level.Finished(); ++i)
        Frames(1);
    EXPECT_TRUE(level.Finished());
    EXPECT_EQ(TVLStackerLevel::kDone, level.GetState());
    // The single order stacked above arrives in the user data as a count of 1, which is where the
    // next level finds it.
    EXPECT_EQ(1, TUserData::GetInstance()->GetHighLevelDataForWorld(3)->mDishDay1Count);
    // The game's end record, once: its dishes and how long its clock ran (at least the level's 1 s).
    const auto end = EndRecord("MinigameStackerEnd");
    EXPECT_EQ(1u, end.count);
    EXPECT_EQ(1, end.dishes);
    EXPECT_GE(end.milliseconds, 1000);
    EXPECT_LT(end.milliseconds, 30000);
}

TEST_F(StackerLevelTest, TheTimerBarShowsTheTimeLeftAndBlinksInTheLastFiveSeconds)
{
    // With 10 s of play each second is a tenth of the bar, which keeps the expected widths easy to
    // work out.
    Root(kLevelFile)->SetAttribute("time", "10");
    TVLStackerLevel& level = Build();
    const int width = TimerWidth();
    // Without this check a texture of width 0 would let the width comparisons below pass with
    // nothing drawn.
    ASSERT_GT(width, 0);
    EXPECT_EQ(width, TimerFill());
    // The right end of the full bar is published as the bonus end position: the bar's place plus
    // its whole width.
    EXPECT_FLOAT_EQ(kTimer.x + float(width), Data().GetFloat(stkeys::kBonusEndX, 0.0f));
    RunToPlay();
    for (int i = 0; i < 150; ++i)
        Frames(1); // 3 s of play
    // After 3 of 10 s, 7 are left, so 0.7 of the width is due. The 2 pixels allow for rounding and
    // for a frame more or less around the start of play.
    EXPECT_NEAR(float(width) * 0.7f, float(TimerFill()), 2.0f);
    EXPECT_FLOAT_EQ(1.0f, level.GetTimerFill()->mDrawSpec.mAlpha) << "no blink above 5 s";
    // Another 125 frames of 20 ms add 2.5 s, which leaves 4.5 s on the clock, just inside the
    // blinking part.
    for (int i = 0; i < 125; ++i)
        Frames(1); // 5.5 s of play
    // Watches one second of blinking for its lowest alpha. The bar has to dim below 0.5 to be
    // noticed, but may not drop under 0.3, so it stays readable.
    float lowest = 1.0f;
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        lowest = std::min(lowest, level.GetTimerFill()->mDrawSpec.mAlpha);
        EXPECT_GE(level.GetTimerFill()->mDrawSpec.mAlpha, 0.3f);
    }
    EXPECT_LT(lowest, 0.5f) << "the bar blinks";
}

TEST_F(StackerLevelTest, ACatchRecoilsTheHeroineAndSheSettlesOnHerLine)
{
    KeepStreamAway();
    TVLStackerLevel& level = Build();
    RunToPlay();
    mLevel->CreateProduct(Good(0), false, TVec2(512.0f, 380.0f));
    // Screen y grows downwards, so the largest y is her lowest point. It starts at her resting
    // line, and only a real push raises it.
    float deepest = 560.0f;
    // Two seconds cover the fall to the tray, the recoil and the return to her line, so the checks
    // below see her at rest.
    for (int i = 0; i < 100; ++i)
    {
        Frames(1);
        deepest = std::max(deepest, level.GetKettaPosition().y);
    }
    EXPECT_EQ(1u, level.GetPlate().size());
    EXPECT_GT(deepest, 562.0f) << "the catch pushed her down";
    EXPECT_FALSE(level.IsRecoilRunning());
    EXPECT_FLOAT_EQ(560.0f, level.GetKettaPosition().y);
    EXPECT_NEAR(120.0f / 230.0f, level.GetRecoilStrength(), 0.01f) << "fall speed over the fastest finish speed";
}

// A replay must not meet the effects of the run before it: a heart landing there would take its
// seconds off the new time bar.
TEST_F(StackerLevelTest, DeletingTheLevelDeletesEveryEffectWithoutCountingIt)
{
    TVLStackerLevel& level = Build();
    level.CreateProduct(Good(0), false, TVec2(300, 300));
    new TVLMgFxBonus("minigame_stacker/heart", TVec2(500, 500), TVec2(0, 0), 0.05f, 1.0f, 1.0f, 0.0f);
    new TVLStFxFlyImage("minigame_stacker/heart", TVec2(1, 1), TVec2(500, 500), 0.05f, 1.0f, 1.0f, 0.0f);
    new TVLStFxFallImage("minigame_stacker/heart", TVec2(1, 1), TVec2(0, 0), 1.0f, 0.0f, 0.05f);
    // A value no effect here has produced: if deleting the heart counted as its arrival, the 4
    // would change.
    Data().SetFloat(stkeys::kCurrTimeBonus, 4.0f);
    // The reference taken above is dead from here on, so the checks that follow read only the
    // storages and the shared data.
    mLevel.reset();
    EXPECT_TRUE(TStorage<TVLMgFxBonus>::mHolder.empty());
    EXPECT_TRUE(TStorage<TVLStFxFlyImage>::mHolder.empty());
    EXPECT_TRUE(TStorage<TVLStFxFallImage>::mHolder.empty());
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty());
    EXPECT_FLOAT_EQ(4.0f, Data().GetFloat(stkeys::kCurrTimeBonus, 0.0f)) << "a deleted heart never arrived";
    TVLStackerLevel& replay = Build();
    // The default of 1 makes a missing key fail, so the 0 must come from the new level clearing
    // the old run's bonus.
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(stkeys::kCurrTimeBonus, 1.0f));
    EXPECT_EQ(TimerWidth(), TimerFill());
    (void)replay;
}

TEST_F(StackerLevelTest, CheatContinueEndsPlayAtOnce)
{
    TVLStackerLevel& level = Build();
    RunToPlay();
    // An image still in flight may not hold up the end: Finished is asked right after the cheat,
    // without a single frame in between.
    new TVLStFxFlyImage("minigame_stacker/heart", TVec2(1, 1), TVec2(500, 500), 0.05f, 1.0f, 1.0f, 0.0f);
    level.CheatContinue();
    EXPECT_TRUE(level.Finished());
    EXPECT_EQ(0.0f, level.GetTimeLeft());
}

// Data that cannot be played as written: each case says so in a debug line, and a run still
// ends, without hanging, within its time.
TEST_F(StackerLevelTest, DataOutOfItsLimitsIsMendedWithADebugLineAndPlayEnds)
{
    // Each row breaks one attribute of one file and names a piece of the debug line expected for
    // it.
    const struct
    {
        const char* name;
        const char* file;
        const char* attribute;
        const char* value;
        const char* line;
    } cases[] = {
        {"no time", kLevelFile, "time", "0", "\"time\" is not above 0"},
        {"one slot", kCommonFile, "product_slot_count", "1", "\"product_slot_count\" 1 is below 2"},
        {"no slots", kCommonFile, "product_slot_count", "", "\"product_slot_count\" 0 is below 2"},
        {"no finish speed", kLevelFile, "product_good_speed_finish", "0", "both finish speeds are 0"},
        {"no run length", kLevelFile, "same_products_required", "0", "\"same_products_required\" is 0"},
        {"no order size", kLevelFile, "diff_products_required", "0", "\"diff_products_required\" is 0"},
    };
    for (const auto& c : cases)
    {
        // The old level goes before the files it was built from are loaded again. The reload keeps
        // one row's broken value out of the next row.
        mLevel.reset();
        TResourceManager::GetInstance()->ReloadConfig();
        // A short run with dense products makes every row quick and busy. These values are set
        // before the row's own, so the "no time" row can replace the 3 with its 0.
        Root(kLevelFile)->SetAttribute("time", "3");
        Root(kLevelFile)->SetAttribute("product_delay_start", "0.1,0.2");
        Root(kLevelFile)->SetAttribute("product_delay_finish", "0.1,0.2");
        // A row can change only one attribute, but the rule concerns the good and the bad finish
        // speed together, so the second is set here.
        if (std::string(c.name) == "no finish speed")
            Root(kLevelFile)->SetAttribute("product_bad_speed_finish", "0");
        Root(c.file)->SetAttribute(c.attribute, c.value);
        // Has to exist before Build, since the debug line is written while the level is being
        // built.
        Testing::TDebugCapture capture;
        TVLStackerLevel& level = Build();
        EXPECT_TRUE(capture.Contains(c.line)) << c.name << ": " << capture.Text();
        // The heroine sweeps under the stream, so products are caught.
        for (int i = 0; i < 600 && !level.Finished(); ++i)
        {
            // Steps of 31 wrapped at 800 keep x between 110 and 909, inside her range: frame 25
            // gives 885 and frame 26 wraps to 116.
            level.OnMouseMove(TPoint{110 + (i * 31) % 800, 0});
            Frames(1, 100);
        }
        EXPECT_TRUE(level.Finished()) << c.name;
        // Recoil strength divides by the fastest finish speed, so a speed of 0 that was not mended
        // could turn her height into NaN after a catch.
        EXPECT_FALSE(std::isnan(level.GetKettaPosition().y)) << c.name;
    }
}

} // namespace stacker_test
