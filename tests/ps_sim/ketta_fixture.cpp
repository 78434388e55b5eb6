#include "ketta_fixture.h"

#include "pirateship/sim/car.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/queue.h"
#include "sim_helpers.h"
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

// Made in this order once the level is parsed (the queue reads it when made), destroyed in the
// reverse order: the window before the queue it reads, the level last.
struct PSKettaTest::TCarAtWindow
{
    VT51::TiXmlDocument level;
    std::unique_ptr<TCurrentLevel> current;
    std::unique_ptr<TPSCustomerQueue> queue;
    std::unique_ptr<TPSCarPlace> window;
};

PSKettaTest::PSKettaTest() = default;
PSKettaTest::~PSKettaTest() = default;

void PSKettaTest::TearDown()
{
    mKetta.reset();
    mCarAtWindow.reset();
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

TPSCarPlace& PSKettaTest::CarWithTwoOrdersAtTheWindow()
{
    mCarAtWindow = std::make_unique<TCarAtWindow>();
    // Order numbers 6 and 2 of the level file: a dish (1100100) and a cola (5).
    mCarAtWindow->level.Parse(VT51::str("<level1><line7><customer1 type=\"1\" color=\"1\" time=\"0.1\" "
                                        "abs_time=\"0\" order_1=\"6\" order_2=\"2\"/></line7></level1>"));
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(7);
    progress->mLevelTimeLeft = 300.0f;
    mCarAtWindow->current = std::make_unique<TCurrentLevel>(mCarAtWindow->level);
    mCarAtWindow->queue = std::make_unique<TPSCustomerQueue>();
    mCarAtWindow->window = std::make_unique<TPSCarPlace>(mCarAtWindow->queue.get());
    TPSCarPlace& window = *mCarAtWindow->window;
    for (int frame = 0; frame < 500 && !(window.GetCar() && window.GetCar()->GetState() == 1); ++frame)
        Frame(20, [&](float dt) {
            mCarAtWindow->queue->Update(dt);
            window.Update(dt);
        });
    Ketta().AddCustomerPlace(&window);
    Ketta().SetCarWindow(&window);
    return window;
}

} // namespace ps_test
