// The stacker's product flow: the tables that follow the progress, where new products start, the
// stack on the tray, completed orders and runs with their flights and bonus time, bad catches and
// bombs, the highlight, and a seed that replays a run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/stacker/flow.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "ox/texture.h"
#include "st_level_fixture.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace stacker_test {
namespace {

// Checks the stacker's rules in two ways: the functions of stflow are called with plain numbers,
// and the other tests build a level and mostly run it frame by frame. Such a test plays past the
// countdown, drops products onto the tray one at a time and reads the outcome from the level's
// plate and counters, the data container and the static pools of flights, falls, stars and
// bonuses. Changes to the cached files have to come before the level is built. A pool counts
// whatever is still in the air, so a repeated scene has to let it empty first.
constexpr const char* kBombSound = "audio/sfx/minigame_stacker/catch_bomb";
constexpr const char* kBadSound = "audio/sfx/minigame_stacker/catch_bad";

size_t FlyImages()
{
    return TStorage<TVLStFxFlyImage>::mHolder.size();
}
size_t FallImages()
{
    return TStorage<TVLStFxFallImage>::mHolder.size();
}

class StackerFlowTest : public StackerTest
{
protected:
    void SetUp() override
    {
        StackerTest::SetUp();
        KeepStreamAway();
    }
    TVLStackerLevel& Play()
    {
        TVLStackerLevel& level = Build();
        RunToPlay();
        return level;
    }
    // Goods dropped one after the other, alternating kinds so that no run forms.
    void StackAlternating(int count)
    {
        // Drop answers 200 when the product is still falling after its last frame, so a smaller
        // number means that it has left the falling list.
        for (int i = 0; i < count; ++i)
            ASSERT_LT(Drop(Good(size_t(i % 2))), 200);
    }
};

} // namespace

TEST(StackerTables, BadCountFollowsTheProgressFromNoneToTen)
{
    // The share between start and finish is taken in tenths, cut down to a whole number and held
    // within 0 to 10. From 0.35 to 0.75 at -0.25 the share is 0.25, so 2.5 becomes 2; from 0.5 to
    // 1 at 1.5 it is 1.25, so 12.5 becomes 10.
    const struct
    {
        float start, finish, progress;
        unsigned count;
    } cases[] = {
        {0.2f, 0.4f, 0.0f, 2},  {0.2f, 0.4f, 1.0f, 4},     {0.2f, 0.4f, 0.5f, 3},  {0.0f, 0.0f, 0.7f, 0},
        {0.2f, 0.4f, -2.0f, 0}, {0.35f, 0.75f, -0.25f, 2}, {0.5f, 1.0f, 1.5f, 10}, {1.0f, 1.0f, 0.0f, 10},
        {0.5f, 2.0f, 1.0f, 10}, {0.15f, 0.15f, 0.3f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.count, stflow::BadCount(c.start, c.finish, c.progress))
            << c.start << " to " << c.finish << " at " << c.progress;
}

TEST(StackerTables, ValuesRunFromStartToFinishAndBeyondWithBonusTime)
{
    EXPECT_FLOAT_EQ(150.0f, stflow::AtProgress(150.0f, 260.0f, 0.0f));
    EXPECT_FLOAT_EQ(260.0f, stflow::AtProgress(150.0f, 260.0f, 1.0f));
    EXPECT_FLOAT_EQ(205.0f, stflow::AtProgress(150.0f, 260.0f, 0.5f));
    // Progress below 0 is carried on along the same line and not held at the start: 150 + 110 x
    // -0.2 = 128.
    EXPECT_FLOAT_EQ(128.0f, stflow::AtProgress(150.0f, 260.0f, -0.2f)) << "bonus time: slower than at the start";
}

TEST(StackerTables, ChannelZeroTakesEvenSlotsAndChannelOneOddOnes)
{
    for (uint32_t draw = 0; draw < 20; ++draw)
    {
        EXPECT_EQ(0u, stflow::ChannelSlot(draw, 8, 0) % 2);
        EXPECT_EQ(1u, stflow::ChannelSlot(draw, 8, 1) % 2);
        EXPECT_LT(stflow::ChannelSlot(draw, 8, 1), 8u);
        // Seven slots make three whole pairs, so channel one can only get 1, 3 or 5.
        EXPECT_LT(stflow::ChannelSlot(draw, 7, 1), 6u) << "an odd count leaves the last slot unused";
    }
    // The draw picks a pair and the channel picks the side: 12345 % 4 is 1, the second pair, whose
    // odd slot is 3.
    EXPECT_EQ(2u * (12345u % 4u) + 1u, stflow::ChannelSlot(12345u, 8, 1));
}

TEST_F(StackerFlowTest, ANewProductMovesAboveAFallingOneItWouldComeCloseTo)
{
    // The level is built only for its product lists, which Good reads; the falling products below
    // are the test's own.
    Build();
    std::vector<TVLStackerProduct*> falling;
    const TVec2 positions[] = {{300, 100}, {340, -30}, {600, 100}};
    for (const TVec2& position : positions)
    {
        falling.push_back(new TVLStackerProduct(Good(0), false));
        falling.back()->SetPosition(position);
    }
    const TVec2 gap(100, 120);
    // Far enough: stays.
    EXPECT_EQ(TVec2(450, 100), stflow::ClearOfFalling(TVec2(450, 100), falling, gap));
    // Only the third product is passed here, 300 units away sideways. Against the whole list this
    // point would move, since the second product hangs at the same height just 40 units aside.
    EXPECT_EQ(TVec2(300, -30),
              stflow::ClearOfFalling(TVec2(300, -30), std::vector<TVLStackerProduct*>{falling[2]}, gap));
    // Close to the first: above it, then close to the second: above that one.
    EXPECT_EQ(TVec2(320, -30 - 125), stflow::ClearOfFalling(TVec2(320, 80), falling, gap));
    // Distances are compared as whole units: 99.9 counts as 99, so the point moves.
    EXPECT_EQ(TVec2(699.9f, -25), stflow::ClearOfFalling(TVec2(699.9f, 50), falling, gap));
    // These products did not go through CreateProduct, so no level frees them.
    for (TVLStackerProduct* product : falling)
        delete product;
}

TEST_F(StackerFlowTest, CaughtProductsStackWithoutGapsAndTheCatchAreaIsTheTopOne)
{
    TVLStackerLevel& level = Play();
    StackAlternating(3);
    ASSERT_EQ(3u, level.GetPlate().size());
    // The last catch may still be rocking the stack; up to 50 frames, one second, are given for
    // that to end before exact positions are compared.
    for (int i = 0; i < 50 && level.IsRecoilRunning(); ++i)
        Frames(1);
    float base = level.GetKettaPosition().y - 122.0f; // the heroine plus the first product offset
    // The plate is ordered from the bottom up. Y grows downwards, so the top of one product must
    // be the bottom of the next, and base climbs with each step.
    for (const TVLStackerProduct* product : level.GetPlate())
    {
        const TFRect bounds = product->GetOutline().GetBoundingBox();
        EXPECT_FLOAT_EQ(base, bounds.bottom);
        EXPECT_FLOAT_EQ(512.0f, (bounds.left + bounds.right) * 0.5f);
        base = bounds.top;
    }
    const TFRect top = level.GetPlate().back()->GetOutline().GetBoundingBox();
    const TFRect area = level.GetCatchPoly().GetBoundingBox();
    EXPECT_FLOAT_EQ(top.top, area.top);
    EXPECT_FLOAT_EQ(top.bottom, area.bottom);
    // The stack moves with her.
    level.OnMouseMove(TPoint{300, 0});
    // No frame runs between the mouse move and these checks, so the catch area and the products
    // must follow within the call itself.
    EXPECT_FLOAT_EQ(300.0f,
                    (level.GetCatchPoly().GetBoundingBox().left + level.GetCatchPoly().GetBoundingBox().right) * 0.5f);
    EXPECT_FLOAT_EQ(300.0f, level.GetPlate().front()->GetPosition().x);
}

TEST_F(StackerFlowTest, AnOrderCompletesASetAndFliesItsProductsToTheDish)
{
    TVLStackerLevel& level = Play();
    StackAlternating(4);
    // Four products with no two alike side by side complete nothing yet; the fifth below closes
    // the order.
    ASSERT_EQ(0, Data().GetInt(stkeys::kCurrSubs, 0));
    std::vector<TVec2> from;
    for (const TVLStackerProduct* product : level.GetPlate())
        from.push_back(product->GetPosition());
    ASSERT_LT(Drop(Good(0)), 200);

    EXPECT_TRUE(level.GetPlate().empty());
    EXPECT_EQ(1, level.GetCompletedSets());
    EXPECT_EQ(1, Played("audio/sfx/minigame_stacker/stack_collected"));
    EXPECT_EQ(1, Data().GetInt(stkeys::kCurrSubs, 0));
    EXPECT_EQ(1, Data().GetInt(stkeys::kUpdateSubs, 0));
    ASSERT_EQ(5u, FlyImages());
    // The longest flight of length L lands after L / 800 s: the status panel's count waits for it.
    float longest = 0.0f;
    for (const TVLStFxFlyImage* image : TStorage<TVLStFxFlyImage>::mHolder)
        longest = std::max(longest, (kDish - image->GetPosition()).Length());
    // The flight time comes from the straight distance, not the bowed path. For 600 units it is
    // 0.75 s, or 37.5 frames of 20 ms, rounded up to 38: still flying after 37 frames, gone after
    // 39.
    const int frames = int(std::ceil(longest / 800.0f / (float(kFrameMs) / 1000.0f)));
    Frames(frames - 1);
    EXPECT_FALSE(TStorage<TVLStFxFlyImage>::mHolder.empty()) << "still flying";
    Frames(2);
    EXPECT_TRUE(TStorage<TVLStFxFlyImage>::mHolder.empty());
    EXPECT_EQ(5u, from.size() + 1);
}

TEST_F(StackerFlowTest, ARunIsASetWhoseBonusTimeCountsAtOnceAndShowsWhenTheHeartLands)
{
    TVLStackerLevel& level = Play();
    Frames(50);
    ASSERT_LT(Drop(Good(1)), 200);
    ASSERT_LT(Drop(Good(1)), 200);
    const float before = level.GetTimeLeft();
    const int fillBefore = level.GetTimerFill()->mDrawSpec.mSrcRect.right;
    // The third product of a kind in a row makes the run; the two before it only stack.
    ASSERT_LT(Drop(Good(1)), 200);

    EXPECT_TRUE(level.GetPlate().empty());
    EXPECT_EQ(1, Data().GetInt(stkeys::kCurrSubs, 0));
    EXPECT_EQ(3u, FlyImages());
    EXPECT_EQ(1, Played("audio/sfx/minigame_stacker/stack_collected_bonus"));
    // The bonus counts at once; the drop's frames took their time off.
    EXPECT_GT(level.GetTimeLeft(), before + 4.5f);
    // The gain is the 5 s bonus less the time of the last drop: if that takes 15 frames of 20 ms,
    // 0.3 s go and 4.7 s remain.
    EXPECT_LT(level.GetTimeLeft(), before + 5.0f);
    // This key holds the seconds still in flight: 5 while the heart is up, 0 once it has landed.
    // The level's time already includes them, but the bar leaves them out until then.
    EXPECT_FLOAT_EQ(5.0f, Data().GetFloat(stkeys::kCurrTimeBonus, 0.0f));
    EXPECT_EQ(1u, TStorage<TVLMgFxBonus>::mHolder.size());
    EXPECT_LE(level.GetTimerFill()->mDrawSpec.mSrcRect.right, fillBefore) << "not on the bar yet";

    // The limit of 200 frames, 4 s, keeps a heart that never lands from hanging the test; the
    // check of the key below would then fail.
    for (int i = 0; i < 200 && !TStorage<TVLMgFxBonus>::mHolder.empty(); ++i)
        Frames(1);
    Frames(1); // the bar of the frame after the landing
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(stkeys::kCurrTimeBonus, -1.0f));
    const int width = int(level.GetTimerFill()->GetTexture()->GetWidth());
    // The bar's width is the share of 60 s that is left: 57 s show 95 percent of the texture, give
    // or take a pixel.
    EXPECT_NEAR(float(width) * level.GetTimeLeft() / 60.0f, float(level.GetTimerFill()->mDrawSpec.mSrcRect.right),
                1.0f);
    EXPECT_GT(level.GetTimerFill()->mDrawSpec.mSrcRect.right, fillBefore) << "the bar grew when the heart landed";
}

TEST_F(StackerFlowTest, ABadProductKnocksOffItsPowerWithAFallImageForEach)
{
    // A power takes that many products off the stack, or as many as there are, and the caught
    // product is thrown as well. Power 2 on one product leaves 0 and throws 2 images; power 0 on
    // two leaves both and throws 1. Powers 5 and 10 act as bombs, with two star effects and the
    // bomb's sound in place of the bad one.
    const struct
    {
        const char* power;
        int stacked;
        size_t left;
        size_t fallImages;
        size_t stars;
    } cases[] = {
        {"1", 3, 2, 2, 0}, {"2", 1, 0, 2, 0}, {"3", 3, 0, 4, 0}, {"0", 2, 2, 1, 0},
        {"", 2, 1, 2, 0},  {"4", 4, 0, 5, 0}, {"5", 2, 0, 3, 2}, {"10", 4, 0, 5, 2},
    };
    for (const auto& c : cases)
    {
        // The level goes before the reload because its product lists point into the cached
        // documents. The stream's range and the power are then set afresh, before Play builds the
        // next level.
        mLevel.reset();
        TResourceManager::GetInstance()->ReloadConfig();
        KeepStreamAway();
        ProductElement("bad", 0)->SetAttribute("power", c.power);
        TVLStackerLevel& level = Play();
        StackAlternating(c.stacked);
        ASSERT_EQ(size_t(c.stacked), level.GetPlate().size());
        // Played keeps counting from case to case, so each case compares with the numbers from
        // just before its own drop.
        const int bombs = Played(kBombSound);
        const int bads = Played(kBadSound);
        ASSERT_LT(Drop(Bad(0), true), 200);
        EXPECT_EQ(bombs + (c.stars ? 1 : 0), Played(kBombSound)) << "power " << c.power;
        EXPECT_EQ(bads + (c.stars ? 0 : 1), Played(kBadSound)) << "power " << c.power;
        EXPECT_EQ(c.left, level.GetPlate().size()) << "power " << c.power;
        EXPECT_EQ(c.fallImages, FallImages()) << "power " << c.power;
        EXPECT_EQ(c.stars, TStorage<TVLMgFxStars>::mHolder.size()) << "power " << c.power;
        EXPECT_EQ(0, level.GetCompletedSets());
        // The thrown images fall away sideways and end below the screen.
        for (const TVLStFxFallImage* image : TStorage<TVLStFxFallImage>::mHolder)
        {
            // At 30 degrees from straight down the sideways part is half the length; 0.4 leaves a
            // margin under that 0.5.
            const TVec2 v = image->GetVelocity();
            EXPECT_GT(std::abs(v.x), 0.4f * v.Length()) << "never within 30 degrees of straight down";
        }
        // The next case counts fall images from zero, so these must be gone first; 100 frames of
        // 50 ms give them 5 s.
        for (int i = 0; i < 100 && FallImages() != 0; ++i)
            Frames(1, 50);
        EXPECT_EQ(0u, FallImages());
    }
}

TEST_F(StackerFlowTest, ABadCatchOnAnEmptyTrayThrowsOnlyTheCaughtProduct)
{
    TVLStackerLevel& level = Play();
    ASSERT_LT(Drop(Bad(1), true), 200);
    EXPECT_TRUE(level.GetPlate().empty());
    EXPECT_EQ(1u, FallImages());
    EXPECT_EQ(2u, TStorage<TVLMgFxStars>::mHolder.size()) << "a bomb on an empty tray still explodes";
}

TEST_F(StackerFlowTest, TheLowestProductAboveTheCatchAreaIsHighlighted)
{
    TVLStackerLevel& level = Play();
    level.CreateProduct(Good(0), false, TVec2(512, 100));
    level.CreateProduct(Good(1), false, TVec2(540, 200));
    level.CreateProduct(Good(0), false, TVec2(800, 300)); // lower, but not above her
    Frames(10);                                           // a highlight fades in within 0.1 s
    const auto& falling = level.GetFallingProducts();
    // New products join the end of the list, so the second from the end is the one put at (540,
    // 200). It is 28 units from her centre at 512 and lower than the one at y 100.
    const TVLStackerProduct* lowestAbove = falling[falling.size() - 2];
    for (const TVLStackerProduct* product : falling)
        EXPECT_EQ(product == lowestAbove ? 1.0f : 0.0f, product->GetHighlight()) << product->GetPosition().x;
}

// A product that has fallen below the tray can no longer be caught: it loses the highlight to
// the next one above her and falls on behind her.
TEST_F(StackerFlowTest, AProductThatFellPastTheTrayIsMissedFallingBehindHerUnhighlighted)
{
    TVLStackerLevel& level = Play();
    const TFRect tray = level.GetCatchPoly().GetBoundingBox();
    const float x = (tray.left + tray.right) / 2.0f;
    level.CreateProduct(Good(0), false, TVec2(x, 100));
    // The list holds pointers, so this reference is to the product itself and stays good when the
    // next one is added.
    const TVLStackerProduct& next = *level.GetFallingProducts().back();
    level.CreateProduct(Good(1), false, TVec2(x, tray.bottom + 150));
    const TVLStackerProduct& missed = *level.GetFallingProducts().back();
    Frames(10); // a highlight fades in within 0.1 s
    EXPECT_EQ(1.0f, next.GetHighlight()) << "the one above her is about to be caught";
    EXPECT_EQ(0.0f, missed.GetHighlight());
    const int heroine = level.GetKettaSprite()->GetLayer();
    EXPECT_LT(missed.GetProductSprite()->GetLayer(), heroine) << "behind her";
    EXPECT_LT(missed.GetOutlineSprite()->GetLayer(), heroine);
    EXPECT_GT(next.GetProductSprite()->GetLayer(), heroine) << "still in front until it passes the tray";
}

TEST_F(StackerFlowTest, TheStreamSpeedsUpAndFillsWithBadProductsAsTheTimeRunsOut)
{
    TVLStackerLevel& level = Build();
    EXPECT_FLOAT_EQ(120.0f, level.GetFallSpeed(false));
    EXPECT_FLOAT_EQ(140.0f, level.GetFallSpeed(true));
    EXPECT_EQ(TVec2(2.2f, 3.2f), level.GetDelayRange()) << "the file's delays, doubled";
    EXPECT_EQ(1u, level.GetBadCount());
    RunToPlay();
    // Each value lies two thirds of the way along its line: 173.3 between 120 and 200, 200 between
    // 140 and 230, and 1.667 between 2.2 and 1.4.
    Frames(400, 100); // 40 of 60 s: two thirds of the way
    EXPECT_NEAR(173.3f, level.GetFallSpeed(false), 1.0f);
    EXPECT_NEAR(200.0f, level.GetFallSpeed(true), 1.0f);
    EXPECT_NEAR(1.667f, level.GetDelayRange().x, 0.02f);
    EXPECT_EQ(2u, level.GetBadCount());
}

// The platform's seed decides every draw of a run: the same seed, the same stream.
TEST_F(StackerFlowTest, ASeedReplaysTheStream)
{
    // SetUp has moved the stream far away; this brings its starts back to just above the screen,
    // spread over a range so that the heights are drawn too.
    Root(kCommonFile)->SetAttribute("product_start_y_range", "-140,-70");
    auto stream = [&]() {
        // Seeding comes before Build, so draws made while the level is built or counts down repeat
        // as well.
        TPlatform::GetInstance()->GetPlatformData()->GetRandom().Seed(99);
        Build();
        RunToPlay();
        std::vector<std::string> created;
        for (int i = 0; i < 200; ++i)
        {
            const size_t before = mLevel->GetFallingProducts().size();
            Frames(1, 50);
            // A new product shows as a longer list. One that arrives in the frame in which another
            // leaves goes unnoticed, but equally so in both runs.
            if (mLevel->GetFallingProducts().size() > before)
            {
                const TVLStackerProduct* product = mLevel->GetFallingProducts().back();
                created.push_back(std::string(product->GetPicture().get_utf8()) + " " +
                                  std::to_string(int(product->GetPosition().x)) + "," +
                                  std::to_string(int(product->GetPosition().y)));
            }
        }
        mLevel.reset();
        return created;
    };
    const std::vector<std::string> first = stream();
    // Without this, two empty streams would pass as equal.
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first, stream());
}

} // namespace stacker_test
