// The pointer over the pirate-ship level: which object it finds, where a tap goes (the heroine's
// queue, the waiting line, nowhere while locked), the cursor picture the platform shows, and the
// sources lit for the order of the hovered table.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "ox/platformdata.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/userdata.h"
#include "toolkit/resourcemanager.h"
#include "ps_play/level_guests.h"
#include "support/ps_level_fixture.h"
#include "support/screen_rects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/picturehit.h"

using namespace VT51;

namespace {

using ps_test::kWaitingForFood;

// A guest of the first line who arrives at once.
constexpr const char* kOneGuest = R"(<line1><customer1 type="1" color="2" count="1" time="1" abs_time="0"/></line1>)";

class PSLevelInputTest : public ps_test::PSLevelTest
{
protected:
    // Every source an order can light: sauces, centre, left and right raw food, batter, snack,
    // dessert, colas and ice.
    static void EquipSources()
    {
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgSouse1 = upgrades.mUpgSouse2 = 1;
        upgrades.mUpgVegetProd1 = upgrades.mUpgVegetProd2 = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
        upgrades.mUpgDonut = upgrades.mUpgDessert = 1;
        upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1;
        upgrades.mUpgMeatSt1 = 1;
    }
    // The objects an order lights, each with whether it is lit now.
    std::vector<std::pair<const char*, bool>> Lit() const
    {
        const TPSLevel& level = Level();
        std::vector<std::pair<const char*, bool>> lit;
        for (auto [name, supply] : {std::pair{"left raw 1", level.GetRawLeft(1)},
                                    {"right raw 1", level.GetRawRight(1)},
                                    {"centre raw 1", level.GetRawCenter(1)},
                                    {"centre raw 2", level.GetRawCenter(2)},
                                    {"sauce 1", level.GetSauce(1)},
                                    {"sauce 2", level.GetSauce(2)},
                                    {"batter", level.GetBatter()},
                                    {"snack", level.GetSnackBottom()},
                                    {"dessert", level.GetDessert()},
                                    {"ice", level.GetIce()}})
            lit.emplace_back(name, supply->IsHighlighted());
        lit.emplace_back("left cola", level.GetColaLeft()->IsHighlighted());
        lit.emplace_back("room", level.GetRoom()->IsGlowing());
        return lit;
    }
    std::vector<const char*> LitNames() const
    {
        std::vector<const char*> names;
        for (auto [name, on] : Lit())
            if (on)
                names.push_back(name);
        return names;
    }
    // The texture the platform shows as its cursor is the resource manager's picture of the name.
    static bool Shows(const char* cursor)
    {
        const TPlatformData* data = TPlatform::GetInstance()->GetPlatformData();
        return data->GetCursorTexture() &&
               data->GetCursorTexture() == TResourceManager::GetInstance()->GetCursor(cursor);
    }
    // A guest at the table (from 1) whose bubble shows the order, after frames of the level.
    TPSCustomer& Ordering(int table, int order)
    {
        TPSCustomer& guest = Seat(table, kWaitingForFood, 0, order);
        guest.MakeOrder();
        TPSCustomerPlace* place = Level().GetTables()[size_t(table - 1)];
        for (int frame = 0; frame < 60 && place->GetItem().code != order; ++frame)
            Frame(50, [&](float dt) { Level().Update(dt); });
        EXPECT_EQ(order, place->GetItem().code) << "the bubble shows the order";
        return guest;
    }
    // A point where nothing of the level is hit.
    TPoint Floor()
    {
        const TPoint floor(1010, 15);
        Level().OnMouseMove(floor);
        EXPECT_EQ(nullptr, Level().GetHoverObject());
        return floor;
    }
};

TEST_F(PSLevelInputTest, TheDecompositionOfAnOrderNamesItsSources)
{
    struct TCase
    {
        int code;
        std::list<int> components;
    };
    const TCase cases[] = {
        {4, {4}},
        {5, {5}},
        {6, {6}},
        {9, {9}},
        {7, {}},
        {2, {}},
        {100, {}},
        {2021100, {2000000, 20000, 1000}},
        {1211100, {1000000, 200000, 10000, 1000}},
        {100100, {100000}},
    };
    for (const TCase& test : cases)
    {
        std::list<int> components{42};
        TPSLevel::DecomposeOrder(components, test.code);
        std::list<int> expected{42};
        expected.insert(expected.end(), test.components.begin(), test.components.end());
        EXPECT_EQ(expected, components) << test.code << ": appended to what was there";
    }
}

TEST_F(PSLevelInputTest, EachComponentOfAnOrderLightsItsSources)
{
    EquipSources();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    using tNames = std::vector<std::string>;
    struct TCase
    {
        int code;
        tNames lit;
    };
    const TCase cases[] = {
        {1100, {"left raw 1"}},
        {10100, {"right raw 1", "room"}},
        {20100, {"right raw 1", "batter"}},
        {100100, {"centre raw 1"}},
        {200100, {"centre raw 2"}},
        {1000100, {"sauce 1"}},
        {2000100, {"sauce 2"}},
        {4, {"snack"}},
        {9, {"dessert"}},
        {5, {"left cola"}},
        {6, {"left cola", "ice"}},
        {7, {}},
        {2211100, {"left raw 1", "right raw 1", "centre raw 2", "sauce 2", "room"}},
    };
    for (const TCase& test : cases)
    {
        level.HighLightOrder(test.code, true);
        const std::vector<const char*> names = LitNames();
        tNames lit(names.begin(), names.end());
        tNames expected = test.lit;
        std::sort(lit.begin(), lit.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, lit) << test.code;
        level.HighLightOrder(test.code, false);
        EXPECT_TRUE(LitNames().empty()) << test.code << " unlit";
    }
}

TEST_F(PSLevelInputTest, AnOrderWhoseSourcesTheLevelLacksLightsNothing)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    level.HighLightOrder(2211100, true);
    level.HighLightOrder(6, true);
    level.HighLightOrder(2211100, false);
    EXPECT_EQ(nullptr, level.GetRawLeft(1));
}

TEST_F(PSLevelInputTest, ATableLightsItsOrderUntilThePointerReachesTheFloor)
{
    EquipSources();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Ordering(1, 1011100);
    TPSCustomerPlace* table = level.GetTables()[0];
    level.OnMouseMove(Inside(*table));
    EXPECT_EQ(table, level.GetHoverOrderObject());
    EXPECT_EQ(1011100, level.GetHighlightCode(1));
    const std::vector<const char*> lit = {"left raw 1", "right raw 1", "sauce 1", "room"};
    EXPECT_EQ(lit.size(), LitNames().size());

    level.OnMouseMove(Inside(*level.GetRawCenter(2)));
    EXPECT_EQ(level.GetRawCenter(2), level.GetHoverObject());
    EXPECT_EQ(table, level.GetHoverOrderObject()) << "a station keeps the order lit";
    EXPECT_EQ(lit.size(), LitNames().size());

    Floor();
    EXPECT_EQ(nullptr, level.GetHoverOrderObject());
    EXPECT_TRUE(LitNames().empty());
    EXPECT_EQ(1011100, level.GetHighlightCode(1)) << "the codes keep their values";
}

TEST_F(PSLevelInputTest, AServedOrderGoesDarkOnTheNextFrame)
{
    EquipSources();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Ordering(1, 1100);
    TPSCustomerPlace* table = level.GetTables()[0];
    level.OnMouseMove(Inside(*table));
    EXPECT_TRUE(level.GetRawLeft(1)->IsHighlighted());
    TPSItemInfo dish{0, 0, 1100, 0, 0};
    TPSItemInfo nothing;
    ASSERT_TRUE(table->AquireKettaItem(dish, nothing, false)) << "served";
    level.Update(0.05f);
    EXPECT_FALSE(level.GetRawLeft(1)->IsHighlighted());
    EXPECT_EQ(0, level.GetHighlightCode(1));
}

TEST_F(PSLevelInputTest, TheDriveUpWindowLightsItsCarsThreeOrders)
{
    EquipSources();
    // Level 7: the window is open. A car at once with a right-part dish, a cola and a snack.
    std::string levelXml = ps_test::ThreePlaces();
    levelXml.insert(levelXml.rfind("</level1>"), R"(<line7><customer1 type="1" color="1" time="0.1" abs_time="0")"
                                                 R"( order_1="14" order_2="2" order_3="4"/></line7>)");
    Select(levelXml, OpenFloor(), 7);
    TPSLevel& level = BuildSelected();
    TPSCarPlace* window = level.GetCarPlace();
    for (int frame = 0; frame < 500 && !(window->GetCar() && window->GetCar()->GetState() == 1); ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    ASSERT_TRUE(window->GetCar() && window->GetCar()->GetState() == 1) << "the car waits at the window";

    level.OnMouseMove(Inside(*window));
    EXPECT_EQ(window, level.GetHoverOrderObject());
    EXPECT_EQ((std::vector<int>{10100, psitems::kCola, psitems::kSnack}),
              (std::vector<int>{level.GetHighlightCode(1), level.GetHighlightCode(2), level.GetHighlightCode(3)}));
    std::vector<std::string> lit;
    for (const char* name : LitNames())
        lit.emplace_back(name);
    std::sort(lit.begin(), lit.end());
    EXPECT_EQ((std::vector<std::string>{"left cola", "right raw 1", "room", "snack"}), lit);

    Floor();
    EXPECT_TRUE(LitNames().empty());
}

TEST_F(PSLevelInputTest, ALockedStationIgnoresTheTapAndAnUnlockedOneJoinsTheHeroinesQueue)
{
    EquipSources();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    TPSMainSt* station = level.GetRightSt(1);
    ASSERT_NE(nullptr, station);
    const TPoint point = Inside(*station);
    station->mLocked = true;
    level.OnMouseDown(point);
    level.OnMouseUp(point);
    EXPECT_TRUE(level.GetKetta()->GetQueue().empty());
    EXPECT_EQ(nullptr, level.GetKetta()->GetTarget());

    station->mLocked = false;
    level.OnMouseDown(point);
    level.OnMouseUp(point);
    EXPECT_EQ(std::list<TPSGameObject*>{station}, level.GetKetta()->GetQueue());
}

// The cook's counter lies under the fourth seat's chair, inside its boxes: a dish waiting there
// takes the tap on it, and the seat takes the taps there while the counter is bare.
// The counter's place stands in front of the middle table; the top of its touch area reaches into
// the seat boxes there.
TEST_F(PSLevelInputTest, ADishOnTheCountersPlaceTakesTheTapBeforeTheSeatBehindIt)
{
    TPSLevel& level =
        Build(R"(<level1 level_time="60" goal="1000" expert="2000"><places><place x="12" y="22" type="2"/>)"
              R"(<place x="20" y="22" type="3"/><place x="26" y="22" type="4"/>)"
              R"(<place x="34" y="22" type="5"/></places></level1>)");
    TPSItemPlace* counter = level.GetItemPlace(1);
    ASSERT_NE(nullptr, counter);
    ASSERT_EQ(4u, level.GetTables().size());
    TPSCustomerPlace* seat = level.GetTables()[3];
    const TDrawSpec neutral(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    const TPoint bare(int(counter->GetPosition().x), int(counter->GetPosition().y) - 28);
    ASSERT_TRUE(seat->HitTest(bare, neutral) && counter->HitTest(bare, neutral))
        << "the seat's box meets the counter's";

    level.OnMouseDown(bare);
    level.OnMouseUp(bare);
    const std::list<TPSGameObject*>& queue = level.GetKetta()->GetQueue();
    EXPECT_EQ(queue.end(), std::find(queue.begin(), queue.end(), counter)) << "a bare counter takes no tap";

    TPSItemInfo rice;
    rice.code = 100100;
    ASSERT_TRUE(counter->SetItem(rice));
    // A point of the seat's box where the dish is drawn.
    TPoint dish(-1, -1);
    for (int dy = -60; dy <= 20 && dish.x < 0; ++dy)
        for (int dx = -40; dx <= 40 && dish.x < 0; ++dx)
        {
            const TPoint at(int(counter->GetPosition().x) + dx, int(counter->GetPosition().y) + dy);
            const TSpritePtr& part = counter->GetDishPicture().GetComponent(0);
            if (seat->HitTest(at, neutral) && counter->HitTest(at, neutral) && part && PictureCovers(*part, at))
                dish = at;
        }
    ASSERT_NE(TPoint(-1, -1), dish) << "the dish is not drawn over the seat's box";
    level.OnMouseDown(dish);
    level.OnMouseUp(dish);
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(counter, queue.back());
}

TEST_F(PSLevelInputTest, TheWaitingLineTakesItsTouchWithTheHeroineLocked)
{
    std::string levelXml = ps_test::ThreePlaces();
    levelXml.insert(levelXml.rfind("</level1>"), kOneGuest);
    TPSLevel& level = Build(levelXml);
    for (int frame = 0; frame < 40 && level.GetQueue()->EmptyQueue(); ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    ASSERT_FALSE(level.GetQueue()->EmptyQueue());
    TPSCustomer* guest = level.GetQueue()->GetGroup(0)->GetCustomers().front();
    // A guest can be picked up once it has walked in.
    for (int frame = 0; frame < 100 && guest->GetState() < 2; ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    const TPoint point = Inside(*guest);
    ASSERT_NE(-1, point.x);

    level.SetLockKetta(true);
    level.OnMouseDown(point);
    EXPECT_EQ(level.GetQueue(), level.GetHoverObject());
    EXPECT_TRUE(level.GetQueue()->CustomerGrabbed());
    EXPECT_TRUE(level.IsCursorGrab());
    EXPECT_TRUE(Shows("cursor/grab"));
    EXPECT_TRUE(level.GetKetta()->GetQueue().empty());

    // While the party is dragged, what is under the pointer stays as it was.
    level.OnMouseMove(TPoint(1010, 15));
    EXPECT_EQ(level.GetQueue(), level.GetHoverObject());
    EXPECT_TRUE(level.IsCursorGrab());
    level.OnMouseUp(point);
    EXPECT_FALSE(level.GetQueue()->CustomerGrabbed());
    EXPECT_FALSE(level.IsCursorGrab());
}

// A guest of the waiting line is drawn over the barrel tables (at her row's height): a press where
// she shows over the first table's seated guest takes her up, and sends the heroine nowhere. The
// paced player pressed on a party of two standing by the first table (level 10, 160,278): the
// press went to the table, the drop seated nobody and nothing was said.
TEST_F(PSLevelInputTest, AWaitingGuestDrawnOverATableTakesThePressThere)
{
    std::string levelXml = ps_test::ThreePlaces();
    levelXml.insert(levelXml.rfind("</level1>"), kOneGuest);
    TPSLevel& level = Build(levelXml);
    for (int frame = 0; frame < 140 && (level.GetQueue()->EmptyQueue() ||
                                        level.GetQueue()->GetGroup(0)->GetCustomers().front()->GetState() < 2);
         ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    ASSERT_FALSE(level.GetQueue()->EmptyQueue());
    TPSCustomerGroup& party = *level.GetQueue()->GetGroup(0);
    TPSCustomer& waiting = *party.GetCustomers().front();
    TPSCustomer& seated = Seat(1, kWaitingForFood);
    TPSCustomerPlace& table = *level.GetTables().front();
    party.SetQueuePosition(seated.GetPosition() + TVec2(-20.0f, 40.0f));
    ASSERT_GT(waiting.GetBodySprite()->GetLayer(), seated.GetBodySprite()->GetLayer());
    const TRect drawn = Testing::ScreenRect(*waiting.GetBodySprite());
    TPoint both(-1, -1);
    for (int y = drawn.top; y < drawn.bottom && both.x < 0; y += 2)
        for (int x = drawn.left; x < drawn.right && both.x < 0; x += 2)
            if (waiting.StandingDrawnAt(TPoint(x, y)) && table.HitTestDrawn(TPoint(x, y)))
                both = TPoint(x, y);
    ASSERT_NE(TPoint(-1, -1), both) << "the waiting guest is not drawn over the table";

    level.OnMouseDown(both);
    EXPECT_EQ(level.GetQueue(), level.GetHoverObject());
    EXPECT_TRUE(level.GetQueue()->CustomerGrabbed());
    EXPECT_TRUE(level.GetKetta()->GetQueue().empty()) << "the press sent the heroine to the table";
    level.OnMouseUp(both);
}

TEST_F(PSLevelInputTest, TheCursorShowsWhatIsUnderThePointerAndIsSetOnlyWhenItChanges)
{
    EquipSources();
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_TRUE(Shows("cursor/arrow")) << "a new level shows the arrow";
    const TPoint station = Inside(*level.GetRightSt(1));

    level.OnMouseMove(station);
    EXPECT_TRUE(level.IsCursorClick());
    EXPECT_TRUE(Shows("cursor/click"));

    // The platform's picture is cleared behind the level's back: the same case sets nothing.
    TPlatform::GetInstance()->GetPlatformData()->SetCursorTexture(nullptr);
    level.OnMouseMove(station);
    EXPECT_EQ(nullptr, TPlatform::GetInstance()->GetPlatformData()->GetCursorTexture());

    Floor();
    EXPECT_TRUE(level.IsCursorArrow());
    EXPECT_FALSE(level.IsCursorClick());
    EXPECT_TRUE(Shows("cursor/arrow"));
}

TEST_F(PSLevelInputTest, TouchesAndFramesAreSafeOnABareLevel)
{
    TPSLevel& level = Build(R"(<level1 level_time="1" goal="10" expert="20"/>)");
    for (const TPoint point : {TPoint(0, 0), TPoint(512, 384), TPoint(-5, 2000)})
    {
        EXPECT_TRUE(level.OnMouseDown(point));
        EXPECT_TRUE(level.OnMouseMove(point));
        EXPECT_TRUE(level.OnMouseUp(point));
    }
    level.SetShowTouchAreas(true);
    level.DrawTouchAreas();
    level.DropChain();
    for (int frame = 0; frame < 15; ++frame)
        Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_TRUE(level.Finished());
}

} // namespace

namespace {

// Level 2's kitchen, played after its lesson: with a cola in hand, a tap on the batter and one on
// the left stove cannot be carried out; each says so with its cross, and the tap made after them
// (the raw food) is still carried out.
TEST_F(PSLevelInputTest, TapsThatCannotBeCarriedOutAreSaidAndTheTapsAfterThemStillCount)
{
    TResourceManager::GetInstance()->LoadXml(VT51::str("config/levels/version1/pack1.xml"));
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = 0;
    progress->SetCurrLevelNum(2);
    TPSLevel& level = BuildSelected();
    level.SetLockAll(false);
    TPSKetta& heroine = *level.GetKetta();
    heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = psitems::kCola});
    ASSERT_NE(nullptr, level.GetBatter());
    ASSERT_NE(nullptr, level.GetLeftSt(1));
    ASSERT_NE(nullptr, level.GetRawRight(1));
    // Where the cross showed, object by object.
    std::vector<VT51::TVec2> crosses;
    for (TPSGameObject* object :
         {static_cast<TPSGameObject*>(level.GetBatter()), static_cast<TPSGameObject*>(level.GetLeftSt(1)),
          static_cast<TPSGameObject*>(level.GetRawRight(1))})
    {
        const VT51::TPoint at = Uncovered(*object);
        ASSERT_NE(VT51::TPoint(-1, -1), at);
        level.OnMouseDown(at);
        level.OnMouseUp(at);
    }
    ASSERT_EQ(3u, heroine.GetQueue().size() + (heroine.GetTarget() ? 1u : 0u));
    for (int frame = 0; frame < 1200 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
    {
        level.Update(1.0f / 60.0f);
        const TRefusalSign& sign = heroine.GetRefusalSign();
        if (sign.IsVisible() && std::find(crosses.begin(), crosses.end(), sign.GetCentre()) == crosses.end())
            crosses.push_back(sign.GetCentre());
    }
    EXPECT_TRUE(heroine.GetQueue().empty() && !heroine.GetTarget()) << "she is still on her way";
    EXPECT_EQ((std::vector<VT51::TVec2>{level.GetBatter()->GetPosition(), level.GetLeftSt(1)->GetPosition()}), crosses)
        << "the batter and the stove each say no";
    EXPECT_EQ(psitems::kCola, heroine.GetItem(0).code);
    EXPECT_EQ(15, heroine.GetItem(1).code) << "the raw food after the refused taps was taken";
}

// Level 4's kitchen after its lesson: whatever the heroine carries, the glass she took from the
// ice bucket among it, a tap on the bin's picture throws it away.
TEST_F(PSLevelInputTest, WhateverSheCarriesTheBinTakes)
{
    TResourceManager::GetInstance()->LoadXml(VT51::str("config/levels/version1/pack1.xml"));
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = 0;
    progress->SetCurrLevelNum(4);
    TPSLevel& level = BuildSelected();
    level.SetLockAll(false);
    TPSKetta& heroine = *level.GetKetta();
    ASSERT_NE(nullptr, level.GetTrashSt());
    ASSERT_NE(nullptr, level.GetIce());
    const auto tap = [&](TPSGameObject& object) {
        const VT51::TPoint at = Uncovered(object);
        ASSERT_NE(VT51::TPoint(-1, -1), at);
        level.OnMouseDown(at);
        level.OnMouseUp(at);
        for (int frame = 0; frame < 1200 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
            level.Update(1.0f / 60.0f);
    };
    tap(*level.GetIce());
    ASSERT_EQ(psitems::kEmptyGlass, heroine.GetItem(0).code) << "the ice bucket hands out its glass";
    tap(*level.GetTrashSt());
    EXPECT_EQ(psitems::kEmpty, heroine.GetItem(0).code) << "the bin takes the empty glass";
    for (int code : {psitems::kDirtyGlass, psitems::kDirtyPlate, psitems::kSnack, psitems::kCola, psitems::kColaIce,
                     psitems::kCoffee, psitems::kDessert, psitems::kEmptyGlass, psitems::kLeftRaw, psitems::kRightRaw,
                     psitems::kLeftBurnt, psitems::kRightBurnt, psitems::kPlate + psitems::kLeftUnit,
                     psitems::kPlate + psitems::kCentreUnit})
    {
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo());
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = code});
        tap(*level.GetTrashSt());
        EXPECT_EQ(psitems::kEmpty, heroine.GetItem(0).code) << "item " << code;
    }
}

// Level 5's kitchen: a guest waits for a fish dish; the heroine holds the dirty plate she cleared
// and the raw fish the dish needs. The bin takes the dirty plate and never the fish, even when the
// player taps it twice (the second visit finds nothing that should go: it says so with its cross);
// of two dishes, the one a guest waits for stays and the other goes.
TEST_F(PSLevelInputTest, TheBinTakesWhatShouldGoAndNeverFoodAnOrderWaitsFor)
{
    TResourceManager::GetInstance()->LoadXml(VT51::str("config/levels/version1/pack1.xml"));
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = 0;
    progress->SetCurrLevelNum(5);
    TPSLevel& level = BuildSelected();
    level.SetLockAll(false);
    TPSKetta& heroine = *level.GetKetta();
    TPSTrashSt& bin = *level.GetTrashSt();
    constexpr int kFishDish = psitems::kPlate + psitems::kRightUnit;
    TPSCustomer& guest = Seat(1, ps_test::kWaitingForFood, 0, kFishDish);
    for (int frame = 0; frame < 60 && guest.GetItem().code != kFishDish; ++frame)
        guest.GetCloud().Update(0.05f);
    ASSERT_EQ(kFishDish, guest.GetItem().code);
    const VT51::TPoint at = Uncovered(bin);
    ASSERT_NE(VT51::TPoint(-1, -1), at);
    const auto hold = [&](int right, int left) {
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo());
        heroine.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo());
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = right});
        heroine.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{.code = left});
    };
    // Taps the bin the times given and lets her walk there; whether the cross showed at the bin.
    const auto tapBin = [&](int taps) {
        heroine.Update(TRefusalSign::kShowTime + 0.1f); // an earlier cross gone
        for (int tap = 0; tap < taps; ++tap)
        {
            level.OnMouseDown(at);
            level.OnMouseUp(at);
        }
        bool refused = false;
        for (int frame = 0; frame < 1200 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
        {
            level.Update(1.0f / 60.0f);
            refused = refused || heroine.GetRefusalSign().IsVisible();
        }
        return refused;
    };
    const struct
    {
        const char* what;
        int right, left, taps;
        int rightAfter, leftAfter;
        bool refused;
    } cases[] = {
        {"the dirty plate and the fish, one tap", psitems::kDirtyPlate, psitems::kRightRaw, 1, psitems::kRightRaw, 0,
         false},
        {"the dirty plate and the fish, two taps", psitems::kDirtyPlate, psitems::kRightRaw, 2, psitems::kRightRaw, 0,
         true},
        {"the fish alone", psitems::kRightRaw, 0, 1, psitems::kRightRaw, 0, true},
        {"the fish dish and a dish nobody waits for", kFishDish, psitems::kPlate + psitems::kCentreUnit, 1, kFishDish,
         0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        hold(c.right, c.left);
        EXPECT_EQ(c.refused, tapBin(c.taps));
        EXPECT_EQ(c.rightAfter, heroine.GetItem(0).code);
        EXPECT_EQ(c.leftAfter, heroine.GetItem(1).code);
    }
}

} // namespace
