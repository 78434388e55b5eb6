// The pirate ship's special guests and their neighbours: the male celebrity's photo with one of
// them, the cell guy's noise that annoys them and the female celebrity's that pleases them.
#include <gtest/gtest.h>

#include "guest_service_fixture.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/table.h"
#include "toolkit/curveeffects.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace ps_test {
namespace {

const TVec2 kUpperSeat(300, 200);
const TVec2 kMiddleSeat(300, 350);
const TVec2 kLowerSeat(300, 500);
// Each seat has its own layer, so a guest put back on a neighbour's layer after a photo would be
// noticed.
constexpr int kUpperLayer = 100;
constexpr int kMiddleLayer = 140;
constexpr int kLowerLayer = 180;

size_t NoisePuffs()
{
    // Both lists are counted, so a puff that moves from one to the other does not change the total
    // that the tests compare.
    return TStorage<TVLFXNoise>::mHolder.size() + TStorage<TVLFXNoise>::mRemoveHolder.size();
}

class SpecialGuestTest : public PSGuestTest
{
protected:
    // Three neighbouring tables, the special guest in the middle one, linked as the table list
    // links them. Everybody reads the menu until told to order.
    void SeatThree(int middleType, bool middleFacingLeft = false, int upperType = 0, int lowerType = 0)
    {
        mUpper = NewGuest(upperType, 1, kDish);
        mMiddle = NewGuest(middleType, 2, kDish);
        mLower = NewGuest(lowerType, 3, kDish);
        for (TPSCustomer* guest : {mUpper.get(), mMiddle.get(), mLower.get()})
            guest->SetNoOrder(true);
        // Facing is set while seating and so before the links are made. A celebrity accepts a link
        // only on the side it faces, so this order decides who its photo partner can be.
        SeatGuest(*mUpper, kUpperSeat, kUpperLayer);
        SeatGuest(*mMiddle, kMiddleSeat, kMiddleLayer, middleFacingLeft);
        SeatGuest(*mLower, kLowerSeat, kLowerLayer);
        mUpper->SetNeighbourDown(mMiddle.get());
        mMiddle->SetNeighbourUp(mUpper.get());
        mMiddle->SetNeighbourDown(mLower.get());
        mLower->SetNeighbourUp(mMiddle.get());
    }

    // All three gone, for the next case.
    void UnseatThree()
    {
        for (auto* guest : {&mUpper, &mMiddle, &mLower})
        {
            if (*guest)
                Forget(**guest);
            guest->reset();
        }
    }
    void ExpectPhotoToTheFacedSide(bool facingLeft);

    std::unique_ptr<TPSCustomer> mUpper, mMiddle, mLower;
};

// The celebrity facing one way takes its photo with the neighbour on that side, though the other
// side has fewer hearts; the upper one of the pair shows the camera, the lower one stands beside.
void SpecialGuestTest::ExpectPhotoToTheFacedSide(bool facingLeft)
{
    SeatThree(TPSCustomer::kMaleCelebrity, facingLeft);
    (facingLeft ? mLower : mUpper)->DecreaseMood(5);
    ASSERT_TRUE(RunUntil(*mMiddle, 23, 2.0f));
    TPSCustomer& partner = facingLeft ? *mUpper : *mLower;
    TPSCustomer& other = facingLeft ? *mLower : *mUpper;
    EXPECT_EQ(23, partner.GetState());
    EXPECT_EQ(10, other.GetState());
    EXPECT_EQ(1, Played("audio/sfx/game/person_shoot"));
    TPSCustomer& upper = facingLeft ? *mUpper : *mMiddle;
    TPSCustomer& lower = facingLeft ? *mMiddle : *mLower;
    const TVec2 upperSeat = facingLeft ? kUpperSeat : kMiddleSeat;
    EXPECT_EQ(1, upper.GetPhotoSide());
    EXPECT_EQ(0, lower.GetPhotoSide());
    // Both places are measured from the seat of the upper one of the pair. Facing right that is
    // (300, 350), which puts the upper guest at (280, 340) and the lower one at (330, 340); facing
    // left it is (300, 200), giving (280, 190) and (330, 190).
    EXPECT_EQ(upperSeat + TVec2(kPhotoLeftX, -10), upper.GetPosition());
    EXPECT_EQ(upperSeat + TVec2(kPhotoRightX, -10), lower.GetPosition());
    EXPECT_EQ(kPhotoLayer, upper.GetLayer());
    EXPECT_EQ(kPhotoLayer, lower.GetLayer());
    Run(0.3f); // the camera bubble fades in
    EXPECT_EQ(psitems::kPhoto, upper.GetItem().code);
    EXPECT_EQ(0, lower.GetCloud().GetItem().code);
}

TEST_F(SpecialGuestTest, CelebrityFacingRightTakesItsPhotoBelow)
{
    ExpectPhotoToTheFacedSide(false);
}

TEST_F(SpecialGuestTest, CelebrityFacingLeftTakesItsPhotoAbove)
{
    ExpectPhotoToTheFacedSide(true);
}

// Linked on both sides (it turned after its upper link was made), the celebrity picks the
// neighbour with fewer hearts, the lower one on a tie.
TEST_F(SpecialGuestTest, OfTwoPartnersTheOneWithFewerHearts)
{
    struct Case
    {
        int upperMood, lowerMood;
        bool upperChosen;
    };
    for (const Case c : {Case{6, 4, false}, Case{4, 6, true}, Case{5, 5, false}})
    {
        SCOPED_TRACE(testing::Message() << c.upperMood << " above, " << c.lowerMood << " below");
        SeatThree(TPSCustomer::kMaleCelebrity, true);
        // Facing left let the upper link in and kept the lower one out. Turning right keeps the
        // upper link and lets the lower one be set again, so both neighbours are candidates.
        mMiddle->SetLeftDir(false);
        mMiddle->SetNeighbourDown(mLower.get());
        ASSERT_EQ(mUpper.get(), mMiddle->GetNeighbourUp());
        ASSERT_EQ(mLower.get(), mMiddle->GetNeighbourDown());
        mUpper->DecreaseMood(10 - c.upperMood);
        mLower->DecreaseMood(10 - c.lowerMood);
        ASSERT_TRUE(RunUntil(*mMiddle, 23, 2.0f));
        EXPECT_EQ(c.upperChosen ? 23 : 10, mUpper->GetState());
        EXPECT_EQ(c.upperChosen ? 10 : 23, mLower->GetState());
        UnseatThree();
    }
}

TEST_F(SpecialGuestTest, NoPhotoWithAGuestWaitingReactingOrFamous)
{
    struct Case
    {
        const char* what;
        int lowerType;
        int lowerState; // 0: leave it reading the menu
    };
    const Case cases[] = {{"waiting for its order", 0, 11},
                          {"waiting for dessert", 0, 12},
                          {"glad", 0, 9},
                          {"a celebrity", TPSCustomer::kFemaleCelebrity, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SeatThree(TPSCustomer::kMaleCelebrity, false, 0, c.lowerType);
        // State 9 is a reaction laid over another state, so it is brought on by a mood rise; 11
        // and 12 are set directly.
        if (c.lowerState == 9)
            mLower->IncreaseMood(1, false);
        else if (c.lowerState != 0)
            mLower->SetState(c.lowerState);
        Forget(*mLower); // held in that state
        Run(1.5f);
        EXPECT_NE(23, mMiddle->GetState());
        EXPECT_FALSE(mMiddle->IsPhotoTaken());
        UnseatThree();
    }
}

TEST_F(SpecialGuestTest, TapOnEitherTakesThePhotoForBoth)
{
    for (const bool tapCelebrity : {true, false})
    {
        SCOPED_TRACE(tapCelebrity ? "celebrity tapped" : "partner tapped");
        SeatThree(TPSCustomer::kMaleCelebrity);
        // Different losses tell the two apart: 10 - 3 = 7 and 10 - 4 = 6, and two hearts from the
        // photo make the 9 and 8 expected below.
        mMiddle->DecreaseMood(3);
        mLower->DecreaseMood(4);
        ASSERT_TRUE(RunUntil(*mMiddle, 23, 2.0f));
        const int happy = Played("audio/sfx/game/person_happy");
        // The answer is false even though the tap takes the photo, so success has to be read from
        // the sound, the moods and the states.
        EXPECT_FALSE((tapCelebrity ? mMiddle : mLower)->SetItem(TPSItemInfo()));
        // The count runs on over both passes, so the second pass takes off the one photo of the
        // first.
        EXPECT_EQ(1, Played("audio/sfx/game/ketta_shoot") - (tapCelebrity ? 0 : 1));
        EXPECT_EQ(9, mMiddle->GetMood());
        EXPECT_EQ(8, mLower->GetMood());
        EXPECT_EQ(happy, Played("audio/sfx/game/person_happy")) << "the camera's sound instead";
        for (TPSCustomer* guest : {mMiddle.get(), mLower.get()})
        {
            EXPECT_EQ(9, guest->GetState()) << "glad";
            EXPECT_EQ(10, guest->GetEffectiveState()) << "over its state before the photo";
            EXPECT_EQ(0, guest->GetCloud().GetItem().code);
            EXPECT_TRUE(guest->GetHappySound());
        }
        EXPECT_EQ(kMiddleSeat, mMiddle->GetPosition());
        EXPECT_EQ(kLowerSeat, mLower->GetPosition());
        EXPECT_EQ(kMiddleLayer, mMiddle->GetLayer()) << "each back to its own layer";
        EXPECT_EQ(kLowerLayer, mLower->GetLayer());
        // Three seconds are well past the photo delay of 1 s, enough for a second photo to begin
        // if the first were not remembered.
        Run(3.0f);
        EXPECT_NE(23, mMiddle->GetState()) << "one photo only";
        UnseatThree();
    }
    EXPECT_EQ(2, Played("audio/sfx/game/ketta_shoot"));
}

TEST_F(SpecialGuestTest, UntakenPhotoLapsesWithoutHearts)
{
    SeatThree(TPSCustomer::kMaleCelebrity);
    ASSERT_TRUE(RunUntil(*mMiddle, 23, 2.0f));
    const int moods[] = {mMiddle->GetMood(), mLower->GetMood()};
    // 3.5 s is longer than the 3 s a photo lasts, yet it stays open because SeatThree set NoOrder
    // on the celebrity.
    Run(kPhotoActive + 0.5f);
    EXPECT_EQ(23, mMiddle->GetState()) << "the tutorial lock holds the photo";
    // Releasing the celebrity alone ends the photo for both; the partner keeps its own lock and
    // goes back to reading the menu in state 10.
    mMiddle->SetNoOrder(false);
    ASSERT_TRUE(RunUntil(*mMiddle, 10, 0.5f));
    EXPECT_EQ(10, mLower->GetState());
    EXPECT_EQ(moods[0], mMiddle->GetMood());
    EXPECT_EQ(moods[1], mLower->GetMood());
    EXPECT_EQ(kLowerLayer, mLower->GetLayer());
    EXPECT_EQ(kMiddleLayer, mMiddle->GetLayer());
    EXPECT_EQ(kLowerSeat, mLower->GetPosition());
}

TEST_F(SpecialGuestTest, PartnerWalkingOutEndsThePhotoWithoutACrash)
{
    SeatThree(TPSCustomer::kMaleCelebrity);
    ASSERT_TRUE(RunUntil(*mMiddle, 23, 2.0f));
    mLower->SetMoodFreeze(false); // as its table does every frame
    mLower->DecreaseMood(10);
    EXPECT_EQ(27, mLower->GetState());
    EXPECT_EQ(10, mMiddle->GetState()) << "the photo ends with the partner gone";
    EXPECT_EQ(kMiddleSeat, mMiddle->GetPosition());
    ASSERT_TRUE(RunUntil(*mLower, 29, 2.0f));
    Forget(*mLower);
    // The partner is really destroyed here. The tap and the frames that follow would reach a stale
    // pointer if the celebrity still kept it as its photo partner.
    mLower.reset();
    mMiddle->SetItem(TPSItemInfo());
    Run(kPhotoActive + 0.5f);
    EXPECT_NE(23, mMiddle->GetState());
}

TEST_F(SpecialGuestTest, NoiseBurstsAnnoyOrPleaseBothNeighbours)
{
    struct Case
    {
        int type;
        size_t puffsPerBurst;
        int reaction;
        int moodChange;
    };
    for (const Case& c : {Case{TPSCustomer::kCellGuy, 2, 21, -1}, Case{TPSCustomer::kFemaleCelebrity, 8, 22, +1}})
    {
        SCOPED_TRACE(c.type);
        SeatThree(c.type);
        // Starting both at 6 leaves room in either direction: the cell guy's noise takes them to
        // 5, the female celebrity's to 7.
        mUpper->DecreaseMood(4);
        mLower->DecreaseMood(4);
        // Only the middle guest is released to order, since its noise starts from the order wait
        // in state 11. The neighbours stay locked at the menu, where they are free to react.
        mMiddle->SetNoOrder(false);
        mMiddle->SetNoMoodLoss(true);
        ASSERT_TRUE(RunUntil(*mMiddle, 11, 2.0f));
        const size_t before = NoisePuffs();
        ASSERT_TRUE(RunUntil(*mMiddle, 20, kNoiseDelay + 0.2f));
        EXPECT_EQ(c.reaction, mUpper->GetState());
        EXPECT_EQ(c.reaction, mLower->GetState());
        // Bursts come about 0.2, 0.5 and 0.8 s into the noise. The checks fall near 0.1, 0.35 and
        // 0.65 s and find none, one and two; the third comes before the noise ends at 1 s, while a
        // fourth at 1.1 s would be too late.
        Run(0.1f);
        EXPECT_EQ(before, NoisePuffs());
        Run(0.25f);
        EXPECT_EQ(before + c.puffsPerBurst, NoisePuffs()) << "the first burst after 0.2 s";
        Run(0.3f);
        EXPECT_EQ(before + 2 * c.puffsPerBurst, NoisePuffs()) << "the next 0.3 s later";
        ASSERT_TRUE(RunUntil(*mMiddle, 11, kNoiseActive));
        EXPECT_EQ(before + 3 * c.puffsPerBurst, NoisePuffs());
        // The moods are read a second later and have moved by one heart, not three: a neighbour
        // reacts once to the whole noise and not to each burst.
        Run(1.0f);
        EXPECT_EQ(6 + c.moodChange, mUpper->GetMood());
        EXPECT_EQ(6 + c.moodChange, mLower->GetMood());
        UnseatThree();
    }
}

TEST_F(SpecialGuestTest, NoisyGuestServedMidNoiseGoesStraightToEating)
{
    SeatThree(TPSCustomer::kCellGuy);
    mMiddle->SetNoOrder(false);
    ASSERT_TRUE(RunUntil(*mMiddle, 11, 2.0f));
    ASSERT_TRUE(RunUntil(*mMiddle, 20, kNoiseDelay + 0.2f));
    EXPECT_EQ(kDish, mMiddle->GetItem().code) << "asks for its order all the same";
    // Serving in state 20 leads to 14 directly, without going back to state 11 or waiting for the
    // noise to run out.
    ASSERT_TRUE(mMiddle->SetItem(Item(kDish)));
    EXPECT_EQ(14, mMiddle->GetState());
    const size_t puffs = NoisePuffs();
    Run(1.0f);
    EXPECT_EQ(puffs, NoisePuffs()) << "no more noise while eating";
}

// As in a level: three tables of the table list, the celebrity at the mirrored middle one facing
// left, so its partner sits above; the heroine's visit to the partner's table takes the photo, and
// each table puts its guest's picture back on its own seat layer.
TEST_F(SpecialGuestTest, HeroineTakesThePhotoAtThePartnersTable)
{
    MakeTables({0, 0, 0});
    TPSCustomer* guests[3] = {NewGuest(0, 1, kDish).release(),
                              NewGuest(TPSCustomer::kMaleCelebrity, 2, kDish).release(),
                              NewGuest(0, 3, kDish).release()}; // the tables own them once seated
    for (int n = 0; n < 3; ++n)
    {
        // Locked at the menu in state 10, the three stay available for a photo; a guest that had
        // gone on to wait for its order would be passed over.
        guests[n]->SetNoOrder(true);
        SeatAtTable(n + 1, guests[n]);
    }
    TPSCustomer& upper = *guests[0];
    TPSCustomer& celebrity = *guests[1];
    // Nothing in the test turns the celebrity: its table seats it facing left, which leaves the
    // guest above as its one possible partner.
    ASSERT_TRUE(celebrity.IsFacingLeft());
    ASSERT_EQ(&upper, celebrity.GetNeighbourUp());
    ASSERT_EQ(nullptr, celebrity.GetNeighbourDown()) << "a celebrity looks one way only";
    ASSERT_TRUE(RunUntil(celebrity, 23, 2.0f));
    EXPECT_EQ(23, upper.GetState());
    EXPECT_EQ(10, guests[2]->GetState());

    TPSItemInfo first, second;
    // With true as the last argument the table is only asked. The later call with false acts, and
    // it answers true although the guest's own SetItem answers false for a photo.
    EXPECT_TRUE(Table(1).AquireKettaItem(first, second, true)) << "a visit would take the photo";
    EXPECT_EQ(23, upper.GetState()) << "asking changes nothing";
    EXPECT_TRUE(Table(1).AquireKettaItem(first, second, false));
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_shoot"));
    EXPECT_EQ(10, upper.GetEffectiveState());
    EXPECT_EQ(10, celebrity.GetEffectiveState());
    // The layers are compared after one more frame, because it is the update of each table that
    // puts its guest on the seat layer.
    Run(0.05f);
    EXPECT_EQ(Table(1).GetSeatLayer(), upper.GetLayer());
    EXPECT_EQ(Table(2).GetSeatLayer(), celebrity.GetLayer());
}

} // namespace
} // namespace ps_test
