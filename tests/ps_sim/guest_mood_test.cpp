// A pirate-ship guest's mood: the waits that cost hearts, the anger they bring, walking out at no
// hearts, the locks that stop every loss, coffee and the director's noise.
#include <gtest/gtest.h>

#include "guest_service_fixture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/kitchenorders.h"
#include "toolkit/curveeffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace ps_test {
namespace {

// Looks a picture up by name, for comparison with the one a guest's body sprite is showing.
TAnimatedTexturePtr Picture(const str& name)
{
    return TResourceManager::GetInstance()->GetAnimTexture(name);
}

// Supplies guests at the two points where most waits begin: state 2 in the row and state 11 at a
// table. A guest that doesn't get there in time fails the test, but is still returned.
class GuestMoodTest : public PSGuestTest
{
protected:
    // Waiting in the row, its fade-in done.
    std::unique_ptr<TPSCustomer> InTheRow()
    {
        auto guest = NewGuest(0, 1, kDish);
        Watch(*guest);
        EXPECT_TRUE(RunUntil(*guest, 2, 1.0f));
        return guest;
    }
    // Seated, its order shown.
    std::unique_ptr<TPSCustomer> Ordering()
    {
        auto guest = NewGuest(0, 1, kDish);
        SeatGuest(*guest, kSeat);
        EXPECT_TRUE(RunUntil(*guest, 11, 2.0f));
        // Reaching state 11 is not enough; the order appears in a separate step that has to be
        // waited for too.
        EXPECT_TRUE(RunUntilOrderShows(*guest));
        return guest;
    }
};

// Three whole seconds cost three hearts, 10 - 3 = 7. The extra half second keeps the check away
// from the moment of a loss. The mood sprite's frame number equals the hearts left.
TEST_F(GuestMoodTest, StandWaitCostsAHeartASecond)
{
    auto guest = InTheRow();
    Run(3.5f);
    EXPECT_EQ(7, guest->GetMood()) << "eleven hearts in 11 s";
    EXPECT_EQ(7, guest->GetMoodSprite()->GetCurrentFrame());
}

TEST_F(GuestMoodTest, AngerFollowsTheHearts)
{
    // Five hearts or more mean no anger, four and three the first degree, two and one the second.
    const std::pair<int, int> moodToAnger[] = {{10, 0}, {5, 0}, {4, 1}, {3, 1}, {2, 2}, {1, 2}};
    auto guest = Ordering();
    // DecreaseMood takes nothing while this lock is on, so it is lifted before the steps below.
    guest->SetNoMoodLoss(false);
    int mood = 10;
    for (const auto& [target, anger] : moodToAnger)
    {
        // The call takes a difference, not a target: the steps are 0, 5, 1, 1, 1 and 1. No time
        // runs in between, so waiting costs nothing extra.
        guest->DecreaseMood(mood - target);
        mood = target;
        EXPECT_EQ(target, guest->GetMood());
        EXPECT_EQ(anger, guest->GetAnger()) << "at " << target << " hearts";
    }
}

TEST_F(GuestMoodTest, NoHeartsLeftWalksOutByWhereTheGuestIs)
{
    // Held over a table: out of the row, not from a table.
    auto held = InTheRow();
    // The state is set directly, without a walk to a table. The loss must then count for the row.
    held->SetState(8);
    held->DecreaseMood(10);
    EXPECT_EQ(1, held->GetState());
    EXPECT_EQ(1, Level().mCustomersLostOnQueue);
    EXPECT_EQ(0, Level().mCustomersLostOnTable);

    // Waiting for its order: from the table, the order off the kitchen list.
    auto seated = Ordering();
    // Makes sure the order was listed, or the empty list below would prove nothing.
    ASSERT_FALSE(KitchenOrders().empty());
    seated->DecreaseMood(10);
    EXPECT_EQ(27, seated->GetState());
    EXPECT_TRUE(KitchenOrders().empty());
    EXPECT_EQ(1, Level().mCustomersLostOnTable);
    // The metrics and the exit sound cover both guests, while the two loss counters hold one each.
    EXPECT_EQ(2, MetricsRecords("CustomerExit"));
    EXPECT_EQ(2, Played("audio/sfx/game/person_exit_angry"));
}

// Each lock is tried alone against four sources: waiting, a direct decrease, the director's noise
// in the row and noise at the table. Only the hearts are held; the noise still puts the seated
// guest in state 21, from which it returns to its order.
TEST_F(GuestMoodTest, FreezeOrNoLossStopsEverySource)
{
    for (const bool freeze : {true, false})
    {
        SCOPED_TRACE(freeze ? "mood freeze" : "no mood loss");
        const auto lock = [freeze](TPSCustomer& guest) {
            freeze ? guest.SetMoodFreeze(true) : guest.SetNoMoodLoss(true);
        };
        auto seated = Ordering();
        auto standing = InTheRow();
        lock(*seated);
        lock(*standing);
        // Read only now, because the seated guest could already lose hearts while the other one
        // was brought to the row.
        const int seatedMood = seated->GetMood();
        Run(3.0f);
        seated->DecreaseMood(3);
        standing->DirectorDecreaseMood();
        seated->ReceiveNoise();
        EXPECT_EQ(21, seated->GetState()) << "annoyed all the same";
        ASSERT_TRUE(RunUntil(*seated, 11, 3.0f));
        EXPECT_EQ(seatedMood, seated->GetMood());
        EXPECT_EQ(10, standing->GetMood());
        // Both guests are destroyed at the end of the pass while the fixture lives on, so they are
        // released from it first.
        Forget(*seated);
        Forget(*standing);
    }
}

TEST_F(GuestMoodTest, CoffeeCheersByTheCoffeeLevelAndTheOrderWaits)
{
    // Levels 0 and 1 bring the same gain; only level 2 brings the other.
    const std::pair<int, int> levelToPoints[] = {{0, kCoffeePoints1}, {1, kCoffeePoints1}, {2, kCoffeePoints2}};
    for (const auto& [level, points] : levelToPoints)
    {
        SCOPED_TRACE(level);
        SetCoffeeLevel(level);
        auto guest = Ordering();
        // Makes room below the full ten hearts, so the gain isn't cut off at the top.
        guest->DecreaseMood(5);
        const int mood = guest->GetMood();
        // The sound counts carry over from pass to pass, so each pass compares with the count just
        // before the coffee.
        const int happy = Played("audio/sfx/game/person_happy");
        const int coffee = Played("audio/sfx/game/ketta_bring_coffee");
        ASSERT_TRUE(guest->SetItem(Item(7)));
        EXPECT_EQ(mood + points, guest->GetMood());
        EXPECT_EQ(9, guest->GetState());
        EXPECT_EQ(coffee + 1, Played("audio/sfx/game/ketta_bring_coffee"));
        EXPECT_EQ(happy, Played("audio/sfx/game/person_happy")) << "the coffee's sound instead";
        EXPECT_TRUE(guest->GetHappySound());
        ASSERT_TRUE(RunUntil(*guest, 11, 3.0f));
        EXPECT_EQ(kDish, guest->GetItem().code) << "the order is unchanged";
        Forget(*guest);
    }
}

// A guest that survives the noise passes through state 6 and returns to the row. One that loses
// its last hearts to it goes straight to state 1.
TEST_F(GuestMoodTest, DirectorNoiseUpsetsTheRowAndDrivesOutOnlyOnce)
{
    auto upset = InTheRow();
    upset->DirectorDecreaseMood();
    EXPECT_EQ(10 - kDirectorNoise, upset->GetMood());
    EXPECT_EQ(6, upset->GetState());
    EXPECT_TRUE(RunUntil(*upset, 2, 3.0f)) << "back in the row";

    auto leaving = InTheRow();
    // Leaves two hearts, few enough for the noise to bring the mood to 0.
    leaving->DecreaseMood(8);
    leaving->DirectorDecreaseMood();
    EXPECT_EQ(0, leaving->GetMood());
    EXPECT_EQ(1, leaving->GetState()) << "no upset pose on the way out";
    // The way out is run to its end before counting, so a second penalty or loss recorded on the
    // way would show.
    ASSERT_TRUE(RunUntil(*leaving, 29, 2.0f));
    EXPECT_EQ(1u, ScoreEvents("penalty").size());
    EXPECT_EQ(1, Level().mCustomersLostOnQueue);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
}

TEST_F(GuestMoodTest, ReadyToPayFlaresUpAndWaitsUntilNoHeartsAreLeft)
{
    auto guest = Ordering();
    ASSERT_TRUE(guest->SetItem(Item(kDish)));
    ASSERT_TRUE(RunUntil(*guest, 25, 4.0f));
    // Brings the mood to exactly 3 whatever the meal and the waits have left; from 8, for example,
    // it takes 5.
    guest->DecreaseMood(guest->GetMood() - 3);
    EXPECT_EQ(25, guest->GetState());
    // The flare borrows the picture of state 27 while the guest stays in state 25, so the picture
    // alone doesn't tell the state.
    EXPECT_EQ(Picture(guest->GetTextureName(27, 2)), guest->GetBodySprite()->GetAnimatedTexture());
    Run(0.7f); // the flare plays once; the next heart goes only after a second
    EXPECT_EQ(25, guest->GetState());
    EXPECT_EQ(Picture(guest->GetTextureName(25, 1)), guest->GetBodySprite()->GetAnimatedTexture())
        << "back to waiting once the flare has played";
    guest->DecreaseMood(3);
    EXPECT_EQ(27, guest->GetState());
}

// The hearts that fly up belong to the gain itself, not to a change in the number: the mood stays
// at 10 and three still appear.
TEST_F(GuestMoodTest, EveryMoodGainSendsThreeHeartsUpEvenAtFullMood)
{
    auto guest = InTheRow();
    ASSERT_EQ(10, guest->GetMood());
    guest->IncreaseMood(1, true);
    EXPECT_EQ(10, guest->GetMood());
    EXPECT_EQ(2, guest->GetState()) << "silent: no glad reaction";
    Run(0.8f);
    // Both lists are added up, so a heart already marked for removal is counted as well.
    EXPECT_EQ(3u, TStorage<TVLFXHippieHeart>::mHolder.size() + TStorage<TVLFXHippieHeart>::mRemoveHolder.size());
}

} // namespace
} // namespace ps_test
