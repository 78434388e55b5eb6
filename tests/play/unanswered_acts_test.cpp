// Acts on a table that the game cannot carry out as asked say so where they were made, in words:
// a party let go on a table whose seat still holds a dirty plate, a dish brought to a guest who
// is eating, the bill fetched from a guest who has left before the heroine got there. Each is
// either carried out as a player expects (a single guest sits at the table's free chair) or
// refused with the sign and its note at the point of the act.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/play/ketta.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// One table (seats 1 and 2) and, by the door, a pair coming in a second after the start.
constexpr const char* kOneTableAndAPair = R"(<level1 level_time="300" goal="100" expert="200">
  <places><a x="12" y="22" type="2"/><b x="20" y="22" type="3"/></places>
  <line1><customer1 type="1" color="2" count="2" time="1" abs_time="1" order_1="2"/>
    <customer2 type="1" color="3" count="1" time="0" abs_time="1" order_1="2"/></line1></level1>)";

class UnansweredActs : public LevelTest
{
protected:
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    TLRCustomerPlace& SeatNo(int n) { return *Level().GetPlaces()[size_t(n - 1)]; }

    // A guest at the seat (which owns it) in the state, wanting a cola.
    TLRCustomer& Seat(int n, int state)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(TLROrder(kProductCola));
        guest->Init();
        SeatNo(n).SetCustomer(guest);
        guest->SetState(state);
        return *guest;
    }

    // A guest gone from the seat, her dirty plate left on the table.
    void PlateLeft(int n)
    {
        TLRCustomer& gone = Seat(n, TLRCustomer::kStateGoneDishesLeft);
        gone.GetPlate().Setup(TLROrder(kProductDirtyPlate));
    }

    // On the seat's chair, under where a seated guest's body is.
    TPoint OnChair(int n)
    {
        const TVec2 chair = SeatNo(n).GetCustomerPosition();
        return TPoint(int(chair.x), int(chair.y) + 20);
    }

    void Tap(const TPoint& point)
    {
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
    }

    // The party by the door dragged to the point and let go there.
    void Drop(const TPoint& point)
    {
        const TLRCustomerGroup* party = Level().GetCustomerQueue()->GetGroup(0);
        ASSERT_NE(nullptr, party);
        const TVec2 body = party->GetCustomers().front()->GetPosition();
        Level().OnMouseDown(TPoint(int(body.x), int(body.y) - 50));
        Level().OnMouseMove(TPoint(150, 400));
        Level().OnMouseMove(point);
        Level().OnMouseUp(point);
    }

    // Plays until the heroine has nothing left to do (at most the seconds).
    void UntilShesDone(float seconds)
    {
        const TLRKetta& heroine = *Level().GetKetta();
        for (float t = 0.0f; t < seconds && (heroine.GetTarget() || !heroine.GetQueue().empty()); t += 0.05f)
            Run(0.05f);
    }

    // The refusal sign shows at the point with words saying why.
    ::testing::AssertionResult SignWithWordsAt(const TPoint& point)
    {
        const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
        if (!sign.IsVisible())
            return ::testing::AssertionFailure() << "no refusal sign";
        if (std::abs(sign.GetCentre().x - float(point.x)) >= 1.0f ||
            std::abs(sign.GetCentre().y - float(point.y)) >= 1.0f)
            return ::testing::AssertionFailure() << "the sign shows at " << sign.GetCentre().x << ", "
                                                 << sign.GetCentre().y << ", not where the act was made";
        if (sign.GetNote().empty())
            return ::testing::AssertionFailure() << "the sign says nothing";
        return ::testing::AssertionSuccess() << "\"" << sign.GetNote().get_utf8() << "\"";
    }
};

// The pair let go on the table, one chair or both holding a dirty plate: it cannot sit.
TEST_F(UnansweredActs, APartyLetGoOnATableWithADirtyPlateIsToldToWaitForItsClearing)
{
    struct TCase
    {
        const char* what;
        bool plateOn1, plateOn2;
        int droppedOn;
    };
    const TCase cases[] = {
        {"on the chair with the plate", true, false, 1},
        {"on the free chair beside the plate", true, false, 2},
        {"on a table with two plates", true, true, 1},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(kOneTableAndAPair);
        if (c.plateOn1)
            PlateLeft(1);
        if (c.plateOn2)
            PlateLeft(2);
        Run(2.5f); // the pair has come into the line
        const TPoint at = OnChair(c.droppedOn);
        Drop(at);
        EXPECT_TRUE(SignWithWordsAt(at));
        EXPECT_TRUE(SeatNo(1).GetCustomer() == nullptr ||
                    SeatNo(1).GetCustomer()->GetState() == TLRCustomer::kStateGoneDishesLeft);
        DeleteLevel();
    }
}

// A tap on a seated guest who cannot take what the heroine brings, when she gets there.
TEST_F(UnansweredActs, AVisitToAGuestWhoCannotTakeItSaysWhyWhereTheTapWasMade)
{
    struct TCase
    {
        const char* what;
        int state;          // the guest's when tapped
        int stateOnArrival; // put before she gets there (-1: kept)
        bool colaInHand;
    };
    const TCase cases[] = {
        {"a dish brought to a guest who is eating", TLRCustomer::kStateEatingDish, -1, true},
        {"a dish brought to a guest who drinks", TLRCustomer::kStateDrinking, -1, true},
        {"the bill fetched from a guest who has left meanwhile", TLRCustomer::kStateWaitingToPay,
         TLRCustomer::kStateLeavingTable, false},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Build(kOneTableAndAPair);
        TLRCustomer& guest = Seat(1, c.state);
        Run(0.5f);
        if (c.colaInHand)
        {
            Level().GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductCola);
            Level().GetKetta()->UpdateDishes();
        }
        const TPoint at = OnChair(1);
        Tap(at);
        ASSERT_TRUE(Level().GetKetta()->GetTarget() || !Level().GetKetta()->GetQueue().empty())
            << "the tap sent her nowhere";
        if (c.stateOnArrival >= 0)
            guest.SetState(c.stateOnArrival);
        UntilShesDone(10.0f);
        EXPECT_TRUE(SignWithWordsAt(at));
        DeleteLevel();
    }
}

} // namespace
} // namespace restaurant_test
