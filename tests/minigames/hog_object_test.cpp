// A hidden-object scene object: what it reads from its element, its touch outline (bounds, the
// nudged crossing test, concave shapes) and the hits it refuses (invisible, found, too few
// points).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "minigames/hog/object.h"
#include "ox/texture.h"
#include "ox/xml.h"
#include "support/minigame_fixture.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// Builds scene objects from short XML strings and checks them against values worked out by hand.
// Make gives a whole object, whose flags, sprite and outline act together in HitTest; Bounds runs
// the outline parser alone, and its result goes to HitBBox with a position the test chooses.
// Outline points are relative to that position. The fixture holds one parsed document at a time,
// so a test finishes its checks on one object before it makes the next.
class HogObjectTest : public minigame_test::MinigameTest
{
protected:
    // An object of the element text, e.g. "<object pos_x='10' .../>".
    std::unique_ptr<TVLHogObject> Make(const char* text)
    {
        // The document is a member so that the element handed to the object outlives this call.
        // The next Make destroys it along with that element.
        mDocument = std::make_unique<TiXmlDocument>();
        mDocument->Parse(text);
        return std::make_unique<TVLHogObject>(mDocument->FirstChildElement());
    }
    TVLHogObject::TBounds Bounds(const char* bbox)
    {
        // The element is built directly, without a document, and the bounds start out
        // default-made, so the points come from InitBBox.
        TiXmlElement element("object");
        element.SetAttribute("bbox", bbox);
        TVLHogObject::TBounds bounds;
        TVLHogObject::InitBBox(&element, bounds);
        return bounds;
    }

    std::unique_ptr<TiXmlDocument> mDocument;
};

TEST_F(HogObjectTest, ReadsItsElementAndShowsItsPictureInTheOverlay)
{
    // "{world}" in the picture's name stands for the current world's folder.
    auto object =
        Make("<object pos_x='300' pos_y='420.5' layer='22' enabled='1' visible='1'"
             " picture='minigame_flip_the_plate/{world}/plate_1' picture_label='coin' label='mg_hog_item_coin'"
             " bbox='-18,-18;18,-18;18,18;-18,18'/>");
    EXPECT_EQ(TVec2(300.0f, 420.5f), object->GetPosition());
    EXPECT_EQ(22, object->GetLayer());
    EXPECT_TRUE(object->IsEnabled());
    EXPECT_TRUE(object->IsVisible());
    // GetPicture keeps the placeholder as written; it is the texture's name, checked below, that
    // has pirate_ship in its place.
    EXPECT_EQ(str("minigame_flip_the_plate/{world}/plate_1"), object->GetPicture());
    EXPECT_EQ(str("coin"), object->GetPictureLabel());
    EXPECT_EQ(str("mg_hog_item_coin"), object->GetLabel());
    EXPECT_EQ(4u, object->GetBounds().points.size());

    const TSpritePtr& sprite = object->GetSprite();
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(22, sprite->GetLayer());
    EXPECT_EQ(0, sprite->mDrawSpec.mBlendMode);
    // Column 2 of the matrix holds the translation, here pos_x and pos_y.
    EXPECT_FLOAT_EQ(300.0f, sprite->mDrawSpec.mMatrix[2].x);
    EXPECT_FLOAT_EQ(420.5f, sprite->mDrawSpec.mMatrix[2].y);
    ASSERT_NE(nullptr, sprite->GetTexture());
    EXPECT_EQ(std::string("minigame_flip_the_plate/pirate_ship/plate_1"), sprite->GetTexture()->GetName().get_utf8());
    const auto& overlay = TSpriteHolder::GetInstance()->GetSprites();
    EXPECT_NE(overlay.end(), std::find(overlay.begin(), overlay.end(), sprite));

    object.reset();
    EXPECT_EQ(overlay.end(), std::find(overlay.begin(), overlay.end(), sprite)) << "it leaves the overlay";
}

TEST_F(HogObjectTest, FlagsOtherThanOneMakeHiddenSceneryAndNoPictureDrawsNothing)
{
    // The flag '2' is not zero and still reads as off. A picture is given, so it is visible='0'
    // that hides the sprite.
    auto scenery = Make("<scenery enabled='2' visible='0' picture='minigame_hog/pirate_ship/back'/>");
    EXPECT_FALSE(scenery->IsEnabled());
    EXPECT_FALSE(scenery->IsVisible());
    EXPECT_FALSE(scenery->GetSprite()->IsVisible());

    auto bare = Make("<object enabled='1' visible='1' bbox='0,0;40,0;40,30'/>");
    EXPECT_FALSE(bare->GetSprite()->IsVisible()) << "no picture, nothing drawn";
    // At y 5 the slanted edge is near x 6.7 and the right edge at x 40, so x 35 lies between them.
    EXPECT_TRUE(bare->HitTest(TPoint{35, 5})) << "but it is hit like any other";
}

TEST_F(HogObjectTest, OutlineTextGivesItsPointsAndBounds)
{
    const TVLHogObject::TBounds triangle = Bounds("0,0;40,0;40,30");
    ASSERT_EQ(3u, triangle.points.size());
    EXPECT_EQ(TVec2(40.0f, 30.0f), triangle.points[2]);
    EXPECT_FLOAT_EQ(0.0f, triangle.left);
    EXPECT_FLOAT_EQ(0.0f, triangle.top);
    EXPECT_FLOAT_EQ(40.0f, triangle.right);
    EXPECT_FLOAT_EQ(30.0f, triangle.bottom);

    const TVLHogObject::TBounds trailing = Bounds("-5,-7;5,-7;5;");
    ASSERT_EQ(3u, trailing.points.size()) << "a trailing ';' adds no point";
    EXPECT_EQ(TVec2(5.0f, 0.0f), trailing.points[2]) << "a missing number reads 0";
    EXPECT_FLOAT_EQ(-7.0f, trailing.top);

    // Starts from a filled copy, so bounds cleared by the null element would show as lost points.
    TVLHogObject::TBounds kept = triangle;
    TVLHogObject::InitBBox(nullptr, kept);
    EXPECT_EQ(3u, kept.points.size()) << "no bbox leaves the bounds as they are";
    EXPECT_TRUE(Bounds("").points.empty());
}

TEST_F(HogObjectTest, TouchesAreDecidedByTheNudgedCrossingTest)
{
    // The triangle (0,0) (40,0) (40,30) placed at (100, 200); the nudge moves a touch 0.11111 px
    // right and down, so points on a vertex or an edge fall to one side.
    const TVLHogObject::TBounds triangle = Bounds("0,0;40,0;40,30");
    const TVec2 at(100.0f, 200.0f);
    // Taking off the position gives the outline's own coordinates. The touch (110, 225) becomes
    // (10.11, 25.11) with the nudge, while the slanted edge at that height is at x 33.5: inside
    // the box, outside the triangle.
    struct Case
    {
        TPoint touch;
        bool hit;
        const char* why;
    } cases[] = {
        {{130, 205}, true, "inside"},
        {{110, 225}, false, "in the box, left of the slanted edge"},
        {{100, 200}, false, "the top-left vertex: nudged out past the slanted edge"},
        {{139, 200}, true, "on the top edge by the right-hand vertex: nudged inside"},
        {{120, 200}, true, "on the top edge: nudged below it, inside"},
        {{140, 230}, false, "the bottom-right vertex: nudged out below"},
        {{140, 215}, false, "on the right edge: nudged out to the right"},
        {{99, 200}, false, "left of the box"},
        {{130, 231}, false, "below the box"},
    };
    // The vertex touch (100, 200) becomes (0.11, 0.11), just left of the slanted edge at x 0.15,
    // and misses. On the same top edge (139, 200) becomes (39.11, 0.11), between 0.15 and 40, and
    // hits.
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, TVLHogObject::HitBBox(c.touch, at, triangle)) << c.why;
}

TEST_F(HogObjectTest, ATouchInTheBoxButOutsideAConcaveOutlineMisses)
{
    // An L: the shaft up the left, the foot to the right.
    const TVLHogObject::TBounds boot = Bounds("-24,-28;-4,-28;-4,4;24,4;24,28;-24,28");
    const TVec2 at(300.0f, 300.0f);
    EXPECT_TRUE(TVLHogObject::HitBBox(TPoint{286, 280}, at, boot)) << "the shaft";
    EXPECT_TRUE(TVLHogObject::HitBBox(TPoint{318, 320}, at, boot)) << "the foot";
    // Relative to the position this is (18, -20), inside the box. A horizontal ray from it meets
    // the outline an even number of times, none to the right and two to the left, so it is
    // outside.
    EXPECT_FALSE(TVLHogObject::HitBBox(TPoint{318, 280}, at, boot)) << "the notch above the foot";
}

TEST_F(HogObjectTest, TwoPointsOrNoneNeverHit)
{
    const TVLHogObject::TBounds line = Bounds("0,0;40,30");
    EXPECT_EQ(2u, line.points.size());
    // (20, 15) is the middle of the segment, yet it misses: two points enclose no area.
    EXPECT_FALSE(TVLHogObject::HitBBox(TPoint{20, 15}, TVec2(), line));
    EXPECT_FALSE(TVLHogObject::HitBBox(TPoint{0, 0}, TVec2(), TVLHogObject::TBounds()));
    // A picture supplies no outline of its own, so without a bbox even an enabled, visible object
    // cannot be hit.
    auto unoutlined = Make("<object enabled='1' visible='1' picture='minigame_hog/objects/key'/>");
    EXPECT_FALSE(unoutlined->HitTest(TPoint{0, 0}));
}

TEST_F(HogObjectTest, InvisibleOrFoundObjectsAreNeverHit)
{
    // The touch is the square's centre and the object is enabled, which leaves visible='0' as the
    // reason for the miss.
    auto hidden = Make("<object pos_x='50' pos_y='50' enabled='1' visible='0' bbox='-10,-10;10,-10;10,10;-10,10'/>");
    EXPECT_FALSE(hidden->HitTest(TPoint{50, 50}));

    auto found = Make("<object pos_x='50' pos_y='50' layer='3' enabled='1' visible='1'"
                      " picture='minigame_hog/objects/key' bbox='-10,-10;10,-10;10,10;-10,10'/>");
    // This hit has to come first: it proves that the outline accepts the touch, so the misses
    // below are due to SetHitted.
    ASSERT_TRUE(found->HitTest(TPoint{50, 50}));
    found->SetHitted();
    EXPECT_FALSE(found->IsEnabled());
    EXPECT_FALSE(found->IsVisible());
    EXPECT_FALSE(found->GetSprite()->IsVisible());
    // The two outer touches lie 9 pixels from the centre on each axis, within the square's 10, so
    // more than the middle is checked.
    for (const TPoint touch : {TPoint{50, 50}, TPoint{41, 41}, TPoint{59, 59}})
        EXPECT_FALSE(found->HitTest(touch));
}

} // namespace
