// The level's table list: which seated guests become neighbours, in the tables' order.
#include <gtest/gtest.h>

#include "pirateship/sim/tablelist.h"
#include "tables_fixture.h"

namespace ps_test {
namespace {

class PSTableList : public TablesTest
{
protected:
    // SeatAt already links after each guest, so in a full row this call also checks that linking
    // again gives the same neighbours.
    void Link() { TPSPlaceHolder::GetInstance()->UpdateCustomerLinks(); }
};

TEST_F(PSTableList, GuestsAtNeighbouringTablesAreLinkedUpAndDown)
{
    MakeTables({0, 0, 0});
    TPSCustomer* a = SeatAt(1, NewGuest(1));
    TPSCustomer* b = SeatAt(2, NewGuest(2));
    TPSCustomer* c = SeatAt(3, NewGuest(3));
    Link();
    EXPECT_EQ(nullptr, a->GetNeighbourUp()) << "nothing before the first table";
    EXPECT_EQ(b, a->GetNeighbourDown());
    EXPECT_EQ(a, b->GetNeighbourUp());
    EXPECT_EQ(c, b->GetNeighbourDown());
    EXPECT_EQ(b, c->GetNeighbourUp());
    EXPECT_EQ(nullptr, c->GetNeighbourDown()) << "nothing after the last table";
}

TEST_F(PSTableList, AnEmptyTableBetweenBreaksTheLink)
{
    MakeTables({0, 0, 0});
    TPSCustomer* a = SeatAt(1, NewGuest(1));
    TPSCustomer* c = SeatAt(3, NewGuest(3));
    Link();
    // Only the table directly before or after counts: with table 2 free, guests at 1 and 3 do not
    // look past it.
    EXPECT_EQ(nullptr, a->GetNeighbourDown());
    EXPECT_EQ(nullptr, c->GetNeighbourUp());
}

TEST_F(PSTableList, LeavingGuestsAreNoNeighboursAndHaveNone)
{
    for (int leaving : {26, 27, 28, 29})
    {
        MakeTables({0, 0, 0});
        TPSCustomer* a = SeatAt(1, NewGuest(1));
        TPSCustomer* b = SeatAt(2, NewGuest(2));
        TPSCustomer* c = SeatAt(3, NewGuest(3));
        // The links are made while all three guests stay, so the second call has to clear pointers
        // that were really set.
        Link();
        b->SetState(leaving);
        Link();
        EXPECT_EQ(nullptr, a->GetNeighbourDown()) << leaving;
        EXPECT_EQ(nullptr, c->GetNeighbourUp()) << leaving;
        EXPECT_EQ(nullptr, b->GetNeighbourUp()) << leaving;
        EXPECT_EQ(nullptr, b->GetNeighbourDown()) << leaving;
        // MakeTables appends, so without this the next state would start with six tables and the
        // old guests still at the first three.
        ResetTables();
    }
}

TEST(PSTableListLife, CreateMakesAFreshEmptyInstanceAndDestroyClearsIt)
{
    // This is a plain TEST because the fixture's SetUp would already have made a list of its own.
    TPSPlaceHolder* list = TPSPlaceHolder::Create();
    EXPECT_EQ(list, TPSPlaceHolder::GetInstance());
    EXPECT_TRUE(list->GetPlaces().empty());
    list->UpdateCustomerLinks(); // no tables: nothing to do
    TPSPlaceHolder::Destroy();
    EXPECT_EQ(nullptr, TPSPlaceHolder::GetInstance());
}

} // namespace
} // namespace ps_test
