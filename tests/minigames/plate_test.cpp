// A flip-the-plate plate: its touch outline, the flips and their pictures, the locked plate with
// its number, rise and combo timer, and the collection that sends its picture flying.
#include <gtest/gtest.h>

#include <cmath>

#include "minigame_data.h"
#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/plate.h"
#include "ox/texture.h"
#include "progress/datacontainer.h"
#include "ox/prefsdb.h"
#include "support/minigame_fixture.h"
#include "toolkit/storage.h"

using namespace VT51;
using minigame_test::Data;

namespace {

constexpr const char* kLevelFile = "config/minigame_flip_the_plate/level103.xml";

// A sprite without a texture gives an empty string, so a search for a picture's name fails the
// expectation instead of reaching through a null pointer.
std::string TextureName(const TSpritePtr& sprite)
{
    return sprite->GetTexture() ? sprite->GetTexture()->GetName().get_utf8() : std::string();
}

class FpPlateTest : public minigame_test::MinigameTest
{
protected:
    // The level file's name must be stored before a test builds its plate, because a plate has its
    // outline as soon as it is constructed. Rising is switched on and both combo flags are cleared
    // here, so each test starts from the same values.
    void SetUp() override
    {
        MinigameTest::SetUp();
        Data().SetStr(fpkeys::kLevelFile, kLevelFile);
        Data().SetInt(fpkeys::kUpAfterRight, 1);
        Data().SetInt(fpkeys::kComboBreak, 0);
        Data().SetInt(fpkeys::kComboBonus, 0);
    }
    void TearDown() override
    {
        // The flying pictures are kept in a static storage and not by the plate that sent them, so
        // they would otherwise stay on into the next test.
        TStorage<TVLFpFxFlyImage>::DestroyAll();
        MinigameTest::TearDown();
    }

    // A plate at the position, shown with the type.
    std::unique_ptr<TVLFpObject> ShownPlate(int type, TVec2 position = TVec2(400.0f, 400.0f))
    {
        auto plate = std::make_unique<TVLFpObject>();
        plate->SetStartPosition(position);
        plate->SetType(type);
        // Ten seconds is longer than these tests run a plate, so it does not flip back by itself
        // unless the test shortens the time.
        plate->SetShowTime(10.0f);
        plate->StartShow();
        // Half a second is well past the flip of about 0.18 s, so the plate comes back fully shown
        // and ready to be hit or locked.
        Run(*plate, 0.5f);
        return plate;
    }
    void Run(TVLFpObject& plate, float seconds, float step = 0.01f)
    {
        // The small margin absorbs the rounding error of the summed steps. For 0.2 s in steps of
        // 0.01 the sum may end just below 0.2, and without the margin a 21st frame would run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            plate.Update(step);
    }
};

TEST_F(FpPlateTest, OutlineIsReadFromTheLevelFileAndTestsConcaveShapes)
{
    TVLFpObject plate;
    const TVLFpObject::TBounds& bounds = plate.GetBounds();
    ASSERT_EQ(9u, bounds.points.size());
    EXPECT_FLOAT_EQ(-52.0f, bounds.left);
    EXPECT_FLOAT_EQ(52.0f, bounds.right);
    EXPECT_FLOAT_EQ(-52.0f, bounds.top);
    EXPECT_FLOAT_EQ(52.0f, bounds.bottom);

    const TVec2 at(300.0f, 200.0f);
    struct TCase
    {
        TPoint point;
        bool hit;
    };
    // The points are taken relative to the plate's place. 353 - 300 = 53 lies just outside the
    // 52-pixel box, while (258, 160) becomes (-42, -40), inside the box, so only the outline can
    // refuse it.
    const TCase cases[] = {
        {{300, 200}, true},  // the middle
        {{345, 190}, true},  // near the right edge
        {{300, 245}, false}, // in the notch at the bottom: inside the box, outside the outline
        {{258, 160}, false}, // the cut top-left corner
        {{353, 200}, false}, // right of the box
        {{300, 140}, false}, // above the box
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.hit, TVLFpObject::HitBBox(c.point, at, bounds)) << c.point.x << "," << c.point.y;

    // Two points enclose no area. The tested point is inside the box and on the line itself, so
    // the box test alone would accept it.
    TVLFpObject::TBounds line;
    line.points = {TVec2(-10, -10), TVec2(10, 10)};
    line.left = line.top = -10;
    line.right = line.bottom = 10;
    EXPECT_FALSE(TVLFpObject::HitBBox(TPoint{0, 0}, TVec2(), line));
}

TEST_F(FpPlateTest, AnOddLastOutlineValueIsIgnored)
{
    // The values are paired in the order of the attributes, not by their names: (1, 2) and (-3,
    // 4), with 99 left without a partner. Had 99 been taken into the box, an edge below would read
    // 99.
    TiXmlElement element("bbox_object");
    element.SetAttribute("a", "1");
    element.SetAttribute("b", "2");
    element.SetAttribute("c", "-3");
    element.SetAttribute("d", "4");
    element.SetAttribute("e", "99");
    TVLFpObject::TBounds bounds;
    TVLFpObject::InitBBox(&element, bounds);
    ASSERT_EQ(2u, bounds.points.size());
    EXPECT_FLOAT_EQ(-3.0f, bounds.left);
    EXPECT_FLOAT_EQ(1.0f, bounds.right);
    EXPECT_FLOAT_EQ(2.0f, bounds.top);
    EXPECT_FLOAT_EQ(4.0f, bounds.bottom);
}

TEST_F(FpPlateTest, FlippingUpChangesThePictureAtTheTurnAndCanBeHitOnlyAfterwards)
{
    TVLFpObject plate;
    plate.SetStartPosition(TVec2(400.0f, 400.0f));
    // A new plate wears the empty picture of the current world before it has been given a type.
    EXPECT_TRUE(TextureName(plate.GetPlateSprite()).find("pirate_ship/plate_empty") != std::string::npos);
    plate.SetType(0);
    plate.StartShow();
    EXPECT_EQ(TVLFpObject::kIdle, plate.GetState()) << "an empty plate does not flip";

    plate.SetType(3);
    plate.SetShowTime(5.0f);
    plate.StartShow();
    ASSERT_EQ(TVLFpObject::kFlippingUp, plate.GetState());
    float elapsed = 0.0f;
    bool turned = false;
    // The limit on elapsed ends the loop should the plate never leave the flip; the state check
    // after it then fails instead of the test hanging.
    while (plate.GetState() == TVLFpObject::kFlippingUp && elapsed < 1.0f)
    {
        EXPECT_FALSE(plate.HitTest(TPoint{400, 400}, TDrawSpec()));
        plate.Update(0.01f);
        elapsed += 0.01f;
        const float scaleY = plate.GetPlateSprite()->mDrawSpec.mMatrix[1][1];
        // The comparison with zero is exact, so some frame must set the scale to 0 at the turn and
        // not merely pass near it. That same frame must already carry the new picture.
        if (!turned && scaleY == 0.0f)
        {
            turned = true;
            EXPECT_TRUE(TextureName(plate.GetPlateSprite()).find("pirate_ship/plate_3") != std::string::npos);
        }
        if (!turned)
        {
            // Checked after the turn test, so the turning frame itself is not asked for the empty
            // picture.
            EXPECT_TRUE(TextureName(plate.GetPlateSprite()).find("plate_empty") != std::string::npos);
        }
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(TVLFpObject::kShown, plate.GetState());
    // The flip takes 2/11 s, about 0.182 s. As elapsed grows in whole frames of 0.01 s, the
    // tolerance allows a little more than two of them.
    EXPECT_NEAR(2.0f / 11.0f, elapsed, 0.021f);
    EXPECT_FLOAT_EQ(1.0f, plate.GetPlateSprite()->mDrawSpec.mMatrix[1][1]);
    EXPECT_TRUE(plate.GetShadowSprite()->IsVisible());
    EXPECT_TRUE(plate.HitTest(TPoint{400, 400}, TDrawSpec()));
}

TEST_F(FpPlateTest, HighlightShowsOnlyOverAShownPlate)
{
    auto plate = ShownPlate(2);
    EXPECT_TRUE(plate->HitTest(TPoint{400, 400}, TDrawSpec()));
    EXPECT_TRUE(plate->GetHighlightSprite()->IsVisible());
    // HitTest sets the highlight as well as answering: a miss 200 pixels to the right has to
    // switch it off again.
    EXPECT_FALSE(plate->HitTest(TPoint{600, 400}, TDrawSpec()));
    EXPECT_FALSE(plate->GetHighlightSprite()->IsVisible());

    // The highlight is lit once more so that the check after Lock shows Lock putting it out, not
    // the miss before.
    plate->HitTest(TPoint{400, 400}, TDrawSpec());
    plate->Lock(2);
    EXPECT_FALSE(plate->GetHighlightSprite()->IsVisible());
    EXPECT_FALSE(plate->HitTest(TPoint{400, 400}, TDrawSpec())) << "only a shown plate is hit";
}

TEST_F(FpPlateTest, ShownPlateFlipsBackEmptyWhenItsTimeIsOver)
{
    auto plate = ShownPlate(4);
    // A time set on a plate already shown replaces what is left of the ten seconds, so twenty
    // frames of 0.01 s use it up.
    plate->SetShowTime(0.2f);
    Run(*plate, 0.2f);
    EXPECT_EQ(TVLFpObject::kFlippingDown, plate->GetState());
    // 0.3 s covers the flip down, after which the type is back to 0 and the plate can be used
    // again.
    Run(*plate, 0.3f);
    EXPECT_EQ(TVLFpObject::kIdle, plate->GetState());
    EXPECT_EQ(0, plate->GetType());
    EXPECT_TRUE(TextureName(plate->GetPlateSprite()).find("plate_empty") != std::string::npos);
    EXPECT_TRUE(plate->GetShadowSprite()->IsVisible());
}

TEST_F(FpPlateTest, LockShowsTheMissingTapsInBlackWithAWhiteOutline)
{
    auto plate = ShownPlate(1);
    plate->Lock(2);
    EXPECT_EQ(TVLFpObject::kLocked, plate->GetState());
    const TTextSpritePtr& number = plate->GetNumberSprite();
    EXPECT_TRUE(number->IsVisible());
    // The number is a child of the plate's sprite, so (10, 10) is an offset from the plate and not
    // a place on the screen, and the number moves along when the plate rises.
    EXPECT_EQ(plate->GetPlateSprite().get(), number->GetParent());
    EXPECT_EQ(TVec2(10.0f, 10.0f), restaurant_test::Where(*number));
    ASSERT_NE(nullptr, number->GetGraphic());
    EXPECT_TRUE(plate->GetSelectionSprite()->IsVisible());
    EXPECT_TRUE(plate->GetComboTimerSprite()->IsVisible());
    EXPECT_EQ(plate.get(), TVLFpObject::GetLastLocked());
    // Locking also writes the plate's own place to the shared data as the point where the bonus
    // begins.
    EXPECT_FLOAT_EQ(400.0f, Data().GetFloat(fpkeys::kBonusBeginX, 0.0f));
    EXPECT_FLOAT_EQ(400.0f, Data().GetFloat(fpkeys::kBonusBeginY, 0.0f));
}

TEST_F(FpPlateTest, LockedPlateRisesThirtyPixelsOnlyWhenTheLevelAsksForIt)
{
    for (int rise : {1, 0})
    {
        // The setting is changed before the round's plate is made, so the plate meets it from the
        // start.
        Data().SetInt(fpkeys::kUpAfterRight, rise);
        auto plate = ShownPlate(1);
        plate->Lock(1);
        // 300 pixels a second for 0.05 s lifts the plate 15 pixels, from 400 to 385, halfway to
        // the mark.
        Run(*plate, 0.05f);
        if (rise)
        {
            EXPECT_NEAR(385.0f, plate->GetPosition().y, 0.01f) << "300 pixels a second";
        }
        // The whole rise needs only 0.1 s, so by now the plate has had far more time than it takes
        // to reach 370.
        Run(*plate, 0.5f);
        if (rise)
        {
            EXPECT_FLOAT_EQ(370.0f, plate->GetPosition().y) << "stops at the mark";
        }
        else
            EXPECT_FLOAT_EQ(400.0f, plate->GetPosition().y);
        // The shadow is drawn 5 pixels below the plate's resting place and stays at y 405 in both
        // rounds, risen or not.
        EXPECT_FLOAT_EQ(400.0f, restaurant_test::Where(*plate->GetShadowSprite()).y - 5.0f);
    }
}

// Slow frames (up to a tenth of a second each) never carry a rising plate past its mark, over
// the plate above it.
TEST_F(FpPlateTest, ALongFrameLiftsALockedPlateNoFurtherThanItsMark)
{
    Data().SetInt(fpkeys::kUpAfterRight, 1);
    auto plate = ShownPlate(1);
    plate->Lock(1);
    // 300 pixels a second for 0.08 s is 24 pixels, to 376. A second full step would end at 352, so
    // it has to be cut short at 370.
    plate->Update(0.08f);
    EXPECT_FLOAT_EQ(376.0f, plate->GetPosition().y);
    plate->Update(0.08f);
    EXPECT_FLOAT_EQ(370.0f, plate->GetPosition().y);
    EXPECT_FLOAT_EQ(370.0f, restaurant_test::Where(*plate->GetSelectionSprite()).y) << "the ring with it";
}

TEST_F(FpPlateTest, OnlyThePlateLockedLastCountsDownTheCombo)
{
    auto first = ShownPlate(1, TVec2(200.0f, 200.0f));
    auto last = ShownPlate(1, TVec2(400.0f, 200.0f));
    first->SetComboTime(1.0f);
    last->SetComboTime(1.0f);
    // The order of the two locks decides the outcome: the second call takes over as the last
    // locked plate, and the first one's timer hides at its next update.
    first->Lock(2);
    last->Lock(1);
    const int frames = last->GetComboTimerSprite()->GetNumFrames();
    last->Update(0.01f);
    first->Update(0.01f);
    EXPECT_FALSE(first->GetComboTimerSprite()->IsVisible());
    EXPECT_TRUE(last->GetComboTimerSprite()->IsVisible());
    // With 0.99 s of 1 s left the animation must still be on its first frame.
    EXPECT_EQ(0, last->GetComboTimerSprite()->GetCurrentFrame());
    Run(*last, 0.5f);
    // The single frame above and this half second make 0.51 s, leaving 0.49 s of the one second.
    EXPECT_NEAR(0.49f, last->GetComboTimeLeft(), 1e-3f);
    if (frames > 1)
    {
        // The animation advances as the time runs out. With 10 frames, for example, 10 * 0.49 is
        // cut to 4 and the frame is 10 - 1 - 4 = 5.
        EXPECT_EQ(frames - 1 - int(float(frames) * last->GetComboTimeLeft()),
                  last->GetComboTimerSprite()->GetCurrentFrame());
    }
    // 0.6 s is more than the 0.49 s left, so the combo breaks during this run. The hiding is
    // checked one update later.
    Run(*last, 0.6f);
    EXPECT_EQ(1, Data().GetInt(fpkeys::kComboBreak, 0));
    last->Update(0.01f);
    EXPECT_FALSE(last->GetComboTimerSprite()->IsVisible()) << "hidden once the combo has broken";
}

TEST_F(FpPlateTest, CompletingTheSetWithTheComboIntactEarnsTheBonus)
{
    for (bool broken : {false, true})
    {
        // The break flag stays set in the shared data, so both flags are cleared for each round
        // rather than carried over from the one before.
        Data().SetInt(fpkeys::kComboBreak, 0);
        Data().SetInt(fpkeys::kComboBonus, 0);
        auto plate = ShownPlate(2);
        plate->SetComboTime(0.5f);
        // Zero missing taps means this plate completes the set. Of the 0.5 s combo time, a run of
        // 0.2 s leaves 0.3 s, while 0.6 s uses it all up.
        plate->Lock(0);
        Run(*plate, broken ? 0.6f : 0.2f);
        plate->RunEffect();
        EXPECT_EQ(broken ? 0 : 1, Data().GetInt(fpkeys::kComboBonus, 0));
        TStorage<TVLFpFxFlyImage>::DestroyAll();
    }
}

TEST_F(FpPlateTest, CollectedPlateSendsItsPictureAndPopsBackEmpty)
{
    // The target has to be in the shared data before RunEffect, which starts the flight.
    Data().SetFloat(fpkeys::kEffectTargetX, 900.0f);
    Data().SetFloat(fpkeys::kEffectTargetY, 60.0f);
    auto plate = ShownPlate(3);
    plate->Lock(0);
    // Long enough for the full 30-pixel rise, so finding the plate at y 400 after RunEffect shows
    // that it was put back from 370.
    Run(*plate, 0.2f);
    plate->RunEffect();
    EXPECT_EQ(TVLFpObject::kCollected, plate->GetState());
    EXPECT_EQ(0, plate->GetType());
    EXPECT_FALSE(plate->GetNumberSprite()->IsVisible());
    EXPECT_FALSE(plate->GetSelectionSprite()->IsVisible());
    EXPECT_EQ(TVec2(400.0f, 400.0f), plate->GetPosition()) << "back at its place";
    // A fatal check, because the next line dereferences the first entry of the storage.
    ASSERT_EQ(1u, TStorage<TVLFpFxFlyImage>::mHolder.size());
    const TVLFpFxFlyImage* flight = *TStorage<TVLFpFxFlyImage>::mHolder.begin();
    // The flight keeps the picture of type 3 although the plate's own type is already 0.
    EXPECT_TRUE(TextureName(flight->GetSprite()).find("pirate_ship/plate_3") != std::string::npos);

    // The emptied plate starts at scale 0, so nothing is seen at its place while the picture flies
    // off.
    EXPECT_FLOAT_EQ(0.0f, plate->GetPlateSprite()->mDrawSpec.mMatrix[0][0]);
    Run(*plate, 0.29f);
    EXPECT_FLOAT_EQ(0.0f, plate->GetPlateSprite()->mDrawSpec.mMatrix[0][0]) << "the pop waits 0.3 s";
    // 0.29 s and 0.11 s make 0.4 s, past the 0.3 s wait, so the pop must have started by now.
    Run(*plate, 0.11f);
    EXPECT_GT(plate->GetPlateSprite()->mDrawSpec.mMatrix[0][0], 0.0f);
    Run(*plate, 0.2f);
    EXPECT_EQ(TVLFpObject::kIdle, plate->GetState());
    EXPECT_FLOAT_EQ(1.0f, plate->GetPlateSprite()->mDrawSpec.mMatrix[1][1]);
}

TEST_F(FpPlateTest, APlateGoneClearsTheLastLockedPlate)
{
    auto plate = ShownPlate(1);
    plate->Lock(1);
    ASSERT_EQ(plate.get(), TVLFpObject::GetLastLocked());
    // The last locked plate is held in a static pointer. Unless the plate takes itself out on
    // destruction, that pointer would be left to freed memory.
    plate.reset();
    EXPECT_EQ(nullptr, TVLFpObject::GetLastLocked());
}

} // namespace
