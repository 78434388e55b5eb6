// Parties dragged from their waiting place over the tables by scripted touches, routed as the
// level routes them: who leads, which tables a pair targets and how the held member stays under
// the finger, the hints when a party cannot sit, seating and dropping back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ox/drawspec.h"
#include "pirateship/sim/tablelist.h"
#include "tables_fixture.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace ps_test {
namespace {

// Gives the drag tests two ways to inspect hints on top of the shared table fixture. Each test
// lays out tables, makes a party, and drives it with scripted touches, where a press has to come
// before moves and a release. The party states asserted here are 0 while waiting, 1 while
// following the finger with no tables targeted, and 2 while tables are targeted.
class PSParty : public TablesTest
{
protected:
    static bool Shown(const TPSCustomerGroup& party, TPSCustomerGroup::eHint hint)
    {
        return party.GetHint(hint)->IsVisible();
    }
    static int HintsShown(const TPSCustomerGroup& party)
    {
        int shown = 0;
        // Walks the whole hint enumeration, so a test that expects one particular hint can also
        // assert a count of 1 and so prove that no other hint is still showing.
        for (int hint = 0; hint < TPSCustomerGroup::kHints; ++hint)
            shown += Shown(party, TPSCustomerGroup::eHint(hint)) ? 1 : 0;
        return shown;
    }
};

TEST_F(PSParty, PressingTheSecondMemberMakesItLeadTheDraggedParty)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* first = NewGuest(1);
    TPSCustomer* second = NewGuest(2);
    TPSCustomerGroup& party = MakeParty({first, second});
    ASSERT_EQ(2, second->GetState());
    Press(party, On(*second));
    EXPECT_EQ(1, party.GetState()) << "following the finger";
    ASSERT_EQ(2u, party.GetCustomers().size());
    // The press reorders the list: the pressed guest moves to index 0 and the earlier arrival to
    // index 1.
    EXPECT_EQ(second, party.GetCustomers()[0]);
    EXPECT_EQ(first, party.GetCustomers()[1]);
    EXPECT_EQ(second, party.GetGrabOrder()[0]) << "the grab order starts with it too";
    // The grabbed customer is an index into GetCustomers(), not an arrival number, so 0 means the
    // second arrival after the reorder.
    EXPECT_EQ(0, party.GetGrabbedCustomer());
}

TEST_F(PSParty, APairOverTableThreeTargetsFourThenThreeAndTheNextMoveKeepsTheHeldOneAtThree)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* first = NewGuest(1);
    TPSCustomerGroup& party = MakeParty({first, NewGuest(2)});
    Press(party, On(*first));
    ASSERT_EQ(1, party.GetState());
    // Whichever member the finger found (the waiting places may stand them on one spot) leads.
    TPSCustomer* held = party.GetCustomers()[0];
    // Both pointers are taken before any table is targeted, because later moves swap the two list
    // entries while the pointers keep naming the same guests.
    TPSCustomer* other = party.GetCustomers()[1];
    MoveTo(party, SeatPoint(3));
    ASSERT_EQ(2, party.GetState());
    ASSERT_EQ(2u, party.GetTargetPlaces().size());
    // Targets and customers are matched by index. The partner table 4 comes first and table 3,
    // under the finger, second, so the held guest at index 0 first lands on table 4.
    EXPECT_EQ(&Table(4), party.GetTargetPlaces()[0]);
    EXPECT_EQ(&Table(3), party.GetTargetPlaces()[1]);
    EXPECT_EQ(held, party.GetCustomers()[0]) << "a new arrangement puts the held member at the partner";
    EXPECT_EQ(Table(4).GetSeatPosition(), held->GetPosition());
    // A targeted table has chair state 0; a table that has been given back reads 1, as the next
    // test checks.
    EXPECT_EQ(0, Table(3).GetChairState());
    EXPECT_EQ(0, Table(4).GetChairState());
    EXPECT_EQ(8, held->GetState());
    EXPECT_EQ(8, other->GetState());

    // The finger has not moved, but a second move is needed: the first one only sets up the
    // arrangement, and this one swaps the members. The held guest goes from index 0 to 1, the
    // grabbed index follows it, and index 1 is table 3.
    MoveTo(party, SeatPoint(3));
    EXPECT_EQ(held, party.GetCustomers()[1]) << "the held member moves to the table under the finger";
    EXPECT_EQ(1, party.GetGrabbedCustomer());
    EXPECT_EQ(Table(3).GetSeatPosition(), held->GetPosition());
    EXPECT_EQ(Table(4).GetSeatPosition(), other->GetPosition());
    EXPECT_FALSE(held->IsFacingLeft());
    EXPECT_TRUE(other->IsFacingLeft()) << "the even table seats its guest facing left";

    Release(party);
    EXPECT_EQ(held, Table(3).GetCustomer());
    EXPECT_EQ(other, Table(4).GetCustomer());
    EXPECT_EQ(10, held->GetState());
    EXPECT_TRUE(party.NeedDelete()) << "the tables own the guests now";
    EXPECT_EQ(other, held->GetNeighbourDown()) << "the links are brought up to date";
    EXPECT_EQ(held, other->GetNeighbourUp());
    // Seating keeps the chair state the table had as a target, so it does not go back to 1 on
    // release.
    EXPECT_EQ(0, Table(3).GetChairState());
}

TEST_F(PSParty, APairOverTheOddLastTableShowsTheTwoSeatHintAndFollowsTheFinger)
{
    MakeTables({0, 0, 0, 0, 0});
    TPSCustomer* first = NewGuest(1);
    TPSCustomer* second = NewGuest(2);
    TPSCustomerGroup& party = MakeParty({first, second});
    Press(party, On(*first));
    // Tables 3 and 4 are targeted first so that the move to table 5 has something to give back.
    MoveTo(party, SeatPoint(3));
    ASSERT_EQ(2, party.GetState());
    // With five tables, table 5 has no sixth to pair with, so two guests cannot sit there.
    MoveTo(party, SeatPoint(5));
    EXPECT_EQ(1, party.GetState());
    EXPECT_TRUE(Shown(party, TPSCustomerGroup::kHintNeed2Seats));
    EXPECT_EQ(1, HintsShown(party));
    EXPECT_EQ(1, Table(3).GetChairState()) << "the earlier tables are given back";
    EXPECT_EQ(1, Table(5).GetChairState());
    EXPECT_EQ(2, first->GetState()) << "standing under the finger again";
    const TPoint finger = SeatPoint(5);
    EXPECT_EQ(TVec2(float(finger.x), float(finger.y)), first->GetPosition());

    Release(party);
    EXPECT_EQ(nullptr, Table(5).GetCustomer());
    EXPECT_EQ(0, party.GetState());
}

TEST_F(PSParty, OneGuestOverATakenTableShowsWhyItCannotSit)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* eater = SeatAt(1, NewGuest(3));
    SeatAt(2, NewGuest(4));
    TPSCustomer* guest = NewGuest(1);
    TPSCustomerGroup& party = MakeParty({guest});
    Press(party, On(*guest));

    MoveTo(party, SeatPoint(2));
    EXPECT_TRUE(Shown(party, TPSCustomerGroup::kHintNeed1Seat)) << "a seated guest";
    EXPECT_EQ(1, HintsShown(party));

    // Setting the state directly leaves the guest attached to table 1, which is why the table
    // reports a dirty plate and still returns this guest at the end.
    eater->SetState(28); // gone, its dirty dishes left
    ASSERT_TRUE(Table(1).DirtyPlate());
    MoveTo(party, SeatPoint(1));
    EXPECT_TRUE(Shown(party, TPSCustomerGroup::kHintClearDishes));
    // A count of 1 also shows that the seat hint from the previous move was switched off.
    EXPECT_EQ(1, HintsShown(party));
    EXPECT_EQ(1, party.GetState());
    Release(party);
    EXPECT_EQ(eater, Table(1).GetCustomer());
}

TEST_F(PSParty, TheHintStandsCentredSeventyPixelsAboveTheFinger)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* guest = NewGuest(1);
    TPSCustomerGroup& party = MakeParty({guest});
    Press(party, On(*guest));
    MoveTo(party, TPoint(400, 500));
    // The text sprite draws its graphic from the box's middle (250, 330), and the graphic centres
    // its text in its 300 x 200 layout from there: at (400, 430), 70 pixels above the finger.
    const TRect& box = party.GetHint(TPSCustomerGroup::kHintNeed1Seat)->mBox;
    // Worked from the finger at (400, 500): left is 400 - 300, bottom is 500 - 70, and top is 430
    // - 200. The box is placed even while the hint is hidden.
    EXPECT_EQ(100, box.left);
    EXPECT_EQ(400, box.right);
    EXPECT_EQ(230, box.top);
    EXPECT_EQ(430, box.bottom);
    EXPECT_EQ(0, HintsShown(party)) << "no table under the finger";
}

TEST_F(PSParty, ReleasingOverNothingPutsTheMembersBackInArrivalOrder)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* first = NewGuest(1);
    TPSCustomer* second = NewGuest(2);
    TPSCustomerGroup& party = MakeParty({first, second});
    // Read before the press, since dragging moves the guest away from its waiting place.
    const TVec2 waiting = first->GetPosition();
    Press(party, On(*second));
    // Passing over table 1 first makes the release follow a cancelled target, not just a plain
    // drag.
    MoveTo(party, SeatPoint(1));
    MoveTo(party, TPoint(900, 700));
    EXPECT_EQ(1, Table(1).GetChairState());
    Release(party);
    EXPECT_EQ(0, party.GetState());
    EXPECT_EQ(first, party.GetCustomers()[0]);
    EXPECT_EQ(waiting, first->GetPosition());
    EXPECT_TRUE(first->GetMoodSprite()->IsVisible());
    EXPECT_FALSE(second->GetMoodSprite()->IsVisible()) << "hearts over the first of the row only";
    EXPECT_FALSE(party.NeedDelete());
}

TEST_F(PSParty, ALockedPartyCannotBePickedUp)
{
    MakeTables({0, 0});
    TPSCustomer* guest = NewGuest(1);
    TPSCustomerGroup& party = MakeParty({guest});
    party.mLocked = true;
    EXPECT_FALSE(party.HitTest(On(*guest), TDrawSpec()));
    Press(party, On(*guest));
    EXPECT_EQ(0, party.GetState());
}

TEST_F(PSParty, ALargerPartyNeverTakesATableTwice)
{
    MakeTables({0, 0, 0, 0, 0, 0});
    TPSCustomer* guests[] = {NewGuest(1), NewGuest(2), NewGuest(3)};
    TPSCustomerGroup& party = MakeParty({guests[0], guests[1], guests[2]});
    Press(party, On(*guests[2]));
    MoveTo(party, SeatPoint(3));
    EXPECT_EQ(1, party.GetState()) << "a pair of tables seats two, not three";
    EXPECT_TRUE(party.GetTargetPlaces().empty());
    EXPECT_TRUE(Shown(party, TPSCustomerGroup::kHintNeed2Seats));
    Release(party);
    for (const auto& table : Tables())
        EXPECT_EQ(nullptr, table->GetCustomer());
}

TEST_F(PSParty, PartnerTablesPairOddWithTheEvenAfterIt)
{
    MakeTables({0, 0, 0, 0, 0});
    TPSCustomerGroup& party = MakeParty({NewGuest(1)});
    EXPECT_EQ(&Table(2), party.GetNextPlace(&Table(1)));
    EXPECT_EQ(nullptr, party.GetPrevPlace(&Table(1))) << "the first table has none before it";
    EXPECT_EQ(&Table(1), party.GetNextPlace(&Table(2)));
    EXPECT_EQ(&Table(1), party.GetPrevPlace(&Table(2)));
    // The place before table 3 is its partner 4, not table 2, which belongs to the pair 1 and 2.
    EXPECT_EQ(&Table(4), party.GetPrevPlace(&Table(3)));
    EXPECT_EQ(nullptr, party.GetNextPlace(&Table(5)));
    TPSCustomerPlace stranger;
    // A place outside the party's table list gives null.
    EXPECT_EQ(nullptr, party.GetNextPlace(&stranger));
}

} // namespace
} // namespace ps_test

namespace ps_test {
namespace {

TEST_F(PSParty, TheHintIsDrawnAboveTheFingerNotUnderIt)
{
    MakeTables({0, 0, 0, 0, 0});
    TPSCustomer* guest = NewGuest(1);
    TPSCustomerGroup& party = MakeParty({guest, NewGuest(2)});
    Press(party, On(*guest));
    const TPoint finger = SeatPoint(5); // an odd last table: two seats needed
    MoveTo(party, finger);
    const auto& hint = party.GetHint(TPSCustomerGroup::kHintNeed2Seats);
    ASSERT_TRUE(hint->IsVisible());
    // Pixels of the rows above the finger (the hint's box) and below it, every second one.
    const auto read = [&](int top, int bottom) {
        std::vector<uint32_t> pixels;
        // Clamping keeps samples inside the 1024 x 768 picture when the table is near an edge.
        // Both readings clamp alike, so equal indexes still compare the same pixel.
        for (int y = top; y < bottom; y += 2)
            for (int x = finger.x - 150; x < finger.x + 150; x += 2)
                pixels.push_back(Pixel(std::clamp(x, 0, 1023), std::clamp(y, 0, 767)));
        return pixels;
    };
    const auto changed = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int count = 0;
        // Relies on both lists having the same length, which holds when both were read over the
        // same rows.
        for (size_t i = 0; i < a.size(); ++i)
            count += a[i] != b[i] ? 1 : 0;
        return count;
    };
    Draw();
    SavePicture("ps_party_hint_need_2_seats");
    // These 60 rows surround the text centre 70 pixels above the finger. Sampling every second
    // pixel gives 30 rows of 150, or 4500 samples, of which more than 20 must change.
    const auto aboveShown = read(finger.y - 100, finger.y - 40);
    const auto besideShown = read(finger.y - 20, finger.y + 60);
    // Hiding the hint without moving the party leaves it as the one thing this test changes
    // between the two drawings.
    hint->SetVisible(false);
    Draw();
    EXPECT_GT(changed(aboveShown, read(finger.y - 100, finger.y - 40)), 20) << "the hint's letters";
    EXPECT_EQ(0, changed(besideShown, read(finger.y - 20, finger.y + 60))) << "nothing at the finger or below";
}

} // namespace
} // namespace ps_test
