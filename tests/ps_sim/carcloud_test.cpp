// The car guest's order bubble on the pack's window file: its shape and item places by the number
// of orders, what serving one order does to the others, the fade, and the pulse on the interface
// clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/item.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"

namespace {

using ps_test::kFrameMs;
using ps_test::TextureName;
using restaurant_test::Where;
using VT51::TVec2;

// A place away from the origin, so a picture that ignored the bubble's position would show up in
// the sums below.
const TVec2 kAt(400, 200);

// Step moves the interface clock by one frame and updates the bubble inside it, because the pulse
// reads that clock while the fade uses the dt passed in.
class PSCarCloud : public ps_test::PSInterfaceClockTest
{
protected:
    void Step(TPSCarCloud& cloud, uint32_t ms = kFrameMs)
    {
        ClockFrame(ms, [&](float dt) { cloud.Update(dt); });
    }
    // Where picture i stands: its plate (or simple item) slot, less the slot's own offset.
    static TVec2 PictureAt(const TPSCarCloud& cloud, int index)
    {
        return Where(*cloud.GetItemPicture(index).GetComponent(0));
    }
};

TEST_F(PSCarCloud, TheShapeAndItemPlacesFollowTheNumberOfOrders)
{
    struct Case
    {
        std::vector<int> orders;
        const char* shape;
    };
    for (const Case& test : {Case{{4}, "car_cloud1"}, Case{{4, 5}, "car_cloud2"}, Case{{4, 5, 6}, "car_cloud3"}})
    {
        TPSCarCloud cloud(false);
        cloud.SetPosition(kAt);
        cloud.SetOrders(test.orders);
        const int n = int(test.orders.size());
        EXPECT_NE(std::string::npos, TextureName(cloud.GetBubbleSprite()).find(std::string("customers/") + test.shape))
            << n;
        EXPECT_NE(std::string::npos, TextureName(cloud.GetGlowSprite()).find(std::string(test.shape) + "_a")) << n;
        ASSERT_EQ(n, cloud.GetItemCount());
        // Taking an item's offset from its picture leaves the base point of the bubble. Each item
        // must give the same base, so the check holds for one, two or three orders without fixed
        // coordinates.
        const TVec2 first = PictureAt(cloud, 0) - cloud.GetItemOffset(n, 0);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(test.orders[size_t(i)], cloud.GetItemPicture(i).GetItem().code);
            EXPECT_EQ(PictureAt(cloud, i) - cloud.GetItemOffset(n, i), first) << n << " item " << i;
        }
    }
}

TEST_F(PSCarCloud, OneOrderSitsAtTheFilesSingleItemPlaceAndServedLeavesTheShape)
{
    TPSCarCloud cloud(false);
    EXPECT_EQ(6, cloud.GetObjectID());
    EXPECT_EQ(TVec2(0, -8) * cloud.GetSize(), cloud.GetItemOffset(1, 0)) << "items1 of the pack's window file";
    // The probe stays at the origin, so its picture shows the item's place alone. Moving a bubble
    // to kAt must add exactly (400, 200) to it.
    const TVec2 atOrigin = [&] {
        TPSCarCloud probe(false);
        probe.SetOrders({4});
        return PictureAt(probe, 0);
    }();
    cloud.SetPosition(kAt);
    cloud.SetOrders({4});
    EXPECT_EQ(atOrigin + kAt, PictureAt(cloud, 0));
    // Serving the last order leaves no items, but the shape is not chosen again for zero: it
    // remains the one-order picture.
    cloud.EraseOrder(4);
    EXPECT_EQ(0, cloud.GetItemCount());
    EXPECT_NE(std::string::npos, TextureName(cloud.GetBubbleSprite()).find("car_cloud1"))
        << "an emptied bubble keeps its shape";
}

TEST_F(PSCarCloud, ServingTheMiddleOfThreeMovesTheThirdToTheSecondPlaceOfTwo)
{
    TPSCarCloud cloud(false);
    cloud.SetPosition(kAt);
    cloud.SetLayer(30);
    cloud.SetOrders({4, 5, 6});
    const TVec2 thirdBefore = PictureAt(cloud, 2);
    cloud.EraseOrder(5);
    ASSERT_EQ(2, cloud.GetItemCount());
    EXPECT_NE(std::string::npos, TextureName(cloud.GetBubbleSprite()).find("car_cloud2"));
    EXPECT_EQ(6, cloud.GetItemPicture(1).GetItem().code);
    // The old third place less its offset among three gives the base; adding the second offset
    // among two gives where order 6 must now stand.
    EXPECT_EQ(thirdBefore - cloud.GetItemOffset(3, 2) + cloud.GetItemOffset(2, 1), PictureAt(cloud, 1));
    // The bubble was put on layer 30 before its orders were set, so 30 + 2 = 32 is the least
    // layer, and it must survive the new layout.
    EXPECT_LE(32, cloud.GetItemPicture(1).GetComponent(0)->GetLayer()) << "items two layers up";
}

// From {5, 5, 4}, serving 5 leaves {5, 4}. Code 53 matches no order, so both items stay.
TEST_F(PSCarCloud, EqualCodesLoseOnlyTheFirstAndAnUnknownCodeOnlyReshapes)
{
    TPSCarCloud cloud(false);
    cloud.SetOrders({5, 5, 4});
    cloud.EraseOrder(5);
    ASSERT_EQ(2, cloud.GetItemCount());
    EXPECT_EQ(5, cloud.GetItemPicture(0).GetItem().code);
    EXPECT_EQ(4, cloud.GetItemPicture(1).GetItem().code);
    cloud.EraseOrder(53);
    EXPECT_EQ(2, cloud.GetItemCount());
}

TEST_F(PSCarCloud, ItFadesInAndOutInAboutAFifthOfASecond)
{
    TPSCarCloud cloud(false);
    cloud.SetOrders({4});
    EXPECT_FLOAT_EQ(0.0f, cloud.GetAlpha());
    cloud.Show();
    Step(cloud);
    // A 20 ms frame at 5.1 per second adds about 0.102, and the items take the bubble's alpha.
    EXPECT_NEAR(5.1f * 0.02f, cloud.GetAlpha(), 0.01f);
    EXPECT_FLOAT_EQ(cloud.GetAlpha(), cloud.GetItemPicture(0).GetComponent(0)->mDrawSpec.mAlpha);
    // With the step above this makes 11 frames, 11 × 0.102 = 1.12, so the alpha must stop at 1 and
    // the showing flag must drop.
    for (int i = 0; i < 10; ++i)
        Step(cloud);
    EXPECT_FLOAT_EQ(1.0f, cloud.GetAlpha());
    EXPECT_FALSE(cloud.IsShowing());
    cloud.Hide();
    for (int i = 0; i < 11; ++i)
        Step(cloud);
    EXPECT_FLOAT_EQ(0.0f, cloud.GetAlpha());
    EXPECT_FALSE(cloud.IsHiding());
}

TEST_F(PSCarCloud, WhileBlinkingEverythingTakesThePulsesScaleAndHideStopsIt)
{
    TPSCarCloud cloud(false);
    cloud.SetOrders({4, 5});
    EXPECT_FLOAT_EQ(cloud.GetSize(), ScaleOf(cloud.GetBubbleSprite())) << "at rest";
    // At rest the items are drawn at the bubble's size times kItemScale. While blinking they take
    // the pulse itself, without that factor, as the check on item 1 below shows.
    EXPECT_FLOAT_EQ(TPSCarCloud::kItemScale * cloud.GetSize(), ScaleOf(cloud.GetItemPicture(0).GetComponent(0)));
    cloud.SetOrderBlink(true);
    EXPECT_TRUE(cloud.GetGlowSprite()->IsVisible());
    for (int i = 0; i < 8; ++i)
        Step(cloud);
    const float pulse = ScaleOf(cloud.GetBubbleSprite());
    EXPECT_GT(pulse, cloud.GetSize()) << "the pulse grows it from its size at rest";
    EXPECT_FLOAT_EQ(pulse, ScaleOf(cloud.GetGlowSprite()));
    EXPECT_FLOAT_EQ(pulse, ScaleOf(cloud.GetItemPicture(1).GetComponent(0)));
    // Hide puts out the glow and the blink at once, before any update. The next step must then
    // leave the scale alone, not return it to the size at rest.
    cloud.Hide();
    EXPECT_FALSE(cloud.GetGlowSprite()->IsVisible());
    EXPECT_FALSE(cloud.IsBlinking());
    Step(cloud);
    EXPECT_FLOAT_EQ(pulse, ScaleOf(cloud.GetBubbleSprite())) << "a stopped pulse keeps its last scale";
}

} // namespace
