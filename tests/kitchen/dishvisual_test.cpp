// The dish visual on the log ride's items file: which pictures an order shows, the marks, and
// eating bite by bite; a broken items file shows what it can.
#include <gtest/gtest.h>

#include "ox/xml.h"
#include "restaurant/kitchen/dishvisual.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"

using restaurant_test::RestaurantTest;

namespace {

std::string TextureName(const TLRDishVisual::TDishPicture& picture)
{
    // A sprite may have no texture, so the pointer is tested before the name is read; such a
    // picture then fails the name checks instead of crashing the run.
    const VT51::TTexturePtr texture = picture.sprite->GetTexture();
    return texture ? texture->GetName().get_utf8() : "";
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class KitchenDishVisual : public RestaurantTest
{
protected:
    // Frames of the milliseconds while the visual eats, at most the seconds; the seconds it ate.
    float EatFor(TLRDishVisual& visual, float seconds, uint32_t ms = 10)
    {
        // The time is counted from the frame lengths and not asked of the visual, so the result is
        // a multiple of ms: a meal of 2.5 s takes about 250 frames of 10 ms. The cap stops a meal
        // that never ends, and callers notice it because the result is then about the cap itself.
        float eaten = 0.0f;
        while (visual.mEating && eaten < seconds)
        {
            Frame(ms, [&](float dt) { visual.Update(dt); });
            eaten += float(ms) / 1000.0f;
        }
        return eaten;
    }
    // Frames shown past the first, plus one for every picture eaten up.
    static int Bites(const TLRDishVisual& visual)
    {
        // Frames count from 0, so the current frame is the number of bites already shown. The bite
        // that finishes a picture hides its sprite instead of moving the frame, hence the extra
        // one: a picture of 3 frames eaten up gives 2 + 1 = 3. Still pictures have no animation
        // and are skipped.
        int bites = 0;
        for (const auto& picture : visual.GetShown())
            if (picture.animated)
                bites += picture.animated->GetCurrentFrame() + (picture.sprite->IsVisible() ? 0 : 1);
        return bites;
    }
};

TEST_F(KitchenDishVisual, TheLargestCombinedPictureWins)
{
    TLRDishVisual visual;
    visual.Setup(TLROrder(kProductBreadForSoup, kProductSoupClam, kProductSouseWhite));
    ASSERT_EQ(1u, visual.GetShown().size());
    EXPECT_TRUE(Contains(TextureName(visual.GetShown()[0]), "soup_clam_bread_white"))
        << TextureName(visual.GetShown()[0]);
    visual.Setup(TLROrder(kProductBreadForSoup, kProductSoupClam));
    ASSERT_EQ(1u, visual.GetShown().size());
    EXPECT_TRUE(Contains(TextureName(visual.GetShown()[0]), "soup_clam_bread"));
    // No single picture covers bread, clam and red sauce together, so the largest match is the
    // pair, and the product left over adds a picture of its own.
    visual.Setup(TLROrder(kProductBreadForSoup, kProductSoupClam, kProductSouseRed));
    ASSERT_EQ(2u, visual.GetShown().size()) << "the pair's picture and the red sauce's own";
    EXPECT_TRUE(visual.GetPlate().sprite->IsVisible());
}

TEST_F(KitchenDishVisual, ShowsNothingForAnEmptyOrderAndThePlateAloneWhenForced)
{
    TLRDishVisual visual;
    EXPECT_TRUE(visual.GetShown().empty());
    EXPECT_FALSE(visual.GetPlate().sprite->IsVisible());
    visual.ForceEmptyPlate();
    EXPECT_TRUE(visual.GetShown().empty());
    EXPECT_TRUE(visual.GetPlate().sprite->IsVisible());
    EXPECT_FALSE(visual.GetChili().sprite->IsVisible());
}

TEST_F(KitchenDishVisual, MarksFollowTheDishAndEatingHidesThem)
{
    TLRDishVisual visual;
    TLRDish plain;
    plain.AddToOrder(kProductMeat);
    visual.Setup(plain);
    EXPECT_FALSE(visual.GetQualityMark()->GetCircle()->IsVisible());
    EXPECT_FALSE(visual.GetChili().sprite->IsVisible());
    // The copy differs from the plain dish in quality and spice alone, so a mark that appears now
    // comes from these two fields and not from the meat.
    TLRDish dish = plain;
    dish.mQuality = 1;
    dish.mSpiced = true;
    visual.Setup(dish);
    EXPECT_TRUE(visual.GetQualityMark()->GetCircle()->IsVisible());
    EXPECT_TRUE(visual.GetChili().sprite->IsVisible());
    visual.SetPosition(VT51::TVec2(200, 100));
    visual.StartEat();
    EXPECT_FALSE(visual.GetQualityMark()->GetCircle()->IsVisible());
    EXPECT_FALSE(visual.GetChili().sprite->IsVisible());
    // The first component of the sprite's matrix is its horizontal scale; StartEat has shrunk the
    // dish from full size to 0.75.
    const VT51::TDrawSpec& spec = visual.GetShown()[0].sprite->mDrawSpec;
    EXPECT_FLOAT_EQ(0.75f, spec.mMatrix[0].x) << "three quarters";
    visual.SetVisible(true);
    EXPECT_TRUE(visual.GetQualityMark()->GetCircle()->IsVisible()) << "after a photo everything shows again";
    EXPECT_TRUE(visual.GetChili().sprite->IsVisible());
}

TEST_F(KitchenDishVisual, ThreeAndTwoFramesGiveFourBites)
{
    TLRDishVisual visual;
    visual.Setup(TLROrder(kProductPotato, kProductSouseWhite)); // 3 and 2 bite frames
    ASSERT_EQ(5, visual.GetFramesLeft());
    // The interval is the eating time less a margin of 0.1 s, shared among the bite frames: (2.6 -
    // 0.1) / 5 = 0.5 s. Five intervals make the 2.5 s expected below, but the fifth expiry ends
    // the meal without a bite, which is why four bites are counted.
    visual.SetEatTime(2.6f);
    EXPECT_FLOAT_EQ(0.5f, visual.GetBiteInterval());
    visual.StartEat();
    const float eaten = EatFor(visual, 10.0f);
    EXPECT_FALSE(visual.mEating);
    EXPECT_NEAR(2.5f, eaten, 0.1f);
    EXPECT_EQ(4, Bites(visual));
    int visible = 0;
    for (const auto& picture : visual.GetShown())
        visible += picture.sprite->IsVisible() ? 1 : 0;
    EXPECT_GE(visible, 1) << "the last bite is left on the plate";
}

TEST_F(KitchenDishVisual, EatingEndsOnTimeWithEveryPictureHidden)
{
    TLRDishVisual visual;
    visual.Setup(TLROrder(kProductPotato, kProductSouseWhite));
    visual.SetEatTime(2.6f);
    visual.SetVisible(false);
    visual.StartEat();
    EXPECT_NEAR(2.5f, EatFor(visual, 10.0f), 0.1f);
    EXPECT_FALSE(visual.mEating);
    // Both pictures stay at frame 0 and are invisible, so Bites gives 0 + 1 for the potato and 0 +
    // 1 for the sauce; the 2 taken off leaves the bites really made.
    EXPECT_EQ(0, Bites(visual) - 2) << "hidden pictures count as eaten and take no bite";
}

TEST_F(KitchenDishVisual, StillPicturesEndEatingAtTheFirstExpiry)
{
    TLRDishVisual visual;
    visual.Setup(TLROrder(kProductIce)); // a still picture
    EXPECT_EQ(0, visual.GetFramesLeft());
    // With no bite frames the time is not divided: 1.1 - 0.1 leaves one interval of 1 s, and its
    // end is the end of the meal. Below, 0.05 s is less than the margin, and the interval is held
    // at 0 instead of going negative.
    visual.SetEatTime(1.1f);
    visual.StartEat();
    EXPECT_NEAR(1.0f, EatFor(visual, 5.0f), 0.02f);
    visual.Setup(TLROrder(kProductIce));
    visual.SetEatTime(0.05f);
    EXPECT_EQ(0.0f, visual.GetBiteInterval()) << "a meal shorter than the margin does not wait";
}

TEST_F(KitchenDishVisual, AProductWithoutPictureShowsNothing)
{
    TLRDishVisual visual;
    // The kebab has no picture in this world's items file; it is passed over without keeping the
    // meat beside it from being shown.
    visual.Setup(TLROrder(kProductKebab, kProductMeat));
    ASSERT_EQ(1u, visual.GetShown().size());
    EXPECT_TRUE(Contains(TextureName(visual.GetShown()[0]), "/meat"));
}

TEST_F(KitchenDishVisual, ABrokenItemsFileShowsWhatItCan)
{
    VT51::Testing::TDebugCapture capture;
    VT51::TiXmlDocument broken;
    // An unknown type, an item without a type and an override without its products come before the
    // one good entry, so the meat shows only if reading goes on past each bad one. The capture is
    // opened before Init, which is where the complaints are made, and the document is declared
    // before the visual and so outlives it.
    broken.Parse("<items><item type='meatt' texture='x'/><item texture='y'/><override texture='z'/>"
                 "<item type='meat' texture='restaurants/log_ride/items/meat'/></items>");
    TLRDishVisual visual;
    visual.Init(broken.RootElement());
    visual.Setup(TLROrder(kProductMeat));
    EXPECT_EQ(1u, visual.GetShown().size());
    EXPECT_TRUE(capture.Contains("meatt")) << capture.Text();
    EXPECT_TRUE(capture.Contains("missing")) << capture.Text();
}

} // namespace
