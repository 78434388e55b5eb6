// Mood losses and gains, leaving with and without penalties, dish-of-the-day reservations and the
// repeat orders of the big eater and the generous guest.
#include <set>

#include "guest_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/placeholder.h"
#include "toolkit/curveeffects.h"
#include "toolkit/storage.h"

using namespace VT51;
using guests_test::GuestTest;
using guests_test::kSoup;

namespace {

const TLROrder kTomato(kProductSoupTomato, kProductBreadForSoup);

// Seats are numbered from 1 and all three start without a colour. Most tests seat a guest, bring
// it to state 11, where it waits for its dish, and then change its mood directly or by what is
// served.
class MoodTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        MakeSeats({kColorGray, kColorGray, kColorGray});
    }

    TLevelData& Level() { return TUserData::GetInstance()->mLevelData; }

    // A guest of the colour seated on seat 1 and waiting for its dish, its bubble shown.
    TLRCustomer* WaitingForDish(eCustomerColor color = kColorRed, int kind = 0, const TLROrder& order = kSoup,
                                const TLROrder& second = TLROrder(), int seat = 1)
    {
        TLRCustomer* guest = NewGuest(kind, color, order, second);
        Seat(seat, guest);
        // This is an EXPECT because a function that returns a value cannot use ASSERT. The guest
        // comes back even if it never reached state 11, and the caller's own checks then fail too.
        EXPECT_TRUE(RunUntil(guest, 11));
        Run(0.3f);
        return guest;
    }

    // Serves the wanted dish at every dish wait until the guest wants to pay or leaves.
    int ServeUntilPaying(TLRCustomer* guest, int seat = 1)
    {
        int meals = 0;
        // Ends at state 25, where the guest wants to pay, at any state from 26 up, where it is
        // leaving, or after 60 seconds of game time so that a stuck guest cannot hang the test.
        for (float t = 0; t < 60 && guest->GetState() != 25 && guest->GetState() < 26; t += 0.1f)
        {
            // Only dishes the seat accepts are counted. The order is read again each time, because
            // a repeat order may differ from the first one.
            if (guest->GetState() == 11 && SeatAt(seat).PutCustomerOrder(DishOf(guest->GetOrder())))
                ++meals;
            Step(100);
        }
        return meals;
    }
};

TEST_F(MoodTest, MoodZeroInLineLeavesTheLineWithAPenalty)
{
    // A guest that is never seated stays with the test, so a unique_ptr deletes it.
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, kSoup));
    // Three frames of 100 ms are enough for the guest to finish appearing and stand in state 2.
    for (int frame = 0; frame < 3; ++frame)
        Frame(100, [&](float dt) { guest->Update(dt); });
    ASSERT_EQ(2, guest->GetState());
    // A new guest has mood 10, so losing 10 takes it to exactly zero, and the penalty, the
    // counter, the metrics record and the sound all have to follow within this call.
    guest->DecreaseMood(10);
    EXPECT_EQ(1, guest->GetState());
    EXPECT_EQ(1, Record().Count("AddPenalty"));
    EXPECT_EQ(1, Level().mCustomersLostOnQueue);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    EXPECT_EQ(1, Played("audio/sfx/game/person_exit_angry"));
    for (int frame = 0; frame < 3; ++frame)
        Frame(100, [&](float dt) { guest->Update(dt); });
    EXPECT_EQ(29, guest->GetState());
    // The guest is already gone in state 29, so one more loss must not report the exit a second
    // time.
    guest->DecreaseMood(1);
    EXPECT_EQ(1, MetricsRecords("CustomerExit")) << "reported once";
}

TEST_F(MoodTest, UncolouredGuestCostsTheVipPenaltyAndAnUnflaggedOneNone)
{
    std::unique_ptr<TLRCustomer> vip(NewGuest(0, kColorGray, kSoup));
    std::unique_ptr<TLRCustomer> follower(NewGuest(0, kColorGray, kSoup));
    // The two guests are alike except for this flag, so any difference in the recorded penalties
    // comes from it.
    follower->SetPenalty(false);
    for (int frame = 0; frame < 3; ++frame)
        Frame(100, [&](float dt) {
            vip->Update(dt);
            follower->Update(dt);
        });
    vip->DecreaseMood(10);
    follower->DecreaseMood(10);
    EXPECT_EQ(1, Record().Count("AddVipPenalty"));
    EXPECT_EQ(0, Record().Count("AddPenalty"));
    EXPECT_EQ(2, Level().mCustomersLostOnQueue) << "counted with or without the penalty";
}

TEST_F(MoodTest, LeavingTheTableClosesTheOrderAlsoFromAReaction)
{
    // A reaction covers the waiting state for a moment. Each case leaves from a different cover,
    // and the kitchen order has to be closed each time, just as when the guest leaves from plain
    // waiting.
    struct
    {
        const char* name;
        int reaction; // 0: none
    } cases[] = {{"waiting", 0}, {"glad", 9}, {"disturbed", 21}, {"delighted", 22}};
    for (const auto& c : cases)
    {
        TLRCustomer* guest = WaitingForDish();
        ASSERT_EQ(1u, Kitchen().GetOrders().size()) << c.name;
        // The glad reaction is reached the real way, by serving a coffee, which leaves the soup
        // order open. The other two are set directly.
        if (c.reaction == 9)
            ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(TLROrder(kProductCoffee))));
        else if (c.reaction)
            guest->SetState(c.reaction);
        // The effective state looks through the reaction to the wait beneath it, which is how
        // leaving knows there is still an order to close.
        EXPECT_EQ(11, guest->GetEffectiveState()) << c.name;
        guest->ChangeMood(-10); // the level lowers every guest
        EXPECT_EQ(27, guest->GetState()) << c.name;
        EXPECT_TRUE(Kitchen().GetOrders().empty()) << c.name;
        // Waits until the guest is gone, then gives the seat one more frame to let it go, so that
        // the next case finds seat 1 empty.
        RunUntil(guest, 29, 2.0f);
        Step();
        ASSERT_EQ(nullptr, SeatAt(1).GetCustomer());
    }
    EXPECT_EQ(4, Record().Count("AddPenalty"));
    EXPECT_EQ(4, Level().mCustomersLostOnTable);
}

TEST_F(MoodTest, GuestLeavingWhileEatingKeepsTheKitchenAsItIs)
{
    TLRCustomer* guest = WaitingForDish();
    // The kitchen now holds two equal orders. Serving the soup closes one of them, and the one
    // that remains belongs to somebody else. A guest that closed its order again on leaving would
    // take that one away.
    Kitchen().AddOrder(kSoup); // another guest's equal order
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup)));
    ASSERT_EQ(1u, Kitchen().GetOrders().size());
    guest->DecreaseMood(10);
    EXPECT_EQ(27, guest->GetState());
    EXPECT_EQ(1u, Kitchen().GetOrders().size());
}

TEST_F(MoodTest, CoffeeRaisesByTheUpgradesStepWithoutTheGladSound)
{
    for (int upgrade : {1, 2})
    {
        Level().mUpgCoffee = upgrade;
        // The upgrade number is also used as the seat number, so the second guest does not meet
        // the first one, who is still at seat 1.
        TLRCustomer* guest = WaitingForDish(kColorBlue, 0, kSoup, TLROrder(), upgrade);
        guest->DecreaseMood(5);
        const int happy = Played("audio/sfx/game/person_happy");
        ASSERT_TRUE(SeatAt(upgrade).PutCustomerOrder(DishOf(TLROrder(kProductCoffee))));
        // The loss of 5 leaves mood 5, so upgrade 1 gives 5 + 2 = 7 and upgrade 2 gives 5 + 3 = 8.
        // Both stay below the limit of 10, which would hide the step.
        EXPECT_EQ(5 + (upgrade == 1 ? 2 : 3), guest->GetMood()) << upgrade;
        EXPECT_EQ(9, guest->GetState());
        EXPECT_EQ(happy, Played("audio/sfx/game/person_happy"));
        // The platform's count runs on through the loop: one coffee sound after the first pass,
        // two after the second.
        EXPECT_EQ(upgrade, Played("audio/sfx/game/ketta_bring_coffee"));
    }
}

TEST_F(MoodTest, FastServiceAndQualityRaiseTheMood)
{
    TLRCustomer* guest = WaitingForDish();
    guest->DecreaseMood(4);
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup, 2)));
    // The loss of 4 leaves 6. One step for the quick service and one for the dish's hearts make 8.
    EXPECT_EQ(6 + 1 + 1, guest->GetMood()) << "fast service step and heart step";
    EXPECT_EQ(2, Record().Calls("AddDeliver")[0].first);

    TLRCustomer* slow = WaitingForDish(kColorRed, 0, kTomato, TLROrder(), 2);
    slow->DecreaseMood(4);
    Run(8.5f); // the serve bonus time runs out (and the wait costs a step or two)
    // Read after the wait, because waiting may itself have lowered the mood. Only the effect of
    // the late dish is compared.
    const int before = slow->GetMood();
    ASSERT_TRUE(SeatAt(2).PutCustomerOrder(DishOf(kTomato)));
    EXPECT_EQ(before, slow->GetMood());
}

TEST_F(MoodTest, GainAtFullMoodStillSendsThreeHeartsAndTheGladReaction)
{
    TLRCustomer* guest = WaitingForDish();
    ASSERT_EQ(10, guest->GetMood());
    // The mood is held at its limit of 10, but the hearts and the reaction follow the size of the
    // gain asked for, not the part that fitted.
    guest->IncreaseMood(3, false);
    EXPECT_EQ(10, guest->GetMood());
    EXPECT_EQ(9, guest->GetState());
    for (int frame = 0; frame < 8; ++frame)
        Step(100);
    // Both holders are added up, so the count is right whichever of the two a heart is in after
    // these 0.8 seconds.
    EXPECT_EQ(3u, TStorage<TVLFXHippieHeart>::mHolder.size() + TStorage<TVLFXHippieHeart>::mRemoveHolder.size());
}

TEST_F(MoodTest, NothingFallsWhileTheTutorialWaitsForTheCelebrity)
{
    TLRCustomer* guest = WaitingForDish();
    // Both ways of lowering the mood are tried while the step is active. After it ends, the same
    // loss of 3 works and gives 10 - 3 = 7.
    Record().currentStep = kTutorialCelebrityWait;
    guest->DecreaseMood(3);
    guest->ChangeMood(-10);
    EXPECT_EQ(10, guest->GetMood());
    Record().currentStep = kTutorialNone;
    guest->DecreaseMood(3);
    EXPECT_EQ(7, guest->GetMood());
}

TEST_F(MoodTest, DishOfTheDayReservationsAreReturnedOnceByTheirOwners)
{
    // With a single dish left, only one guest at a time can hold a reservation, which the second
    // half of the test relies on.
    Record().dishOfTheDayLeft = 1;
    Record().dishOfTheDay = kTomato;
    // Takes the dish of the day, then leaves angry: its reservation comes back.
    TLRCustomer* angry = NewGuest(0, kColorRed, kSoup);
    angry->SetDishDayOrder(kTomato);
    Seat(1, angry);
    ASSERT_TRUE(RunUntil(angry, 11));
    EXPECT_TRUE(angry->GetOrder().Compare(kTomato));
    EXPECT_EQ(1, Record().dishOfTheDayReserved);
    angry->DecreaseMood(10);
    EXPECT_EQ(0, Record().dishOfTheDayReserved);
    // The guest is already leaving. Returning the reservation again would bring the count down to
    // -1.
    angry->DecreaseMood(10);
    EXPECT_EQ(0, Record().dishOfTheDayReserved);

    // One guest holds the reservation; another, whose own order is the dish, frees nothing.
    TLRCustomer* holder = NewGuest(0, kColorRed, kSoup);
    holder->SetDishDayOrder(kTomato);
    Seat(2, holder);
    ASSERT_TRUE(RunUntil(holder, 11));
    ASSERT_EQ(1, Record().dishOfTheDayReserved);
    TLRCustomer* own = NewGuest(0, kColorRed, kTomato);
    own->SetDishDayOrder(kTomato);
    Seat(3, own);
    ASSERT_TRUE(RunUntil(own, 11));
    Run(0.3f);
    EXPECT_FALSE(own->HasDishDayReservation()) << "none left to reserve";
    // This guest is served the dish of the day because it is its own order. Serving it must not be
    // taken for using up a reservation, or the holder's would be lost.
    ASSERT_TRUE(SeatAt(3).PutCustomerOrder(DishOf(kTomato)));
    EXPECT_EQ(1, Record().dishOfTheDayReserved) << "the holder's reservation stays";

    // The holder is deleted unserved (the level ends): its reservation comes back.
    SeatAt(2).SetCustomer(NewGuest(1, kColorBlue, kSoup));
    EXPECT_EQ(0, Record().dishOfTheDayReserved);
}

TEST_F(MoodTest, BigEaterEatsTwoOrThreeMealsAndTipsAtMoodZero)
{
    std::set<int> mealCounts;
    // The number of meals is drawn at random, so seeds are tried until both outcomes have been
    // seen, six at most.
    for (uint32_t seed = 1; seed <= 6 && mealCounts.size() < 2; ++seed)
    {
        SeedPlatform(seed);
        // Cleared for each eater, so that the single AddMoney call checked below is the one made
        // for this guest.
        Record().scoreCalls.clear();
        TLRCustomer* eater = WaitingForDish(kColorRed, TLRCustomer::kKindBigEater, kSoup, kTomato);
        const int meals = ServeUntilPaying(eater);
        ASSERT_EQ(25, eater->GetState()) << seed;
        mealCounts.insert(meals);
        // In state 25 the seat takes the payment when it is given an empty dish.
        ASSERT_TRUE(SeatAt(1).PutCustomerOrder(TLRDish()));
        ASSERT_EQ(1, Record().Count("AddMoney"));
        EXPECT_EQ(0, Record().Calls("AddMoney")[0].second) << "tip mood 0 at mood " << eater->GetMood();
        // Sends the guest off without playing its exit, and the next frame frees seat 1 for the
        // next eater.
        eater->SetState(29);
        Step();
    }
    EXPECT_EQ((std::set<int>{2, 3}), mealCounts);
}

TEST_F(MoodTest, BigEaterAtTheThresholdPaysAfterItsFirstMeal)
{
    TLRCustomer* eater = WaitingForDish(kColorRed, TLRCustomer::kKindBigEater, kSoup, kTomato);
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup)));
    // The quick first serving could not lift a mood that was already 10, so 10 - 4 lands exactly
    // on the threshold, and a mood equal to it no longer brings a second order.
    eater->DecreaseMood(4); // down to "double_order" (6)
    EXPECT_EQ(0, ServeUntilPaying(eater)) << "no second order";
    EXPECT_EQ(25, eater->GetState());
}

TEST_F(MoodTest, GenerousGuestReordersOnceAndTipsAtMoodTen)
{
    TLRCustomer* generous = WaitingForDish(kColorRed, TLRCustomer::kKindGenerous, kSoup, kTomato);
    EXPECT_EQ(2, ServeUntilPaying(generous));
    ASSERT_EQ(25, generous->GetState());
    // Lowers the mood to 7 before paying. The tip is still the one for mood 10, so it does not
    // follow the guest's real mood.
    generous->DecreaseMood(3);
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(TLRDish()));
    EXPECT_EQ(10, Record().Calls("AddMoney")[0].second);
}

TEST_F(MoodTest, LeavingAPhotoOtherwiseThanByItsEndPutsTheGuestBack)
{
    TLRCustomer* guest = WaitingForDish();
    const TVec2 place = guest->GetPosition();
    const int layer = guest->GetLayer();
    // State 23 is the photo. The state it interrupts is remembered, so the guest still counts as
    // waiting with an open order.
    guest->SetState(23);
    EXPECT_EQ(11, guest->GetOldState());
    // Stepped aside for the photo, as the photographer places it.
    guest->SetLayer(guest->mPhotoLayer);
    guest->SetPosition(place + TVec2(60, -10));
    guest->GetCloud().SetPhotoMode(true);
    guest->DecreaseMood(10);
    EXPECT_EQ(10, guest->GetMood()) << "the photo guard holds the mood";
    Step(); // the seat clears the guard every frame
    // With the guard cleared by the frame before, the loss now works and takes the guest out of
    // the photo by leaving, not by the photo's own end. Everything the photo moved has to be put
    // back on that way too.
    guest->ChangeMood(-10);
    ASSERT_EQ(27, guest->GetState());
    EXPECT_FLOAT_EQ(place.x, guest->GetPosition().x);
    EXPECT_FLOAT_EQ(place.y, guest->GetPosition().y);
    // The body is drawn 3 layers above the guest's own layer, hence the + 3.
    EXPECT_EQ(layer + 3, guest->GetBody()->GetLayer()) << "back on its own layer";
    EXPECT_FALSE(guest->GetCloud().GetPhotoSprite()->IsVisible());
    EXPECT_TRUE(guest->GetCloud().IsHiding());
    EXPECT_TRUE(Kitchen().GetOrders().empty()) << "the order under the photo is closed";
}

} // namespace
