// A guest's main road at a seat, pausing, and the reports it makes on the way.
#include "guest_fixture.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"

using namespace VT51;
using guests_test::GuestTest;
using guests_test::kSoup;

namespace {

// Takes guests through their states at a red seat and checks what each step reports to the
// recorder, the level data and the sounds. The plain road is 10 reading, 11 waiting for the dish,
// 14 eating, 25 ready to pay, 26 paid, 28 gone with dishes left and 29 finished, after which the
// seat deletes the guest. A dessert wish puts 12 and 13 between eating and paying, and a mood of 0
// leads to 27 instead. Guest pointers must not be used after the step that follows state 29.
class RoadTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        // Sets the price the recorder must later see in AddMoney for the soup.
        Record().costs[4] = 30;
        MakeSeats({kColorRed, kColorRed});
    }

    const TLevelData& Level() { return TUserData::GetInstance()->mLevelData; }

    // A guest with a dessert wish at seat 1, served its dish and done eating it.
    TLRCustomer* WishingDessert()
    {
        TLRCustomer* guest = NewGuest(0, kColorRed, kSoup);
        guest->SetWantsDessert(true);
        Seat(1, guest);
        EXPECT_TRUE(RunUntil(guest, 11));
        Run(0.3f);
        // EXPECT is used because ASSERT needs a function returning void. The callers therefore
        // assert state 12 themselves before they go on.
        EXPECT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup)));
        RunUntil(guest, 12, 8.0f);
        return guest;
    }
};

TEST_F(RoadTest, SeatedGuestReadsOrdersEatsPaysAndIsCleared)
{
    TLRCustomer* guest = NewGuest(0, kColorRed, kSoup);
    // The guest counts toward the total as soon as it is created, before it has a seat.
    EXPECT_EQ(1, Level().mCustomersTotal);
    Seat(1, guest);
    // State 9 is laid over the state below it. GetState tells the one on top and GetEffectiveState
    // the one it returns to.
    EXPECT_EQ(9, guest->GetState()) << "glad of its colour";
    EXPECT_EQ(10, guest->GetEffectiveState()) << "over reading the menu";
    ASSERT_TRUE(RunUntil(guest, 11));
    ASSERT_EQ(1u, Kitchen().GetOrders().size()) << "the order is open";
    EXPECT_TRUE(Kitchen().GetOrders().front().Compare(kSoup));
    EXPECT_FALSE(SeatAt(1).PutCustomerOrder(DishOf(kSoup))) << "refused while the bubble fades in";
    Run(0.3f);
    // The bubble has faded in by now, so this refusal is about the wrong soup and not about the
    // timing.
    EXPECT_FALSE(SeatAt(1).PutCustomerOrder(DishOf(TLROrder(kProductSoupTomato))));
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup)));
    EXPECT_EQ(14, guest->GetState());
    EXPECT_TRUE(Kitchen().GetOrders().empty());
    ASSERT_EQ(1, Record().Count("AddDeliver"));
    EXPECT_EQ(0, Record().Calls("AddDeliver")[0].first);
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_bring"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_eat"));
    EXPECT_TRUE(guest->GetPlate().mEating);

    ASSERT_TRUE(RunUntil(guest, 25, 8.0f));
    EXPECT_TRUE(guest->GetPlate().GetOrder().Compare(TLROrder(kProductDirtyPlate)));
    EXPECT_TRUE(guest->GetMoneySprite()->IsVisible());
    EXPECT_TRUE(SeatAt(1).IsNeedGetMoney());
    // Read before paying, because AddMoney gets the mood as its second value.
    const int mood = guest->GetMood();
    // Handing over even an empty dish collects the money in state 25.
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(TLRDish()));
    ASSERT_EQ(1, Record().Count("AddMoney"));
    EXPECT_EQ(30, Record().Calls("AddMoney")[0].first) << "the dish price";
    EXPECT_EQ(mood, Record().Calls("AddMoney")[0].second);
    EXPECT_EQ(26, guest->GetState());
    EXPECT_TRUE(SeatAt(1).HaveDirtyItem());

    ASSERT_TRUE(RunUntil(guest, 28, 1.0f));
    EXPECT_FALSE(guest->GetBody()->IsVisible());
    // GetDirtyItem also clears the seat: this call returns the plate, records AddClear and plays
    // the sound, so the next call finds nothing. Calling it earlier would let the guest finish too
    // soon.
    EXPECT_TRUE(SeatAt(1).GetDirtyItem().Compare(TLROrder(kProductDirtyPlate)));
    EXPECT_EQ(1, Record().Count("AddClear"));
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_clear"));
    EXPECT_TRUE(SeatAt(1).GetDirtyItem().empty()) << "cleared once";
    Step();
    EXPECT_EQ(29, guest->GetState());
    // The guest is deleted in this step, so from here on only the seat, the level data and the
    // records may be read.
    Step();
    EXPECT_EQ(nullptr, SeatAt(1).GetCustomer()) << "deleted by its seat";
    EXPECT_EQ(1, SeatAt(1).GetChairState());

    EXPECT_EQ(1, Level().mCustomersServed);
    EXPECT_EQ(0, Level().mCustomersLostOnTable);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_exit_happy"));
    EXPECT_EQ(0, Record().Count("AddPenalty") + Record().Count("AddVipPenalty"));
}

TEST_F(RoadTest, PausedGameDropsEveryStateButAppearingAndRepeatsAfter)
{
    TLRCustomer* guest = NewGuest(0, kColorRed, kSoup);
    Seat(1, guest);
    ASSERT_TRUE(RunUntil(guest, 11));
    // While paused, a state change is dropped but a mood change still counts, so the mood reaches
    // 0 although the guest stays in state 11.
    GameTimer().SetPause(true);
    guest->SetState(25);
    EXPECT_EQ(11, guest->GetState());
    guest->DecreaseMood(10);
    EXPECT_EQ(0, guest->GetMood());
    EXPECT_EQ(11, guest->GetState()) << "leaving is asked and dropped";
    Step();
    EXPECT_EQ(11, guest->GetState());
    // This guest never gets a seat that would delete it, so the test owns it.
    std::unique_ptr<TLRCustomer> arriving(NewGuest(1, kColorBlue, kSoup));
    EXPECT_EQ(0, arriving->GetState()) << "appearing is never dropped";

    GameTimer().SetPause(false);
    Step();
    // Of the two requests dropped during the pause, leaving comes through and the earlier 25 does
    // not.
    EXPECT_EQ(27, guest->GetState()) << "repeated on the first running frame";
    EXPECT_TRUE(Kitchen().GetOrders().empty());
    EXPECT_EQ(1, Record().Count("AddPenalty"));
    EXPECT_EQ(1, Level().mCustomersLostOnTable);
}

TEST_F(RoadTest, DessertWishAfterTheMealThenPaysWithDessertPrice)
{
    TLRCustomer* guest = WishingDessert();
    ASSERT_EQ(12, guest->GetState());
    EXPECT_TRUE(SeatAt(1).IsNeedDessert());
    EXPECT_TRUE(guest->GetOrder().Compare(TLROrder(kProductDessert)));
    const int mood = guest->GetMood();
    // Short enough that the wish has not lapsed when the dessert is handed over below.
    Run(3.0f);
    EXPECT_EQ(mood, guest->GetMood()) << "no mood loss while wishing a dessert";
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(TLROrder(kProductDessert))));
    EXPECT_EQ(13, guest->GetState());
    ASSERT_EQ(2, Record().Count("AddDeliver"));
    // Entry 0 is the soup. The second value tells a dessert from a dish.
    EXPECT_EQ(1, Record().Calls("AddDeliver")[1].second) << "dessert";

    // The sprite is visible in some frames only, so one sighting within the 20 frames is enough.
    bool heldInHand = false;
    for (int frame = 0; frame < 20; ++frame)
    {
        Step();
        heldInHand = heldInHand || guest->GetItem().GetSprite()->IsVisible();
    }
    EXPECT_TRUE(heldInHand) << "the dessert shows in frames with the hand's anchor";
    ASSERT_TRUE(RunUntil(guest, 25, 6.0f));
    EXPECT_FALSE(guest->GetItem().GetSprite()->IsVisible());
}

TEST_F(RoadTest, LapsedDessertWishGoesToPayingAndPaysWithAnythingHanded)
{
    TLRCustomer* guest = WishingDessert();
    ASSERT_EQ(12, guest->GetState());
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup))) << "anything but a dessert pays";
    // The soup is taken as payment while the guest is still in state 12, so state 13 is not
    // entered.
    EXPECT_EQ(26, guest->GetState());
    EXPECT_EQ(1, Record().Count("AddMoney"));
}

} // namespace
