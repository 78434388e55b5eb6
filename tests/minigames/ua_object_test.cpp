// The up-in-the-air objects: rising, staying up, falling and vanishing, the touch outline and
// which states it answers in, the collect flight a tap sends.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/up_in_the_air/object.h"
#include "support/restaurant_fixture.h"
#include "toolkit/spriteholder.h"
#include "ua_fixture.h"

using namespace VT51;
using restaurant_test::Where;
using ua_test::Data;

namespace {

// Screen y grows downwards, so the object starts 500 px below its end point and rises straight up
// to it.
const TVec2 kStart(300.0f, 900.0f);
const TVec2 kEnd(300.0f, 400.0f);

// HitTest takes whole pixels, so the fraction is cut off. The points probed here have whole
// coordinates and lose nothing.
TPoint At(const TVec2& point)
{
    return TPoint{int(point.x), int(point.y)};
}

class UaObjectTest : public ua_test::UaTest
{
protected:
    void SetUp() override
    {
        // The fixture's data has to stand first, because the object reads its outline from the
        // rules while it is being constructed.
        UaTest::SetUp();
        mObject = std::make_unique<TVLUaObject>();
        mObject->SetPoints(kStart, kEnd);
    }
    void TearDown() override
    {
        // Deleting the object takes its sprites out of the overlay, so it goes while the fixture
        // beneath it is still up.
        mObject.reset();
        UaTest::TearDown();
    }
    // Frames of the game clock until the object reaches the state; the seconds it took.
    float RunUntil(int state, int maxFrames = 1000)
    {
        float seconds = 0.0f;
        // The frame limit ends the loop when the state never comes; the check below then fails
        // instead of the test hanging. An object already in the state gets no frame, and the
        // result is 0.
        for (int i = 0; i < maxFrames && mObject->GetState() != state; ++i)
            ClockFrame(kFrameMs, [&](float dt) {
                // The sum uses the same dt the object is given, so the result is the object's own
                // time.
                mObject->Update(dt);
                seconds += dt;
            });
        EXPECT_EQ(state, mObject->GetState());
        return seconds;
    }
    // Type and time are set before StartShow, which looks at the type: number 0 leaves the object
    // idle.
    void ShowProduct(int number, const char* name, float showTime)
    {
        mObject->SetType(number, name);
        mObject->SetShowTime(showTime);
        mObject->StartShow();
    }

    // Held by pointer so that a test can delete the object or build it anew after changing the
    // rules it reads.
    std::unique_ptr<TVLUaObject> mObject;
};

TEST_F(UaObjectTest, WaitsOutOfViewWithItsOutlineFromTheLevelFile)
{
    EXPECT_EQ(TVLUaObject::kIdle, mObject->GetState());
    EXPECT_EQ(0, mObject->GetType());
    EXPECT_EQ(str("minigame_up_in_the_air/{world}/products/empty"), mObject->GetTexturePath());
    // SetPoints has already run in SetUp, so setting the points alone does not bring the object
    // into view.
    EXPECT_EQ(TVec2(-1000.0f, -1000.0f), mObject->GetPosition());
    EXPECT_EQ(TVec2(300.0f, 1250.0f), mObject->GetFallPoint()) << "850 below the end point";
    EXPECT_EQ(8u, mObject->GetBounds().points.size());
    // The box comes from the outline's points and is relative to the object's position: 56 px to
    // each side tested here.
    EXPECT_FLOAT_EQ(-56.0f, mObject->GetBounds().top);
    EXPECT_FLOAT_EQ(56.0f, mObject->GetBounds().right);
    EXPECT_FALSE(mObject->GetHighlightSprite()->IsVisible());
    EXPECT_FLOAT_EQ(0.2f, mObject->GetShadowSprite()->mDrawSpec.mAlpha);
    EXPECT_EQ(2, mObject->GetHighlightSprite()->mDrawSpec.mBlendMode);

    mObject->SetPosition(TVec2(100.0f, 200.0f));
    EXPECT_EQ(TVec2(100.0f, 200.0f), Where(*mObject->GetProductSprite()));
    // The shadow follows the product at a fixed offset of (30, 50).
    EXPECT_EQ(TVec2(130.0f, 250.0f), Where(*mObject->GetShadowSprite()));
}

TEST_F(UaObjectTest, RisesInAFixedTimeStaysUpThenFallsFasterAndFasterBackToWaiting)
{
    ShowProduct(3, "soup_clam", 1.0f);
    EXPECT_EQ(TVLUaObject::kRising, mObject->GetState());
    EXPECT_EQ(kStart, mObject->GetPosition());
    EXPECT_EQ(str("minigame_up_in_the_air/{world}/products/soup_clam"), mObject->GetTexturePath());
    // The state can only change on a frame, so the tolerance is one 10 ms step and a little for
    // rounding.
    EXPECT_NEAR(TVLUaObject::kRiseTime, RunUntil(TVLUaObject::kUp), 0.011f) << "500 px in 0.35 s";
    EXPECT_EQ(kEnd, mObject->GetPosition());
    // The show time counts from the arrival at the end point, not from StartShow; the rise is not
    // part of it.
    EXPECT_NEAR(1.0f, RunUntil(TVLUaObject::kFalling), 0.011f);

    // Falling from 600 px/s at 2000 px/s², the 850 px take 0.71 s, a little less in 10 ms steps.
    const float fall = RunUntil(TVLUaObject::kIdle);
    EXPECT_NEAR(0.69f, fall, 0.03f);
    EXPECT_EQ(kStart, mObject->GetPosition()) << "back at its start point";

    // The same rise from farther away takes as long.
    mObject->SetPoints(TVec2(300.0f, 1500.0f), kEnd);
    ShowProduct(3, "soup_clam", 1.0f);
    // The way is now 1100 px instead of 500, so the speed must follow from the distance: about
    // 3143 px/s against 1429 px/s, both over 0.35 s.
    EXPECT_NEAR(TVLUaObject::kRiseTime, RunUntil(TVLUaObject::kUp), 0.011f);
}

TEST_F(UaObjectTest, TheEmptyProductNeverRisesAndOnlyAnUpOrCollectedObjectFalls)
{
    ShowProduct(0, "empty", 1.0f);
    EXPECT_EQ(TVLUaObject::kIdle, mObject->GetState());
    mObject->StartHide();
    EXPECT_EQ(TVLUaObject::kIdle, mObject->GetState());

    ShowProduct(1, "bread_for_soup", 1.0f);
    mObject->StartHide();
    EXPECT_EQ(TVLUaObject::kRising, mObject->GetState()) << "a rising object goes on rising";
}

// The touch outline answers only while the object is up or falling, and lights the highlight
// exactly then; a point on a vertex is decided by the nudge of the probe point.
TEST_F(UaObjectTest, HitTestAnswersForUpAndFallingObjectsOnly)
{
    struct TCase
    {
        const char* name;
        int state;
        // Measured from the object's position, like the outline itself.
        TVec2 offset;
        // Expected both as the answer of HitTest and as the visibility of the highlight
        // afterwards.
        bool hit;
    };
    const TCase cases[] = {
        {"up, centre", TVLUaObject::kUp, TVec2(0.0f, 0.0f), true},
        {"up, outside the corner cut", TVLUaObject::kUp, TVec2(54.0f, -54.0f), false},
        {"up, on the left vertex (nudged inside)", TVLUaObject::kUp, TVec2(-56.0f, -24.0f), true},
        {"up, on the right vertex (nudged outside)", TVLUaObject::kUp, TVec2(56.0f, 24.0f), false},
        {"up, beyond the box", TVLUaObject::kUp, TVec2(0.0f, 60.0f), false},
        {"falling, centre", TVLUaObject::kFalling, TVec2(0.0f, 0.0f), true},
        {"rising, centre", TVLUaObject::kRising, TVec2(0.0f, 0.0f), false},
        {"idle, centre", TVLUaObject::kIdle, TVec2(0.0f, 0.0f), false},
        {"collected, centre", TVLUaObject::kCollected, TVec2(0.0f, 0.0f), false},
    };
    for (const TCase& c : cases)
    {
        // The old object is deleted before the new one is made; the assignment alone would build
        // the second while the first still had its sprites in the overlay. A fresh object also
        // keeps state and highlight from passing between cases.
        mObject.reset();
        mObject = std::make_unique<TVLUaObject>();
        mObject->SetPoints(kStart, kEnd);
        // Five seconds up are far more than a case needs, so the object does not start to fall by
        // itself.
        ShowProduct(2, "bread_for_meat", 5.0f);
        // The rising case stops here, straight after StartShow. Each other state is entered from
        // up by one call below, with no further frame.
        if (c.state != TVLUaObject::kRising)
            RunUntil(TVLUaObject::kUp);
        if (c.state == TVLUaObject::kFalling)
            mObject->StartHide();
        else if (c.state == TVLUaObject::kCollected)
            mObject->Lock();
        else if (c.state == TVLUaObject::kIdle)
            mObject->Hide();
        ASSERT_EQ(c.state, mObject->GetState()) << c.name;
        // Taken after the state change, because the place differs by state: a rising object is
        // still at its start point, an up one at its end point.
        const TVec2 point = mObject->GetPosition() + c.offset;
        EXPECT_EQ(c.hit, mObject->HitTest(At(point), TDrawSpec())) << c.name;
        // HitTest has to come first, since it is the call that switches the highlight. The corner
        // case at (54, -54) lies inside the 56 px box, so there the polygon and not the box must
        // turn the point away.
        EXPECT_EQ(c.hit, mObject->GetHighlightSprite()->IsVisible()) << c.name;
    }
}

TEST_F(UaObjectTest, AnOutlineOfFewerThanThreePointsNeverHits)
{
    TiXmlElement* outline = ua_test::Rules()->FirstChildElement("bbox_object");
    // Attributes go from the front for as long as a fifth one exists, which leaves the last four:
    // two points of x and y.
    while (outline->FirstAttribute()->Next()->Next()->Next()->Next())
        outline->RemoveAttribute(str(outline->FirstAttribute()->Name()));
    // The object made in SetUp has already read the full outline, so only a new one sees the
    // shortened one.
    mObject = std::make_unique<TVLUaObject>();
    mObject->SetPoints(kStart, kEnd);
    ASSERT_EQ(2u, mObject->GetBounds().points.size());
    ShowProduct(2, "bread_for_meat", 5.0f);
    RunUntil(TVLUaObject::kUp);
    EXPECT_FALSE(mObject->HitTest(At(mObject->GetPosition()), TDrawSpec()));
}

TEST_F(UaObjectTest, LockHidesTheObjectAndSendsItsPictureToItsTicketSlot)
{
    // The test plays the panel's part here and publishes the slot's place under the product's name
    // before the tap.
    Data().SetFloat(uakeys::EffectTargetX("soup_clam"), 700.0f);
    Data().SetFloat(uakeys::EffectTargetY("soup_clam"), 60.0f);
    ShowProduct(3, "soup_clam", 5.0f);
    RunUntil(TVLUaObject::kUp);
    mObject->Lock();
    EXPECT_EQ(TVLUaObject::kCollected, mObject->GetState());
    EXPECT_FALSE(mObject->GetProductSprite()->IsVisible());
    EXPECT_FALSE(mObject->GetShadowSprite()->IsVisible());
    ASSERT_EQ(1u, TStorage<TVLUaFxCollectImage>::mHolder.size());
    const TVLUaFxCollectImage* flight = *TStorage<TVLUaFxCollectImage>::mHolder.begin();
    EXPECT_EQ(3, flight->GetProduct());
    EXPECT_EQ(kEnd, flight->GetFlight().GetPosition());
    // The path is a straight line: 400 px across and 340 px up, about 525 px.
    EXPECT_FLOAT_EQ((TVec2(700.0f, 60.0f) - kEnd).Length(), flight->GetFlight().GetPath().GetLength());

    // A product whose slot the panel has not published flies to (0, 0).
    mObject->SetType(1, "bread_for_soup");
    // Lock does not ask whether the object is collected already, so a second call sends a second
    // flight, now with the new type.
    mObject->Lock();
    const TVLUaFxCollectImage* second = nullptr;
    // Finds the new flight by excluding the first, so the test does not depend on the order in the
    // storage.
    for (const TVLUaFxCollectImage* each : TStorage<TVLUaFxCollectImage>::mHolder)
        if (each != flight)
            second = each;
    ASSERT_NE(nullptr, second);
    // From (300, 400) to (0, 0) is exactly 500 px.
    EXPECT_FLOAT_EQ(kEnd.Length(), second->GetFlight().GetPath().GetLength());

    // A collected object of an unfinished set falls back unseen after a wrong tap.
    mObject->StartHide();
    EXPECT_EQ(TVLUaObject::kFalling, mObject->GetState());
    RunUntil(TVLUaObject::kIdle);
    EXPECT_FALSE(mObject->GetProductSprite()->IsVisible());
}

TEST_F(UaObjectTest, AfterASetTheObjectVanishesAndWaitsAgainAtFullSizeWithinHalfASecond)
{
    ShowProduct(3, "soup_clam", 5.0f);
    RunUntil(TVLUaObject::kUp);
    mObject->Lock();
    mObject->RunEffect();
    EXPECT_EQ(TVLUaObject::kVanishing, mObject->GetState());
    // The scale drops to 0 at once, before the delay has run, so nothing of the old size is left
    // to see.
    EXPECT_FLOAT_EQ(0.0f, mObject->GetProductSprite()->mDrawSpec.mMatrix[0][0]);
    const float seconds = RunUntil(TVLUaObject::kIdle);
    // The delay of 0.2 s and the growth of 1 / 5 = 0.2 s may each end up to one 10 ms frame late,
    // hence the tolerance of two frames.
    EXPECT_NEAR(0.4f, seconds, 0.021f) << "0.2 s delay, then growing from 0 to 1 at 5 a second";
    // The scale has to be back at 1 here, or the next rise would show a shrunken object.
    EXPECT_FLOAT_EQ(1.0f, mObject->GetProductSprite()->mDrawSpec.mMatrix[0][0]);
    EXPECT_FLOAT_EQ(1.0f, mObject->GetShadowSprite()->mDrawSpec.mMatrix[1][1]);
    EXPECT_FALSE(mObject->GetProductSprite()->IsVisible()) << "unseen until the next rise";
    ShowProduct(3, "soup_clam", 5.0f);
    EXPECT_TRUE(mObject->GetProductSprite()->IsVisible());
}

TEST_F(UaObjectTest, DeletingTheObjectTakesItsSpritesOutOfTheOverlay)
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    const size_t before = holder->GetSprites().size();
    mObject.reset();
    // The three are the product, its shadow and the highlight.
    EXPECT_EQ(before - 3, holder->GetSprites().size());
}

} // namespace
