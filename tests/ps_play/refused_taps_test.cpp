// Taps the pirate ship's heroine is given while she walks, in a lesson and out of one: a tap the
// lesson leaves usable is queued and carried out however the lesson locks her; a tap the game or
// the lesson refuses shows the refusal sign where it was made and drops only itself, never the
// taps queued after it.
#include <gtest/gtest.h>

#include <cmath>

#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "ps_play/level_guests.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace ps_test {
namespace {

class PSRefusedTaps : public PSLevelTest
{
protected:
    void SetUp() override
    {
        PSLevelTest::SetUp();
        Build(ThreePlaces());
    }

    void Tap(const TPoint& point)
    {
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
    }

    // Frames of 50 ms until she has nothing left to do (at most 30 s).
    void WalkUntilIdle()
    {
        const TPSKetta& heroine = *Level().GetKetta();
        for (int frame = 0; frame < 600 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
            Level().Update(0.05f);
    }

    // The dish waiting on the cook's counter, and a guest at the first table who ordered it.
    TPSCustomer& DishAndGuest()
    {
        TPSItemPlace& counter = *Level().GetItemPlace(1);
        counter.SetItem(TPSItemInfo{.code = kCentreDish});
        TPSCustomer& guest = Seat(1, kWaitingForFood, 0, kCentreDish);
        for (int frame = 0; frame < 60 && guest.GetItem().code != kCentreDish; ++frame)
            Level().Update(0.05f);
        EXPECT_EQ(kCentreDish, guest.GetItem().code) << "the order never showed";
        return guest;
    }

    // A point where a tap reaches the object, at least 10 pixels from its position (where a
    // sign shown at the object would stand); (-1, -1) for none.
    TPoint AwayFromPosition(TPSGameObject& object) const
    {
        const TVec2 centre = object.GetPosition();
        for (int dy = -60; dy <= 60; dy += 2)
            for (int dx = -60; dx <= 60; dx += 2)
            {
                const TPoint at(int(centre.x) + dx, int(centre.y) + dy);
                if (std::abs(dx) + std::abs(dy) >= 10 && Level().ObjectUnder(at) == &object)
                    return at;
            }
        return TPoint(-1, -1);
    }

    bool SignAt(const TPoint& point) const
    {
        const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
        return sign.IsVisible() && std::abs(sign.GetCentre().x - float(point.x)) < 1.0f &&
               std::abs(sign.GetCentre().y - float(point.y)) < 1.0f;
    }
};

// The lessons of levels 3 to 5 lock everything, the heroine too, but what they ask for: a tap on
// the guest while she walks to fetch the dish was dropped, and she stood still with the dish.
TEST_F(PSRefusedTaps, ATapWhileSheWalksDuringALessonIsCarriedOut)
{
    TPSCustomer& guest = DishAndGuest();
    Level().SetLockAll(true);
    Level().GetItemPlace(1)->mLocked = false;
    Level().SetLockCustomers(false);
    Tap(Uncovered(*Level().GetItemPlace(1)));
    Level().Update(0.05f);
    ASSERT_NE(nullptr, Level().GetKetta()->GetTarget()) << "she walks to the counter";
    Tap(Uncovered(*Level().GetTables()[0]));
    EXPECT_EQ(1u, Level().GetKetta()->GetQueue().size()) << "the tap on the guest is queued";
    WalkUntilIdle();
    EXPECT_NE(kWaitingForFood, guest.GetState()) << "the guest is served";
    EXPECT_EQ(psitems::kEmpty, Level().GetKetta()->GetHand(TPSKetta::kRight)->GetItem().code);
}

// "Take both dirty dishes": a tap on the trash bin, which the lesson held back, did nothing at all.
TEST_F(PSRefusedTaps, ATapTheLessonHoldsBackShowsTheSignWhereItWasMadeAndKeepsTheQueue)
{
    DishAndGuest();
    Level().SetLockAll(true);
    Level().GetItemPlace(1)->mLocked = false;
    Tap(Uncovered(*Level().GetItemPlace(1)));
    Level().GetTrashSt()->mLocked = false;
    const TPoint bin = Uncovered(*Level().GetTrashSt());
    Level().GetTrashSt()->mLocked = true;
    Tap(bin);
    EXPECT_TRUE(SignAt(bin)) << "no refusal sign where the held-back bin was tapped";
    EXPECT_EQ(1u, Level().GetKetta()->GetQueue().size()) << "the tap on the counter is kept";
    WalkUntilIdle();
    EXPECT_EQ(kCentreDish, Level().GetKetta()->GetHand(TPSKetta::kRight)->GetItem().code);
}

// A visit that cannot be carried out when she gets there (the bin with empty hands) shows the
// sign where its tap was made, and the tap queued after it is still carried out.
TEST_F(PSRefusedTaps, AVisitRefusedOnArrivalShowsTheSignWhereItsTapWasMadeAndTheNextTapIsCarriedOut)
{
    DishAndGuest();
    const TPoint bin = AwayFromPosition(*Level().GetTrashSt());
    ASSERT_NE(TPoint(-1, -1), bin);
    Tap(bin);
    Tap(Uncovered(*Level().GetItemPlace(1)));
    bool signAtTheTap = false;
    const TPSKetta& heroine = *Level().GetKetta();
    for (int frame = 0; frame < 600 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
    {
        Level().Update(0.05f);
        signAtTheTap = signAtTheTap || SignAt(bin);
    }
    EXPECT_TRUE(signAtTheTap) << "the refusal sign did not show where the bin was tapped";
    EXPECT_EQ(kCentreDish, heroine.GetHand(TPSKetta::kRight)->GetItem().code) << "the next tap was dropped";
}

} // namespace
} // namespace ps_test
