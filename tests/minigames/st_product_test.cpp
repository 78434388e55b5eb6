// A stacker product: what its element gives (power, pictures, outline polygon), its fall, its
// highlight fade, its layers, and catching by its outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "minigames/stacker/product.h"
#include "ox/xml.h"
#include "support/minigame_fixture.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// Each test parses a product element in memory, builds one product from it, moves or highlights it
// through its setters and Update, and reads back position, outline, sprites and opacity. The
// document lives in the fixture, and every call of Product replaces it, so a product from an
// earlier call should not be asked for anything that needs its element. Square supplies the
// polygons that try to catch a product, and InOverlay looks for a sprite in the shared sprite
// holder.
class StackerProductTest : public minigame_test::MinigameTest
{
protected:
    // A product of the element text, e.g. "<bread picture='p' bbox='0 0;10 0;10 10'/>".
    std::unique_ptr<TVLStackerProduct> Product(const char* element, bool bad = false)
    {
        // A member, not a local, so that the element outlives this call. The next call destroys it
        // together with its elements.
        mDocument = std::make_unique<TiXmlDocument>();
        // Must be a non-fatal check: ASSERT_TRUE returns without a value, which does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(mDocument->Parse(element)) << element;
        return std::make_unique<TVLStackerProduct>(mDocument->RootElement(), bad);
    }

    // A square of the size with its top-left corner at the point.
    static TPoly Square(const TVec2& corner, float size)
    {
        // The corners go round in order, so the edges do not cross. Square((-5, 45), 10) covers x
        // -5 to 5 and y 45 to 55.
        TPoly square;
        square.AddPoint(corner);
        square.AddPoint(corner + TVec2(size, 0));
        square.AddPoint(corner + TVec2(size, size));
        square.AddPoint(corner + TVec2(0, size));
        return square;
    }

    static bool InOverlay(const TSpritePtr& sprite)
    {
        const auto& held = TSpriteHolder::GetInstance()->GetSprites();
        return std::find(held.begin(), held.end(), sprite) != held.end();
    }

    std::unique_ptr<TiXmlDocument> mDocument;
};

TEST_F(StackerProductTest, PowerIsOneUnlessTheElementGivesIt)
{
    struct TCase
    {
        const char* element;
        unsigned power;
    };
    // A missing and an empty power both fall back to 1, while a written 0 stays 0: the fallback
    // depends on the text, not on the number being zero.
    const TCase cases[] = {
        {"<bomb picture='minigame_stacker/haunted_house/bomb'/>", 1},
        {"<bomb power=''/>", 1},
        {"<bomb power='3'/>", 3},
        {"<bomb power='0'/>", 0}, // knocks nothing off
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.power, Product(c.element, true)->GetPower()) << c.element;
    // Read before the next Product call replaces the document this product was built from.
    auto good = Product("<cake/>");
    EXPECT_FALSE(good->IsBad());
    EXPECT_TRUE(Product("<cake/>", true)->IsBad());
}

TEST_F(StackerProductTest, BothSpritesJoinTheOverlayAndLeaveItWithTheProduct)
{
    auto product = Product("<cake picture='minigame_stacker/haunted_house/cake' "
                           "outline='minigame_stacker/haunted_house/cake_outline'/>");
    // These copies let the test look for the same two sprites after the product is gone.
    const TSpritePtr picture = product->GetProductSprite();
    const TSpritePtr outline = product->GetOutlineSprite();
    EXPECT_TRUE(InOverlay(picture));
    EXPECT_TRUE(InOverlay(outline));
    EXPECT_TRUE(picture->IsVisible());
    EXPECT_TRUE(outline->IsVisible());
    EXPECT_EQ(0, picture->mDrawSpec.mBlendMode);
    // Visible and yet fully transparent: having a picture decides the visibility, the highlight
    // decides the opacity.
    EXPECT_FLOAT_EQ(0.0f, outline->mDrawSpec.mAlpha) << "no highlight yet";
    EXPECT_EQ(str("minigame_stacker/haunted_house/cake"), product->GetPicture());
    product.reset();
    EXPECT_FALSE(InOverlay(picture));
    EXPECT_FALSE(InOverlay(outline));
}

TEST_F(StackerProductTest, EmptyPictureOrOutlineHidesItsSpriteAndTheProductStillFallsAndCatches)
{
    // Covers both ways to have no picture: the picture attribute is empty and the outline
    // attribute is absent.
    auto product = Product("<cake picture='' bbox='-10 -10;10 -10;10 10;-10 10'/>");
    EXPECT_FALSE(product->GetProductSprite()->IsVisible());
    EXPECT_FALSE(product->GetOutlineSprite()->IsVisible());
    product->SetFallSpeed(100.0f);
    product->Update(0.5f);
    EXPECT_EQ(TVec2(0, 50), product->GetPosition());
    // Falling 100 px/s for 0.5 s puts the outline at y 40 to 60, so the square at y 45 to 55 lies
    // inside it.
    EXPECT_TRUE(product->HitTest(Square(TVec2(-5, 45), 10)));
}

TEST_F(StackerProductTest, OutlinePolygonReadsEveryPieceCutAtSemicolons)
{
    struct TCase
    {
        const char* bbox;
        int points;
    };
    const TCase cases[] = {
        {"", 0},
        {"0 0;20 0;20 30", 3},
        {"0 0;20 0;20 30;", 3}, // nothing after the last ";"
        {"0,0; 20,0; 20,30; 0,30", 4},
    };
    for (const TCase& c : cases)
    {
        TPoly polygon;
        // Without the clearing, this leftover point would make the empty text count 1 instead of
        // 0.
        polygon.AddPoint(TVec2(99, 99)); // cleared first
        TVLStackerProduct::ParsePoly(polygon, c.bbox);
        EXPECT_EQ(c.points, polygon.Count()) << c.bbox;
    }
    auto product = Product("<cake bbox='-20 -10;20 -10;20 30;-20 30'/>");
    const TFRect box = product->GetLocalOutline().GetBoundingBox();
    EXPECT_FLOAT_EQ(-20.0f, box.left);
    EXPECT_FLOAT_EQ(-10.0f, box.top);
    EXPECT_FLOAT_EQ(20.0f, box.right);
    EXPECT_FLOAT_EQ(30.0f, box.bottom);
    // Halfway between -20 and 20 across, and between -10 and 30 down. The off-centre box shows
    // that the origin is not taken for the centre.
    EXPECT_EQ(TVec2(0, 10), product->GetLocalOutline().GetCenter());
}

TEST_F(StackerProductTest, WithoutOutlinePolygonNothingCatchesIt)
{
    auto product = Product("<cake picture='minigame_stacker/haunted_house/cake'/>");
    EXPECT_EQ(0, product->GetOutline().Count());
    // The square covers -100 to 100 both ways, around the product's position at the origin, so it
    // misses for want of an outline and not for distance.
    EXPECT_FALSE(product->HitTest(Square(TVec2(-100, -100), 200)));
}

TEST_F(StackerProductTest, OutlineFollowsThePositionAndCatchesWhereItOverlaps)
{
    auto product = Product("<cake bbox='-10 -10;10 -10;10 10;-10 10'/>");
    product->SetPosition(TVec2(300, 200));
    EXPECT_EQ(TVec2(300, 200), product->GetPosition());
    // Row 2 of the matrix holds the translation. One sprite is checked across and the other down,
    // so both have to follow the product.
    EXPECT_FLOAT_EQ(300.0f, product->GetProductSprite()->mDrawSpec.mMatrix[2].x);
    EXPECT_FLOAT_EQ(200.0f, product->GetOutlineSprite()->mDrawSpec.mMatrix[2].y);
    EXPECT_EQ(TVec2(290, 190), product->GetOutline()[0]);
    EXPECT_EQ(TVec2(-10, -10), product->GetLocalOutline()[0]) << "the local outline stays put";
    // The outline covers 290 to 310 by 190 to 210 and this square starts at (305, 205), so an
    // overlap of 5 px at one corner is enough.
    EXPECT_TRUE(product->HitTest(Square(TVec2(305, 205), 20)));
    EXPECT_FALSE(product->HitTest(Square(TVec2(0, 0), 20)));
    // Positions are absolute, not added up: the outline now covers 0 to 20 both ways, exactly the
    // square that missed before.
    product->SetPosition(TVec2(10, 10));
    EXPECT_TRUE(product->HitTest(Square(TVec2(0, 0), 20)));
}

TEST_F(StackerProductTest, OutlineSpriteLiesOneLayerBelowThePicture)
{
    auto product = Product("<cake picture='minigame_stacker/haunted_house/cake'/>");
    EXPECT_EQ(0, product->GetLayer());
    product->SetLayer(120);
    EXPECT_EQ(120, product->GetLayer());
    EXPECT_EQ(120, product->GetProductSprite()->GetLayer());
    EXPECT_EQ(119, product->GetOutlineSprite()->GetLayer());
}

TEST_F(StackerProductTest, HighlightFadesInWithinATenthOfASecondAndOutAgain)
{
    auto product = Product("<cake outline='minigame_stacker/haunted_house/cake_outline'/>");
    product->SetHightlighted(true);
    // The fade runs at 10 per second, so 0.05 s gives half the opacity.
    product->Update(0.05f);
    EXPECT_NEAR(0.5f, product->GetHighlight(), 1e-5f);
    EXPECT_NEAR(0.5f, product->GetOutlineSprite()->mDrawSpec.mAlpha, 1e-5f);
    product->Update(0.05f);
    EXPECT_NEAR(1.0f, product->GetHighlight(), 1e-5f);
    // Unclamped, this second would add 10 to the highlight.
    product->Update(1.0f);
    EXPECT_FLOAT_EQ(1.0f, product->GetHighlight()) << "stays at full opacity";
    product->SetHightlighted(false);
    // Fading out starts from the present value at the same rate: 1 - 0.03 * 10 = 0.7.
    product->Update(0.03f);
    EXPECT_NEAR(0.7f, product->GetHighlight(), 1e-5f);
    product->Update(1.0f);
    EXPECT_FLOAT_EQ(0.0f, product->GetOutlineSprite()->mDrawSpec.mAlpha);
}

TEST_F(StackerProductTest, FallsAtItsFallSpeedAndStandsStillWithoutTime)
{
    auto product = Product("<cake bbox='0 0;10 0;10 10'/>");
    product->SetPosition(TVec2(100, 50));
    product->Update(1.0f);
    EXPECT_EQ(TVec2(100, 50), product->GetPosition()) << "no fall speed until the level sets one";
    product->SetFallSpeed(240.0f);
    // 240 px/s for 0.25 s is 60 px, from y 50 to 110. The first outline point is (0, 0) locally,
    // so it equals the position.
    product->Update(0.25f);
    EXPECT_EQ(TVec2(100, 110), product->GetPosition());
    EXPECT_EQ(TVec2(100, 110), product->GetOutline()[0]);
    // The fall speed is still 240 here, so only the zero time keeps the product in place.
    product->Update(0.0f);
    EXPECT_EQ(TVec2(100, 110), product->GetPosition());
}

} // namespace
