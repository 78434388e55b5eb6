// The order bubbles of seated guests, as each restaurant world's seats and guests' files place
// them: at every pair of neighbouring seats, whatever kinds of guest sit there, each guest's
// order is drawn inside its own bubble and clear of its neighbour's, and the two bubbles over one
// table do not overlap, so a player never reads two guests' orders as one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "support/screen_rects.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/play/level.h"

using namespace VT51;

namespace restaurant_test {
namespace {

using VT51::Testing::Overlap;
using VT51::Testing::Text;
using VT51::Testing::Within;

constexpr const char* kSixSeats = R"(<level1 level_time="60" goal="100" expert="200"><places>
  <p x="12" y="22" type="2"/><p x="20" y="22" type="3"/><p x="26" y="22" type="4"/>
  <p x="34" y="22" type="5"/><p x="40" y="22" type="6"/><p x="48" y="22" type="7"/></places></level1>)";

// What every world's guests can order that fills a bubble most: a dish of three products.
const TLROrder& ABigDish(int world)
{
    static const TLROrder kDishes[] = {
        TLROrder(PRODUCT_BREAD_FOR_MEAT, PRODUCT_CUTLET, PRODUCT_POTATO),
        TLROrder(PRODUCT_MEATBALLS, PRODUCT_BROWN_EYES, PRODUCT_SPAGHETTI),
        TLROrder(PRODUCT_WHITE_BREAD, PRODUCT_MEAT, PRODUCT_TOMATO),
        TLROrder(PRODUCT_RICE, PRODUCT_KEBAB, PRODUCT_SOUSE_RED),
    };
    return kDishes[world - 2];
}

// The pictures of the order a bubble shows (the plate under them included).
std::vector<TRect> OrderPictures(const TLRCustomer& guest)
{
    std::vector<TRect> pictures;
    // The visual drawn inside the bubble is the bubble's own; its sprites are the shown ones.
    const TLRDishVisual& dish = guest.GetCloud().GetDishVisual();
    for (const TLRDishVisual::visual& shown : dish.GetShown())
        pictures.push_back(VT51::Testing::ScreenRect(*shown.sprite));
    if (dish.GetPlate().sprite && dish.GetPlate().sprite->IsVisible())
        pictures.push_back(VT51::Testing::ScreenRect(*dish.GetPlate().sprite));
    return pictures;
}

// A seated guest's bubble and the pictures of the order in it, on the screen.
struct sDrawnOrder
{
    TRect bubble;
    std::vector<TRect> pictures;
};

class OrderBubbles : public LevelTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        mLevelXml.Parse(kSixSeats);
        mPathXml.Parse(OpenFloor().c_str());
        Build(mLevelXml.FirstChildElement(), mPathXml.FirstChildElement(), GetParam(), 2);
    }

    // A guest of the kind at the seat, waiting for the dish with its bubble shown.
    TLRCustomer& Seat(TLRCustomerPlace& seat, int kind)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(kind);
        guest->SetColor(COLOR_RED);
        guest->SetOrder(ABigDish(GetParam()));
        guest->Init();
        seat.SetCustomer(guest); // the seat owns it, and deletes the guest seated before
        guest->SetState(TLRCustomer::STATE_WAITING_FOR_DISH);
        return *guest;
    }

    TiXmlDocument mLevelXml;
    TiXmlDocument mPathXml;
};

TEST_P(OrderBubbles, EachSeatedGuestsOrderShowsInItsOwnBubbleOnly)
{
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    ASSERT_EQ(6u, seats.size());
    // Every kind of guest at every seat: where its bubble and its order's pictures are drawn.
    constexpr int kKinds = TLRCustomer::KIND_FEMALE_CELEBRITY + 1;
    std::vector<std::vector<sDrawnOrder>> drawn(seats.size(), std::vector<sDrawnOrder>(kKinds));
    for (size_t n = 0; n < seats.size(); ++n)
        for (int kind = 0; kind < kKinds; ++kind)
        {
            const TLRCustomer& guest = Seat(*seats[n], kind);
            drawn[n][size_t(kind)] = {VT51::Testing::ScreenRect(*guest.GetCloud().GetBubbleSprite()), OrderPictures(guest)};
            ASSERT_FALSE(drawn[n][size_t(kind)].pictures.empty());
            for (const TRect& picture : drawn[n][size_t(kind)].pictures)
                EXPECT_TRUE(Within(picture, drawn[n][size_t(kind)].bubble))
                    << "world " << GetParam() << ", seat " << n + 1 << ", kind " << kind << ": " << Text(picture)
                    << " out of " << Text(drawn[n][size_t(kind)].bubble);
        }
    // Any two guests at neighbouring seats.
    for (size_t n = 0; n + 1 < seats.size(); ++n)
        for (int upper = 0; upper < kKinds; ++upper)
            for (int lower = 0; lower < kKinds; ++lower)
            {
                const sDrawnOrder& first = drawn[n][size_t(upper)];
                const sDrawnOrder& second = drawn[n + 1][size_t(lower)];
                const std::string where = "world " + std::to_string(GetParam()) + ", seats " + std::to_string(n + 1) +
                                          " and " + std::to_string(n + 2) + ", kinds " + std::to_string(upper) +
                                          " and " + std::to_string(lower);
                if (n % 2 == 0) // the two seats of one table
                    EXPECT_FALSE(Overlap(first.bubble, second.bubble))
                        << where << ": " << Text(first.bubble) << " and " << Text(second.bubble);
                for (const auto& [own, other] : {std::pair(&first, &second), std::pair(&second, &first)})
                    for (const TRect& picture : own->pictures)
                        EXPECT_FALSE(Overlap(picture, other->bubble))
                            << where << ": " << Text(picture) << " under " << Text(other->bubble);
            }
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, OrderBubbles, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "World" + std::to_string(info.param); });

} // namespace
} // namespace restaurant_test
