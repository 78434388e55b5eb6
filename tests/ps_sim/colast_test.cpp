// The cola taps on the pirate ship's tap file and the fixture's game clock: what a visit starts,
// when the glass is full, what a taking does, the apprentice's list, the layout of the five
// elements, the highlight, and a filling tap's stream on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <string>

#include "ox/drawspec.h"
#include "ox/effect.h"
#include "pirateship/sim/colast.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/anim_timeline.h"
#include "toolkit/curveeffects.h"
#include "toolkit/storage.h"
#include "toolkit/synchrosprite.h"

namespace {

using restaurant_test::Where;
using anim_test::Timeline;
using VT51::TVec2;

// A tap goes from empty to filling to ready and back to empty. A visit or SetItem starts the fill,
// Update runs it down, and SetItem with an empty item takes the glass. The helpers build the hands
// for a visit and count the live effects.
class PSColaSt : public ps_test::PSTest
{
protected:
    // The effects' pools are emptied before the overlay goes.
    void TearDown() override
    {
        TStorage<TVLFXColoredParticle>::DestroyAll();
        TStorage<TVLFXSnowflake>::DestroyAll();
        ps_test::PSTest::TearDown();
    }
    template <class T>
    static size_t Live()
    {
        // The pool is shared by all taps, so these counts mean something only because each test
        // starts with it emptied.
        return TStorage<T>::mHolder.size();
    }
    static TPSItemInfo Hand(int code)
    {
        TPSItemInfo item;
        item.code = code;
        return item;
    }
    // A real visit with two empty hands.
    static bool Visit(TPSColaSt& tap, bool trial = false)
    {
        TPSItemInfo first, second;
        return tap.AquireKettaItem(first, second, trial);
    }
};

TEST_F(PSColaSt, ADryRunOnAnEmptyTapIsTrueAndChangesNothing)
{
    TPSColaSt tap(true, "level_1");
    TPSItemInfo first = Hand(7), second = Hand(100);
    // A dry run answers whether a visit would start the tap, without starting it; the real visit
    // below gives the same answer and does start it.
    EXPECT_TRUE(tap.AquireKettaItem(first, second, true));
    EXPECT_EQ(TPSColaSt::kStateEmpty, tap.GetState());
    EXPECT_EQ(0, Played(TPSColaSt::kWorkSound));
    EXPECT_EQ(7, first.code);
    EXPECT_EQ(100, second.code);

    EXPECT_TRUE(tap.AquireKettaItem(first, second, false));
    EXPECT_EQ(TPSColaSt::kStateFilling, tap.GetState());
    EXPECT_EQ(1, Played(TPSColaSt::kWorkSound));
    EXPECT_EQ(7, first.code) << "the hands are not looked at";
    EXPECT_EQ(100, second.code);
    // Once the tap is filling, a trial and a real visit both answer false, and the sound count
    // stays at 1.
    EXPECT_FALSE(Visit(tap)) << "a filling tap takes no visit";
    EXPECT_FALSE(Visit(tap, true));
    EXPECT_EQ(1, Played(TPSColaSt::kWorkSound));
}

TEST_F(PSColaSt, AThreeSecondFillHoldsACokeUntilItIsTaken)
{
    TPSColaSt tap(true, "level_2_left");
    ASSERT_FLOAT_EQ(3.0f, tap.GetFillTime());
    ASSERT_TRUE(Visit(tap));
    EXPECT_EQ(0, tap.GetItem().code);
    tap.Update(1.0f);
    // 1 + 1.5 = 2.5 s of the 3 s have passed. The next 0.5 s brings the timer to exactly 0, and
    // the glass is ready in that update, not in the one after.
    tap.Update(1.5f);
    EXPECT_EQ(TPSColaSt::kStateFilling, tap.GetState());
    EXPECT_EQ(0, tap.GetItem().code) << "nothing to take while filling";
    tap.Update(0.5f);
    EXPECT_EQ(TPSColaSt::kStateReady, tap.GetState()) << "ready in the update in which 3 s have passed";
    EXPECT_EQ(5, tap.GetItem().code);
    EXPECT_EQ(0, tap.GetItem().quality);
    EXPECT_FLOAT_EQ(0.0f, tap.GetFillTimer());
    EXPECT_EQ("ready", Timeline(tap.GetTapSprite()));
    EXPECT_FALSE(Visit(tap)) << "a ready tap takes no visit either";

    // A visit never hands over the full glass; passing an empty item to SetItem does, and it puts
    // the tap back to empty without starting another fill.
    EXPECT_TRUE(tap.SetItem(TPSItemInfo{})) << "the glass is taken";
    EXPECT_EQ(TPSColaSt::kStateEmpty, tap.GetState());
    EXPECT_EQ(0, tap.GetItem().code);
    EXPECT_EQ("empty", Timeline(tap.GetTapSprite()));
    EXPECT_EQ(1, Played(TPSColaSt::kWorkSound)) << "emptying is silent";
}

TEST_F(PSColaSt, ParticlesRiseWhileFillingAndAFullGlassBurstsSixSnowflakes)
{
    TPSColaSt tap(true, "level_1"); // a particle every 0.15 s, 4 s a glass
    // An update before the visit, to show that time alone sends no particles.
    Frame(100, [&](float dt) { tap.Update(dt); });
    EXPECT_EQ(0u, Live<TVLFXColoredParticle>()) << "an empty tap sends none";
    ASSERT_TRUE(Visit(tap));
    // The first particle does not wait for the interval. After the second frame 0.1 s of the 0.15
    // s has passed, so there is none; after the third 0.2 s has, so the second one comes.
    Frame(100, [&](float dt) { tap.Update(dt); });
    EXPECT_EQ(1u, Live<TVLFXColoredParticle>()) << "the first comes with the first update";
    Frame(100, [&](float dt) { tap.Update(dt); });
    EXPECT_EQ(1u, Live<TVLFXColoredParticle>());
    Frame(100, [&](float dt) { tap.Update(dt); });
    EXPECT_EQ(2u, Live<TVLFXColoredParticle>()) << "then one per interval";
    EXPECT_EQ(0u, Live<TVLFXSnowflake>());

    // A step of the whole fill time, on top of the 0.3 s already run, is sure to finish the glass.
    tap.Update(tap.GetFillTime());
    ASSERT_EQ(TPSColaSt::kStateReady, tap.GetState());
    EXPECT_EQ(6u, Live<TVLFXSnowflake>());
    EXPECT_FALSE(tap.GetFlowSprite()->IsVisible());
    // Counted after the long step, so that whatever that step sent is not taken for a particle of
    // the ready tap.
    const size_t particles = Live<TVLFXColoredParticle>();
    tap.Update(1.0f);
    EXPECT_EQ(particles, Live<TVLFXColoredParticle>()) << "a ready tap sends no more";
}

TEST_F(PSColaSt, SetItemStartsAnEmptyTapAndIsRefusedWhileFilling)
{
    TPSColaSt tap(false, "level_2_right");
    EXPECT_TRUE(tap.IsAIReady());
    // Handing an item to an empty tap starts the fill just as a visit does, while a filling tap
    // refuses it.
    EXPECT_TRUE(tap.SetItem(Hand(5)));
    EXPECT_EQ(TPSColaSt::kStateFilling, tap.GetState());
    EXPECT_EQ("work", Timeline(tap.GetTapSprite()));
    EXPECT_FALSE(tap.IsAIReady());
    EXPECT_FALSE(tap.SetItem(Hand(5)));
    EXPECT_EQ(TPSColaSt::kStateFilling, tap.GetState());
    // 3 s is the fill time of this element, so the glass is full. The tap counts as ready for the
    // AI only while empty, not while it holds a glass.
    tap.Update(3.0f);
    EXPECT_FALSE(tap.IsAIReady()) << "ready is not empty";
}

TEST_F(PSColaSt, ABusyTapCoversOneCokeAndOneCokeWithIceOfTheApprenticesList)
{
    TPSColaSt tap(true, "level_1");
    std::vector<int> codes{5, 6, 6, 7};
    tap.FilterApprenticeList(codes);
    EXPECT_EQ((std::vector<int>{5, 6, 6, 7}), codes) << "an empty tap covers nothing";

    ASSERT_TRUE(Visit(tap));
    tap.FilterApprenticeList(codes);
    // From {5, 6, 6, 7} one 5 and one 6 are struck out, and the second 6 stays: one glass covers
    // at most one coke and one coke with ice.
    EXPECT_EQ((std::vector<int>{6, 7}), codes) << "filling";

    tap.Update(tap.GetFillTime());
    ASSERT_EQ(TPSColaSt::kStateReady, tap.GetState());
    // The list is filled again because the call shortens it in place.
    codes = {5, 6, 6, 7};
    tap.FilterApprenticeList(codes);
    EXPECT_EQ((std::vector<int>{6, 7}), codes) << "ready";
}

TEST_F(PSColaSt, TheLayoutsPlaceTheBarrelTapStreamAndBadge)
{
    struct
    {
        const char* element;
        bool barrel;
        TVec2 position;
        float fillTime;
    } rows[] = {{"level_1", true, {120, 520}, 4.0f},
                {"level_2_left", true, {100, 520}, 3.0f},
                {"level_2_right", false, {210, 520}, 3.0f},
                {"level_3_left", true, {100, 520}, 2.0f},
                {"level_3_right", false, {210, 520}, 2.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.element);
        TPSColaSt tap(row.barrel, row.element);
        EXPECT_EQ(17, tap.GetObjectID());
        EXPECT_EQ(row.position, tap.GetPosition());
        EXPECT_FLOAT_EQ(row.fillTime, tap.GetFillTime());
        // A tap built without a barrel has no barrel sprite at all, so code that uses it must
        // check for null.
        EXPECT_EQ(row.barrel, tap.GetBarrelSprite() != nullptr);
        EXPECT_FALSE(tap.GetFlowSprite()->IsVisible()) << "no stream while empty";
        EXPECT_TRUE(tap.GetSpeedIcon()->IsVisible());
        EXPECT_EQ(268 + 1, tap.GetTapSprite()->GetLayer());
        // The stream has its own layer, 273, whereas the tap, the badge and the tap's reported
        // layer are counted up from the base 268.
        EXPECT_EQ(272 + 1, tap.GetFlowSprite()->GetLayer());
        EXPECT_EQ(268 + 3, tap.GetSpeedIcon()->GetLayer());
        EXPECT_EQ(268 + 4, tap.GetLayer()) << "the check marks stand above the tap";
    }

    TPSColaSt tap(true, "level_1");
    EXPECT_EQ(VT51::TPoint(10, 35), tap.GetControlPoint());
    EXPECT_EQ(TVec2(120, 520), Where(*tap.GetBarrelSprite()));
    // With a barrel the glass stands 46 to the right of the tap's position and 6 above it: 120 +
    // 46 = 166 and 520 - 6 = 514. Stream and badge share that x.
    EXPECT_EQ(TVec2(166, 514), Where(*tap.GetTapSprite())) << "the glass offset";
    EXPECT_EQ(TVec2(166, 498), Where(*tap.GetFlowSprite()));
    EXPECT_EQ(TVec2(166, 456), Where(*tap.GetSpeedIcon()));
    EXPECT_EQ(268, tap.GetBarrelSprite()->GetLayer());
}

TEST_F(PSColaSt, TheStreamKeepsItsLayerWhateverTheTapsLayer)
{
    TPSColaSt withBarrel(true, "level_1");
    TPSColaSt without(false, "level_2_right");
    // From base 10 the parts follow as 10, 11, 13 and 14, but the stream keeps 273. GetLayer
    // returns 14 and not the 10 that was set, so feeding its result back into SetLayer would lift
    // the tap by 4 each time.
    withBarrel.SetLayer(10);
    without.SetLayer(10);
    EXPECT_EQ(10, withBarrel.GetBarrelSprite()->GetLayer());
    EXPECT_EQ(11, withBarrel.GetTapSprite()->GetLayer());
    EXPECT_EQ(273, withBarrel.GetFlowSprite()->GetLayer());
    EXPECT_EQ(13, withBarrel.GetSpeedIcon()->GetLayer());
    EXPECT_EQ(14, withBarrel.GetLayer());
    EXPECT_EQ(273, without.GetFlowSprite()->GetLayer());
    EXPECT_EQ(nullptr, without.GetBarrelSprite()) << "no barrel is placed or layered";

    without.SetPosition(TVec2(300, 400));
    // Without a barrel the glass is still 6 above the position but has no shift to the side,
    // unlike the 46 with one.
    EXPECT_EQ(TVec2(300, 394), Where(*without.GetTapSprite()));
}

TEST_F(PSColaSt, TheHighlightBlinksTheTapAndTheBarrel)
{
    TPSColaSt withBarrel(true, "level_1");
    TPSColaSt without(false, "level_2_right");
    EXPECT_FALSE(withBarrel.GetTapGlow()->IsVisible());
    EXPECT_FALSE(withBarrel.GetBarrelGlow()->IsVisible());
    EXPECT_EQ(VT51::TEffect::kBlendAdditiveAlpha, withBarrel.GetTapGlow()->mDrawSpec.mBlendMode);

    withBarrel.HighLight(true);
    without.HighLight(true);
    EXPECT_TRUE(withBarrel.GetTapGlow()->IsVisible());
    EXPECT_TRUE(withBarrel.GetBarrelGlow()->IsVisible());
    EXPECT_TRUE(without.GetTapGlow()->IsVisible()) << "without the barrel only the tap blinks";
    // The starting values are the wrong way round on purpose, so the first sample replaces both.
    float lowest = 1.0f, highest = 0.0f;
    // 30 frames of 100 ms watch the glow for 3 s. Tap and barrel must show the same alpha in each
    // frame, or they would blink out of step.
    for (int i = 0; i < 30; ++i)
    {
        Frame(100, [&](float dt) {
            withBarrel.Update(dt);
            without.Update(dt);
        });
        const float alpha = withBarrel.GetTapGlow()->mDrawSpec.mAlpha;
        EXPECT_FLOAT_EQ(alpha, withBarrel.GetBarrelGlow()->mDrawSpec.mAlpha);
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_LT(lowest + 0.3f, highest) << "the glow's alpha follows the blink curve, again and again";

    // Both glows go out at once, without waiting for an update.
    withBarrel.HighLight(false);
    EXPECT_FALSE(withBarrel.GetTapGlow()->IsVisible());
    EXPECT_FALSE(withBarrel.GetBarrelGlow()->IsVisible());
    EXPECT_FALSE(withBarrel.IsHighlighted());
}

TEST_F(PSColaSt, ATapIsTouchedInsideItsBoxUnlessLocked)
{
    TPSColaSt tap(true, "level_1");
    const VT51::TDrawSpec spec;
    EXPECT_TRUE(tap.HitTest(VT51::TPoint(150, 520), spec));
    // The box does not include its border: x = 196 lies exactly on it and misses.
    EXPECT_FALSE(tap.HitTest(VT51::TPoint(196, 520), spec)) << "on the box's edge is outside";
    EXPECT_FALSE(tap.HitTest(VT51::TPoint(150, 600), spec));
    // Locking the tap turns the point that was hit first into a miss.
    tap.mLocked = true;
    EXPECT_FALSE(tap.HitTest(VT51::TPoint(150, 520), spec));
}

TEST_F(PSColaSt, AMissingElementGivesADebugLineAndATapReadyAtOnce)
{
    // The capture has to stand before the tap is built, since the line about the missing element
    // comes from the constructor.
    VT51::Testing::TDebugCapture capture;
    TPSColaSt tap(true, "level_9");
    EXPECT_TRUE(capture.Contains("level_9"));
    ASSERT_TRUE(Visit(tap));
    // Without its element the tap has no fill time, so an update of zero seconds is enough to give
    // a full glass, and it still holds code 5.
    tap.Update(0.0f);
    EXPECT_EQ(5, tap.GetItem().code);
}

// Headless read-back: the stream shows between the tap's nozzle and the glass while the tap
// fills, and is gone once the glass is full.
TEST_F(PSColaSt, AFillingTapShowsItsFlow)
{
    TPSColaSt tap(true, "level_1");
    const TVec2 flow = Where(*tap.GetFlowSprite());
    const int x = int(flow.x), y = int(flow.y);
    Draw();
    // The colour at the stream's place before any visit, against which both later pictures are
    // compared.
    const uint32_t before = Pixel(x, y);

    ASSERT_TRUE(Visit(tap));
    Frame(100, [&](float dt) { tap.Update(dt); });
    Draw();
    SavePicture("cola_tap_filling");
    const uint32_t filling = Pixel(x, y);
    EXPECT_NE(before, filling) << "the stream is drawn over the tap";
    // The pixel is unpacked with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    // Comparing the channels instead of a fixed colour lets the stream's shade vary.
    const uint32_t red = (filling >> 16) & 0xFF, green = (filling >> 8) & 0xFF, blue = filling & 0xFF;
    EXPECT_GT(red, blue) << "a brown stream";
    EXPECT_GT(red, green);

    tap.Update(tap.GetFillTime());
    ASSERT_EQ(TPSColaSt::kStateReady, tap.GetState());
    Draw();
    // The match must be exact, so any leftover of the stream at this point would fail the test.
    EXPECT_EQ(before, Pixel(x, y)) << "the stream is gone with a full glass";
}

} // namespace
