// The pirate-ship level's assembly: the object order, the equipment the level element raises,
// the objects left out when their element is missing, and a clean teardown.
#include <gtest/gtest.h>

#include "pirateship/play/room.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/coffeest.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "pirateship/sim/tablelist.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "toolkit/memory_files.h"
#include "toolkit/resourcemanager.h"
#include "support/ps_level_fixture.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

// A dish of the day the supply file has, and one it lacks.
constexpr int kDishDayType = 20100;
// The number ends up in the name of the element that is looked for, so the debug line checked
// further down ends in 7 as well.
constexpr int kMissingDishDayType = 7;

// Upgrades are set first and the level is built afterwards, because the build reads them to decide
// which objects to make. A test that changes an upgrade after Build would see no new object.
class PSLevelBuildTest : public ps_test::PSLevelTest
{
protected:
    // Every upgrade the kitchen knows, at the level that builds the most objects.
    static void EquipFully()
    {
        // A higher number does not mean more objects for each upgrade: mUpgCola at 1 or 2 gives a
        // pair of cola stations, at 3 a single one. The heater does count up, with 2 giving both
        // holders.
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgCoffee = 1;
        upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1;
        upgrades.mUpgCola = 1;
        upgrades.mUpgGarnishSt1 = upgrades.mUpgGarnishSt2 = 1;
        upgrades.mUpgMeatSt1 = upgrades.mUpgMeatSt2 = upgrades.mUpgMeatSt3 = 1;
        upgrades.mUpgVegetPlace = 1;
        upgrades.mUpgVegetProd1 = upgrades.mUpgVegetProd2 = 1;
        upgrades.mUpgDonut = upgrades.mUpgDessert = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgGarnishProd2 = upgrades.mUpgGarnishProd3 = 1;
        upgrades.mUpgMeatProd1 = upgrades.mUpgMeatProd2 = upgrades.mUpgMeatProd3 = 1;
        upgrades.mUpgSouse1 = upgrades.mUpgSouse2 = 1;
        upgrades.mUpgHeater = 2;
        // The type chooses which dish is built, and the count becomes the quantity the station
        // starts with, checked as 3 below.
        upgrades.mDishDay1Type = kDishDayType;
        upgrades.mDishDay1Count = 3;
    }

    // Copies the level's object list into a vector so that it can be compared with an expected
    // vector, pointer by pointer and in order. The pointers still belong to the level and are of
    // no use once it is deleted or built again.
    std::vector<TPSGameObject*> Objects() const { return {Level().GetObjects().begin(), Level().GetObjects().end()}; }
};

// With no upgrades this is the smallest kitchen: of the supplies just the batter is there, and
// there are no stations, sauces or holders. A new object that needs no upgrade has to be added to
// this list at its right position.
TEST_F(PSLevelBuildTest, ThreePlacesLeadTheObjectsInReverseAndTheWaitingLineEndsThem)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());

    // The tables are numbered in rising order, so tables[0] is number 1, while the object list
    // holds them from last to first.
    const std::vector<TPSCustomerPlace*>& tables = level.GetTables();
    ASSERT_EQ(3u, tables.size());
    const std::vector<TPSGameObject*> expected = {tables[2],
                                                  tables[1],
                                                  tables[0],
                                                  level.GetRoom(),
                                                  level.GetKetta(),
                                                  level.GetCook(),
                                                  level.GetItemPlace(1),
                                                  level.GetBatter(),
                                                  level.GetTrashSt(),
                                                  level.GetCarPlace(),
                                                  level.GetQueue()};
    // Compares addresses, so both the identity of the objects and their order count; an extra
    // object anywhere in the list fails too.
    EXPECT_EQ(expected, Objects());
    for (int n = 1; n <= 3; ++n)
    {
        EXPECT_EQ(n, tables[size_t(n - 1)]->GetNumber());
        // Place types 2, 3 and 4 are the colours 1 to 3.
        EXPECT_EQ(n, tables[size_t(n - 1)]->GetColor());
    }
    EXPECT_EQ(TPoint(12, 22), tables[0]->GetControlPoint());
    // The place holder has to know the very same tables in the same order. The copy is there just
    // to give both sides of the comparison one vector type.
    EXPECT_EQ(std::vector<TPSCustomerPlace*>(tables.begin(), tables.end()), TPSPlaceHolder::GetInstance()->GetPlaces());
    // A single item place is number 101, linked to the cook; no apprentice in the list.
    EXPECT_EQ(101, level.GetItemPlace(1)->GetNumber());
    // The second item place comes with mUpgVegetPlace, which is not set here.
    EXPECT_EQ(nullptr, level.GetItemPlace(2));
    EXPECT_EQ(std::list<TPSGameObject*>{level.GetItemPlace(1)}, level.GetCook()->mLinked);
    // The level still has an apprentice, reached through GetApprentice(); he is merely kept out of
    // the object list, so code that walks the list does not meet him.
    EXPECT_EQ(0, Count(kPsObjectApprentice));
    EXPECT_EQ(&level, TPSLevel::m_this);
}

TEST_F(PSLevelBuildTest, AFullyEquippedKitchenKeepsItsFixedOrder)
{
    EquipFully();
    TPSLevel& level = Build(ps_test::ThreePlaces());

    const std::vector<TPSCustomerPlace*>& tables = level.GetTables();
    // The order does not simply follow the numbers: left supplies run 3, 2, 1 but right ones 1, 2,
    // 3, and holder 2 stands before holder 1. Compared with the bare kitchen, the extra objects
    // slot in between the cook and the batter and between the batter and the bin, and the waiting
    // line stays last.
    const std::vector<TPSGameObject*> expected = {tables[2],
                                                  tables[1],
                                                  tables[0],
                                                  level.GetRoom(),
                                                  level.GetKetta(),
                                                  level.GetCook(),
                                                  level.GetCoffeeSt(),
                                                  level.GetColaLeft(),
                                                  level.GetColaRight(),
                                                  level.GetIce(),
                                                  level.GetLeftSt(1),
                                                  level.GetLeftSt(2),
                                                  level.GetRightSt(1),
                                                  level.GetRightSt(2),
                                                  level.GetRightSt(3),
                                                  level.GetItemPlace(1),
                                                  level.GetItemPlace(2),
                                                  level.GetDishDaySt(),
                                                  level.GetRawCenter(1),
                                                  level.GetRawCenter(2),
                                                  level.GetSnackBottom(),
                                                  level.GetDessert(),
                                                  level.GetRawLeft(3),
                                                  level.GetRawLeft(2),
                                                  level.GetRawLeft(1),
                                                  level.GetRawRight(1),
                                                  level.GetRawRight(2),
                                                  level.GetRawRight(3),
                                                  level.GetSauce(1),
                                                  level.GetSauce(2),
                                                  level.GetBatter(),
                                                  level.GetHolder(2),
                                                  level.GetHolder(1),
                                                  level.GetTrashSt(),
                                                  level.GetCarPlace(),
                                                  level.GetQueue()};
    // A getter that returns null ends the test here, before the long list comparison and before
    // the lines below that call methods on these objects.
    for (TPSGameObject* object : expected)
        ASSERT_NE(nullptr, object);
    EXPECT_EQ(expected, Objects());
    EXPECT_NE(TPoint(-1, -1), Inside(*level.GetBatter()));

    // Both left stations: 201 and 202; all three right ones: 301 to 303.
    EXPECT_EQ(201, level.GetLeftSt(1)->GetStationId());
    EXPECT_EQ(202, level.GetLeftSt(2)->GetStationId());
    EXPECT_EQ(301, level.GetRightSt(1)->GetStationId());
    EXPECT_EQ(303, level.GetRightSt(3)->GetStationId());
    // The numbers carry how many of a kind there are, times 100, plus which one it is. A lone item
    // place is 1 * 100 + 1 = 101, the first of two is 2 * 100 + 1 = 201, and the third of three
    // right stations is 3 * 100 + 3 = 303. Adding a second place therefore renumbers the first.
    EXPECT_EQ(201, level.GetItemPlace(1)->GetNumber());
    EXPECT_EQ(202, level.GetItemPlace(2)->GetNumber());
    EXPECT_EQ(3, level.GetDishDaySt()->GetItemQuantity());
    // The centre supplies pass their food to the cook.
    EXPECT_EQ(std::list<TPSGameObject*>{level.GetCook()}, level.GetRawCenter(1)->mLinked);

    // The apprentice knows the objects he serves; holder 1 is "food_holder_st_1".
    const TPSKettaApprentice& apprentice = *level.GetApprentice();
    // The apprentice holds his own pointers to the objects, so each one must be the same object
    // the level hands out. An object added to the kitchen for him to serve has to be passed to him
    // as well as put in the list.
    EXPECT_EQ(level.GetKetta(), apprentice.mKetta);
    EXPECT_EQ(level.GetCook(), apprentice.mCook);
    EXPECT_EQ(level.GetColaLeft(), apprentice.mColaLeft);
    EXPECT_EQ(level.GetLeftSt(1), apprentice.mMainLeft1);
    EXPECT_EQ(level.GetRightSt(3), apprentice.mMainRight3);
    EXPECT_EQ(level.GetRawLeft(1), apprentice.mRawLeft1);
    EXPECT_EQ(level.GetRawRight(1), apprentice.mRawRight1);
    EXPECT_EQ(level.GetBatter(), apprentice.mBatter);
    EXPECT_EQ(level.GetHolder(1), apprentice.mHolder1);
    EXPECT_EQ(level.GetHolder(2), apprentice.mHolder2);
}

TEST_F(PSLevelBuildTest, HeaterLevelOneBuildsOneHolder)
{
    Upgrades().mUpgHeater = 1;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_NE(nullptr, level.GetHolder(1));
    EXPECT_EQ(nullptr, level.GetHolder(2));
    // The count catches a holder that stands in the object list but that neither getter would
    // return.
    EXPECT_EQ(1, Count(kPsObjectHolderSt));
}

TEST_F(PSLevelBuildTest, TheColaUpgradeChoosesOneOrTwoStations)
{
    // The left station depends on mUpgYoghurt1 and the right one on mUpgCola, so the first is held
    // at 1 and just the second varies.
    struct TCase
    {
        int colaUpgrade;
        bool pair;
    };
    // Values outside 1 and 2 fall back to the single station instead of being clamped: 3 does not
    // act like 2, and -1 does not remove the left station.
    for (const TCase& c : {TCase{0, false}, TCase{1, true}, TCase{2, true}, TCase{3, false}, TCase{-1, false}})
    {
        SCOPED_TRACE(c.colaUpgrade);
        Upgrades().mUpgYoghurt1 = 1;
        Upgrades().mUpgCola = c.colaUpgrade;
        TPSLevel& level = Build(ps_test::ThreePlaces());
        EXPECT_NE(nullptr, level.GetColaLeft());
        EXPECT_EQ(c.pair, level.GetColaRight() != nullptr);
        EXPECT_EQ(c.pair ? 2 : 1, Count(kPsObjectColaSt));
    }
}

// The second sauce upgrade has no effect by itself: with 0 and 1 neither sauce is built.
TEST_F(PSLevelBuildTest, SaucesNeedTheFirstUpgrade)
{
    struct TCase
    {
        int first;
        int second;
        int sauces;
    };
    for (const TCase& c : {TCase{0, 1, 0}, TCase{1, 0, 1}, TCase{1, 1, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        Upgrades().mUpgSouse1 = c.first;
        Upgrades().mUpgSouse2 = c.second;
        TPSLevel& level = Build(ps_test::ThreePlaces());
        // Both checks come from the one expected count. For one sauce, 1 >= 1 expects the first to
        // be there and 1 == 2 is false, so the second must be null.
        EXPECT_EQ(c.sauces >= 1, level.GetSauce(1) != nullptr);
        EXPECT_EQ(c.sauces == 2, level.GetSauce(2) != nullptr);
    }
}

// The level element raises an upgrade up to the key's highest value and never lowers one.
TEST_F(PSLevelBuildTest, EquipmentKeysOnlyRaiseUpgradesWithinTheirRange)
{
    // The range check comes before the raise: a value above the highest is dropped, not cut down
    // to it. For is_coffee="3" with nothing bought, 3 is over the highest of 2, so the upgrade
    // stays 0 and no coffee station is built.
    struct TCase
    {
        const char* attributes;
        int bought;
        int expected;
    };
    const TCase cases[] = {
        {R"(is_coffee="3")", 0, 0},  // above the highest: ignored
        {R"(is_coffee="1")", 2, 2},  // never lowered
        {R"(is_coffee="1")", 0, 1},  // raised
        {R"(is_coffee="2")", 1, 2},  // up to the highest
        {R"(is_coffee="-1")", 0, 0}, // negative: ignored
        {"", 1, 1},                  // no key: the player's upgrade
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        Upgrades().mUpgCoffee = c.bought;
        TPSLevel& level = Build(ps_test::ThreePlaces(c.attributes));
        // The raise is written into the same level data that holds the player's upgrades, not into
        // a copy, and it happens before the objects are made, which is why the station in the next
        // check follows the raised value.
        EXPECT_EQ(c.expected, Upgrades().mUpgCoffee);
        EXPECT_EQ(c.expected > 0, level.GetCoffeeSt() != nullptr);
    }
}

TEST_F(PSLevelBuildTest, EveryEquipmentKeyRaisesItsUpgrade)
{
    // The pointer to member lets one loop set and read a different upgrade field for each key.
    struct TCase
    {
        const char* key;
        int TLevelData::*upgrade;
        int highest;
    };
    // The key's name does not reliably tell its field: is_ml_bakeware raises mUpgStoveSafeFlames
    // and is_snack_top1 raises mUpgYoghurt1. The last number is the highest value the key accepts,
    // so raising a limit in the level code means changing it here too.
    const TCase cases[] = {
        {"is_snack_bottom", &TLevelData::mUpgDonut, 1},
        {"is_snack_top1", &TLevelData::mUpgYoghurt1, 1},
        {"is_snack_top2", &TLevelData::mUpgYoghurt2, 1},
        {"is_dessert", &TLevelData::mUpgDessert, 1},
        {"is_main_left_st1", &TLevelData::mUpgGarnishSt1, 2},
        {"is_main_left_st2", &TLevelData::mUpgGarnishSt2, 2},
        {"is_main_right_st1", &TLevelData::mUpgMeatSt1, 2},
        {"is_main_right_st2", &TLevelData::mUpgMeatSt2, 2},
        {"is_mc_item_place", &TLevelData::mUpgVegetPlace, 1},
        {"is_mc_prod1", &TLevelData::mUpgVegetProd1, 1},
        {"is_mc_prod2", &TLevelData::mUpgVegetProd2, 1},
        {"is_ml_prod1", &TLevelData::mUpgGarnishProd1, 1},
        {"is_ml_prod3", &TLevelData::mUpgGarnishProd3, 1},
        {"is_mr_prod2", &TLevelData::mUpgMeatProd2, 1},
        {"is_souse1", &TLevelData::mUpgSouse1, 1},
        {"is_souse2", &TLevelData::mUpgSouse2, 1},
        {"is_chili", &TLevelData::mUpgChili, 2},
        {"is_jukebox", &TLevelData::mUpgJukebox, 2},
        {"is_phone", &TLevelData::mUpgPhone, 1},
        {"is_heater", &TLevelData::mUpgHeater, 2},
        {"is_meat_chopper", &TLevelData::mUpgMeatChopper, 2},
        {"is_mc_freshbox", &TLevelData::mUpgMcFreshBox, 1},
        {"is_ml_bakeware", &TLevelData::mUpgStoveSafeFlames, 1},
        {"is_mr_bakeware", &TLevelData::mUpgMrBakeware, 1},
    };
    // One level is built up front because the loop needs a live Level() to call; the cases then
    // rerun just its data setup, without building the objects again.
    Build(ps_test::ThreePlaces());
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Tries the limit itself and the first value past it. For a highest of 2, the value 2
        // gives 2, while 3 is ignored and leaves 0.
        for (int value : {c.highest, c.highest + 1})
        {
            // Keys cannot lower an upgrade, so the value from the round before has to be cleared.
            // Without this, a key with highest 1 would still read 1 when the value 2 is tried,
            // where 0 is expected.
            Upgrades().*c.upgrade = 0;
            // The new level element must be selected before InitLevelData, which takes the keys
            // from the selected level.
            Select(ps_test::ThreePlaces(std::string(c.key) + "=\"" + std::to_string(value) + "\""));
            Level().InitLevelData();
            EXPECT_EQ(value == c.highest ? value : 0, Upgrades().*c.upgrade);
        }
    }
}

TEST_F(PSLevelBuildTest, TheApprenticeGoalComesFromTheLevel)
{
    // Three points are below the goal of 5, so they are dropped to 0 along with the time. The
    // second half starts from 7, which is past the goal, and there the points stay.
    Upgrades().mApprenticePointsCollected = 3;
    Upgrades().mApprenticeTime = 12.0f;
    Build(ps_test::ThreePlaces(R"(apprentice_points="5")"));
    EXPECT_EQ(5, Upgrades().mApprenticePoints);
    // Points below the goal start over; the progress restarts.
    EXPECT_EQ(0, Upgrades().mApprenticePointsCollected);
    EXPECT_EQ(0.0f, Upgrades().mApprenticeTime);

    Upgrades().mApprenticePointsCollected = 7;
    Build(ps_test::ThreePlaces(R"(apprentice_points="5")"));
    EXPECT_EQ(7, Upgrades().mApprenticePointsCollected);
}

TEST_F(PSLevelBuildTest, TheApprenticeUpgradeLengthensHisShift)
{
    // The length is copied out as a number because the next Build replaces this level and its
    // apprentice; a reference to him would be left dangling.
    const float plain = Build(ps_test::ThreePlaces()).GetApprentice()->GetShiftLength();
    Upgrades().mUpgApprentice = 1;
    const TPSKettaApprentice& upgraded = *Build(ps_test::ThreePlaces()).GetApprentice();
    EXPECT_NE(plain, upgraded.GetShiftLength());
    // A new level starts him with his whole shift still to run, measured by the lengthened shift
    // and not the plain one.
    EXPECT_EQ(upgraded.GetShiftLength(), upgraded.GetShiftLeft());
}

TEST_F(PSLevelBuildTest, ALevelStartsAtScoreZeroWithFreshStatistics)
{
    // Leftovers of an earlier level are put in place first, so that the zeros below prove a reset
    // and not just untouched values.
    Upgrades().mLevelScore = 500;
    Upgrades().mDishDay1Count = 4;
    TStatistics::GetInstance()->CelebAppeared();
    // Select and BuildSelected are used separately here because the level number, 3, has to be
    // given; the statistics must record that number.
    Select(ps_test::ThreePlaces(), OpenFloor(), 3);
    BuildSelected();
    EXPECT_EQ(0u, Upgrades().mLevelScore);
    const TStatistics& statistics = *TStatistics::GetInstance();
    EXPECT_EQ(3, statistics.mLevelNumber);
    // The dish count is not reset like the score: the 4 set above is carried into the statistics
    // as the amount at the start.
    EXPECT_EQ(4, statistics.mDishDayFromStart);
    EXPECT_EQ(0, statistics.mCelebAppeared);
}

TEST_F(PSLevelBuildTest, PlaceTypesOutsideTwoToSevenAreUncoloured)
{
    // Within 2 to 7 the colour is the type minus 1, so type 7 gives 6. Types 1 and 8 lie just
    // outside and give 0, as does the last place, which has no type at all.
    Build(R"(<level1><places><place x="1" y="20" type="1"/><place x="5" y="20" type="7"/>)"
          R"(<place x="9" y="20" type="8"/><place x="13" y="20"/></places></level1>)");
    std::vector<int> colors;
    for (TPSCustomerPlace* table : Level().GetTables())
        colors.push_back(table->GetColor());
    EXPECT_EQ((std::vector<int>{0, 6, 0, 0}), colors);
}

TEST_F(PSLevelBuildTest, ALevelWithoutPlacesHasNoTables)
{
    // With no tables to lead the list, the room moves to the front, and the waiting line still
    // closes it.
    TPSLevel& level = Build("<level1/>");
    EXPECT_TRUE(level.GetTables().empty());
    EXPECT_EQ(level.GetRoom(), level.GetObjects().front());
    EXPECT_EQ(level.GetQueue(), level.GetObjects().back());
}

TEST_F(PSLevelBuildTest, TheDriveUpWindowOpensInLevelSixOfLaterModesOnly)
{
    // The same level number is built in both modes, so the mode alone makes the difference.
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        TUserData::GetInstance()->mGameMode = mode;
        Select(ps_test::ThreePlaces(), OpenFloor(), 6);
        EXPECT_EQ(mode > 0, BuildSelected().GetCarPlace()->IsOpening());
    }
    // The user data is a singleton that outlives this test, so the mode is put back to 0 for the
    // tests that follow. A failed EXPECT above does not skip this line, as it lets the test run
    // on.
    TUserData::GetInstance()->mGameMode = 0;
}

TEST_F(PSLevelBuildTest, AnObjectWhoseElementIsMissingIsLeftOutWithADebugLine)
{
    // A count of 2 rules out an empty stock as the reason for the missing station.
    Upgrades().mDishDay1Type = kMissingDishDayType;
    Upgrades().mDishDay1Count = 2;
    // The capture has to exist before Build, as the line it looks for is written while the level
    // is being built.
    Testing::TDebugCapture debug;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_EQ(nullptr, level.GetDishDaySt());
    EXPECT_EQ(0, Count(kPsObjectDishDaySupplySt));
    EXPECT_TRUE(debug.Contains("dish_day_sub_7")) << debug.Text();
    // The rest of the level stands.
    EXPECT_NE(nullptr, level.GetBatter());
    EXPECT_FALSE(level.CanChangeOrder());
}

// Supplies and holders are built from elements the level hands over; one missing leaves that
// object out, says so, and the rest of the kitchen stands.
TEST_F(PSLevelBuildTest, SuppliesAndHoldersWithoutTheirElementsAreLeftOut)
{
    // The memory files give the two config paths new contents. They have to be added before
    // ReloadConfig, so that the reload picks them up in place of what was read earlier.
    toolkit_test::TMemoryFiles files;
    const char* supplyFile = "config/pirate_ship/o_supply_st.xml";
    const char* holderFile = "config/pirate_ship/o_food_holder_st.xml";
    // An empty supply file takes away the batter too, which is built without any upgrade. The
    // holder file keeps its first holder, so one object that is found can be told from one that is
    // not.
    files.Add(supplyFile, "<supply_st/>");
    files.Add(holderFile, R"(<root><food_holders><food_holder_st_1/></food_holders></root>)");
    TResourceManager::GetInstance()->ReloadConfig();
    // These upgrades make the level ask for the objects. Without them the supply, the sauce and
    // the holders would be absent anyway and the null checks would prove nothing.
    Upgrades().mUpgGarnishProd1 = 1;
    Upgrades().mUpgSouse1 = 1;
    Upgrades().mUpgHeater = 2;

    Testing::TDebugCapture debug;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_EQ(nullptr, level.GetRawLeft(1));
    EXPECT_EQ(nullptr, level.GetSauce(1));
    EXPECT_EQ(nullptr, level.GetBatter());
    EXPECT_EQ(nullptr, level.GetHolder(2));
    EXPECT_NE(nullptr, level.GetHolder(1));
    EXPECT_EQ(nullptr, level.GetApprentice()->mBatter);
    // The quotes are part of the text searched for, so a name has to match whole and not as a
    // piece of a longer one.
    for (const char* name : {"raw_left_1", "souse_1_single", "batter_1", "food_holder_st_2"})
        EXPECT_TRUE(debug.Contains(std::string("\"") + name + "\"")) << name;
    EXPECT_EQ(0, Count(kPsObjectSupplySt));
    // The waiting line is added last, so finding it at the end shows that the build ran on past
    // the objects it left out.
    EXPECT_EQ(level.GetQueue(), level.GetObjects().back());
}

// Stations read their place from their own object file: one without its description is left out
// (it would stand at the corner and work in no time), says so, and the rest of the kitchen stands.
TEST_F(PSLevelBuildTest, StationsWhoseFileLacksTheirDescriptionAreLeftOut)
{
    // Each file fails in its own way: the right stations' file has an empty root, the coffee file
    // has a root of another name, and the cola file describes the left station of the pair but not
    // the right.
    toolkit_test::TMemoryFiles files;
    files.Add(TPSMainSt::kRightFile, "<root/>");
    files.Add(TPSCoffeeSt::kFile, "<tea_st/>");
    files.Add(TPSColaSt::kFile, R"(<cola_st><level_2_left/></cola_st>)");
    TResourceManager::GetInstance()->ReloadConfig();
    TLevelData& upgrades = Upgrades();
    // Two right stations are asked for because both read the one file, so both must go missing
    // together.
    upgrades.mUpgMeatSt1 = upgrades.mUpgMeatSt2 = 1;
    upgrades.mUpgGarnishSt1 = 1;
    upgrades.mUpgCoffee = 1;
    // The two upgrades together ask for the pair of cola stations, which is why the names checked
    // are those of level_2, left and right.
    upgrades.mUpgYoghurt1 = upgrades.mUpgCola = 1;

    Testing::TDebugCapture debug;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_EQ(nullptr, level.GetRightSt(1));
    EXPECT_EQ(nullptr, level.GetRightSt(2));
    // The apprentice's pointer must be null as well, so that he does not hold on to a station that
    // was left out.
    EXPECT_EQ(nullptr, level.GetApprentice()->mMainRight1);
    EXPECT_EQ(nullptr, level.GetCoffeeSt());
    EXPECT_EQ(nullptr, level.GetColaRight());
    EXPECT_EQ(nullptr, level.GetApprentice()->mColaRight);
    EXPECT_NE(nullptr, level.GetLeftSt(1)) << "its own file describes it";
    EXPECT_NE(nullptr, level.GetColaLeft());
    for (const char* name :
         {"\"main_right\" in config/pirate_ship/o_main_right.xml", "\"coffee_st\"", "\"level_2_right\""})
        EXPECT_TRUE(debug.Contains(name)) << name << "\n" << debug.Text();
    // Left and right stations share this object type, so the one counted is the left station.
    EXPECT_EQ(1, Count(kPsObjectMainSt));
    EXPECT_EQ(0, Count(kPsObjectCoffeeSt));
}

// Deleting the level must also clear what lives outside its object list: the static level pointer,
// the two singletons and the flying texts.
TEST_F(PSLevelBuildTest, TeardownLeavesNoListEffectOrInstance)
{
    EquipFully();
    Build(ps_test::ThreePlaces());
    // The text enters itself in its storage when it is constructed, so no pointer is kept here.
    // The level's teardown is what empties that storage, and the test must not delete the text
    // itself.
    new TVLFlyText(1000, "goal", TVec2(512, 334), "config/curves/fx_message.xml", TVec2(300, 200));
    // Checked before the teardown, since an empty storage afterwards means something just when it
    // held a text before.
    ASSERT_FALSE(TStorage<TVLFlyText>::mHolder.empty());

    DeleteLevel();
    EXPECT_EQ(nullptr, TPSLevel::m_this);
    EXPECT_EQ(nullptr, TPSPlaceHolder::GetInstance());
    EXPECT_EQ(nullptr, TPSKitchenProcessor::GetInstance());
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty());
}

TEST_F(PSLevelBuildTest, ALevelBuiltAgainReplacesTheFirstCleanly)
{
    EquipFully();
    Build(ps_test::ThreePlaces());
    // Built with no DeleteLevel in between, so the second build has to deal with the first level
    // itself.
    TPSLevel& second = Build(ps_test::ThreePlaces());
    // If the first level's teardown ran after the second had registered itself and cleared the
    // pointer, this would be null.
    EXPECT_EQ(&second, TPSLevel::m_this);
    // Three places and not six: those of the first level are gone, not added to.
    EXPECT_EQ(3u, TPSPlaceHolder::GetInstance()->GetPlaces().size());
}

} // namespace
