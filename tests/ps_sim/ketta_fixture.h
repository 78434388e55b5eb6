// The heroine on the guest-service deck: tables whose guests show their orders, her two hands
// set directly, and stand-ins for the objects she visits (a station that takes raw food, a place
// that offers one item, a food holder, a trash bin), each counting what reached it. Without a
// walk grid she reaches nothing and serves every object where she stands, on the frame after
// she starts for it.
//
//   Deck(2);                      // two tables, as the level makes them
//   Order(1, 1001100);            // a guest at table 1 orders it, the bubble shows
//   Hold(15, 12);                 // right hand, left hand
//   Visit(station);               // tapped and served
#pragma once

#include <memory>
#include <vector>

#include "guest_service_fixture.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/gameobject.h"
#include "ox/xml.h"
#include "pirateship/sim/ketta.h"
#include "progress/userdata.h"

namespace ps_test {

// Takes raw food (12, 15 or 16) from the first hand while it is empty.
class TRawStation : public TPSGameObject
{
public:
    int GetObjectID() const override { return kPsObjectMainSt; }
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    std::vector<int> taken;
};

// Offers its item (the heroine's fallback takes it); takes nothing.
class TOfferPlace : public TPSGameObject
{
public:
    int GetObjectID() const override { return kPsObjectItemPlace; }
};

// A food holder as the holder station keeps one item: accepts a hand's item of code 4 or more,
// no plain sauce, while empty.
class THolder : public TPSGameObject
{
public:
    int GetObjectID() const override { return kPsObjectHolderSt; }
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
};

// Takes whatever the hands hold and counts the codes.
class TBin : public TPSGameObject
{
public:
    int GetObjectID() const override { return kPsObjectTrashSt; }
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    std::vector<int> received;
};

// The level element the arrival queue reads, for the life of the object.
class TCurrentLevel
{
public:
    explicit TCurrentLevel(VT51::TiXmlDocument& level)
    {
        TUserData::GetInstance()->mLevelElement = level.RootElement();
    }
    ~TCurrentLevel() { TUserData::GetInstance()->mLevelElement = nullptr; }
    TCurrentLevel(const TCurrentLevel&) = delete;
    TCurrentLevel& operator=(const TCurrentLevel&) = delete;
};

class PSKettaTest : public PSGuestTest
{
protected:
    PSKettaTest();
    ~PSKettaTest() override;
    void TearDown() override;

    // The tables, made before the heroine.
    void Deck(int tables);
    // Made on first use, serving every table.
    TPSKetta& Ketta();
    // A guest at the table orders the code; its bubble shows it.
    TPSCustomer& Order(int table, int code);
    void Hold(int right, int left, int rightExtra = 0);
    int Right() { return Ketta().GetItem(0).code; }
    int Left() { return Ketta().GetItem(1).code; }
    // Tapped, then frames until she has served it (and whatever else was queued).
    void Visit(TPSGameObject& object);
    bool Blinks(int table);
    // The service window, where a car ordering a dish (1100100) and a cola (5) has stopped (the
    // window has no car if it never did), the heroine serving it; it lives until the test ends.
    TPSCarPlace& CarWithTwoOrdersAtTheWindow();

private:
    struct TCarAtWindow;
    std::unique_ptr<TPSKetta> mKetta;
    std::unique_ptr<TCarAtWindow> mCarAtWindow;
    int mTableCount = 0;
};

} // namespace ps_test
