// A pirate-ship guest's order and service: the main road from its seat to the cleared table,
// what each order costs, the dish of the day and the kitchen order list.
#include <gtest/gtest.h>

#include "guest_service_fixture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/plate.h"
#include "progress/statistics.h"

using namespace VT51;

namespace ps_test {
namespace {

// Plate, left part, right part and centre part.
constexpr int kDish = 111100;
constexpr int kOtherDish = 121100;
constexpr int kDishOfTheDay = 201100;
const TVec2 kSeat(300, 400);

class GuestServiceTest : public PSGuestTest
{
protected:
    // Seated, its order shown in the bubble.
    std::unique_ptr<TPSCustomer> Ordering(int order, int dishDayOrder = 0, const TVec2& seat = kSeat)
    {
        auto guest = NewGuest(0, 1, order, dishDayOrder);
        SeatGuest(*guest, seat);
        EXPECT_TRUE(RunUntil(*guest, 11, 2.0f));
        EXPECT_TRUE(RunUntilOrderShows(*guest));
        return guest;
    }
};

TEST_F(GuestServiceTest, MainRoadFromTheSeatToTheClearedTable)
{
    auto guest = NewGuest(0, 1, kDish);
    EXPECT_EQ(1, Level().mCustomersTotal);
    SeatGuest(*guest, kSeat);
    EXPECT_EQ(10, guest->GetState());
    ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
    EXPECT_EQ((std::list<int>{100000, 10000, 1000}), KitchenOrders()) << "the order is listed by its parts";
    EXPECT_FALSE(guest->SetItem(Item(kDish))) << "refused while the bubble fades in";
    EXPECT_EQ(11, guest->GetState());
    ASSERT_TRUE(RunUntilOrderShows(*guest));
    EXPECT_EQ(kDish, guest->GetItem().code);
    EXPECT_FALSE(guest->SetItem(Item(kOtherDish)));

    ASSERT_TRUE(guest->SetItem(Item(30000000 + kDish, 3))) << "the ten-millions digit is not compared";
    EXPECT_EQ(14, guest->GetState());
    EXPECT_TRUE(KitchenOrders().empty());
    const auto delivered = ScoreEvents("deliver");
    ASSERT_EQ(1u, delivered.size());
    EXPECT_EQ(0u, delivered[0].find("quality 3 dessert 0")) << delivered[0];
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_bring"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_eat"));
    EXPECT_TRUE(guest->GetPlate().mEating);
    EXPECT_EQ(kDish, guest->GetPlate().GetItem().code);

    ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
    EXPECT_EQ(3, guest->GetPlate().GetItem().code) << "a dirty plate";
    EXPECT_EQ(1, guest->GetItem().code) << "asks for the payment";
    EXPECT_TRUE(guest->GetMoneySprite()->IsVisible());
    ASSERT_TRUE(guest->SetItem(sPSItemInfo()));
    const auto money = ScoreEvents("money");
    ASSERT_EQ(1u, money.size());
    EXPECT_EQ(0u, money[0].find("price 20 mood " + std::to_string(guest->GetMood()))) << money[0];
    EXPECT_EQ(26, guest->GetState());

    ASSERT_TRUE(RunUntil(*guest, 28, 1.0f));
    EXPECT_FALSE(guest->GetBodySprite()->IsVisible());
    EXPECT_EQ(3, guest->GetItem().code) << "the dirty plate waits";
    EXPECT_FALSE(guest->SetItem(Item(kDish))) << "clearing takes empty hands";
    EXPECT_TRUE(guest->SetItem(sPSItemInfo()));
    EXPECT_EQ(29, guest->GetState());
    EXPECT_EQ(1u, ScoreEvents("clear").size());
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_clear"));
    EXPECT_FALSE(guest->SetItem(sPSItemInfo())) << "cleared once";

    EXPECT_EQ(1, Level().mCustomersServed);
    EXPECT_EQ(0, Level().mCustomersLostOnTable);
    EXPECT_EQ(1, TStatistics::GetInstance()->mCustomersLeft);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_exit_happy"));
    EXPECT_TRUE(ScoreEvents("penalty").empty());
}

// The bubble answers nothing while it fades in; the price and the way of eating come from the
// order itself (a cola once cost a dish's price and was eaten from a plate).
TEST_F(GuestServiceTest, OrderPricedAndEatenByItsCode)
{
    struct Case
    {
        int order, price, eatingState, servedState;
    };
    const Case cases[] = {
        {5, kColaPrice, 19, 19}, {6, kColaPrice, 19, 19}, {4, kSnackPrice, 17, 17},
        {9, kDessertPrice, 13, 13}, {kDish, kDishPrice, 14, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        auto guest = NewGuest(0, 1, c.order);
        SeatGuest(*guest, kSeat);
        ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
        ASSERT_EQ(0, guest->GetCloud().GetItem().code) << "still fading in";
        EXPECT_EQ(c.price, guest->GetPrice());
        EXPECT_EQ(c.eatingState, guest->GetEatingState());
        ASSERT_TRUE(RunUntilOrderShows(*guest));
        ASSERT_TRUE(guest->SetItem(Item(c.order)));
        EXPECT_EQ(c.servedState, guest->GetState());
        Forget(*guest);
    }
}

TEST_F(GuestServiceTest, ChiliMakesTheGuestEatFaster)
{
    struct Case
    {
        int chili, state;
        const char* sound;
    };
    const Case cases[] = {{0, 14, "audio/sfx/game/person_eat"},
                          {1, 15, "audio/sfx/game/person_eat_fast"},
                          {2, 16, "audio/sfx/game/person_eat_fast"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chili);
        auto guest = Ordering(kDish);
        const int before = Played(c.sound);
        ASSERT_TRUE(guest->SetItem(Item(kDish, 0, c.chili)));
        EXPECT_EQ(c.state, guest->GetState());
        EXPECT_EQ(before + 1, Played(c.sound));
        Forget(*guest);
    }
}

TEST_F(GuestServiceTest, DishOfTheDayReservationFreedOnceAndOnlyByItsOwner)
{
    LevelRecord().dishOfTheDayPortions = 1;
    auto first = Ordering(kDish, kDishOfTheDay, TVec2(300, 300));
    EXPECT_EQ(kDishOfTheDay, first->GetItem().code) << "a free portion replaces the order";
    EXPECT_EQ(1, LevelRecord().reserved);
    EXPECT_EQ((std::list<int>{200000, 1000}), KitchenOrders());
    auto second = Ordering(kDish, kDishOfTheDay, TVec2(300, 500));
    EXPECT_EQ(kDish, second->GetItem().code) << "no portion left";

    ASSERT_TRUE(first->SetItem(Item(kDishOfTheDay)));
    EXPECT_EQ(0, LevelRecord().reserved) << "served: the portion is used";
    EXPECT_EQ(1, LevelRecord().freeCalls);

    // One whose own order is the dish of the day reserved nothing and frees nothing.
    auto own = Ordering(kDishOfTheDay, 0, TVec2(300, 600));
    ASSERT_TRUE(own->SetItem(Item(kDishOfTheDay)));
    EXPECT_EQ(1, LevelRecord().freeCalls);

    // One that walks out unserved gives its portion back, once.
    auto leaving = Ordering(kDish, kDishOfTheDay, TVec2(300, 700));
    ASSERT_EQ(1, LevelRecord().reserved);
    leaving->DecreaseMood(10);
    EXPECT_EQ(27, leaving->GetState());
    EXPECT_EQ(0, LevelRecord().reserved);
    Run(1.0f);
    EXPECT_EQ(0, LevelRecord().reserved);
    EXPECT_EQ(2, LevelRecord().freeCalls);
}

TEST_F(GuestServiceTest, LeavingFromAReactionOverTheOrderWaitDropsTheOrder)
{
    auto guest = Ordering(kDish);
    ASSERT_TRUE(guest->SetItem(Item(7))) << "a coffee";
    ASSERT_EQ(9, guest->GetState());
    guest->DecreaseMood(10);
    EXPECT_EQ(27, guest->GetState());
    EXPECT_TRUE(KitchenOrders().empty());
    EXPECT_EQ(1u, ScoreEvents("penalty").size());
    EXPECT_EQ(1, Level().mCustomersLostOnTable);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    Run(1.0f);
    EXPECT_EQ(1u, ScoreEvents("penalty").size()) << "leaves once";
}

TEST_F(GuestServiceTest, UncolouredGuestLeavingAngryCostsTheVipPenalty)
{
    auto guest = NewGuest(0, 0, kDish);
    SeatGuest(*guest, kSeat);
    ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
    guest->DecreaseMood(10);
    EXPECT_EQ(1u, ScoreEvents("vip_penalty").size());
    EXPECT_TRUE(ScoreEvents("penalty").empty());
}

} // namespace
} // namespace ps_test
