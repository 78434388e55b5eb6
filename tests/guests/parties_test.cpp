// Parties dragged from the line to the tables by the level's touch routing: previews on free
// seats and their table partners, the hints when a party cannot sit, dropping back into the
// line, and a party leaving the line together.
#include "line_fixture.h"
#include "progress/userdata.h"

using namespace VT51;

namespace guests_test {
namespace {

// Places in the line count from 0 and seats from 1. Seats pair up into tables as 1 with 2 and 3
// with 4, and the fifth is left without a partner.
class PartiesTest : public LineTest
{
protected:
    void LoadParties(int size)
    {
        // The seats have to exist before Load, which registers only those it finds.
        MakeSeats({kColorGray, kColorGray, kColorGray, kColorGray, kColorGray});
        // The two guests of the larger party differ in colour and order, as a party is built from
        // the customer entry and the one after it.
        Load(size == 1 ? R"(<level><line1><customer1 color="1" order_1="2" abs_time="1"/></line1></level>)"
                       : R"(<level><line1><customer1 color="1" count="2" order_1="2" abs_time="1"/>
                            <customer2 color="3" order_1="4" abs_time="2"/></line1></level>)");
        // The party must already stand in the line when SettleArrivals runs, since that stops at
        // once on an empty place.
        Line().ForceCustomer(1);
        SettleArrivals();
        ASSERT_NE(nullptr, Party(0));
        ASSERT_EQ(2, Guest(0, 0)->GetState());
    }
    bool HintShown(TLRCustomerGroup::eHint hint) const { return Party(0)->GetHint(hint)->IsVisible(); }
};

TEST_F(PartiesTest, OneGuestSitsOnAFreeSeat)
{
    LoadParties(1);
    TLRCustomer* guest = Guest(0, 0);
    Press(On(guest));
    EXPECT_TRUE(Line().CustomerGrabbed());
    // The party's state is 0 in the line, 1 while dragged and 2 while it previews seats.
    EXPECT_EQ(1, Party(0)->GetState());
    MoveTo(SeatCentre(SeatAt(2)));
    EXPECT_EQ(2, Party(0)->GetState());
    // A previewing guest is shown sitting in state 8. It only becomes the seat's customer, in
    // state 10, on release.
    EXPECT_EQ(8, guest->GetState());
    EXPECT_EQ(0, SeatAt(2).GetChairState()) << "the chair slides in under the preview";
    Release();
    EXPECT_EQ(guest, SeatAt(2).GetCustomer());
    EXPECT_EQ(10, guest->GetState());
    // The queue drops a seated party in its next update, not in the release itself.
    StepLine();
    EXPECT_TRUE(Line().EmptyQueue()) << "the seated party leaves the line";
}

// A table whose other chair is taken too: the dishes must go before anybody sits.
TEST_F(PartiesTest, SeatWithDishesShowsClearDishesAndNobodySits)
{
    LoadParties(1);
    TLRCustomer* eater = NewGuest(0, kColorRed, TLROrder(kProductCola));
    Seat(1, eater);
    eater->SetState(28); // gone, dishes left on the table
    // Takes the other chair of the table, since a guest alone would otherwise preview that one and
    // no hint would be shown.
    Seat(2, NewGuest(0, kColorRed, TLROrder(kProductCola)));
    ASSERT_TRUE(SeatAt(1).HaveDirtyItem());
    Press(On(Guest(0, 0)));
    MoveTo(SeatCentre(SeatAt(1)));
    EXPECT_TRUE(HintShown(TLRCustomerGroup::kHintClearDishes));
    EXPECT_FALSE(HintShown(TLRCustomerGroup::kHintNeed1Seat));
    EXPECT_EQ(2, Guest(0, 0)->GetState());
    Release();
    EXPECT_NE(nullptr, Party(0)) << "back in the line";
    EXPECT_EQ(0, Party(0)->GetState());
}

// Held over a chair that is taken (or has dishes), a guest alone previews the free chair of the
// same table and sits there.
TEST_F(PartiesTest, OneGuestOverATakenChairSitsAtTheFreeChairOfItsTable)
{
    LoadParties(1);
    TLRCustomer* eater = NewGuest(0, kColorRed, TLROrder(kProductCola));
    Seat(1, eater);
    eater->SetState(28);
    TLRCustomer* guest = Guest(0, 0);
    Press(On(guest));
    MoveTo(SeatCentre(SeatAt(1)));
    // The finger is over seat 1, but the preview must hold only seat 2, the chair that is really
    // free.
    ASSERT_EQ(1u, Party(0)->GetPreviewPlaces().size());
    EXPECT_EQ(&SeatAt(2), Party(0)->GetPreviewPlaces()[0]);
    EXPECT_FALSE(HintShown(TLRCustomerGroup::kHintClearDishes));
    Release();
    EXPECT_EQ(guest, SeatAt(2).GetCustomer());
}

TEST_F(PartiesTest, TwoGuestsPreviewATableAndNeedBothSeatsFree)
{
    LoadParties(2);
    TLRCustomer* first = Guest(0, 0);
    TLRCustomer* second = Guest(0, 1);
    Press(On(first));
    MoveTo(SeatCentre(SeatAt(3)));
    ASSERT_EQ(2u, Party(0)->GetPreviewPlaces().size());
    EXPECT_EQ(&SeatAt(3), Party(0)->GetPreviewPlaces()[0]) << "the grabbed guest on the hovered seat";
    EXPECT_EQ(&SeatAt(4), Party(0)->GetPreviewPlaces()[1]);

    // Moving on has to undo the preview on seats 3 and 4 before the new seat is judged, so chair 3
    // goes back to state 1, pulled out.
    MoveTo(SeatCentre(SeatAt(5)));
    EXPECT_TRUE(HintShown(TLRCustomerGroup::kHintNeed2Seats)) << "an odd last seat has no partner";
    EXPECT_EQ(1, SeatAt(3).GetChairState()) << "the old preview released";

    // The table was free a moment ago. Taking seat 4 during the drag shows that seats are judged
    // anew on each move and not remembered.
    Seat(4, NewGuest(0, kColorRed, TLROrder(kProductCola)));
    MoveTo(SeatCentre(SeatAt(3)));
    EXPECT_TRUE(HintShown(TLRCustomerGroup::kHintNeed2Seats));
    EXPECT_EQ(2, first->GetState());
    EXPECT_EQ(2, second->GetState()) << "standing again under the finger";

    // A refused table does not end the drag: the same touch can go on to a free one and seat both
    // guests there.
    MoveTo(SeatCentre(SeatAt(1)));
    Release();
    EXPECT_EQ(first, SeatAt(1).GetCustomer());
    EXPECT_EQ(second, SeatAt(2).GetCustomer());
}

TEST_F(PartiesTest, GrabbedSecondGuestLeadsAndADropElsewhereRestoresArrivalOrder)
{
    LoadParties(2);
    TLRCustomer* first = Guest(0, 0);
    TLRCustomer* second = Guest(0, 1);
    // Grabbing reorders the party's list, so index 0 means the guest under the finger during a
    // drag and the first to arrive otherwise.
    Press(On(second));
    EXPECT_EQ(second, Party(0)->GetCustomers()[0]) << "the touched guest leads the dragged column";
    // A point away from the seats, where the party is dragged without a preview. The order must
    // hold until the release.
    MoveTo(TPoint(900, 700));
    EXPECT_EQ(second, Party(0)->GetCustomers()[0]);
    Release();
    EXPECT_EQ(0, Party(0)->GetState());
    EXPECT_EQ(first, Party(0)->GetCustomers()[0]) << "back in arrival order";
    // One mood display serves the whole party, and it belongs to whoever is first in the list, so
    // it has to return to the first guest as well.
    EXPECT_TRUE(first->GetMoodSprite()->IsVisible());
    EXPECT_FALSE(second->GetMoodSprite()->IsVisible());
}

TEST_F(PartiesTest, MovingOntoTheOtherPreviewedSeatMovesTheGrabbedGuestThere)
{
    LoadParties(2);
    TLRCustomer* first = Guest(0, 0);
    Press(On(first));
    MoveTo(SeatCentre(SeatAt(3)));
    MoveTo(SeatCentre(SeatAt(4)));
    ASSERT_EQ(2u, Party(0)->GetPreviewPlaces().size());
    // Over seat 3 the grabbed guest was first in the list. Over seat 4 the two swap, which puts it
    // at index 1 and so on the chair under the finger.
    EXPECT_EQ(first, Party(0)->GetCustomers()[1]);
    Release();
    EXPECT_EQ(first, SeatAt(4).GetCustomer());
}

TEST_F(PartiesTest, HintBoxesFollowTheFinger)
{
    LoadParties(1);
    Press(On(Guest(0, 0)));
    MoveTo(TPoint(400, 500));
    // The text sprite draws its graphic from the box's middle (250, 330), and the graphic centres
    // its text in its 300 x 200 layout from there: at (400, 430), 70 pixels above the finger.
    const TRect& box = Party(0)->GetHint(TLRCustomerGroup::kHintNeed1Seat)->mBox;
    // The layout is 300 x 200 and ends at (400, 430), so left is 400 - 300 = 100 and top is 430 -
    // 200 = 230.
    EXPECT_EQ(100, box.left);
    EXPECT_EQ(400, box.right);
    EXPECT_EQ(230, box.top);
    EXPECT_EQ(430, box.bottom);
}

TEST_F(PartiesTest, OneGuestLeavingTheLineTakesThePartyBothCountedOnePenalty)
{
    LoadParties(2);
    // Only the second guest is sent away. The other has to follow, or the line would not empty
    // within these 100 frames, 5 seconds of game time.
    Guest(0, 1)->SetState(1);
    for (int frame = 0; frame < 100 && !Line().EmptyQueue(); ++frame)
        StepLine();
    EXPECT_TRUE(Line().EmptyQueue());
    EXPECT_EQ(2, TUserData::GetInstance()->mLevelData.mCustomersLostOnQueue);
    // Which of the two penalties applies depends on the guest, so their sum is checked: two guests
    // lost, one penalty.
    EXPECT_EQ(1, Record().Count("AddPenalty") + Record().Count("AddVipPenalty"));
}

TEST_F(PartiesTest, SeatedPartyLeavingTheTableAngryCostsOnePenalty)
{
    LoadParties(2);
    TLRCustomer* first = Guest(0, 0);
    TLRCustomer* second = Guest(0, 1);
    Press(On(first));
    MoveTo(SeatCentre(SeatAt(1)));
    Release();
    ASSERT_EQ(second, SeatAt(2).GetCustomer());
    // A loss of the full range brings a guest to zero from any mood, so it does not matter what
    // sitting down has changed.
    first->DecreaseMood(TLRCustomer::kMaxMood);
    second->DecreaseMood(TLRCustomer::kMaxMood);
    EXPECT_EQ(27, first->GetState());
    EXPECT_EQ(27, second->GetState());
    EXPECT_EQ(1, Record().Count("AddPenalty") + Record().Count("AddVipPenalty")) << "one penalty per party";
    // At the table the lost counter goes up once for the party, unlike in the line, where each of
    // the two guests is counted.
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mCustomersLostOnTable);
}

} // namespace
} // namespace guests_test

namespace guests_test {
namespace {

TEST_F(PartiesTest, HintOverATakenTableDrawsItsText)
{
    LoadParties(2);
    // One taken chair is enough to refuse a party of two, so hovering over its free neighbour
    // brings up the hint.
    Seat(4, NewGuest(0, kColorRed, TLROrder(kProductCola)));
    Press(On(Guest(0, 0)));
    const TPoint finger = SeatCentre(SeatAt(3));
    MoveTo(finger);
    const auto& hint = Party(0)->GetHint(TLRCustomerGroup::kHintNeed2Seats);
    ASSERT_TRUE(hint->IsVisible());
    // Samples every second pixel of a 300 x 200 area reaching from 170 pixels above the finger to
    // 30 below it, which gives 150 x 100 = 15000 values.
    const auto box = [&](std::vector<uint32_t>& pixels) {
        Draw();
        pixels.clear();
        for (int y = finger.y - 170; y < finger.y + 30; y += 2)
            for (int x = finger.x - 150; x < finger.x + 150; x += 2)
                pixels.push_back(Pixel(x, y));
    };
    std::vector<uint32_t> shown, hidden;
    box(shown);
    SavePicture("party_hint_need_2_seats");
    // No frame is stepped between the two drawings, so nothing but the hint can differ. A visible
    // flag alone would not show that the letters really reach the screen.
    hint->SetVisible(false);
    box(hidden);
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        changed += shown[i] != hidden[i] ? 1 : 0;
    EXPECT_GT(changed, 20) << "the hint's letters";
}

} // namespace
} // namespace guests_test
