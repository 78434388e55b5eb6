// Seats: colour matches and streaks, mirrored seats, the chair's slide, touch areas, seat links,
// a missing place in the file, and a seated guest read back from the headless screen.
#include <algorithm>

#include "guest_fixture.h"
#include "restaurant/guests/placeholder.h"
#include "support/debug_capture.h"
#include "toolkit/shelllink.h"

using namespace VT51;
using guests_test::GuestTest;
using guests_test::kSoup;

namespace {

using SeatTest = GuestTest;

// The tests here build a row of seats from a list of colours, put guests on them and read back
// what the seat did: colour, streak, chair slide, touch areas and neighbour links. Seat numbers
// start at 1. To free a seat, a test sets its guest to state 29 and steps once, and the seat then
// deletes the guest. In this first test the gray guest takes the seat's red, which counts as a
// match: AddColor gets the old streak 1 and the seat then holds 2. The streak sprite stays hidden
// while the chair is taken.
TEST_F(SeatTest, GrayGuestOnARedSeatTurnsRedAndMatches)
{
    MakeSeats({kColorRed});
    TLRCustomer* guest = NewGuest(0, kColorGray, kSoup);
    Seat(1, guest);
    EXPECT_EQ(kColorRed, guest->GetColor());
    ASSERT_EQ(1, Record().Count("AddColor"));
    EXPECT_EQ(kColorRed, Record().Calls("AddColor")[0].first);
    EXPECT_EQ(1, Record().Calls("AddColor")[0].second) << "the streak before the match";
    EXPECT_EQ(2, SeatAt(1).GetColorStreak());
    EXPECT_EQ(1, Played("audio/sfx/game/color_match_bonus"));
    EXPECT_EQ(0, Played("audio/sfx/game/person_happy")) << "the match's glad reaction is silent";
    EXPECT_EQ(9, guest->GetState());
    EXPECT_EQ(1, Played("audio/sfx/game/person_sit"));
    EXPECT_EQ(0, SeatAt(1).GetChairState());
    EXPECT_FALSE(SeatAt(1).GetStreakSprite()->IsVisible());
}

TEST_F(SeatTest, BlueGuestOnARedSeatRepaintsItAndResetsTheStreak)
{
    MakeSeats({kColorRed});
    Seat(1, NewGuest(0, kColorRed, kSoup));
    // The red guest's match has already raised the streak from 1 to 2, so the reset below has
    // something to undo.
    ASSERT_EQ(2, SeatAt(1).GetColorStreak());
    const TTexturePtr red = SeatAt(1).GetChairSprite()->GetTexture();
    // State 29 alone does not free the seat. The following step deletes the guest, and only then
    // can the next one sit down.
    SeatAt(1).GetCustomer()->SetState(29);
    Step();
    Seat(1, NewGuest(0, kColorBlue, kSoup));
    EXPECT_EQ(kColorBlue, SeatAt(1).GetColor());
    EXPECT_EQ(1, SeatAt(1).GetColorStreak());
    EXPECT_NE(red, SeatAt(1).GetChairSprite()->GetTexture());
    // The one record is from the red guest. Repainting the seat is no match.
    EXPECT_EQ(1, Record().Count("AddColor"));
}

TEST_F(SeatTest, RedGuestsInARowPassGrowingStreaksUpToFour)
{
    MakeSeats({kColorRed});
    std::vector<int> streaks;
    for (int guest = 0; guest < 5; ++guest)
    {
        Seat(1, NewGuest(0, kColorRed, kSoup));
        // Seating makes the call at once, so the last record belongs to this guest.
        streaks.push_back(Record().Calls("AddColor").back().second);
        SeatAt(1).GetCustomer()->SetState(29);
        Step();
        ASSERT_EQ(nullptr, SeatAt(1).GetCustomer());
        if (guest == 0)
        {
            EXPECT_TRUE(SeatAt(1).GetStreakSprite()->IsVisible()) << "streak 2 shows on the free chair";
            // Frame 0 stands for streak 2, the lowest one shown.
            EXPECT_EQ(0, SeatAt(1).GetStreakSprite()->GetCurrentFrame());
        }
    }
    // The first guest passes 1 and each match adds one, up to 4. The fifth guest shows the cap by
    // passing 4 again.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 4}), streaks);
}

TEST_F(SeatTest, UncolouredSeatNeverMatches)
{
    MakeSeats({kColorGray});
    TLRCustomer* guest = NewGuest(0, kColorGray, kSoup);
    Seat(1, guest);
    EXPECT_EQ(0, Record().Count("AddColor"));
    // Gray on gray is an equal colour but no match, so the guest goes straight to reading without
    // the glad state 9.
    EXPECT_EQ(10, guest->GetState());
    EXPECT_EQ(1, SeatAt(1).GetColorStreak());
}

TEST_F(SeatTest, EvenSeatIsMirroredAndItsChairSlidesTheOtherWay)
{
    MakeSeats({kColorRed, kColorRed});
    const TLRCustomerPlace& odd = SeatAt(1);
    TLRCustomerPlace& even = SeatAt(2);
    EXPECT_FALSE(odd.IsMirrored());
    EXPECT_TRUE(even.IsMirrored());
    EXPECT_TRUE(even.GetChairSprite()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
    // The table file's shared offsets from the chair, mirrored on the even seat: the tray, the
    // guest (+10, -10) and the empty chair, pulled back from the table.
    const float tray = odd.GetTrayPosition().x - odd.GetChairPosition().x;
    // The odd seat's empty chair is pulled to the left, a negative x, so the sign is turned to get
    // a plain distance for both seats.
    const float back = -odd.GetEmptyChairOffset().x;
    EXPECT_GT(tray, 0.0f);
    EXPECT_GT(back, 0.0f);
    EXPECT_FLOAT_EQ(even.GetChairPosition().x - tray, even.GetTrayPosition().x);
    EXPECT_FLOAT_EQ(even.GetChairPosition().x - 10, even.GetCustomerPosition().x);
    EXPECT_FLOAT_EQ(even.GetChairPosition().y - 10, even.GetCustomerPosition().y);
    EXPECT_FLOAT_EQ(back, even.GetEmptyChairOffset().x);
    // The two trays meet at one point because the even seat's offset is subtracted from a chair on
    // the far side of the table.
    EXPECT_EQ(odd.GetTrayPosition().x, even.GetTrayPosition().x) << "one table between them";

    TLRCustomer* guest = NewGuest(0, kColorRed, kSoup);
    Seat(2, guest);
    EXPECT_TRUE(guest->IsLeftDir());
    constexpr float kSlide = 20; // 200 px/s in a step of 100 ms
    Step(100);
    // One step moves the chair by 20 px toward the table and stops at 0. A chair pulled back by 50
    // px would stand at 30 now, one pulled back by 15 px at 0.
    EXPECT_FLOAT_EQ(std::max(0.0f, back - kSlide), even.GetChairOffset().x);
    // Together with the step above this allows 220 px of travel, so the check after it shows that
    // the chair stops at 0 and does not run past it.
    for (int step = 0; step < 10; ++step)
        Step(100);
    EXPECT_FLOAT_EQ(0, even.GetChairOffset().x);
    // Column 2 of the matrix holds the position, so this checks that the sprite is drawn where the
    // offset says.
    const TVec3 chair = even.GetChairSprite()->mDrawSpec.mMatrix[2];
    EXPECT_FLOAT_EQ(even.GetChairPosition().x, chair.x);

    guest->SetState(29);
    Step(100); // the guest goes and the chair starts sliding back out in the same frame
    EXPECT_FLOAT_EQ(std::min(back, kSlide), even.GetChairOffset().x);
    for (int step = 0; step < 10; ++step)
        Step(100);
    EXPECT_FLOAT_EQ(back, even.GetChairOffset().x) << "stops on the empty offset";
}

TEST_F(SeatTest, TouchAreasFollowTheGuest)
{
    MakeSeats({kColorRed});
    // Relative to the chair, as the table file's areas lie around it.
    const TVec2 at = SeatAt(1).GetChairPosition();
    // Despite its name this point lies in both areas. It is the one that a free seat accepts.
    const TPoint emptyOnly(int(at.x) - 40, int(at.y) + 30); // inside the empty and busy areas, below the guest
    const TPoint busyOnly(int(at.x) - 40, int(at.y) - 120); // busy area only
    EXPECT_TRUE(SeatAt(1).HitTest(emptyOnly));
    EXPECT_FALSE(SeatAt(1).HitTest(busyOnly));
    // This test uses the busy area even while nobody sits here, unlike HitTest, which picks the
    // area by the guest.
    EXPECT_TRUE(SeatAt(1).HitTestBBoxSitting(busyOnly));
    TLRCustomer* guest = NewGuest(0, kColorRed, kSoup);
    Seat(1, guest);
    EXPECT_TRUE(SeatAt(1).HitTest(busyOnly));
    guest->SetState(27);
    // A guest on its way out in state 27 still holds the busy area.
    EXPECT_TRUE(SeatAt(1).HitTest(busyOnly));
    for (int frame = 0; frame < 4 && guest->GetState() == 27; ++frame)
        Step(100);
    ASSERT_EQ(29, guest->GetState()) << "no dishes were left";
    EXPECT_FALSE(SeatAt(1).HitTest(busyOnly)) << "the empty area decides";
    // The lock comes before any area: even the point that a free seat accepts is refused.
    SeatAt(1).mLocked = true;
    EXPECT_FALSE(SeatAt(1).HitTest(emptyOnly));
    EXPECT_FALSE(SeatAt(1).HitTestBBoxSitting(busyOnly));
}

TEST_F(SeatTest, LinksSkipFreeSeatsAndGuestsThatLeave)
{
    MakeSeats({kColorRed, kColorRed, kColorRed, kColorRed});
    TLRCustomer* guests[3];
    for (int seat = 1; seat <= 3; ++seat)
        Seat(seat, guests[seat - 1] = NewGuest(0, kColorBlue, kSoup));
    EXPECT_EQ(nullptr, guests[0]->GetNeighbourUp());
    EXPECT_EQ(guests[1], guests[0]->GetNeighbourDown());
    EXPECT_EQ(guests[0], guests[1]->GetNeighbourUp());
    EXPECT_EQ(guests[2], guests[1]->GetNeighbourDown());
    EXPECT_EQ(nullptr, guests[2]->GetNeighbourDown()) << "seat 4 is free";

    // The mood drops from 10 to 0, which puts the guest into state 27 within this call.
    guests[1]->DecreaseMood(10); // state 27 relinks
    ASSERT_EQ(27, guests[1]->GetState());
    // The outer guests are not linked to each other across the leaving one. Each simply loses its
    // neighbour on that side.
    EXPECT_EQ(nullptr, guests[0]->GetNeighbourDown());
    EXPECT_EQ(nullptr, guests[2]->GetNeighbourUp());
    EXPECT_EQ(nullptr, guests[1]->GetNeighbourUp());
    EXPECT_EQ(nullptr, guests[1]->GetNeighbourDown());
}

TEST_F(SeatTest, MissingPlaceOrFileReadsZerosWithADebugLine)
{
    Testing::TDebugCapture capture;
    TLRCustomerPlace seventh;
    seventh.SetNumber(7);
    // The table file has no place7, so the position and both areas read as zeros, and an empty
    // area is not hit even at its own corner (0, 0).
    seventh.Init(7, 7);
    EXPECT_TRUE(capture.Contains("place7")) << capture.Text();
    EXPECT_FLOAT_EQ(0, seventh.GetChairPosition().x);
    EXPECT_FALSE(seventh.HitTest(TPoint(0, 0)));
    EXPECT_FALSE(seventh.HitTestBBoxSitting(TPoint(0, 0)));
    TLRCustomerPlace listed;
    listed.SetNumber(1);
    listed.Init(7, 1);
    // Place 1 does exist in the file. Its offset is the reference showing that place 7 still got
    // the shared value.
    EXPECT_LT(listed.GetEmptyChairOffset().x, 0.0f);
    EXPECT_FLOAT_EQ(listed.GetEmptyChairOffset().x, seventh.GetEmptyChairOffset().x) << "the shared keys still apply";

    capture.Clear();
    // Now the whole file is absent, so the shared keys read as zeros too, unlike for place 7
    // above.
    GetShellLink().currentWorld = 3; // no table file in that world here
    TLRCustomerPlace first;
    first.SetNumber(1);
    first.Init(6, 1);
    EXPECT_TRUE(capture.Contains("place1")) << capture.Text();
    EXPECT_FLOAT_EQ(0, first.GetEmptyChairOffset().x);
    // With an empty offset of 0 the chair already stands at its goal, so the update has no
    // distance to cover.
    first.Update(0.1f); // a chair already out stays where it is
    EXPECT_FLOAT_EQ(0, first.GetChairOffset().x);
}

TEST_F(SeatTest, RedGuestsMaskIsDrawnRed)
{
    MakeSeats({kColorRed});
    TLRCustomer* guest = NewGuest(0, kColorGray, kSoup);
    Seat(1, guest);
    // Gives the guest and its chair time to move before the picture is taken. The chair offset is
    // added below, so the chair need not have arrived.
    Run(0.5f);
    Draw();
    SavePicture("seated_red_guest");
    // The body stands at the guest position plus the chair offset; the shirt lies 30 px up.
    const TVec2 body = SeatAt(1).GetCustomerPosition() + guest->GetOffsets().chair;
    const uint32_t shirt = Pixel(int(body.x), int(body.y) - 30);
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. A pixel ending in C81414 reads
    // 200, 20, 20 and passes, so the shirt need not be pure red.
    EXPECT_GE((shirt >> 16) & 0xFF, 200u) << std::hex << shirt;
    EXPECT_LE((shirt >> 8) & 0xFF, 40u) << std::hex << shirt;
    EXPECT_LE(shirt & 0xFF, 40u) << std::hex << shirt;
}

} // namespace
