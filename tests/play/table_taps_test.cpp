// A table of the log ride takes the taps and drops a player gives it: a tap on either chair's half
// serves or clears the guest whose order or dish it is, a guest dropped on a taken or locked chair
// sits at the free chair of the same table, and what cannot be done there (a locked object
// tapped, a party let go where no seat takes it) shows the refusal cross where it was made; what
// the table cannot take as asked (a party where a dirty plate stands, a dish for a guest who is
// eating, the bill of a guest who has left) says why on the cross's note.
#include <gtest/gtest.h>

#include <cmath>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"
#include "toolkit/picturehit.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// One table (seats 1 and 2) and, by the door, a pair coming in a second after the start.
constexpr const char* kOneTableAndAPair = R"(<level1 level_time="300" goal="100" expert="200">
  <places><a x="12" y="22" type="2"/><b x="20" y="22" type="3"/></places>
  <line1><customer1 type="1" color="2" count="2" time="1" abs_time="1" order_1="2"/>
    <customer2 type="1" color="3" count="1" time="0" abs_time="1" order_1="2"/></line1></level1>)";
// Two tables (seats 1 and 2, 3 and 4) and three single guests in the line, a second apart.
constexpr const char* kTwoTables = R"(<level1 level_time="300" goal="100" expert="200">
  <places><a x="12" y="22" type="2"/><b x="20" y="22" type="3"/><c x="26" y="22" type="4"/><d x="34" y="22" type="5"/></places>
  <line1><customer1 type="1" color="2" count="1" time="1" abs_time="1" order_1="2"/>
    <customer2 type="1" color="3" count="1" time="1" abs_time="2" order_1="2"/>
    <customer3 type="1" color="4" count="1" time="1" abs_time="3" order_1="2"/></line1></level1>)";

class TableTaps : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Build(kTwoTables);
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    TLRCustomerPlace& SeatNo(int n) { return *Level().GetPlaces()[size_t(n - 1)]; }

    // A guest at the seat, in the state, wanting the order.
    TLRCustomer& Seat(int n, int state, const TLROrder& order = TLROrder(kProductCola))
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(order);
        guest->Init();
        SeatNo(n).SetCustomer(guest); // the seat owns it
        guest->SetState(state);
        return *guest;
    }

    // A point on the seat's half of its table (on the chair, under where the guest's body is).
    TPoint OnHalf(int n)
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
        Run(0.1f);
    }

    const TRefusalSign& Cross() { return Level().GetKetta()->GetRefusalSign(); }

    // A guest gone from the seat, her dirty plate left on the table.
    void PlateLeft(int n) { Seat(n, TLRCustomer::kStateGoneDishesLeft).GetPlate().Setup(TLROrder(kProductDirtyPlate)); }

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
        if (!Cross().IsVisible())
            return ::testing::AssertionFailure() << "no refusal sign";
        if (std::abs(Cross().GetCentre().x - float(point.x)) >= 1.0f ||
            std::abs(Cross().GetCentre().y - float(point.y)) >= 1.0f)
            return ::testing::AssertionFailure() << "the sign shows at " << Cross().GetCentre().x << ", "
                                                 << Cross().GetCentre().y << ", not where the act was made";
        if (Cross().GetNote().empty())
            return ::testing::AssertionFailure() << "the sign says nothing";
        return ::testing::AssertionSuccess() << "\"" << Cross().GetNote().get_utf8() << "\"";
    }
};

TEST_F(TableTaps, ATapOnEitherHalfOfATableServesTheGuestWhoseOrderItIs)
{
    // The cola is for the guest on seat 2; seat 1's guest is still reading.
    TLRCustomer& reader = Seat(1, TLRCustomer::kStateReadingMenu);
    TLRCustomer& thirsty = Seat(2, TLRCustomer::kStateWaitingForDish);
    Run(0.5f); // the bubble fades in
    Level().GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductCola);
    Tap(OnHalf(1));
    for (int frame = 0; frame < 160 && !Level().GetKetta()->GetHand(TLRKetta::kRight).empty(); ++frame)
        Run(0.05f);
    EXPECT_TRUE(Level().GetKetta()->GetHand(TLRKetta::kRight).empty());
    EXPECT_EQ(TLRCustomer::kStateDrinking, thirsty.GetState()) << "served from the other chair's half";
    EXPECT_NE(TLRCustomer::kStateDrinking, reader.GetState());
    EXPECT_FALSE(Cross().IsVisible());
}

TEST_F(TableTaps, ATapOnEitherHalfClearsTheDishesLeftAtTheTable)
{
    TLRCustomer& gone = Seat(2, TLRCustomer::kStateGoneDishesLeft);
    gone.GetPlate().Setup(TLROrder(kProductDirtyPlate));
    Tap(OnHalf(1));
    Run(8.0f);
    EXPECT_TRUE(Level().GetKetta()->GetHand(TLRKetta::kRight).FindProduct(kProductDirtyPlate));
    EXPECT_EQ(nullptr, SeatNo(2).GetCustomer()) << "the table is cleared and the guest gone";
}

TEST_F(TableTaps, AGuestDroppedOnATakenChairSitsAtTheFreeChairOfTheSameTable)
{
    Seat(1, TLRCustomer::kStateWaitingForDish);
    Run(2.5f); // the first guest has come into the line
    Drop(OnHalf(1));
    ASSERT_NE(nullptr, SeatNo(2).GetCustomer()) << "dropped on seat 1's half, seated at seat 2";
    EXPECT_EQ(TLRCustomer::kStateReadingMenu, SeatNo(2).GetCustomer()->GetState());
    EXPECT_FALSE(Cross().IsVisible());
}

TEST_F(TableTaps, ALessonsLockedChairPassesItsGuestToTheChairTheLessonLeavesFree)
{
    // The celebrity lesson's second seating: only seat 2 takes a guest.
    Run(2.5f);
    Level().LockAll();
    Level().UnlockPlace(1, false, false);
    Level().SetDenyCustomersPickup(false);
    Level().GetCustomerQueue()->mLocked = false;
    for (TLRObject* object : Level().GetObjects())
        if (object->IsObjectID(kObjCustomerGroup))
            object->mLocked = false;
    Drop(OnHalf(1));
    EXPECT_NE(nullptr, SeatNo(2).GetCustomer()) << "dropped on the locked chair of the same table";

    // The other table is locked whole: the guest goes back to the line, and the cross says so.
    Run(1.5f);
    Drop(OnHalf(3));
    EXPECT_EQ(nullptr, SeatNo(3).GetCustomer());
    EXPECT_EQ(nullptr, SeatNo(4).GetCustomer());
    ASSERT_TRUE(Cross().IsVisible());
    EXPECT_EQ(TVec2(float(OnHalf(3).x), float(OnHalf(3).y)), Cross().GetCentre());
}

// The table's middle, where the two chairs' halves meet: a guest let go there sits at the table.
TEST_F(TableTaps, AGuestLetGoOnTheMiddleOfATableSitsThere)
{
    const TLRRoom01* room = static_cast<const TLRRoom01*>(Find(kObjRoom));
    ASSERT_NE(nullptr, room);
    const TRect table = PictureBounds(*room->GetGuestTable(0));
    const TPoint middle((table.left + table.right) / 2, (table.top + table.bottom) / 2);
    ASSERT_TRUE(PictureCovers(*room->GetGuestTable(0), middle));
    Run(2.5f);
    Drop(middle);
    EXPECT_TRUE(SeatNo(1).GetCustomer() || SeatNo(2).GetCustomer()) << "let go at " << middle.x << ", " << middle.y;
    EXPECT_FALSE(Cross().IsVisible());
}

TEST_F(TableTaps, ATapOnAnObjectTheLessonLocksShowsTheCrossWhereItWasMade)
{
    Seat(1, TLRCustomer::kStateWaitingForDish);
    Level().LockAll();
    const TPoint point = OnHalf(1);
    Tap(point);
    EXPECT_TRUE(Level().GetKetta()->GetQueue().empty());
    EXPECT_EQ(nullptr, Level().GetKetta()->GetTarget());
    ASSERT_TRUE(Cross().IsVisible());
    EXPECT_EQ(TVec2(float(point.x), float(point.y)), Cross().GetCentre());
}

// The pair let go on the table, one chair or both holding a dirty plate: it cannot sit.
TEST_F(TableTaps, APartyLetGoOnATableWithADirtyPlateIsToldToWaitForItsClearing)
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
        DeleteLevel();
        Build(kOneTableAndAPair);
        if (c.plateOn1)
            PlateLeft(1);
        if (c.plateOn2)
            PlateLeft(2);
        Run(2.5f); // the pair has come into the line
        const TPoint at = OnHalf(c.droppedOn);
        Drop(at);
        EXPECT_TRUE(SignWithWordsAt(at));
        EXPECT_TRUE(SeatNo(1).GetCustomer() == nullptr ||
                    SeatNo(1).GetCustomer()->GetState() == TLRCustomer::kStateGoneDishesLeft);
        DeleteLevel();
    }
}

// A tap on a seated guest who cannot take what the heroine brings, when she gets there.
TEST_F(TableTaps, AVisitToAGuestWhoCannotTakeItSaysWhyWhereTheTapWasMade)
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
        DeleteLevel();
        Build(kOneTableAndAPair);
        TLRCustomer& guest = Seat(1, c.state);
        Run(0.5f);
        if (c.colaInHand)
        {
            Level().GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductCola);
            Level().GetKetta()->UpdateDishes();
        }
        const TPoint at = OnHalf(1);
        Tap(at);
        ASSERT_TRUE(Level().GetKetta()->GetTarget() || !Level().GetKetta()->GetQueue().empty())
            << "the tap sent her nowhere";
        if (c.stateOnArrival >= 0)
            guest.SetState(c.stateOnArrival);
        UntilShesDone(10.0f);
        EXPECT_TRUE(SignWithWordsAt(at));
    }
}

} // namespace
} // namespace restaurant_test
