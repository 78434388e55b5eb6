// The world-object base and the ingredient source: placement from the object file, taps, the
// tutorial lock, check marks, and the source's endless product and blinking glow.
#include <gtest/gtest.h>

#include "kitchen/kitchen_helpers.h"
#include "ox/effect.h"
#include "restaurant/kitchen/source.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "toolkit/spriteholder.h"

using kitchen_test::TParsedXml;
using restaurant_test::RestaurantTest;
using kitchen_test::Build;

namespace {

// Builds ingredient sources from the log ride's object files, or from short XML texts, and checks
// what they share with other world objects as well as what is their own. Each test makes its own
// source, mostly through Build, which calls Init and then SetupPos, and then changes it through
// setters and reads the result. Only the glow test runs frames, since the other results are there
// at once. The sprites land in a global holder, and the last test checks that they leave it with
// their owner.
class KitchenObjects : public RestaurantTest
{
};

TEST_F(KitchenObjects, ASourceStandsWhereItsFileSays)
{
    TLRSource bread;
    // The point (-1, -1) marks an object that has not been set up, unlike (0, 0), which is what a
    // file without the key gives.
    EXPECT_EQ(VT51::TPoint(-1, -1), bread.GetControlPoint()) << "nowhere before its file is read";
    Build(bread, "o_breadbin1");
    // The expected values are read from the same file, so moving the bread bin in the room does
    // not break this test.
    const VT51::TiXmlElement* file = ObjectLevel("o_breadbin1", 1);
    EXPECT_EQ(kitchen::AttributeVec2(file, "pos"), bread.GetPosition());
    EXPECT_EQ(kitchen::AttributeInt(file, "layer"), bread.GetLayer());
    const VT51::TVec2 cell = kitchen::AttributeVec2(file, "control_pnt");
    EXPECT_EQ(VT51::TPoint(int(cell.x), int(cell.y)), bread.GetControlPoint());
    EXPECT_EQ(kProductBreadForSoup, bread.GetProductType());
    EXPECT_TRUE(bread.IsObjectID(kObjSource));
    EXPECT_FALSE(bread.IsObjectID(kObjStation));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kProductBreadForSoup, bread.Take()) << "a source never runs out";
    EXPECT_EQ(30, bread.GetPicture()->GetLayer());
    EXPECT_NE(nullptr, bread.GetPicture()->GetTexture());
}

TEST_F(KitchenObjects, TapsHitThePolygonAroundThePositionUnlessLocked)
{
    TLRSource meat;
    Build(meat, "o_meat");
    // A fixed position replaces the one from the file, so the points below do not depend on the
    // layout. The box reaches 30 to each side, x 240 to 300 and y 570 to 630: (280, 610) is
    // inside, and 310 is 10 too far right.
    meat.SetPosition(VT51::TVec2(270, 600)); // a 60 x 60 box around it
    EXPECT_TRUE(meat.HitTest(VT51::TPoint(280, 610)));
    EXPECT_FALSE(meat.HitTest(VT51::TPoint(310, 610)));
    meat.mLocked = true;
    EXPECT_FALSE(meat.HitTest(VT51::TPoint(280, 610)));
    meat.mLocked = false;
    EXPECT_TRUE(meat.HitTest(VT51::TPoint(280, 610))) << "tappable again at once";
    meat.SetPosition(VT51::TVec2(500, 100));
    EXPECT_TRUE(meat.HitTest(VT51::TPoint(510, 110))) << "the polygon moves with the object";
}

TEST_F(KitchenObjects, MissingKeysAndElementsReadAsDefaults)
{
    TParsedXml bare("<level1/>");
    TLRSource nothing;
    nothing.Init(bare.Root(), nullptr);
    nothing.SetupPos(bare.Root());
    EXPECT_EQ(VT51::TPoint(0, 0), nothing.GetControlPoint());
    EXPECT_EQ(kProductNone, nothing.GetProductType());
    EXPECT_EQ(kProductNone, nothing.Take());
    EXPECT_FALSE(nothing.HitTest(VT51::TPoint(0, 0))) << "no bbox: never hit";

    // The capture has to exist before Init and SetupPos run, or the message about the absent level
    // would be missed.
    VT51::Testing::TDebugCapture capture;
    TLRSource missing;
    missing.Init(ObjectLevel("o_meat", 7), ObjectRoot("o_meat"));
    missing.SetupPos(ObjectLevel("o_meat", 7));
    EXPECT_TRUE(capture.Contains("no level element")) << capture.Text();
    EXPECT_EQ(VT51::TPoint(0, 0), missing.GetControlPoint());
    EXPECT_FALSE(missing.HitTest(VT51::TPoint(0, 0)));

    // A misspelt product name reads as no product, just like an absent one.
    TParsedXml unknown("<level1 product='meatt'/>");
    TLRSource wrong;
    wrong.Init(unknown.Root(), nullptr);
    EXPECT_EQ(kProductNone, wrong.GetProductType());
}

TEST_F(KitchenObjects, CheckMarksFollowTheHeroinesQueue)
{
    TLRSource ice;
    Build(ice, "o_ice");
    // The number passed in is not a count of marks: 2 still shows a single mark. Clearing with 5,
    // a number that was never set, removes it all the same.
    ice.SetPointer(true, 2);
    EXPECT_TRUE(ice.IsPointed());
    EXPECT_EQ(1, ice.GetCheckMarks().GetShownCount());
    ice.SetPointer(false, 5);
    EXPECT_FALSE(ice.IsPointed());
    EXPECT_EQ(0, ice.GetCheckMarks().GetShownCount());
}

TEST_F(KitchenObjects, TheGlowBlinksOnlyWhileHighlighted)
{
    TLRSource dessert;
    Build(dessert, "o_dessert");
    const VT51::TSpritePtr& glow = dessert.GetGlow();
    EXPECT_EQ(VT51::TEffect::kBlendAdditiveAlpha, glow->mDrawSpec.mBlendMode);
    EXPECT_FALSE(glow->IsVisible());
    dessert.HighLight(true);
    Frame(200, [&](float dt) { dessert.Update(dt); });
    EXPECT_TRUE(glow->IsVisible());
    // The alpha is stored after 200 ms of blinking. The next 200 ms pass without highlight and
    // must leave it exactly equal, while the 100 ms after that must move it, which proves that the
    // curve is paused and not restarted or run on.
    const float blinking = glow->mDrawSpec.mAlpha;
    EXPECT_GT(blinking, 0.0f);
    dessert.HighLight(false);
    Frame(200, [&](float dt) { dessert.Update(dt); });
    EXPECT_FALSE(glow->IsVisible());
    EXPECT_EQ(blinking, glow->mDrawSpec.mAlpha) << "the curve waits while not highlighted";
    dessert.HighLight(true);
    Frame(100, [&](float dt) { dessert.Update(dt); });
    EXPECT_TRUE(glow->IsVisible());
    EXPECT_NE(blinking, glow->mDrawSpec.mAlpha) << "and goes on from where it stopped";

    dessert.SetTint(VT51::TColor(1, 0, 0, 1));
    EXPECT_EQ(0.0f, dessert.GetPicture()->mDrawSpec.mTint.g);
    EXPECT_EQ(1.0f, glow->mDrawSpec.mTint.g) << "the glow keeps its colour";
}

TEST_F(KitchenObjects, ASourceLeavesTheOverlayWithItsPictures)
{
    // The count is compared with its value before the source was made, not with zero, because the
    // holder is global and may already contain other sprites.
    const size_t before = TSpriteHolder::GetInstance()->GetSprites().size();
    {
        TLRSource snack;
        Build(snack, "o_snack_bottom");
        EXPECT_GT(TSpriteHolder::GetInstance()->GetSprites().size(), before);
        // The check mark is shown before the scope ends, so the test also covers an object
        // destroyed while it is still pointed at.
        snack.SetPointer(true, 1);
    }
    EXPECT_EQ(before, TSpriteHolder::GetInstance()->GetSprites().size());
}

} // namespace
