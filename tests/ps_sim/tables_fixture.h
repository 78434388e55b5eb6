// The dining deck of the pirate-ship tests: tables built as the level builds them (colour,
// control point, number, then Init, and the table list), guests made as the arrival queue makes
// them, parties on a waiting place, and the touches routed as the level routes them (move, hit
// test, press; moves; release).
//
//   MakeTables({1, 0, 0, 0, 0, 0});
//   TPSCustomerGroup& party = MakeParty({NewGuest(1), NewGuest(2)});
//   Drag(party, On(*party.GetCustomers()[0]), SeatPoint(3));
#pragma once

#include <memory>
#include <vector>

#include "ox/rect.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/table.h"
#include "support/ps_fixture.h"
#include "support/ps_play_doubles.h"

namespace ps_test {

class TablesTest : public PSTest
{
protected:
    static constexpr uint32_t kFrameMs = 50;
    // Where a waiting party stands.
    static constexpr float kRowX = 120.0f;
    static constexpr float kRowY = 600.0f;

    void SetUp() override;
    void TearDown() override;

    // One table per colour, numbered from 1, in the level's order.
    void MakeTables(const std::vector<int>& colors);
    // No tables (their guests deleted), a fresh table list.
    void ResetTables();
    TPSCustomerPlace& Table(int number) { return *mTables[size_t(number - 1)]; }
    const std::vector<std::unique_ptr<TPSCustomerPlace>>& Tables() const { return mTables; }

    // A guest as the queue makes it: type, colour, order, Init, appearing.
    static TPSCustomer* NewGuest(int color, int order = 5, int type = 0);
    // A party of the guests on the waiting place, every table known, appeared and waiting.
    TPSCustomerGroup& MakeParty(const std::vector<TPSCustomer*>& guests);
    // Seats a guest straight at the table, as a released party does.
    TPSCustomer* SeatAt(int number, TPSCustomer* guest);

    // A point on a standing guest, and one in the table's drop box.
    static VT51::TPoint On(TPSCustomer& guest);
    VT51::TPoint SeatPoint(int number);
    // The table whose drop box holds the point, as the queue finds it; null when none.
    TPSCustomerPlace* TableUnder(const VT51::TPoint& point);

    void Press(TPSCustomerGroup& party, const VT51::TPoint& point);
    void MoveTo(TPSCustomerGroup& party, const VT51::TPoint& point);
    void Release(TPSCustomerGroup& party) { party.OnMouseUp(); }

    // Frames of kFrameMs: the parties, then the tables update.
    void Run(float seconds);

    TPSLevelDouble mLevel;

private:
    std::vector<std::unique_ptr<TPSCustomerPlace>> mTables;
    std::vector<std::unique_ptr<TPSCustomerGroup>> mParties;
};

} // namespace ps_test
