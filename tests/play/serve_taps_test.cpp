// A serve tap as the player makes it, in every level of worlds 2 to 5 in both modes: every seat
// taken by a guest waiting for her dish, the heroine holding it, a tap on the guest's order bubble
// or her body where they are drawn (with everything drawn over them) sends the heroine to that
// guest's table, and her visit there serves the dish at once, without a refusal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/pack_level_fixture.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/play/ketta.h"
#include "support/picking_pass.h"
#include "toolkit/refusalsign.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr int kSamples = 12;

std::string At(const TPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

class ServeTaps : public PackLevelTest
{
protected:
    void SetUp() override
    {
        PackLevelTest::SetUp();
        BuildRowFullyEquipped(PackLevel(GetParam().level));
        for (TLRCustomerPlace* seat : Level().GetPlaces())
            SeatGuest(*seat, TLRCustomer::kStateWaitingForDish);
        Run(0.5f); // the bubbles fade in
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    // Whether the seat's table is the one the object stands for.
    static bool OfTable(const TLRObject* reached, const TLRCustomerPlace& seat)
    {
        if (reached == &seat)
            return true;
        const auto* other = dynamic_cast<const TLRCustomerPlace*>(reached);
        return other && other->GetNumber() == seat.GetTableMateNumber();
    }

    // The points a player taps to serve each seated guest: her order bubble's and her body's
    // pixels that nothing drawn over them hides.
    std::vector<std::vector<TPoint>> DrawnGuests()
    {
        Testing::TPickingPass pass;
        pass.PaintOthers(true);
        const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
        for (size_t i = 0; i < seats.size(); ++i)
        {
            const TLRCustomer& guest = *seats[i]->GetCustomer();
            const int id = int(i) + 1;
            pass.Assign(guest.GetBody(), id);
            pass.Assign(guest.GetCloud().GetBubbleSprite(), id);
            for (const TLRDishVisual::TDishPicture& dish : guest.GetCloud().GetDishVisual().GetShown())
                pass.Assign(dish.sprite, id);
        }
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
        std::vector<std::vector<TPoint>> points;
        for (size_t i = 0; i < seats.size(); ++i)
            points.push_back(pass.Samples(int(i) + 1, kSamples));
        return points;
    }

    // Each guest's drawn pixels (sampled): the pointer there is over her table.
    void ExpectEachGuestTakesTheTap()
    {
        const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
        const std::vector<std::vector<TPoint>> drawn = DrawnGuests();
        for (size_t i = 0; i < seats.size(); ++i)
        {
            EXPECT_FALSE(drawn[i].empty())
                << Where() << "the guest at seat " << seats[i]->GetNumber() << " is not drawn";
            std::string missed;
            for (const TPoint& point : drawn[i])
            {
                Level().OnMouseMove(point);
                if (const TLRObject* reached = Level().GetHoverObject(); !OfTable(reached, *seats[i]))
                    missed += " " + At(point) +
                              (reached ? " object kind " + std::to_string(reached->GetObjectID()) : " nothing");
            }
            EXPECT_EQ("", missed) << Where() << "the guest at seat " << seats[i]->GetNumber()
                                  << " drawn there: the tap reaches another object, or nothing";
        }
    }
};

TEST_P(ServeTaps, ATapOnAWaitingGuestWhereSheIsDrawnReachesHerTable)
{
    ExpectEachGuestTakesTheTap();
}

TEST_P(ServeTaps, TheFirstServeTapOnTheOrderServesIt)
{
    TLRKetta& heroine = *Level().GetKetta();
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    const std::vector<std::vector<TPoint>> drawn = DrawnGuests();
    for (size_t i = 0; i < seats.size(); ++i)
    {
        if (drawn[i].empty())
            continue;
        TLRCustomer& guest = *seats[i]->GetCustomer();
        ASSERT_EQ(TLRCustomer::kStateWaitingForDish, guest.GetState());
        heroine.Hand(TLRKetta::kRight).SetOrder(guest.GetOrder());
        // Where the player looks: the dish in her bubble.
        const TPoint point = drawn[i][drawn[i].size() / 2];
        Tap(point);
        for (int frame = 0;
             frame < 400 && !heroine.GetHand(TLRKetta::kRight).empty() && !heroine.GetRefusalSign().IsVisible();
             ++frame)
            Run(0.05f);
        EXPECT_FALSE(heroine.GetRefusalSign().IsVisible())
            << Where() << "the serve tap at " << At(point) << " on seat " << seats[i]->GetNumber() << " refused";
        EXPECT_TRUE(heroine.GetHand(TLRKetta::kRight).empty()) << Where() << "seat " << seats[i]->GetNumber();
        EXPECT_NE(TLRCustomer::kStateWaitingForDish, guest.GetState()) << Where() << "seat " << seats[i]->GetNumber();
        heroine.Hand(TLRKetta::kRight) = TLRDish();
        Run(TRefusalSign::kShowTime + 0.1f);
    }
}

// Every level of every world in both modes, under long_play.
class ServeTapsLong : public ServeTaps
{
};

TEST_P(ServeTapsLong, ATapOnAWaitingGuestWhereSheIsDrawnReachesHerTable)
{
    ExpectEachGuestTakesTheTap();
}

// Level 22, where a player met it; every level under long_play.
INSTANTIATE_TEST_SUITE_P(Met, ServeTaps, ::testing::Values(sPackRow{3, false, 2}), PackRowName);
INSTANTIATE_TEST_SUITE_P(Restaurants, ServeTapsLong, ::testing::ValuesIn(RestaurantRows()), PackRowName);

} // namespace
} // namespace restaurant_test
