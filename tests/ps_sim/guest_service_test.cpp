// A pirate-ship guest's order and service: the main road from its seat to the cleared table,
// what each order costs, the dish of the day and the kitchen order list.
#include <gtest/gtest.h>

#include "guest_service_fixture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/table.h"
#include "progress/statistics.h"

using namespace VT51;

namespace ps_test {
namespace {

// Differs from kDish (111100) in one digit, the ten-thousands, so a refusal shows that a single
// wrong part is enough.
constexpr int kOtherDish = 121100;
constexpr int kDishOfTheDay = 201100;

class GuestServiceTest : public PSGuestTest
{
protected:
    // Seated, its order shown in the bubble.
    std::unique_ptr<TPSCustomer> Ordering(int order, int dishDayOrder = 0, const TVec2& seat = kSeat)
    {
        // EXPECT is used since ASSERT cannot return out of a function that has a result, so a
        // guest that failed to order is still handed back and the test goes on.
        auto guest = NewGuest(0, 1, order, dishDayOrder);
        SeatGuest(*guest, seat);
        EXPECT_TRUE(RunUntil(*guest, 11, 2.0f));
        EXPECT_TRUE(RunUntilOrderShows(*guest));
        return guest;
    }
};

// The heroine serves through the table as she does in a level: her arrival hands over what the
// guest wants, and she reads the payment and confirms it through the table.
TEST_F(GuestServiceTest, MainRoadFromTheTableToTheClearedTable)
{
    MakeTables({1});
    TPSCustomerPlace& table = Table(1);
    auto* guest = NewGuest(0, 2, kDish).release(); // the table owns it once seated
    EXPECT_EQ(1, Level().mCustomersTotal);
    SeatAtTable(1, guest);
    EXPECT_EQ(10, guest->GetState());
    ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
    // 111100 is listed as 100000, 10000 and 1000; its hundreds digit makes no entry.
    EXPECT_EQ((std::list<int>{100000, 10000, 1000}), KitchenOrders()) << "the order is listed by its parts";
    TPSItemInfo first = Item(kDish, 3), second;
    EXPECT_FALSE(table.AquireKettaItem(first, second, false)) << "refused while the bubble fades in";
    EXPECT_EQ(kDish, first.code);
    EXPECT_EQ(11, guest->GetState());
    ASSERT_TRUE(RunUntilOrderShows(*guest));
    EXPECT_EQ(kDish, table.GetItem().code);
    TPSItemInfo other = Item(kOtherDish);
    EXPECT_FALSE(table.AquireKettaItem(other, second, false));
    EXPECT_EQ(kOtherDish, other.code);

    ASSERT_TRUE(table.AquireKettaItem(first, second, false));
    EXPECT_EQ(0, first.code) << "handed over";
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
    EXPECT_EQ(1, table.GetItem().code) << "asks for the payment";
    EXPECT_TRUE(guest->GetMoneySprite()->IsVisible());
    // An empty item stands for empty hands: it takes the payment here and clears the plate later,
    // where a dish in hand is refused.
    ASSERT_TRUE(table.SetItem(TPSItemInfo()));
    const auto money = ScoreEvents("money");
    ASSERT_EQ(1u, money.size());
    EXPECT_EQ(0u, money[0].find("price 20 mood " + std::to_string(guest->GetMood()))) << money[0];
    EXPECT_EQ(26, guest->GetState());

    ASSERT_TRUE(RunUntil(*guest, 28, 1.0f));
    EXPECT_FALSE(guest->GetBodySprite()->IsVisible());
    EXPECT_TRUE(table.DirtyPlate());
    EXPECT_EQ(3, table.GetItem().code) << "the dirty plate waits";
    EXPECT_FALSE(table.SetItem(Item(kDish))) << "clearing takes empty hands";
    EXPECT_TRUE(table.SetItem(TPSItemInfo()));
    EXPECT_EQ(29, guest->GetState());
    EXPECT_EQ(1u, ScoreEvents("clear").size());
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_clear"));
    // State 29 marks the guest as finished, and the table deletes it in this frame. From here on
    // the guest pointer dangles, so the remaining checks use the table, the counters and the
    // recorded events.
    Run(0.05f);
    EXPECT_EQ(nullptr, table.GetCustomer()) << "deleted by its table";
    EXPECT_EQ(1, table.GetChairState());

    EXPECT_EQ(1, Level().mCustomersServed);
    EXPECT_EQ(0, Level().mCustomersLostOnTable);
    EXPECT_EQ(1, TStatistics::GetInstance()->mCustomersLeft);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_exit_happy"));
    EXPECT_TRUE(ScoreEvents("penalty").empty());
}

TEST_F(GuestServiceTest, PlatedDishIsComparedBelowTheTenMillionsDigit)
{
    auto guest = Ordering(kDish);
    EXPECT_FALSE(guest->SetItem(Item(kOtherDish)));
    // 30000000 + 111100 is 30111100, and what is left below the ten millions is 111100, the order.
    // The refused dish before it leaves the guest waiting, so this second try can succeed.
    EXPECT_TRUE(guest->SetItem(Item(30000000 + kDish)));
    EXPECT_EQ(14, guest->GetState());
}

// The bubble answers nothing while it fades in; the price and the way of eating come from the
// order itself (a cola once cost a dish's price and was eaten from a plate).
TEST_F(GuestServiceTest, OrderPricedAndEatenByItsCode)
{
    struct Case
    {
        // eatingState is what the guest announces before it is served and servedState the state it
        // then enters; the two are equal in all five rows.
        int order, price, eatingState, servedState;
    };
    const Case cases[] = {
        {5, kColaPrice, 19, 19},    {6, kColaPrice, 19, 19},     {4, kSnackPrice, 17, 17},
        {9, kDessertPrice, 13, 13}, {kDish, kDishPrice, 14, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.order);
        auto guest = NewGuest(0, 1, c.order);
        SeatGuest(*guest, kSeat);
        ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
        // The price and the eating state are asked for while the bubble still answers 0, which
        // shows that they do not depend on it.
        ASSERT_EQ(0, guest->GetCloud().GetItem().code) << "still fading in";
        EXPECT_EQ(c.price, guest->GetPrice());
        EXPECT_EQ(c.eatingState, guest->GetEatingState());
        ASSERT_TRUE(RunUntilOrderShows(*guest));
        ASSERT_TRUE(guest->SetItem(Item(c.order)));
        EXPECT_EQ(c.servedState, guest->GetState());
        // The guest dies at the end of this pass, so its raw pointer has to leave the update list
        // before the next pass runs frames.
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
        // Played counts over the whole test and the two chili rows share a sound, so each pass
        // compares with its own start: the last row goes from 1 to 2.
        const int before = Played(c.sound);
        ASSERT_TRUE(guest->SetItem(Item(kDish, 0, c.chili)));
        EXPECT_EQ(c.state, guest->GetState());
        EXPECT_EQ(before + 1, Played(c.sound));
        Forget(*guest);
    }
}

TEST_F(GuestServiceTest, DishOfTheDayReservationFreedOnceAndOnlyByItsOwner)
{
    // One portion for two interested guests: the first reserves it and orders 201100, the second
    // falls back to its own 111100.
    LevelRecord().dishOfTheDayPortions = 1;
    auto first = Ordering(kDish, kDishOfTheDay, TVec2(300, 300));
    EXPECT_EQ(kDishOfTheDay, first->GetItem().code) << "a free portion replaces the order";
    EXPECT_EQ(1, LevelRecord().reserved);
    EXPECT_EQ((std::list<int>{200000, 1000}), KitchenOrders());
    auto second = Ordering(kDish, kDishOfTheDay, TVec2(300, 500));
    EXPECT_EQ(kDish, second->GetItem().code) << "no portion left";

    ASSERT_TRUE(first->SetItem(Item(kDishOfTheDay)));
    // Serving brings the reservations back to 0, which also lets the leaving guest further down
    // reserve the portion again.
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
    // Another second of walking out must not free the portion again: of the two calls counted, one
    // is the first guest's and one is this guest's.
    Run(1.0f);
    EXPECT_EQ(0, LevelRecord().reserved);
    EXPECT_EQ(2, LevelRecord().freeCalls);
}

TEST_F(GuestServiceTest, LeavingFromAReactionOverTheOrderWaitDropsTheOrder)
{
    // A coffee puts the guest into reaction state 9 on top of its order wait. Leaving from there
    // must still settle everything the wait holds: the kitchen parts go, and the penalty, the lost
    // guest and the exit record are each counted once.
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
    // Colour 0 turns the angry exit into a vip_penalty event. ScoreEvents matches the whole
    // operation right after its prefix, so that event is not also found as a penalty.
    auto guest = NewGuest(0, 0, kDish);
    SeatGuest(*guest, kSeat);
    ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
    guest->DecreaseMood(10);
    EXPECT_EQ(1u, ScoreEvents("vip_penalty").size());
    EXPECT_TRUE(ScoreEvents("penalty").empty());
}

// A celebrity's bonus reaches the heroine with its dirty plate, never with a glass; a guest
// below the bonus mood when it is ready to pay never shows one.
TEST_F(GuestServiceTest, CelebrityBonusTravelsWithTheDirtyPlate)
{
    struct Case
    {
        const char* what;
        int order;
        int moodLost; // before it is ready to pay
        bool shown;
        int paymentExtra;
        int leftExtra; // with its dirty dish after paying
    };
    // The last row loses 10 - 8 + 1 = 3 hearts, which leaves at most 7, one below the bonus mood.
    const Case cases[] = {{"dish", kDish, 0, true, 0, 1},
                          {"cola", 5, 0, true, 0, 0},
                          {"below the bonus mood", kDish, 10 - kBonusMood + 1, false, 0, 0}};
    // The statistics counter runs on through the cases, so the expected value is summed up: 1
    // after the dish, 2 after the cola and still 2 after the last.
    int powerups = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto guest = NewGuest(TPSCustomer::kMaleCelebrity, 1, c.order);
        guest->SetBonusKind(1);
        SeatGuest(*guest, kSeat);
        ASSERT_TRUE(RunUntil(*guest, 11, 2.0f));
        ASSERT_TRUE(RunUntilOrderShows(*guest));
        ASSERT_TRUE(guest->SetItem(Item(c.order)));
        guest->DecreaseMood(c.moodLost);
        ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
        EXPECT_EQ(c.shown, guest->IsBonusShown());
        EXPECT_EQ(c.shown, guest->GetBonusSprite()->IsVisible());
        const TPSItemInfo payment = guest->GetItem();
        EXPECT_EQ(1, payment.code);
        EXPECT_EQ(c.paymentExtra, payment.extra);
        // The bonus is decided by the time state 25 is reached. Raising the mood after that must
        // not bring one up in the third case.
        guest->IncreaseMood(10, true);
        ASSERT_TRUE(guest->SetItem(TPSItemInfo()));
        EXPECT_EQ(c.shown, guest->IsBonusShown()) << "not shown later at a higher mood";
        EXPECT_EQ(c.leftExtra, guest->GetItem().extra);
        ASSERT_TRUE(RunUntil(*guest, 28, 1.0f));
        EXPECT_EQ(c.leftExtra, guest->GetItem().extra);
        // The return value does not tell whether clearing worked: it is false after a shown bonus,
        // for the cola too, yet the guest reaches state 29 in all three cases.
        EXPECT_EQ(!c.shown, guest->SetItem(TPSItemInfo())) << "clearing answers false after a bonus";
        EXPECT_EQ(29, guest->GetState());
        EXPECT_FALSE(guest->GetBonusSprite()->IsVisible());
        powerups += c.shown ? 1 : 0;
        EXPECT_EQ(powerups, TStatistics::GetInstance()->mPowerupAppeared);
        Forget(*guest);
    }
}

} // namespace
} // namespace ps_test
