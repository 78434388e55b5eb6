// Every level of every restaurant world's packs, story and expert, with its own seats and, where
// cars come, the drive-up window: wherever the level puts its seats and the car, and whatever kind
// of guest sits where, no two order bubbles are drawn over one another, neither two seated guests'
// (at one table or at neighbouring ones) nor a seated guest's and the car's, so a player never
// reads two orders as one. Each bubble is looked at as large as it is drawn: at the height of its
// pulse (while the heroine carries what it asks for). Where a seat is drawn depends on the number
// of the level's seats alone, so each number of seats, with a car and without, is checked once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carcloud.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/guestfiles.h"
#include "restaurant/play/level.h"
#include "support/bubble_pulse.h"
#include "support/guest_kinds_kept.h"
#include "support/screen_rects.h"
#include "support/shown_bubbles.h"

using namespace VT51;

namespace restaurant_test {
namespace {

using VT51::Testing::LargestPulse;
using VT51::Testing::ScreenRect;
using VT51::Testing::TShownBubble;

// A car that orders three dishes: its widest bubble.
constexpr const char* kCarOfThreeOrders =
    R"(<line7><customer1 type="5" color="1" count="1" time="0.5" order_1="2" order_2="4" order_3="2"/></line7>)";

class PackOrderBubbles : public LevelTest, public ::testing::WithParamInterface<int>
{
protected:
    // The bubble of every kind of guest at every seat, waiting for a dish of the world's, at the
    // height of its pulse.
    std::vector<TShownBubble> SeatedBubbles(float pulse)
    {
        std::vector<TShownBubble> bubbles;
        for (TLRCustomerPlace* seat : Level().GetPlaces())
            for (int kind = 0; kind <= TLRCustomer::kKindFemaleCelebrity; ++kind)
            {
                auto* guest = new TLRCustomer();
                guest->SetCustomerType(kind);
                guest->SetColor(kColorRed);
                guest->SetOrder(TLROrder(kProductCola));
                guest->Init();
                seat->SetCustomer(guest); // the seat owns it, and deletes the guest seated before
                guest->SetState(TLRCustomer::kStateWaitingForDish);
                guest->GetCloud().SetScale(pulse);
                bubbles.push_back({seat->GetNumber(),
                                   "seat " + std::to_string(seat->GetNumber()) + " (kind " + std::to_string(kind) + ")",
                                   ScreenRect(*guest->GetCloud().GetBubbleSprite())});
            }
        return bubbles;
    }
};

TEST_P(PackOrderBubbles, NoTwoBubblesOfALevelLieOverOneAnother)
{
    const int world = GetParam();
    LoadWorld(world);
    const VT51::Testing::TGuestKindsKept<TLRCustomer> kept(TLRCustomer::kKindFemaleCelebrity + 1);
    const float pulse = LargestPulse(guestfiles::kBlinkCurves);
    ASSERT_GT(pulse, 1.0f) << "the pulse grows the bubbles";
    TiXmlElement* path = PackRoot(PackFolder(world) + "path" + std::to_string(world) + ".xml", "path");
    ASSERT_NE(nullptr, path);
    std::set<std::string> layouts; // seats and car
    for (const char* mode : {"pack", "pack_expert"})
    {
        TiXmlElement* pack = PackRoot(PackFolder(world) + mode + std::to_string(world) + ".xml", "levels");
        ASSERT_NE(nullptr, pack) << mode;
        for (TiXmlElement* element = pack->FirstChildElement(); element; element = element->NextSiblingElement())
        {
            if (!element->FirstChildElement("places"))
                continue;
            if (!layouts.insert(Testing::SeatsLayout(*element)).second)
                continue;
            const std::string where = std::string(mode) + " " + element->Value() + ": ";
            TiXmlDocument document;
            document.Parse(
                Testing::SeatsAndCar(*element, R"(level_time="60" goal="100" expert="200")", "p", kCarOfThreeOrders)
                    .c_str());
            Build(document.FirstChildElement(), path, world, 10);
            std::vector<TShownBubble> bubbles;
            if (element->FirstChildElement("line7"))
            {
                TLRCustomerQueue& line = *Level().GetCustomerQueue();
                for (int frame = 0;
                     frame < 600 && !(line.GetCar() && line.GetCar()->GetState() == TLRCar::kStateAtWindow); ++frame)
                    Frame(50, [&](float dt) { Level().Update(dt); });
                ASSERT_TRUE(line.GetCar() && line.GetCar()->GetState() == TLRCar::kStateAtWindow) << where;
                line.GetCar()->GetCloud().SetScale(pulse);
                bubbles.push_back({0, "the car", ScreenRect(*line.GetCar()->GetCloud().GetBubbleSprite())});
            }
            for (const TShownBubble& seated : SeatedBubbles(pulse))
                bubbles.push_back(seated);
            Testing::ExpectApartAndOnScreen(bubbles, where);
            DeleteLevel();
        }
    }
    EXPECT_FALSE(layouts.empty());
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, PackOrderBubbles, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace restaurant_test
