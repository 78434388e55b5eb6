// What a pirate-ship guest does after its meal: the big guest's second order drawn from its own
// seeded generator, the dessert wish, and paying without the dessert.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "guest_service_fixture.h"
#include "pirateship/sim/plate.h"

using namespace VT51;

namespace ps_test {
namespace {

// A neighbour's order that lists the same centre part as the second order 100000.
constexpr int kCentreDish = 100100;

class GuestAfterMealTest : public PSGuestTest
{
protected:
    // Seated at its own seat, served its dish at once (so its mood stays high).
    std::unique_ptr<TPSCustomer> Served(int type, const TVec2& seat, bool wantsDessert = false)
    {
        auto guest = NewGuest(type, 1, kDish);
        guest->SetWantsDessert(wantsDessert);
        SeatGuest(*guest, seat);
        EXPECT_TRUE(RunUntil(*guest, 11, 2.0f));
        EXPECT_TRUE(RunUntilOrderShows(*guest));
        EXPECT_TRUE(guest->SetItem(Item(kDish)));
        return guest;
    }
};

TEST_F(GuestAfterMealTest, BigGuestOrdersOnceMoreUnlistedAndPaysOnlyThat)
{
    auto neighbour = NewGuest(0, 2, kCentreDish);
    SeatGuest(*neighbour, TVec2(600, 100));
    neighbour->SetNoMoodLoss(true);
    ASSERT_TRUE(RunUntil(*neighbour, 11, 2.0f));
    ASSERT_EQ((std::list<int>{100000}), KitchenOrders());

    // Each guest seeds its own generator from the platform's: over a dozen guests every one of the
    // three second orders comes up, and no other. The centre part 100000 is asked for on a plate.
    const std::map<int, int> prices = {{100100, kDishPrice}, {4, kSnackPrice}, {5, kColaPrice}};
    std::vector<std::unique_ptr<TPSCustomer>> guests;
    for (int n = 0; n < 12; ++n)
    {
        guests.push_back(NewGuest(6, 1, kDish));
        SeatGuest(*guests.back(), TVec2(200 + 300 * (n % 3), 100 + 150 * (n / 3)));
    }
    Run(1.5f); // all read the menu and show their order
    for (auto& guest : guests)
        ASSERT_TRUE(guest->SetItem(Item(kDish)));
    Run(2.5f); // eaten
    std::set<int> seen;
    std::vector<int> secondPrices;
    for (auto& guest : guests)
    {
        ASSERT_TRUE(RunUntilOrderShows(*guest));
        ASSERT_EQ(11, guest->GetState());
        const int second = guest->GetItem().code;
        ASSERT_EQ(1u, prices.count(second)) << second;
        seen.insert(second);
        secondPrices.push_back(prices.at(second));
        ASSERT_TRUE(guest->SetItem(Item(second)));
    }
    EXPECT_EQ(3u, seen.size());
    EXPECT_EQ((std::list<int>{100000}), KitchenOrders())
        << "the second orders are not listed, nor does serving them unlist the neighbour's";

    Run(2.5f);
    for (size_t n = 0; n < guests.size(); ++n)
    {
        ASSERT_EQ(25, guests[n]->GetState()) << "one second order only";
        ASSERT_TRUE(guests[n]->SetItem(TPSItemInfo()));
        const auto money = ScoreEvents("money");
        EXPECT_EQ(0u, money.back().find("price " + std::to_string(secondPrices[n]) + " ")) << money.back();
    }
    EXPECT_EQ(guests.size(), ScoreEvents("money").size());
}

TEST_F(GuestAfterMealTest, BigGuestBelowItsSecondOrderMoodGoesToPay)
{
    auto guest = Served(6, TVec2(300, 300));
    guest->DecreaseMood(10 - kSecondOrderMood);
    ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
}

TEST_F(GuestAfterMealTest, DessertWishAtDessertMoodThenPaysWithoutIt)
{
    auto guest = Served(0, TVec2(300, 300), true);
    ASSERT_TRUE(RunUntil(*guest, 12, 4.0f));
    EXPECT_FALSE(guest->WantsDessert());
    ASSERT_TRUE(RunUntilOrderShows(*guest));
    EXPECT_EQ(9, guest->GetItem().code);
    EXPECT_FALSE(guest->GetPlate().GetItem().code == 0) << "the dirty plate waits meanwhile";

    ASSERT_TRUE(guest->SetItem(TPSItemInfo())) << "tapped without a dessert";
    EXPECT_EQ(26, guest->GetState());
    const auto money = ScoreEvents("money");
    ASSERT_EQ(1u, money.size());
    EXPECT_EQ(0u, money[0].find("price " + std::to_string(kDishPrice) + " ")) << money[0];
}

TEST_F(GuestAfterMealTest, DessertServedIsEatenAndTheDishIsPaid)
{
    auto guest = Served(0, TVec2(300, 300), true);
    ASSERT_TRUE(RunUntil(*guest, 12, 4.0f));
    ASSERT_TRUE(RunUntilOrderShows(*guest));
    ASSERT_TRUE(guest->SetItem(Item(9)));
    EXPECT_EQ(13, guest->GetState());
    const auto delivered = ScoreEvents("deliver");
    ASSERT_EQ(2u, delivered.size());
    EXPECT_EQ(0u, delivered[1].find("quality 0 dessert 1")) << delivered[1];
    ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
    ASSERT_TRUE(guest->SetItem(TPSItemInfo()));
    EXPECT_EQ(0u, ScoreEvents("money")[0].find("price " + std::to_string(kDishPrice) + " "));
}

TEST_F(GuestAfterMealTest, DessertWishBelowDessertMoodIsDropped)
{
    auto guest = Served(0, TVec2(300, 300), true);
    guest->DecreaseMood(10 - kDessertMood + 1);
    ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
}

} // namespace
} // namespace ps_test
