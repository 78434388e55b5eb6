// The pirate-ship level's tutorial tools: locks reach exactly their objects, group locks count
// and filter tables, queries watch guests and stations, and everything is safe on a level that
// lacks the objects named.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/coffeest.h"
#include "pirateship/sim/colast.h"

#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "shell/scriptcall.h"
#include "support/lua_eval.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

using ps_test::kEating;
using ps_test::kGone;
using ps_test::kRequestingPhoto;
using ps_test::kWaitingToPay;

// Fixture for the lock tests. Locked() and Tables() both yield plain object lists, so a test can
// compare the whole set of locked objects with the expected one and notice a missing object as
// well as a surplus one.
class PSLevelLocksTest : public ps_test::PSLevelTest
{
protected:
    // Fills the shared upgrade record, so it has to run ahead of Build, as in the single-lock
    // test. The objects asked for there, such as the dessert or the dish-day counter, are then
    // present.
    static void EquipFully()
    {
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1;
        upgrades.mUpgGarnishSt1 = upgrades.mUpgMeatSt1 = 1;
        upgrades.mUpgVegetProd1 = 1;
        upgrades.mUpgDessert = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
        upgrades.mDishDay1Type = 20100;
        upgrades.mDishDay1Count = 2;
    }

    // Gathers the locked objects in the order of the level's object list, so a comparison checks
    // that order too. The apprentice is not in this list, which is why a test that cares about it
    // reads its flag directly.
    std::vector<TPSGameObject*> Locked() const
    {
        std::vector<TPSGameObject*> locked;
        for (TPSGameObject* object : Level().GetObjects())
            if (object->mLocked)
                locked.push_back(object);
        return locked;
    }
    // Turns table numbers, which start at 1, into objects: {2} gives GetTables()[1]. The result
    // keeps the order of the numbers, and each number must belong to a table that exists, since 0
    // would wrap to a huge index.
    std::vector<TPSGameObject*> Tables(std::initializer_list<int> numbers) const
    {
        std::vector<TPSGameObject*> tables;
        for (int number : numbers)
            tables.push_back(Level().GetTables()[size_t(number - 1)]);
        return tables;
    }
};

TEST_F(PSLevelLocksTest, EachSingleLockReachesExactlyItsObject)
{
    EquipFully();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    struct TCase
    {
        const char* name;
        void (TPSLevel::*lock)(bool);
        // The one object the lock may touch, fetched from the level built just above. It is null
        // if the equipment did not produce it.
        TPSGameObject* object;
    };
    const TCase cases[] = {
        {"ketta", &TPSLevel::SetLockKetta, level.GetKetta()},
        {"dessert", &TPSLevel::SetLockDessert, level.GetDessert()},
        {"dish day", &TPSLevel::SetLockDishDay, level.GetDishDaySt()},
        {"ice", &TPSLevel::SetLockIce, level.GetIce()},
        {"cola", &TPSLevel::SetLockCola, level.GetColaLeft()},
        {"batter", &TPSLevel::SetLockBatter, level.GetBatter()},
        {"left station", &TPSLevel::SetLockLeftSt, level.GetLeftSt(1)},
        {"right station", &TPSLevel::SetLockRightSt, level.GetRightSt(1)},
        {"raw rice", &TPSLevel::SetLockRawRice, level.GetRawLeft(1)},
        {"raw meat", &TPSLevel::SetLockRawMeat, level.GetRawRight(1)},
        {"cook pizza", &TPSLevel::SetLockCookPizza, level.GetRawCenter(1)},
        {"take pizza", &TPSLevel::SetLockTakePizza, level.GetItemPlace(1)},
        {"trash bin", &TPSLevel::SetLockTrashbin, level.GetTrashSt()},
        {"waiting line", &TPSLevel::SetLockCustomerQueue, level.GetQueue()},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stops the test when the object is absent. The comparison below would otherwise be made
        // against a list holding a null pointer and say nothing useful about the lock.
        ASSERT_NE(nullptr, c.object);
        (level.*c.lock)(true);
        // A one-element list proves two things at once: this object is locked and no other in the
        // level's list is.
        EXPECT_EQ(std::vector<TPSGameObject*>{c.object}, Locked());
        (level.*c.lock)(false);
        // All cases share one level, so a lock that did not come off here would also spoil the
        // comparison of the next case.
        EXPECT_TRUE(Locked().empty());
    }
}

TEST_F(PSLevelLocksTest, LockAllLocksTheListButNotTheApprentice)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    level.SetLockAll(true);
    // Locked() filters the same list, so equal sizes mean that each object in it is locked. The
    // apprentice needs the separate check below because it would not show up in either size.
    EXPECT_EQ(level.GetObjects().size(), Locked().size());
    EXPECT_FALSE(level.GetApprentice()->mLocked);
    level.SetLockAll(false);
    EXPECT_TRUE(Locked().empty());
}

TEST_F(PSLevelLocksTest, LockCustomerPlacesCountsTablesFromTheFirst)
{
    struct TCase
    {
        int count;
        std::initializer_list<int> locked;
    };
    // Counts below 1 lock nothing, and a count beyond the three tables stops at the last one: 5
    // gives the same result as 3. A count of 2 takes tables 1 and 2, not the first two entries of
    // the object list.
    const TCase cases[] = {{-1, {}}, {0, {}}, {1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {5, {1, 2, 3}}};
    TPSLevel& level = Build(ps_test::ThreePlaces());
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        level.SetLockCustomerPlaces(true, c.count);
        std::vector<TPSGameObject*> expected = Tables(c.locked);
        std::reverse(expected.begin(), expected.end()); // the list holds the tables reversed
        EXPECT_EQ(expected, Locked());
        // Unlocks with 3 whatever the case locked, so all the tables are free again before the
        // next count is tried.
        level.SetLockCustomerPlaces(false, 3);
        EXPECT_TRUE(Locked().empty());
    }
}

TEST_F(PSLevelLocksTest, LockCustomersTakesTheSeatedTablesAndTheWindow)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // Only table 2 gets a guest, so tables 1 and 3 show that empty tables are passed over.
    Seat(2, kEating);
    level.SetLockCustomers(true);
    // The table stands before the window here because Locked() reports in list order; the order of
    // locking plays no part.
    EXPECT_EQ((std::vector<TPSGameObject*>{Tables({2})[0], level.GetCarPlace()}), Locked());
    level.SetLockCustomers(false);
    EXPECT_TRUE(Locked().empty());

    // Unlocking the guests unlocks the window even when it was locked alone.
    level.GetCarPlace()->mLocked = true;
    // No guest lock was set since the last unlock, so this call has to clear the window's flag
    // without relying on any record of what it locked before.
    level.SetLockCustomers(false);
    EXPECT_FALSE(level.GetCarPlace()->mLocked);
}

TEST_F(PSLevelLocksTest, StateLocksTakeOnlyTheTablesOfThatState)
{
    // Each table gets a different state, so every lock below has one table to take and two to
    // leave alone.
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Seat(1, kEating);
    Seat(2, kWaitingToPay);
    Seat(3, kGone);
    struct TCase
    {
        const char* name;
        void (TPSLevel::*lock)(bool);
        int table;
    };
    const TCase cases[] = {
        {"eating", &TPSLevel::SetLockEatingCustomers, 1},
        {"paying", &TPSLevel::SetLockPayingCustomers, 2},
        {"dirty plates", &TPSLevel::SetLockDirtyPlates, 3},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        (level.*c.lock)(true);
        // The table number in the case is the seat used above: the eating lock must return table 1
        // alone, the paying lock table 2 and the dirty-plate lock table 3.
        EXPECT_EQ(Tables({c.table}), Locked());
        (level.*c.lock)(false);
        EXPECT_TRUE(Locked().empty());
    }
}

TEST_F(PSLevelLocksTest, GuestQueriesFollowTheSeatedGuests)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // No guest: nobody sits, all are gone, paid and done eating.
    EXPECT_FALSE(level.IsCustomerSitting());
    EXPECT_TRUE(level.CustomersGone());
    EXPECT_TRUE(level.CustomersPayed());
    EXPECT_TRUE(level.CustomersFinishedEating());

    // A guest in the gone state still occupies the table. That makes IsCustomerSitting and
    // CustomersGone true together, so the two are not opposites.
    Seat(3, kGone);
    EXPECT_TRUE(level.IsCustomerSitting());
    EXPECT_TRUE(level.CustomersGone());

    // One eating guest is enough to turn all three "everyone" queries false, although the guest at
    // table 3 still satisfies them.
    TPSCustomer& eater = Seat(1, kEating);
    EXPECT_FALSE(level.CustomersGone());
    EXPECT_FALSE(level.CustomersPayed());
    EXPECT_FALSE(level.CustomersFinishedEating());

    // The same guest moves on without being seated again. Waiting to pay counts as done eating but
    // not as paid, which separates the two queries.
    eater.SetState(kWaitingToPay);
    EXPECT_TRUE(level.CustomersFinishedEating());
    EXPECT_FALSE(level.CustomersPayed());
    EXPECT_FALSE(level.CelebrityPowerUp());

    // The guest at table 1 is already waiting to pay and did not trigger the power-up, so it is
    // the celebrity type that makes the difference here.
    Seat(2, kWaitingToPay, TPSCustomer::kFemaleCelebrity);
    EXPECT_TRUE(level.CelebrityPowerUp());
    EXPECT_FALSE(level.IsRequestingPhoto());
}

TEST_F(PSLevelLocksTest, APhotoRequestIsSeen)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Seat(2, kRequestingPhoto);
    EXPECT_TRUE(level.IsRequestingPhoto());
}

TEST_F(PSLevelLocksTest, DirectorNoiseSparesLeavingGuestsAndTheLine)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    TPSCustomer& eating = Seat(1, kEating);
    TPSCustomer& gone = Seat(2, kGone);
    // Read once from the eating guest and used for both below, which relies on the two guests
    // starting with the same mood.
    const int mood = eating.GetMood();

    level.DirectorDecreaseMood();
    // One call costs an affected guest two mood points, while the guest who is already gone keeps
    // the starting value.
    EXPECT_EQ(mood - 2, eating.GetMood());
    EXPECT_EQ(mood, gone.GetMood());

    // Protected guests lose nothing.
    level.SetCustomersDenyDecreaseMood(true);
    level.DirectorDecreaseMood();
    // Still two below the start, not four: the second call took nothing from the protected guest.
    EXPECT_EQ(mood - 2, eating.GetMood());
}

TEST_F(PSLevelLocksTest, DirectorDecreaseMoodIsAScriptFunctionForTheLevelsLife)
{
    TWindowManager windows;
    auto* script = new TWindowScript(nullptr);
    // The script is attached before the level is built, so a Lua state is there for the level to
    // put its function into.
    windows.AttachWindowScript(script);
    lua_State* L = GetWindowScriptState();
    ASSERT_NE(nullptr, L);

    Build(ps_test::ThreePlaces());
    TPSCustomer& guest = Seat(1, kEating);
    const int mood = guest.GetMood();
    EXPECT_EQ("function", EvalLuaToText(L, "type(DirectorDecreaseMood)"));
    // Goes through Lua rather than the C++ method and must have the same effect, two mood points
    // off the seated guest.
    EvalLuaToText(L, "DirectorDecreaseMood()");
    EXPECT_EQ(mood - 2, guest.GetMood());

    DeleteLevel();
    // The Lua state outlives the level, so the name has to be gone from it; a script calling it
    // now would find nil instead of a function tied to a deleted level.
    EXPECT_EQ("nil", EvalLuaToText(L, "type(DirectorDecreaseMood)"));
    windows.BeginShutdown();
    windows.AttachWindowScript(nullptr);
}

TEST_F(PSLevelLocksTest, StationQueriesReadTheFirstStations)
{
    // Buys only the left station. The missing right one then shows that "empty" means a station
    // that exists and holds nothing, so an absent station answers false.
    Upgrades().mUpgGarnishSt1 = 1;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_TRUE(level.IsMainLeftEmpty());
    EXPECT_FALSE(level.IsMainRightEmpty()); // no right station
    EXPECT_FALSE(level.IsRiceReady());

    EXPECT_FALSE(level.IsPizzaReady());
    TPSItemInfo pizza;
    pizza.code = 100100;
    // Putting the item on place 1 directly skips the cooking, so the change in the answer comes
    // from the contents of that place alone.
    level.GetItemPlace(1)->SetItem(pizza);
    EXPECT_TRUE(level.IsPizzaReady());
}

TEST_F(PSLevelLocksTest, TheSpawnHintWatchesTheLevelClock)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // The clock is written directly and no frame runs, so the query must read it at the moment of
    // the call. The switch lies between 15.9 and 16 seconds left; at exactly 16 the answer is
    // still false.
    TUserData::GetInstance()->mLevelTimeLeft = 16.0f;
    EXPECT_FALSE(level.IsCustomerSpawnRequiredLvl1());
    TUserData::GetInstance()->mLevelTimeLeft = 15.9f;
    EXPECT_TRUE(level.IsCustomerSpawnRequiredLvl1());
}

// Every lock, protection, action and query on a level that has none of the optional objects
// and no guest: nothing breaks, the queries answer false.
TEST_F(PSLevelLocksTest, EveryLockAndQueryIsSafeOnABareLevel)
{
    // A level with a length and nothing else. Sixty seconds also keeps the clock well above the
    // spawn hint's limit, so that query can answer false with the others.
    TPSLevel& level = Build(R"(<level1 level_time="60"/>)");
    // On comes first and off last, so both directions run and nothing may remain locked when the
    // list is checked after the loop.
    for (bool on : {true, false})
    {
        level.SetLockKetta(on);
        level.SetLockDessert(on);
        level.SetLockDishDay(on);
        level.SetLockIce(on);
        level.SetLockCola(on);
        level.SetLockBatter(on);
        level.SetLockLeftSt(on);
        level.SetLockRightSt(on);
        level.SetLockRawRice(on);
        level.SetLockRawMeat(on);
        level.SetLockCookPizza(on);
        level.SetLockTakePizza(on);
        level.SetLockTrashbin(on);
        level.SetLockCustomerQueue(on);
        level.SetLockCustomerPlaces(on, 3);
        level.SetLockCustomers(on);
        level.SetLockEatingCustomers(on);
        level.SetLockPayingCustomers(on);
        level.SetLockDirtyPlates(on);
        level.SetLockCustomersInQueue(on, 2);
        level.SetDenyGrandmaHearts(on);
        level.SetLeftStDenyLoseHeart(on);
        level.SetRightStDenyLoseHeart(on);
        level.SetLeftStDenyOverCook(on);
        level.SetRightStDenyOverCook(on);
        level.SetCustomersDenyOrder(on);
        level.SetCustomersDenyDecreaseMood(on);
        level.SetDessertCustomerWantDessert(on);
    }
    level.ForceNextCustomer(0);
    level.DirectorDecreaseMood();
    EXPECT_TRUE(Locked().empty());

    // Each query is paired with its name so a failure tells which one answered true.
    // CustomersGone, CustomersPayed and CustomersFinishedEating are left out because they are true
    // when there are no guests.
    const std::pair<const char*, std::function<bool()>> queries[] = {
        {"IsMorvaCooking", [&] { return level.IsMorvaCooking(); }},
        {"IsPizzaReady", [&] { return level.IsPizzaReady(); }},
        {"IsRiceReady", [&] { return level.IsRiceReady(); }},
        {"IsMeatReady", [&] { return level.IsMeatReady(); }},
        {"IsLeftOperationRequested", [&] { return level.IsLeftOperationRequested(); }},
        {"IsRightOperationRequested", [&] { return level.IsRightOperationRequested(); }},
        {"IsMainLeftEmpty", [&] { return level.IsMainLeftEmpty(); }},
        {"IsMainRightEmpty", [&] { return level.IsMainRightEmpty(); }},
        {"IsColaPreparing", [&] { return level.IsColaPreparing(); }},
        {"IsColaReady", [&] { return level.IsColaReady(); }},
        {"IsIceTaken", [&] { return level.IsIceTaken(); }},
        {"IsRawRight2Taken", [&] { return level.IsRawRight2Taken(); }},
        {"IsCustomerGrabbed", [&] { return level.IsCustomerGrabbed(); }},
        {"IsCarAppeared", [&] { return level.IsCarAppeared(); }},
        {"IsCustomerSpawnRequiredLvl1", [&] { return level.IsCustomerSpawnRequiredLvl1(); }},
        {"IsItemOrdered", [&] { return level.IsItemOrdered(kEating); }},
        {"IsCustomerSitting", [&] { return level.IsCustomerSitting(); }},
        {"IsRequestingPhoto", [&] { return level.IsRequestingPhoto(); }},
        {"CelebrityPowerUp", [&] { return level.CelebrityPowerUp(); }},
        {"IsCustomerColorMatch", [&] { return level.IsCustomerColorMatch(); }},
    };
    for (const auto& [name, query] : queries)
        EXPECT_FALSE(query()) << name;
    EXPECT_EQ(0, level.ItemsKettaHas_Count(true));
    // Numbers without an object give a null pointer, so callers can ask for a station or sauce and
    // test the result.
    EXPECT_EQ(nullptr, level.GetLeftSt(3));
    EXPECT_EQ(nullptr, level.GetSauce(0));
    EXPECT_EQ(0, level.GetHighlightCode(4));
}

} // namespace
