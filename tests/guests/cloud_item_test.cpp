// The order bubble's fades, pulse and photo mode; the table item's pictures per world.
#include "guest_fixture.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customeritem.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;
using guests_test::GuestTest;
using guests_test::kSoup;

namespace {

using CloudTest = GuestTest;

// While a fade runs, either way, the bubble answers with an empty item; before and after it, the
// item is given out even when the bubble is hidden. A tenth of a second brings the fade to 0.51,
// and a second one would pass 1 and stops there.
TEST_F(CloudTest, AnswersItsItemOnlyBetweenFades)
{
    TLRCloud cloud;
    cloud.SetItem(kSoup);
    EXPECT_TRUE(cloud.GetItem().Compare(kSoup)) << "hidden, not fading";
    cloud.Show();
    EXPECT_TRUE(cloud.GetItem().empty());
    cloud.Update(0.1f);
    EXPECT_NEAR(0.51f, cloud.GetAlpha(), 1e-4f);
    EXPECT_TRUE(cloud.GetItem().empty());
    cloud.Update(0.1f);
    EXPECT_FLOAT_EQ(1.0f, cloud.GetAlpha());
    EXPECT_TRUE(cloud.GetItem().Compare(kSoup));

    cloud.Hide();
    EXPECT_TRUE(cloud.GetItem().empty());
    cloud.Update(0.1f);
    cloud.Show(); // reverses from where the fade-out stands
    // Show() itself doesn't move the alpha. It stays at the 0.49 the fade-out had reached, and the
    // next tenth of a second is enough to fill it.
    EXPECT_NEAR(0.49f, cloud.GetAlpha(), 1e-4f);
    cloud.Update(0.1f);
    EXPECT_FLOAT_EQ(1.0f, cloud.GetAlpha());
    cloud.Hide();
    // A quarter of a second is longer than a whole fade needs, so this one step ends exactly at 0
    // and not below.
    cloud.Update(0.25f);
    EXPECT_FLOAT_EQ(0.0f, cloud.GetAlpha());
    EXPECT_TRUE(cloud.GetItem().Compare(kSoup)) << "the wish stays after the picture went";
    EXPECT_TRUE(cloud.GetDishVisual().GetShown().empty());
}

// Hiding ends the blinking before the fade is over. The scale isn't put back to 1: a further frame
// leaves it where the curve had brought it.
TEST_F(CloudTest, HideStopsThePulseAtOnce)
{
    TLRCloud cloud;
    cloud.SetOrderBlink(true);
    EXPECT_TRUE(cloud.GetBlinkSprite()->IsVisible());
    Frame(100, [&](float dt) { cloud.Update(dt); });
    const float pulsed = cloud.GetBubbleSprite()->mDrawSpec.mMatrix[0].x;
    EXPECT_GT(pulsed, 1.0f) << "the blink curve's scale";
    cloud.Hide();
    EXPECT_FALSE(cloud.IsBlinking());
    EXPECT_FALSE(cloud.GetBlinkSprite()->IsVisible());
    Frame(100, [&](float dt) { cloud.Update(dt); });
    EXPECT_FLOAT_EQ(pulsed, cloud.GetBubbleSprite()->mDrawSpec.mMatrix[0].x)
        << "the scale stays where the pulse left it";
}

// The dish is only hidden behind the camera: leaving photo mode brings it back without the item
// being set again.
TEST_F(CloudTest, PhotoModeSwapsTheDishForTheCamera)
{
    TLRCloud cloud;
    cloud.SetItem(kSoup);
    cloud.SetPhotoMode(true);
    EXPECT_TRUE(cloud.GetPhotoSprite()->IsVisible());
    for (const auto& picture : cloud.GetDishVisual().GetShown())
        EXPECT_FALSE(picture.sprite->IsVisible());
    cloud.SetPhotoMode(false);
    EXPECT_FALSE(cloud.GetPhotoSprite()->IsVisible());
    ASSERT_FALSE(cloud.GetDishVisual().GetShown().empty());
    EXPECT_TRUE(cloud.GetDishVisual().GetShown().front().sprite->IsVisible());
}

using TableItemTest = GuestTest;

TEST_F(TableItemTest, ShowsKnownProductsAtHalfSize)
{
    TLRCustomerItem item;
    EXPECT_FALSE(item.GetSprite()->IsVisible());
    EXPECT_FLOAT_EQ(0.5f, item.GetSprite()->mDrawSpec.mMatrix[0].x);
    // One item goes through all cases in turn, so visibility has to switch both ways: the orange
    // juice must show again after the clam soup has hidden the sprite.
    struct
    {
        eProduct product;
        bool shown;
    } cases[] = {{kProductCola, true},  {kProductIce, true},       {kProductDessert, true},    {kProductSnack, true},
                 {kProductNone, false}, {kProductSoupClam, false}, {kProductOrangeJuice, true}};
    for (const auto& c : cases)
    {
        item.SetProduct(c.product);
        EXPECT_EQ(c.shown, item.GetSprite()->IsVisible()) << int(c.product);
    }
    item.SetProduct(kProductSnack);
    ASSERT_TRUE(item.GetSprite()->GetTexture());
    EXPECT_GT(item.GetSprite()->GetTexture()->GetWidth(), 8u) << "the log ride's snack picture";
}

// Some products have no picture in a given world. The item still counts as visible then, with the
// texture the manager returns for an empty name, so visibility alone doesn't prove that a picture
// is seen.
TEST_F(TableItemTest, SubmarineSnackAndOtherWorldsJuicesShowTheEmptyPicture)
{
    TLRCustomerItem logRide;
    logRide.SetProduct(kProductOrangeJuice);
    EXPECT_TRUE(logRide.GetSprite()->IsVisible());
    const TTexturePtr empty = TResourceManager::GetInstance()->GetTexture(str(), false);
    EXPECT_EQ(empty, logRide.GetSprite()->GetTexture());

    // The world is switched before the second item is made, so that item belongs to it from the
    // start. The snack chosen here is the one that has a real picture in the log ride.
    GetShellLink().currentWorld = 4;
    TLRCustomerItem submarine;
    submarine.SetProduct(kProductSnack);
    EXPECT_TRUE(submarine.GetSprite()->IsVisible()) << "counts as shown";
    EXPECT_EQ(empty, submarine.GetSprite()->GetTexture());
}

} // namespace
