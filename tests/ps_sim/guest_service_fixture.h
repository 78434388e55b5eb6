// What the pirate-ship guest service tests share: the pirate-ship ground with a kitchen order
// list, the recording level, the score events and play metrics recorded, and a customers file of
// round numbers served from memory in place of the pack's, so every wait and reward is known:
//
//   waits: a heart a second standing and seated (11 s for eleven hearts); the menu 1 s; eating
//   2 s; a dessert wait 5 s; rewards: coffee 1 or 2 hearts, a quality dish 1, fast service 1
//   (within 3 s of ordering and 1 s of being ready to pay); dessert at 6 hearts or more; the
//   bonus at 8 or more; the big guest orders again above 5; director noise costs 2, a cell
//   guy's noise 1, a female celebrity's pleases by 1.
//
//   auto guest = NewGuest(0, 1, 1011100);   // made as the arrival queue makes it
//   SeatGuest(*guest, TVec2(300, 400));     // and sat down as a table seats it
//   ASSERT_TRUE(RunUntil(*guest, 11));      // frames of 50 ms; the guests update, overlay draws
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ox/vectors.h"
#include "progress/leveldata.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/ps_play_doubles.h"
#include "toolkit/memory_files.h"

namespace ps_test {

// The customers file's numbers the tests rely on.
constexpr int kDessertMood = 6;
constexpr int kBonusMood = 8;
constexpr int kSecondOrderMood = 5;
constexpr int kCoffeePoints1 = 1;
constexpr int kCoffeePoints2 = 2;
constexpr int kDirectorNoise = 2;
constexpr float kFastServiceSeconds = 3.0f;
constexpr int kPhotoLayer = 500;
constexpr float kPhotoLeftX = -20.0f;
constexpr float kPhotoRightX = 30.0f;
constexpr float kNoiseDelay = 2.0f;
constexpr float kNoiseActive = 1.0f;
constexpr float kPhotoDelay = 1.0f;
constexpr float kPhotoActive = 3.0f;
// The pack's prices.
constexpr int kDishPrice = 20;
constexpr int kColaPrice = 10;
constexpr int kSnackPrice = 10;
constexpr int kDessertPrice = 10;
// The dish most tests order: plate, left part, right part and centre part; and a seat.
constexpr int kDish = 111100;
const VT51::TVec2 kSeat(300, 400);

class PSGuestTest : public PSTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Type, colour and orders set, Init, state 0: as the arrival queue does.
    std::unique_ptr<TPSCustomer> NewGuest(int type, int color, int order, int dishDayOrder = 0);
    // Its fade-in done, then seated as a table seats it: facing, penalty, state 10, placed
    // with its table items on the layer. The guest updates with every frame from then on.
    void SeatGuest(TPSCustomer& guest, const VT51::TVec2& seat, int layer = 100, bool facingLeft = false);
    // Tables coloured and numbered in order, initialised and listed, as the level makes them.
    void MakeTables(const std::vector<int>& colors);
    TPSCustomerPlace& Table(int number) { return *mTables[size_t(number - 1)]; }
    // Its fade-in done, then seated by the table, which owns and updates it from then on.
    void SeatAtTable(int number, TPSCustomer* guest);
    // A guest that updates with every frame without being seated (one in the waiting row).
    void Watch(TPSCustomer& guest) { mGuests.push_back(&guest); }
    void Forget(const TPSCustomer& guest);
    // Frames of 50 ms for the seconds.
    void Run(float seconds);
    // Frames until the guest reaches the state, for at most the seconds: true when it did.
    bool RunUntil(const TPSCustomer& guest, int state, float seconds = 20.0f);
    // Frames until the guest's order bubble shows the order.
    bool RunUntilOrderShows(TPSCustomer& guest);

    // Score events written since the test began, by their operation ("deliver", "money", ...).
    std::vector<std::string> ScoreEvents(const std::string& operation) const;
    // Play metrics records written of that kind.
    int MetricsRecords(const std::string& kind) const;
    static std::list<int> KitchenOrders();
    static TPSItemInfo Item(int code, int quality = 0, int chili = 0);
    static TLevelData& Level();

    TPSLevelRecord& LevelRecord() { return mLevel->Record(); }
    void SetCoffeeLevel(int level);

private:
    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<VT51::Testing::TDebugCapture> mCapture;
    std::unique_ptr<TPSLevelDouble> mLevel;
    std::vector<std::string> mStateWrites;
    std::vector<TPSCustomer*> mGuests;
    std::vector<std::unique_ptr<TPSCustomerPlace>> mTables;
};

} // namespace ps_test
