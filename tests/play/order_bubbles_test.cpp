// The order bubbles of seated guests, as each restaurant world's seats and guests' files place
// them: at every pair of neighbouring seats, whatever kinds of guest sit there, each guest's
// order is drawn inside its own bubble and clear of its neighbour's, and the two bubbles over one
// table do not overlap, so a player never reads two guests' orders as one.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "support/guest_kinds_kept.h"
#include "support/screen_rects.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carcloud.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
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
        TLROrder(kProductBreadForMeat, kProductCutlet, kProductPotato),
        TLROrder(kProductMeatballs, kProductBrownEyes, kProductSpaghetti),
        TLROrder(kProductWhiteBread, kProductMeat, kProductTomato),
        TLROrder(kProductRice, kProductKebab, kProductSouseRed),
    };
    return kDishes[world - 2];
}

// The pictures of the order a bubble shows (the plate under them included).
std::vector<TRect> OrderPictures(const TLRCustomer& guest)
{
    std::vector<TRect> pictures;
    // The visual drawn inside the bubble is the bubble's own; its sprites are the shown ones.
    const TLRDishVisual& dish = guest.GetCloud().GetDishVisual();
    for (const TLRDishVisual::TDishPicture& shown : dish.GetShown())
        pictures.push_back(VT51::Testing::ScreenRect(*shown.sprite));
    if (dish.GetPlate().sprite && dish.GetPlate().sprite->IsVisible())
        pictures.push_back(VT51::Testing::ScreenRect(*dish.GetPlate().sprite));
    return pictures;
}

// A seated guest's bubble and the pictures of the order in it, on the screen.
struct TDrawnOrder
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
        mKept = std::make_unique<VT51::Testing::TGuestKindsKept<TLRCustomer>>(TLRCustomer::kKindFemaleCelebrity + 1);
    }

    void TearDown() override
    {
        mKept.reset();
        LevelTest::TearDown();
    }

    // A guest of the kind at the seat, waiting for the dish with its bubble shown.
    TLRCustomer& Seat(TLRCustomerPlace& seat, int kind)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(kind);
        guest->SetColor(kColorRed);
        guest->SetOrder(ABigDish(GetParam()));
        guest->Init();
        seat.SetCustomer(guest); // the seat owns it, and deletes the guest seated before
        guest->SetState(TLRCustomer::kStateWaitingForDish);
        return *guest;
    }

    TiXmlDocument mLevelXml;
    TiXmlDocument mPathXml;
    std::unique_ptr<VT51::Testing::TGuestKindsKept<TLRCustomer>> mKept;
};

TEST_P(OrderBubbles, EachSeatedGuestsOrderShowsInItsOwnBubbleOnly)
{
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    ASSERT_EQ(6u, seats.size());
    // Every kind of guest at every seat: where its bubble and its order's pictures are drawn.
    constexpr int kKinds = TLRCustomer::kKindFemaleCelebrity + 1;
    std::vector<std::vector<TDrawnOrder>> drawn(seats.size(), std::vector<TDrawnOrder>(kKinds));
    for (size_t n = 0; n < seats.size(); ++n)
        for (int kind = 0; kind < kKinds; ++kind)
        {
            const TLRCustomer& guest = Seat(*seats[n], kind);
            drawn[n][size_t(kind)] = {VT51::Testing::ScreenRect(*guest.GetCloud().GetBubbleSprite()),
                                      OrderPictures(guest)};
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
                const TDrawnOrder& first = drawn[n][size_t(upper)];
                const TDrawnOrder& second = drawn[n + 1][size_t(lower)];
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

// Every level of the world's packs that brings cars, with its own seats: the bubble of the car at
// the drive-up window lies clear of the bubble of every kind of guest at every seat.
class CarBubble : public LevelTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CarBubble, LiesClearOfEverySeatedGuestsBubble)
{
    const int world = GetParam();
    LoadWorld(world);
    const VT51::Testing::TGuestKindsKept<TLRCustomer> kept(TLRCustomer::kKindFemaleCelebrity + 1);
    TiXmlElement* path = PackRoot(PackFolder(world) + "path" + std::to_string(world) + ".xml", "path");
    ASSERT_NE(nullptr, path);
    std::set<std::string> layouts; // a layout of seats checked once
    for (const char* kind : {"pack", "pack_expert"})
    {
        TiXmlElement* pack = PackRoot(PackFolder(world) + kind + std::to_string(world) + ".xml", "levels");
        ASSERT_NE(nullptr, pack);
        for (TiXmlElement* element = pack->FirstChildElement(); element; element = element->NextSiblingElement())
        {
            const TiXmlElement* places = element->FirstChildElement("places");
            if (!element->FirstChildElement("line7") || !places)
                continue;
            std::string xml = R"(<level1 level_time="60" goal="100" expert="200"><places>)";
            for (const TiXmlElement* place = places->FirstChildElement(); place; place = place->NextSiblingElement())
                xml += std::string("<p x=\"") + place->Attribute("x") + "\" y=\"" + place->Attribute("y") +
                       "\" type=\"" + place->Attribute("type") + "\"/>";
            xml +=
                R"(</places><line7><customer1 type="5" color="1" count="1" time="0.5" order_1="2" order_2="4" order_3="2"/></line7></level1>)";
            if (!layouts.insert(xml).second)
                continue;
            SCOPED_TRACE(std::string(kind) + " " + element->Value());
            TiXmlDocument document;
            document.Parse(xml.c_str());
            Build(document.FirstChildElement(), path, world, 2);
            TLRCustomerQueue& line = *Level().GetCustomerQueue();
            for (int frame = 0; frame < 600 && !(line.GetCar() && line.GetCar()->GetState() == TLRCar::kStateAtWindow);
                 ++frame)
                Frame(50, [&](float dt) { Level().Update(dt); });
            ASSERT_TRUE(line.GetCar() && line.GetCar()->GetState() == TLRCar::kStateAtWindow);
            const TRect car = VT51::Testing::ScreenRect(*line.GetCar()->GetCloud().GetBubbleSprite());
            const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
            for (size_t n = 0; n < seats.size(); ++n)
                for (int guestKind = 0; guestKind <= TLRCustomer::kKindFemaleCelebrity; ++guestKind)
                {
                    auto* guest = new TLRCustomer();
                    guest->SetCustomerType(guestKind);
                    guest->SetColor(kColorRed);
                    guest->SetOrder(ABigDish(world));
                    guest->Init();
                    seats[n]->SetCustomer(guest);
                    guest->SetState(TLRCustomer::kStateWaitingForDish);
                    const TRect bubble = VT51::Testing::ScreenRect(*guest->GetCloud().GetBubbleSprite());
                    EXPECT_FALSE(Overlap(car, bubble)) << "seat " << n + 1 << ", kind " << guestKind << ": car "
                                                       << Text(car) << ", guest " << Text(bubble);
                }
            DeleteLevel();
        }
    }
    EXPECT_FALSE(layouts.empty()) << "some level brings cars";
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, CarBubble, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, OrderBubbles, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace restaurant_test
