// The pirate-ship tables on their layout file and the fixture's clock: where a mirrored table
// stands, the chair sliding in and out, colour streaks reaching the score system, what the
// heroine's two hands hand over, dry runs, taps, and the guest deleted once gone.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/sim/itemcodes.h"
#include "progress/scorekeeper.h"
#include "support/debug_capture.h"
#include "tables_fixture.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr int kRed = 1;
constexpr int kBlue = 3;

// Code 0 is an empty hand and gets quality 0; other codes get quality 3, so an item in a hand
// differs from an empty one in both fields.
TPSItemInfo Item(int code)
{
    TPSItemInfo item;
    item.code = code;
    item.quality = code ? 3 : 0;
    return item;
}

class PSTable : public TablesTest
{
protected:
    // Frames until the table's guest wants the code (its bubble shows it), at most the seconds.
    bool RunUntilWanted(int number, int code, float seconds = 30.0f)
    {
        // The wish is checked before each frame, so one that already shows costs no game time. At
        // 50 ms a frame, 30 seconds give about 600 tries.
        for (float run = 0.0f; run < seconds; run += kFrameMs / 1000.0f)
        {
            // The guest is checked first because a free table also answers an item, and its code
            // must not count as a wish.
            if (Table(number).GetCustomer() && Table(number).GetItem().code == code)
                return true;
            Run(kFrameMs / 1000.0f);
        }
        return false;
    }
    // A guest seated at the table, waiting for its order.
    TPSCustomer* Ordering(int number, int order)
    {
        TPSCustomer* guest = SeatAt(number, NewGuest(0, order));
        // This is an EXPECT because gtest's ASSERT macros return without a value and cannot stand
        // in a function that returns a pointer.
        EXPECT_TRUE(RunUntilWanted(number, order)) << "ordered " << order;
        return guest;
    }
};

TEST_F(PSTable, AnEvenTableIsMirroredAndTakesEveryXOffsetTheOtherWay)
{
    MakeTables({0, 0});
    const TPSCustomerPlace& odd = Table(1);
    const TPSCustomerPlace& even = Table(2);
    EXPECT_FALSE(odd.IsMirrored());
    EXPECT_TRUE(even.IsMirrored());
    // The layout file: tray (62, -22), streak (0, -60), seat (10, -10), empty chair (-20, 0).
    EXPECT_EQ(odd.GetChairPosition() + TVec2(62, -22), odd.GetTrayPosition());
    // Only x changes sign for the even table: 62 becomes -62, while y stays -22.
    EXPECT_EQ(even.GetChairPosition() + TVec2(-62, -22), even.GetTrayPosition());
    EXPECT_EQ(even.GetChairPosition() + TVec2(-10, -10), even.GetSeatPosition());
    EXPECT_EQ(TVec2(-20, 0), odd.GetEmptyChairOffset());
    EXPECT_EQ(TVec2(20, 0), even.GetEmptyChairOffset());
    // With one tray at chair + 62 and the other at chair - 62, equal trays mean that the two
    // chairs stand 124 pixels apart at the same height.
    EXPECT_EQ(odd.GetTrayPosition(), even.GetTrayPosition()) << "both trays lie on the same barrel";
    EXPECT_NE(0u, even.GetChairSprite()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
    EXPECT_EQ(0u, odd.GetChairSprite()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
    EXPECT_EQ(odd.GetTrayPosition(), Table(1).GetPosition());
    EXPECT_EQ(odd.GetSeatLayer() + 30, Table(1).GetLayer()) << "taps find the seated guest first";
}

TEST_F(PSTable, TheChairSlidesInWhenTakenAndOutWhenFree)
{
    MakeTables({0, 0});
    for (int number : {1, 2})
    {
        TPSCustomerPlace& table = Table(number);
        // The offset is -20 for table 1 and 20 for table 2, so the loop covers a slide in each
        // direction.
        const TVec2 out = table.GetEmptyChairOffset();
        EXPECT_EQ(out, table.GetChairOffset());
        // State 0 draws the chair in to offset 0; state 1 further down sends it back out to the
        // empty offset.
        table.SetChairState(0);
        // One frame of 50 ms moves the chair 10 of its 20 pixels, so half the offset is left: -10
        // or 10.
        Run(0.05f); // 200 pixels a second
        EXPECT_FLOAT_EQ(out.x * 0.5f, table.GetChairOffset().x) << number;
        // Four more frames are worth 40 pixels with only 10 to go, so the chair has to stop at 0
        // instead of running through to the other side.
        Run(0.2f);
        EXPECT_FLOAT_EQ(0.0f, table.GetChairOffset().x) << number << " never past the table";
        // The sprite is compared as well, since a correct offset alone would not show that the
        // picture follows it.
        EXPECT_EQ(table.GetChairPosition(), restaurant_test::Where(*table.GetChairSprite()));
        table.SetChairState(1);
        // Again 40 pixels' worth of time for a way of 20, so the outward slide has to stop at its
        // end too.
        Run(0.2f);
        EXPECT_FLOAT_EQ(out.x, table.GetChairOffset().x) << number;
        EXPECT_EQ(table.GetChairPosition() + out, restaurant_test::Where(*table.GetChairSprite()));
    }
}

TEST_F(PSTable, GuestsOfTheTablesColourBuildAStreakThatReachesTheScore)
{
    MakeTables({kRed});
    // With the log on, score events appear as debug lines, which the capture below collects; that
    // is how the test reads what reached the score system.
    TScoreKeeper::SetEventLog(true);
    Testing::TDebugCapture debug;
    for (int guest = 0; guest < 5; ++guest)
    {
        TPSCustomer* seated = SeatAt(1, NewGuest(kRed));
        EXPECT_EQ(10, seated->GetState());
        // State 29 means the guest has gone. The single frame below deletes it, so the pointer
        // must not be used after that.
        seated->SetState(29);
        Run(0.05f);
        ASSERT_EQ(nullptr, Table(1).GetCustomer()) << "a guest that has gone is deleted";
    }
    TScoreKeeper::SetEventLog(false);
    // The streak starts at 1 and is scored before it grows, so the five guests report 1, 2, 3, 4
    // and 4. The space after the number keeps a count of 1 from matching 10.
    for (int count : {1, 2, 3})
        EXPECT_TRUE(debug.Contains("Score event color color 1 count " + std::to_string(count) + " ")) << count;
    size_t fours = 0;
    const std::string text = debug.Text();
    // Each search starts one character after the last hit, so every line with a 4 is counted once;
    // guests four and five make two.
    for (size_t at = text.find("color 1 count 4 "); at != std::string::npos; at = text.find("color 1 count 4 ", at + 1))
        ++fours;
    EXPECT_EQ(2u, fours) << "the streak stops at 4";
    EXPECT_EQ(5, Played("audio/sfx/game/color_match_bonus"));
    EXPECT_EQ(5, Played("audio/sfx/game/person_sit"));
    EXPECT_EQ(4, Table(1).GetColorStreak());
}

TEST_F(PSTable, AnotherColourResetsTheStreakAndRecoloursAnUncolouredGuestTakesTheTables)
{
    MakeTables({kRed});
    TScoreKeeper::SetEventLog(true);
    Testing::TDebugCapture debug;
    TPSCustomer* plain = SeatAt(1, NewGuest(0));
    EXPECT_EQ(kRed, plain->GetColor()) << "an uncoloured guest takes the table's colour";
    EXPECT_TRUE(debug.Contains("color 1 count 1 ")) << "and earns the bonus";
    plain->SetState(29);
    Run(0.05f);
    // The first match was scored as 1 and left the streak at 2. An ASSERT, because a reset to 1
    // proves nothing unless the streak was higher before.
    ASSERT_EQ(2, Table(1).GetColorStreak());

    // The red match has already logged a colour event; without clearing it, the check that blue
    // earns none would fail.
    debug.Clear();
    SeatAt(1, NewGuest(kBlue));
    TScoreKeeper::SetEventLog(false);
    EXPECT_FALSE(debug.Contains("Score event color"));
    EXPECT_EQ(1, Table(1).GetColorStreak());
    // The table takes over the colour of the guest that did not match, and its chair changes
    // texture to suit.
    EXPECT_EQ(kBlue, Table(1).GetColor());
    EXPECT_EQ(Table(1).GetChairSprite()->GetTexture(), fx::Texture("restaurants/pirate_ship/chairs/chair_blue01"));
}

TEST_F(PSTable, AFreeTableShowsItsStreakFromTwoOn)
{
    MakeTables({kRed});
    const auto& marks = Table(1).GetStreakSprite();
    EXPECT_FALSE(marks->IsVisible()) << "a streak of 1";
    for (int guest = 0; guest < 2; ++guest)
    {
        // The guest is marked as gone but still sits there until the frame runs, so the marks must
        // stay hidden at the next check.
        SeatAt(1, NewGuest(kRed))->SetState(29);
        EXPECT_FALSE(marks->IsVisible()) << "hidden while taken";
        Run(0.05f);
    }
    ASSERT_EQ(3, Table(1).GetColorStreak());
    EXPECT_TRUE(marks->IsVisible());
    // Two matches lift the streak from 1 to 3, and 3 shows frame 1, counted from 0.
    EXPECT_EQ(1, marks->GetCurrentFrame());
}

TEST_F(PSTable, TheHeroineServesFromTheHandThatHoldsTheOrder)
{
    MakeTables({0, 0});
    TPSCustomer* guest = Ordering(1, psitems::kColaIce);
    // Cola and cola with ice are different codes, and only the exact one serves the order. The
    // wrong one is put in the first hand so that the table has to pass it over.
    TPSItemInfo first = Item(psitems::kCola);
    TPSItemInfo second = Item(psitems::kColaIce);
    EXPECT_TRUE(Table(1).AquireKettaItem(first, second, false));
    EXPECT_EQ(psitems::kCola, first.code) << "the other hand keeps its item";
    EXPECT_EQ(0, second.code) << "served from the second hand";
    EXPECT_GE(guest->GetState(), 13) << "drinking";
    EXPECT_LE(guest->GetState(), 19);
}

TEST_F(PSTable, ADessertWishIsAnsweredEvenWithEmptyHands)
{
    MakeTables({0, 0});
    TPSCustomer* guest = NewGuest(0, psitems::kSnack);
    // The wish is set before the guest sits down; the snack is still its first order, and the
    // dessert follows once that is eaten.
    guest->SetWantsDessert(true);
    SeatAt(1, guest);
    ASSERT_TRUE(RunUntilWanted(1, psitems::kSnack));
    TPSItemInfo snack = Item(psitems::kSnack);
    TPSItemInfo none;
    ASSERT_TRUE(Table(1).AquireKettaItem(snack, none, false));
    ASSERT_TRUE(RunUntilWanted(1, psitems::kDessert)) << "eaten, it wants a dessert";
    ASSERT_EQ(12, guest->GetState());
    // The cola is not what the guest wants, yet in state 12 the visit answers true, because the
    // guest is given an empty item and the hands stay as they are.
    TPSItemInfo cola = Item(psitems::kCola);
    EXPECT_TRUE(Table(1).AquireKettaItem(cola, none, false));
    EXPECT_EQ(psitems::kCola, cola.code) << "nothing is taken from the hands";
    EXPECT_NE(12, guest->GetState()) << "handed an empty item, it stops waiting for dessert";
}

TEST_F(PSTable, ADryRunAnswersAsARealVisitButGivesTheGuestNothing)
{
    MakeTables({0, 0});
    TPSCustomer* guest = Ordering(1, psitems::kCola);
    TPSItemInfo first = Item(psitems::kCola);
    TPSItemInfo second;
    // The last argument makes it a dry run: the answer and the emptied hand are those of a real
    // visit, but the guest stays in state 11 with its order open. Callers must therefore pass
    // copies of the hands.
    EXPECT_TRUE(Table(1).AquireKettaItem(first, second, true));
    EXPECT_EQ(0, first.code) << "the copies of the hands are emptied as in a visit";
    EXPECT_EQ(11, guest->GetState());
    EXPECT_EQ(psitems::kCola, Table(1).GetItem().code) << "still waiting for its order";

    TPSItemInfo wrong = Item(psitems::kSnack);
    TPSItemInfo none;
    // The same item goes through a dry run and a real visit; its code is checked after both, so
    // neither may have taken it.
    EXPECT_FALSE(Table(1).AquireKettaItem(wrong, none, true));
    EXPECT_FALSE(Table(1).AquireKettaItem(wrong, none, false));
    EXPECT_EQ(psitems::kSnack, wrong.code);
    EXPECT_EQ(11, guest->GetState());
}

TEST_F(PSTable, NothingToServeAtAFreeTableOrOneWaitingForThePayment)
{
    MakeTables({0, 0});
    TPSItemInfo first = Item(psitems::kCola);
    TPSItemInfo second = Item(psitems::kCoffee);
    EXPECT_FALSE(Table(1).AquireKettaItem(first, second, false));
    EXPECT_EQ(0, Table(1).GetItem().code) << "a free table answers its own item";
    // Setting state 25 directly skips the whole meal. The table then answers code 1, and the
    // coffee stays in the second hand.
    SeatAt(2, NewGuest(0))->SetState(25);
    ASSERT_EQ(1, Table(2).GetItem().code);
    EXPECT_FALSE(Table(2).AquireKettaItem(first, second, false)) << "coffee waits while it is about to pay";
    EXPECT_EQ(psitems::kCoffee, second.code);
}

TEST_F(PSTable, TapsFindTheGuestOrTheTablesBoxAndNeverALockedTable)
{
    MakeTables({0, 0});
    const TPoint seat = SeatPoint(1);
    EXPECT_TRUE(Table(1).HitTestBBoxSitting(seat));
    // This point is 10 pixels above the chair, while the seat point is 40 above it; the first is
    // for the table's own box, the second for the box guests are dropped into.
    const TPoint onFree(int(Table(1).GetChairPosition().x), int(Table(1).GetChairPosition().y) - 10);
    EXPECT_TRUE(Table(1).HitTest(onFree, TDrawSpec()));
    EXPECT_FALSE(Table(1).HitTest(TPoint(900, 700), TDrawSpec()));
    // The lock closes both tests. The fixture's TableUnder relies on the second, so a locked table
    // is not found as a place to drop guests either.
    Table(1).mLocked = true;
    EXPECT_FALSE(Table(1).HitTest(onFree, TDrawSpec()));
    EXPECT_FALSE(Table(1).HitTestBBoxSitting(seat));
}

TEST_F(PSTable, AMissingPlaceElementLeavesZerosAndADebugLine)
{
    Testing::TDebugCapture debug;
    // This table is built by hand, outside the fixture's list, with a number the layout has no
    // element for. The capture is made first so that it sees the line Init writes.
    TPSCustomerPlace table;
    table.SetNumber(9);
    table.Init(9, 9);
    EXPECT_TRUE(debug.Contains("place9")) << debug.Text();
    EXPECT_EQ(TVec2(0, 0), table.GetChairPosition());
    // The point lies right beside the zero position, so a miss shows that the box has no size
    // either.
    EXPECT_FALSE(table.HitTest(TPoint(1, 1), TDrawSpec()));
}

} // namespace
} // namespace ps_test
