/*
 * Builds and drives the tables, guests and parties that the pirate-ship tests play with. The
 * kitchen processor and the table list are made first, since tables are entered in the list as
 * they are set up; the fixture owns the tables and parties, while the list and the parties hold
 * plain pointers to the tables. Guests reach a table through a party or straight through SeatAt,
 * and Run then moves time on, parties before tables in each frame. Taking down goes the other way
 * round.
 */
#include "tables_fixture.h"

#include "ox/drawspec.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/tablelist.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace ps_test {

void TablesTest::SetUp()
{
    PSTest::SetUp();
    TPSKitchenProcessor::Create();
    TPSPlaceHolder::Create();
}

void TablesTest::TearDown()
{
    // Parties hold plain pointers to the tables, and the list does too, so the parties go first,
    // then the tables, then the list.
    mParties.clear();
    mTables.clear();
    TPSPlaceHolder::Destroy();
    TPSKitchenProcessor::Destroy();
    // The score texts that colour matches and payments sent up, the guests' hearts and noise.
    TStorage<TVLFlyText>::DestroyAll();
    TStorage<TVLFXHippieHeart>::DestroyAll();
    TStorage<TVLFXNoise>::DestroyAll();
    TStorage<TFxFlyImage>::DestroyAll();
    TStorage<TFxMoution>::DestroyAll();
    PSTest::TearDown();
}

void TablesTest::MakeTables(const std::vector<int>& colors)
{
    for (size_t i = 0; i < colors.size(); ++i)
    {
        auto table = std::make_unique<TPSCustomerPlace>();
        table->SetColor(colors[i]);
        table->SetControlPoint(TPoint(10 + 8 * int(i), 22));
        table->SetNumber(int(i) + 1);
        mTables.push_back(std::move(table));
    }
    // A second loop, because Init is told how many tables there are and the count is final only
    // now. A further call without ResetTables would append and run Init on the earlier tables
    // again.
    for (size_t i = 0; i < mTables.size(); ++i)
    {
        mTables[i]->Init(int(mTables.size()), int(i) + 1);
        TPSPlaceHolder::GetInstance()->AddPlace(mTables[i].get());
    }
}

void TablesTest::ResetTables()
{
    mTables.clear();
    TPSPlaceHolder::Destroy();
    TPSPlaceHolder::Create();
}

TPSCustomer* TablesTest::NewGuest(int color, int order, int type)
{
    // The guest is handed out as a plain pointer; the table or party that receives it takes it
    // over.
    auto* guest = new TPSCustomer();
    guest->SetCustomerType(type);
    guest->SetColor(color);
    guest->SetOrder(order);
    guest->Init();
    guest->SetState(0);
    return guest;
}

TPSCustomerGroup& TablesTest::MakeParty(const std::vector<TPSCustomer*>& guests)
{
    auto party = std::make_unique<TPSCustomerGroup>();
    for (const auto& table : mTables)
        party->AddCustomerPlace(table.get());
    for (TPSCustomer* guest : guests)
        party->AddCustomer(guest);
    party->SetQueuePosition(TVec2(kRowX, kRowY));
    mParties.push_back(std::move(party));
    // The reference stays good when more parties are added, because the vector moves only the
    // pointers. The 20 frames below make a full second, well over the time needed, and update this
    // party alone.
    TPSCustomerGroup& made = *mParties.back();
    // Appearing takes about 0.2 s.
    for (int frame = 0; frame < 20; ++frame)
        Frame(kFrameMs, [&](float dt) { made.Update(dt); });
    return made;
}

TPSCustomer* TablesTest::SeatAt(int number, TPSCustomer* guest)
{
    Table(number).SetCustomer(guest);
    TPSPlaceHolder::GetInstance()->UpdateCustomerLinks();
    return guest;
}

TPoint TablesTest::On(TPSCustomer& guest)
{
    // The middle of the standing touch box of every type (from 120 above the feet to 20 below).
    const TVec2& position = guest.GetPosition();
    return TPoint(int(position.x), int(position.y) - 50);
}

TPoint TablesTest::SeatPoint(int number)
{
    const TVec2& chair = Table(number).GetChairPosition();
    return TPoint(int(chair.x), int(chair.y) - 40);
}

TPSCustomerPlace* TablesTest::TableUnder(const TPoint& point)
{
    for (const auto& table : mTables)
        if (table->HitTestBBoxSitting(point))
            return table.get();
    return nullptr;
}

void TablesTest::Press(TPSCustomerGroup& party, const TPoint& point)
{
    party.OnMouseMove(point, TableUnder(point));
    // The move has already told the party the point and the table under it; a press that misses
    // the party ends there.
    if (party.HitTest(point, TDrawSpec()))
        party.OnMouseDown();
}

void TablesTest::MoveTo(TPSCustomerGroup& party, const TPoint& point)
{
    party.OnMouseMove(point, TableUnder(point));
}

void TablesTest::Run(float seconds)
{
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.2 s gives 4.5, cut to 4 frames.
    const int frames = int(seconds * 1000.0f / float(kFrameMs) + 0.5f);
    for (int frame = 0; frame < frames; ++frame)
        Frame(kFrameMs, [&](float dt) {
            for (const auto& party : mParties)
                party->Update(dt);
            for (const auto& table : mTables)
                table->Update(dt);
        });
}

} // namespace ps_test
