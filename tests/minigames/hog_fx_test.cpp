// The hidden-object flights: a found object's two legs through the middle of the screen to the
// collect target, a dish's bowed flight to the reward picture, the bonus dish that flashes in
// and then flies; each counts its arrival once through the data container, holds still while
// the game is paused, and counts nothing when destroyed early.
#include <gtest/gtest.h>

#include "minigames/framework/fxstars.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/minigame_fixture.h"
#include "toolkit/audiomanager.h"
#include "toolkit/soundplayer.h"
#include "toolkit/fxsprite.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr const char* kPicture = "minigame_flip_the_plate/heart";
// The turning point given to the collect flights; the flight test compares the place of the
// turning phase with it.
const TVec2 kMiddle(612, 386);

// Drives the effect pools by hand instead of through a level. An effect is made with plain new and
// handed to no owner here, because its pool holds it from construction on and gives it up in
// Remove or DestroyAll.
class HogFxTest : public MinigameTest
{
protected:
    void TearDown() override
    {
        // Some tests end with flights still in the air, the pause test with its collect and dish
        // flights for one, so the pools are emptied here, before the base class takes its own
        // ground down.
        TStorage<TVLHogFxBonusDish>::DestroyAll();
        TStorage<TVLHogFxCollectImage>::DestroyAll();
        TStorage<TVLHogFxFlyImage>::DestroyAll();
        MinigameTest::TearDown();
    }

    // Frames through the pools, in the order the level runs them.
    void Frames(int count, uint32_t ms = 10)
    {
        // Update walks a pool and Remove then drops the effects that have finished, so a raw
        // pointer to a flight may be dead once this returns. Tests that need a finished flight's
        // last state have to run Update and Remove themselves.
        for (int i = 0; i < count; ++i)
            ClockFrame(ms, [](float) {
                // The trail copies are stepped before the flights, so a copy that a flight drops
                // in this frame is first stepped in the next one.
                TStorage<TFxMoution>::ForEach(&TFxMoution::Update);
                TStorage<TFxMoution>::Remove();
                TStorage<TVLHogFxCollectImage>::ForEach(&TVLHogFxCollectImage::Update);
                TStorage<TVLHogFxCollectImage>::Remove();
                TStorage<TVLHogFxBonusDish>::ForEach(&TVLHogFxBonusDish::Update);
                TStorage<TVLHogFxBonusDish>::Remove();
                // The dish flights come after the bonus dishes: a flight that a bonus dish sends
                // off is updated in the same frame. The bonus dish test relies on this order when
                // it expects the new flight to be started already.
                TStorage<TVLHogFxFlyImage>::ForEach(&TVLHogFxFlyImage::Update);
                TStorage<TVLHogFxFlyImage>::Remove();
            });
    }
    static int Value(const char* key) { return TDataContainer::GetInstance()->GetInt(str(key), 0); }
    template <class T>
    static size_t Live()
    {
        return TStorage<T>::mHolder.size();
    }
};

TEST_F(HogFxTest, ACollectFlightPassesTheMiddleOfTheScreenAndCountsOneItemOnLanding)
{
    struct TCase
    {
        TVec2 start;
        TVec2 target;
    };
    // A rise from the lower left, a start close to the target that still has to detour through the
    // middle, and a start straight below the middle, where x does not change on the first leg.
    const TCase cases[] = {{{100, 600}, {870, 120}}, {{900, 100}, {870, 120}}, {{612, 700}, {20, 20}}};
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.start.x);
        // The count would otherwise add up over the cases, and each of them expects exactly 1.
        TDataContainer::GetInstance()->SetInt(str("hog_mg_item_collected"), 0);
        auto* flight = new TVLHogFxCollectImage(kPicture, c.start, kMiddle, c.target);
        EXPECT_EQ(c.start, flight->GetPosition());
        EXPECT_NEAR(1.0f, flight->GetScale(), 1e-4f) << "the first leg's curves start at 100 %";
        bool passed = false;
        bool landed = false;
        // At most 200 frames of 10 ms, 2 seconds, so a flight that does not land fails the checks
        // below instead of looping for good.
        for (int frame = 0; frame < 200 && !landed; ++frame)
        {
            // The pool keeps the flight until Remove: its last place can be read first.
            ClockFrame(10, [](float) { TStorage<TVLHogFxCollectImage>::ForEach(&TVLHogFxCollectImage::Update); });
            // The turning phase has to be seen between two updates at least once, and in such a
            // frame the flight must stand on the middle itself, not just near it on a curve.
            if (flight->GetPhase() == TVLHogFxCollectImage::kTurning)
            {
                passed = true;
                EXPECT_NEAR(kMiddle.x, flight->GetPosition().x, 0.01f);
                EXPECT_NEAR(kMiddle.y, flight->GetPosition().y, 0.01f);
            }
            // Read between Update and Remove, as the flight may not be touched once Remove has
            // dropped it.
            landed = flight->GetPhase() == TVLHogFxCollectImage::kLanded;
            if (landed)
            {
                EXPECT_NEAR(c.target.x, flight->GetPosition().x, 0.01f);
                EXPECT_NEAR(c.target.y, flight->GetPosition().y, 0.01f);
                EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
            }
            TStorage<TVLHogFxCollectImage>::Remove();
        }
        EXPECT_TRUE(passed);
        EXPECT_EQ(0u, Live<TVLHogFxCollectImage>()) << "it left its pool";
        EXPECT_EQ(1, Value("hog_mg_item_collected"));
    }
}

TEST_F(HogFxTest, ACollectFlightLeavesATrailAndStarsThatItStopsWhenItGoes)
{
    auto* flight = new TVLHogFxCollectImage(kPicture, TVec2(100, 600), kMiddle, TVec2(870, 120));
    ASSERT_EQ(2u, Live<TVLMgFxStars>());
    TVLMgFxStars* stars = flight->GetStars(0);
    ASSERT_NE(nullptr, stars);
    EXPECT_EQ(6000, flight->GetSprite()->GetLayer());
    // Three frames make 0.03 s, one short of the first trail copy; the fourth reaches 0.04 s.
    Frames(3);
    EXPECT_TRUE(TStorage<TFxMoution>::mHolder.empty()) << "the first copy after 0.04 s";
    Frames(1);
    EXPECT_EQ(1u, TStorage<TFxMoution>::mHolder.size());
    EXPECT_EQ(flight->GetPosition(), restaurant_test::Where(*stars->GetParticles()));
    // The stars live in a pool of their own, so they outlast the flight and can still be asked
    // whether they were told to stop.
    TStorage<TVLHogFxCollectImage>::DestroyAll();
    EXPECT_TRUE(stars->IsStopping());
    EXPECT_EQ(0, Value("hog_mg_item_collected")) << "an effect destroyed early never arrives";
}

TEST_F(HogFxTest, AHorizontalDishFlightBowsTowardsLargerYEitherWay)
{
    struct TCase
    {
        TVec2 start;
        TVec2 end;
        TVec2 control;
    };
    // The control point lies off the midpoint of the straight way by a third of its length. For
    // (100, 200) to (400, 200) the midpoint is (250, 200) and the offset 300 / 3 = 100, which
    // gives (250, 300).
    const float third = 300.0f / 3.0f;
    const TCase cases[] = {
        {{100, 200}, {400, 200}, {250, 200 + third}}, // direction (1, 0)
        {{400, 200}, {100, 200}, {250, 200 + third}}, // direction (-1, 0)
        {{300, 500}, {300, 200}, {300 + third, 350}}, // straight up: towards larger x
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.start.x);
        TVLHogFxFlyImage flight(kPicture, c.start, c.end, 0.05f, 1.0f, 1.0f, 0.0f);
        EXPECT_NEAR(c.control.x, flight.GetControlPoint().x, 0.01f);
        EXPECT_NEAR(c.control.y, flight.GetControlPoint().y, 0.01f);
        // This flight is on the stack, so its pool entry is taken out by hand before the scope
        // ends; the pool would otherwise keep the address of a dead object.
        TStorage<TVLHogFxFlyImage>::mHolder.erase(&flight);
    }
    // The second argument is the control point. At 0.5 the weights are 0.25, 0.5 and 0.25: x is
    // 0.25 + 25 + 2.25 = 27.5 and y is 0.5 + 25 + 2.25 = 27.75.
    EXPECT_EQ(TVec2(27.5f, 27.75f), TVLHogFxFlyImage::GetCurveValue(TVec2(1, 2), TVec2(50, 50), TVec2(9, 9), 0.5f));
}

TEST_F(HogFxTest, ADishFliesAtEightHundredPixelsASecondSpinningAndCountsOneDish)
{
    // 400 pixels at 800 a second take 0.5 s, or 50 frames of 10 ms. The delay of 0.015 s uses up
    // the first frame and ends within the second.
    auto* flight = new TVLHogFxFlyImage(kPicture, TVec2(100, 200), TVec2(500, 200), 0.05f, 1.0f, 0.5f, 0.015f);
    EXPECT_EQ(6000, flight->GetSprite()->GetLayer());
    EXPECT_FLOAT_EQ(0.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    Frames(1);
    EXPECT_FALSE(flight->IsStarted()) << "its delay runs";
    EXPECT_EQ(TVec2(100, 200), flight->GetPosition());
    Frames(1);
    EXPECT_TRUE(flight->IsStarted());
    EXPECT_FLOAT_EQ(1.0f, flight->GetSprite()->mDrawSpec.mAlpha);
    // The frame in which the delay ends counts in full: 0.01 s at 10 radians a second is 0.1, not
    // the 0.05 that the remaining 5 ms would give.
    EXPECT_NEAR(0.1f, flight->GetRotation(), 1e-4f) << "10 radians a second";
    Frames(24);
    // 25 flying frames are 0.25 of 0.5 s, so the scale is half way from 1.0 to 0.5.
    EXPECT_NEAR(0.75f, flight->GetScale(), 0.02f) << "half way, half way between the scales";
    EXPECT_GT(flight->GetPosition().y, 200.0f) << "below the straight way";
    Frames(25);
    EXPECT_EQ(0u, Live<TVLHogFxFlyImage>()) << "400 pixels in half a second";
    EXPECT_EQ(1, Value("hog_mg_dish_collected"));
}

TEST_F(HogFxTest, ADishFlightWithoutLengthLandsInItsFirstFlyingFrame)
{
    // No pointer is kept, since the flight has left its pool by the time the single frame returns.
    new TVLHogFxFlyImage(kPicture, TVec2(300, 300), TVec2(300, 300), 0.05f, 1.0f, 1.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(0u, Live<TVLHogFxFlyImage>());
    EXPECT_EQ(1, Value("hog_mg_dish_collected"));
}

TEST_F(HogFxTest, TheBonusDishFlashesAfterItsDelayAndFliesOnlyWhenTheFlashIsOver)
{
    const TBezierFunctionSet* flash =
        TResourceManager::GetInstance()->GetBSet("config/curves/fx_mg_hog_bonus_dish.xml");
    ASSERT_NE(nullptr, flash) << "the flash curves are loaded";
    auto* dish = new TVLHogFxBonusDish(kPicture, TVec2(870, 120), TVec2(880, 640), 0.1f);
    EXPECT_EQ(5998, dish->GetDish()->GetLayer());
    EXPECT_EQ(5999, dish->GetFlash()->GetLayer());
    EXPECT_EQ(2, dish->GetFlash()->mDrawSpec.mBlendMode) << "additive";
    EXPECT_FLOAT_EQ(0.0f, dish->GetDish()->mDrawSpec.mAlpha);
    EXPECT_EQ(TVec2(870, 120), restaurant_test::Where(*dish->GetFlash()));
    // The sound plays only when the sound table lists it (the game's table does).
    const char* const sound = "audio/sfx/minigame_hog/bonus_dish";
    const int once = TAudioManager::GetInstance()->GetSoundPlayer().Find(sound) ? 1 : 0;
    // Nine frames are 0.09 s of the 0.1 s delay. The two that follow pass its end with a frame to
    // spare.
    Frames(9);
    EXPECT_EQ(TVLHogFxBonusDish::kWaiting, dish->GetPhase());
    EXPECT_EQ(nullptr, dish->GetStars());
    EXPECT_EQ(0, Played(sound));
    Frames(2);
    ASSERT_EQ(TVLHogFxBonusDish::kFlashing, dish->GetPhase());
    EXPECT_EQ(once, Played(sound)) << "when the delay has run out";
    ASSERT_NE(nullptr, dish->GetStars());
    EXPECT_EQ(5997, dish->GetStars()->GetParticles()->GetLayer());
    Frames(20);
    EXPECT_GT(dish->GetFlash()->mDrawSpec.mAlpha, 0.0f) << "the flash shows";
    EXPECT_EQ(0u, Live<TVLHogFxFlyImage>()) << "no flight while the flash runs";
    int frames = 0;
    // The counter goes on into the second loop below, so the limits of 300 and 600 frames apply to
    // the whole wait together.
    while (Live<TVLHogFxBonusDish>() == 1 && frames++ < 300)
        Frames(1);
    EXPECT_EQ(0u, Live<TVLHogFxBonusDish>());
    EXPECT_GT(frames, 50) << "the flash curves run about a second";
    ASSERT_EQ(1u, Live<TVLHogFxFlyImage>()) << "sent off as a dish flight";
    // The bonus dish made this flight itself, so the pool is the one place to get hold of it.
    const TVLHogFxFlyImage* flight = *TStorage<TVLHogFxFlyImage>::mHolder.begin();
    EXPECT_TRUE(flight->IsStarted()) << "an undelayed flight that starts in the same frame";
    while (Live<TVLHogFxFlyImage>() == 1 && frames++ < 600)
        Frames(1);
    // One in total: the flight counts on landing, and the bonus dish adds nothing of its own when
    // it leaves its pool.
    EXPECT_EQ(1, Value("hog_mg_dish_collected"));
    EXPECT_EQ(once, Played(sound)) << "once";
}

TEST_F(HogFxTest, APausedGameHoldsEveryFlightAndItsTrailStill)
{
    auto* collect = new TVLHogFxCollectImage(kPicture, TVec2(100, 600), kMiddle, TVec2(870, 120));
    auto* dish = new TVLHogFxFlyImage(kPicture, TVec2(100, 200), TVec2(500, 200), 0.05f, 1.0f, 1.0f, 0.0f);
    auto* bonus = new TVLHogFxBonusDish(kPicture, TVec2(870, 120), TVec2(880, 640), 0.0f);
    // 60 ms are enough for the collect flight to have dropped a trail copy, so the trail compared
    // below is not empty.
    Frames(6);
    const TVec2 collectAt = collect->GetPosition(), dishAt = dish->GetPosition();
    const int bonusPhase = bonus->GetPhase();
    const size_t trail = TStorage<TFxMoution>::mHolder.size();
    TUtils::GetInstance()->SetGamePause(true);
    Frames(30);
    // These checks do not abort the test when they fail, so the pause is lifted below in either
    // case.
    EXPECT_EQ(collectAt, collect->GetPosition());
    EXPECT_EQ(dishAt, dish->GetPosition());
    EXPECT_EQ(bonusPhase, bonus->GetPhase());
    // An equal count means that no copy was added and none ran out during the pause.
    EXPECT_EQ(trail, TStorage<TFxMoution>::mHolder.size());
    TUtils::GetInstance()->SetGamePause(false);
    Frames(1);
    EXPECT_NE(collectAt, collect->GetPosition());
    EXPECT_NE(dishAt, dish->GetPosition());
}

} // namespace
} // namespace minigame_test
