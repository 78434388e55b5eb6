#include "ketta_fixture.h"

#include "pirateship/sim/cloud.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

namespace ps_test {

bool TRawStation::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& /*second*/, bool trial)
{
    if (mItem.code != 0 ||
        (first.code != psitems::kLeftRaw && first.code != psitems::kRightRaw && first.code != psitems::kLeftRaw2))
        return false;
    if (!trial)
    {
        taken.push_back(first.code);
        mItem = first;
    }
    first = TPSItemInfo();
    return true;
}

bool THolder::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    if (mItem.code != 0)
        return false;
    for (TPSItemInfo* hand : {&first, &second})
        if (hand->code >= psitems::kSnack && hand->code % psitems::kSauceUnit != 0)
        {
            if (!trial)
                mItem = *hand;
            *hand = TPSItemInfo();
            return true;
        }
    return false;
}

bool TBin::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    bool changed = false;
    for (TPSItemInfo* hand : {&first, &second})
        if (hand->code != 0)
        {
            if (!trial)
                received.push_back(hand->code);
            *hand = TPSItemInfo();
            changed = true;
        }
    return changed;
}

void PSKettaTest::TearDown()
{
    mKetta.reset();
    TStorage<TFxFlyPlate>::DestroyAll();
    TStorage<TVLFlyText>::DestroyAll();
    PSGuestTest::TearDown();
}

void PSKettaTest::Deck(int tables)
{
    std::vector<int> colors;
    for (int number = 1; number <= tables; ++number)
        colors.push_back(number % 6 + 1);
    MakeTables(colors);
    mTableCount = tables;
}

TPSKetta& PSKettaTest::Ketta()
{
    if (!mKetta)
    {
        mKetta = std::make_unique<TPSKetta>();
        for (int number = 1; number <= mTableCount; ++number)
            mKetta->AddCustomerPlace(&Table(number));
    }
    return *mKetta;
}

TPSCustomer& PSKettaTest::Order(int table, int code)
{
    // Another colour than the table's: no colour reaction delays the order.
    TPSCustomer* guest = NewGuest(0, (table + 1) % 6 + 1, code).release();
    SeatAtTable(table, guest);
    EXPECT_TRUE(RunUntil(*guest, 11, 2.0f)) << "the menu read";
    EXPECT_TRUE(RunUntilOrderShows(*guest));
    return *guest;
}

void PSKettaTest::Hold(int right, int left, int rightExtra)
{
    Ketta().GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo());
    Ketta().GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{0, 0, right, rightExtra, 0});
    Ketta().GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo());
    Ketta().GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{0, 0, left, 0, 0});
}

void PSKettaTest::Visit(TPSGameObject& object)
{
    Ketta().AddObject(&object);
    for (int frame = 0; frame < 10 && (Ketta().GetTarget() || !Ketta().GetQueue().empty()); ++frame)
        Ketta().Update(0.05f);
}

bool PSKettaTest::Blinks(int table)
{
    return Table(table).GetCustomer() && Table(table).GetCustomer()->IsOrderBlinking();
}

} // namespace ps_test
