// Building a restaurant level: the level data it raises, the order of its objects, the seats, the
// kitchen it builds from the working record, and what it does when a file or element is missing.
#include <gtest/gtest.h>

#include <iterator>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/tutorialmanager.h"
#include "support/debug_capture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Seats A, B and C of types 2, 8 and 5.
constexpr const char* kThreeSeats = R"(<level1 level_time="60" goal="100" expert="200" is_coffee="2">
  <places><a x="20" y="12" type="2"/><b x="30" y="12" type="8"/><c x="40" y="12" type="5"/></places>
</level1>)";

// Adds nothing to LevelTest; the tests set up the working record first and then call Build,
// because the level reads the record while it is being constructed.
class LevelBuild : public LevelTest
{
};

// Walks the object list from the front for the seats, room and heroine, and from the back for the
// waiting line, car place and apprentice. The kitchen between them depends on the record, so its
// order is left unchecked here.
TEST_F(LevelBuild, SeatsComeFirstInReverseThenTheRoomHeroineAndKitchenAndTheWaitingLineLast)
{
    // Set before Build, so that the level's is_coffee of 2 has a lower value to raise.
    Record().mUpgCoffee = 1;
    TLRLevel& level = Build(kThreeSeats);

    // GetPlaces keeps the order of the file while the object list holds the same seats reversed,
    // which is why index 2 is expected first.
    const auto& objects = level.GetObjects();
    const std::vector<TLRCustomerPlace*>& seats = level.GetPlaces();
    ASSERT_EQ(3u, seats.size());
    auto it = objects.begin();
    EXPECT_EQ(seats[2], *it++) << "C first";
    EXPECT_EQ(seats[1], *it++);
    EXPECT_EQ(seats[0], *it++);
    EXPECT_EQ(kObjRoom, (*it++)->GetObjectID());
    EXPECT_EQ(level.GetKetta(), *it++);
    EXPECT_EQ(level.GetCustomerQueue(), objects.back());
    EXPECT_EQ(static_cast<TLRObject*>(level.GetCarPlace()), *std::prev(objects.end(), 2));
    EXPECT_EQ(level.GetApprentice(), *std::prev(objects.end(), 3));

    // Colours of the types 2, 8 and 5; numbers in file order; the seat links hold them in order.
    EXPECT_EQ(kColorRed, seats[0]->GetColor());
    // Type 8 lies past the last coloured type and falls back to gray, while type 5 below gives
    // colour 4, one less than the type.
    EXPECT_EQ(kColorGray, seats[1]->GetColor());
    EXPECT_EQ(eCustomerColor(4), seats[2]->GetColor());
    EXPECT_EQ(TPoint(30, 12), seats[1]->GetControlPoint());
    EXPECT_EQ(3, seats[2]->GetNumber());
    ASSERT_NE(nullptr, TLRPlaceHolder::mInstance);
    EXPECT_EQ(seats, TLRPlaceHolder::mInstance->GetPlaces());

    // The level's singletons live with it.
    EXPECT_EQ(&level, TLRLevel::m_this);
    EXPECT_NE(nullptr, TLRCookingManager::m_this);
    EXPECT_NE(nullptr, TLRTutorialManager::m_this);
    EXPECT_EQ(level.GetKetta(), level.GetApprentice()->GetKetta());
    EXPECT_EQ(2, Record().mUpgCoffee) << "is_coffee 2 raises coffee 1";
    EXPECT_EQ(0u, TUserData::GetInstance()->GetLevelScore());
    EXPECT_EQ(TLRLevel::kCursorArrow, level.GetCursor());

    // From here on the level and its seats are gone, so only the static pointers may be read. They
    // have to be null again, or later code would reach objects that no longer exist.
    DeleteLevel();
    EXPECT_EQ(nullptr, TLRLevel::m_this);
    EXPECT_EQ(nullptr, TLRCookingManager::m_this);
    EXPECT_EQ(nullptr, TLRTutorialManager::m_this);
    EXPECT_EQ(nullptr, TLRPlaceHolder::mInstance);
}

// Covers both ends of the range: types 2 to 7 give the type minus one, and 0, 1, 8 and the
// negative type all give colour 0.
TEST_F(LevelBuild, SeatTypesTwoToSevenAreColoursOneToSix)
{
    TLRLevel& level = Build(R"(<level1><places>
        <p type="0"/><p type="1"/><p type="2"/><p type="3"/><p type="4"/><p type="5"/><p type="6"/>
        <p type="7"/><p type="8"/><p type="-2"/></places></level1>)");
    const int expected[] = {0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(std::size(expected), level.GetPlaces().size());
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i], int(level.GetPlaces()[i]->GetColor())) << "seat " << i;
}

// The place holder exists even with no seats and holds an empty list, and the room moves up to the
// front of the object list.
TEST_F(LevelBuild, ALevelWithoutPlacesHasNoSeats)
{
    TLRLevel& level = Build(R"(<level1 level_time="60"/>)");
    EXPECT_TRUE(level.GetPlaces().empty());
    ASSERT_NE(nullptr, TLRPlaceHolder::mInstance);
    EXPECT_TRUE(TLRPlaceHolder::mInstance->GetPlaces().empty());
    EXPECT_EQ(kObjRoom, level.GetObjects().front()->GetObjectID());
}

// A key takes effect when it is above the recorded value and within the limit. From coffee 1, a
// key of 2 gives 2, but 3 is refused outright instead of being cut down to 2, and a key of 1 never
// lowers coffee 2.
TEST_F(LevelBuild, EquipmentKeysOnlyRaiseUpgradesBelowTheirLimit)
{
    struct Case
    {
        int coffee;
        const char* key;
        int expected;
    };
    const Case cases[] = {{1, "2", 2}, {1, "3", 1}, {2, "1", 2}, {1, "-1", 1}, {0, "", 0}};
    // One level serves all the cases: each selects new XML and runs InitLevelData again on the
    // same object.
    TLRLevel& level = Build(R"(<level1/>)");
    for (const Case& c : cases)
    {
        Select(std::string("<level1 is_coffee=\"") + c.key + "\"/>");
        // Set anew for each case, since the run before may have raised it.
        Record().mUpgCoffee = c.coffee;
        level.InitLevelData();
        EXPECT_EQ(c.expected, Record().mUpgCoffee) << "coffee " << c.coffee << ", is_coffee \"" << c.key << "\"";
    }
}

TEST_F(LevelBuild, EveryLevelHasTheChopperAndTheMeatPlaceAndThePointsOfTheLevel)
{
    // Both start at zero and the XML has no key for them, so the ones expected below can come only
    // from the level itself.
    Record().mUpgMeatChopper = 0;
    Record().mUpgMeatPlace = 0;
    // Leftovers of an earlier level: 7 collected points are fewer than the 25 needed here, so both
    // they and the running time go back to zero.
    Record().mApprenticePointsCollected = 7;
    Record().mApprenticeTime = 0.5f;
    Build(R"(<level1 apprentice_points="25" is_phone="1"/>)");
    EXPECT_EQ(1, Record().mUpgMeatChopper);
    EXPECT_EQ(1, Record().mUpgMeatPlace);
    EXPECT_EQ(1, Record().mUpgPhone);
    EXPECT_EQ(25, Record().mApprenticePoints);
    EXPECT_EQ(0, Record().mApprenticePointsCollected) << "points below the need start again";
    EXPECT_EQ(0.0f, Record().mApprenticeTime);
    EXPECT_NE(nullptr, Find(kObjMeatChopper));
    EXPECT_NE(nullptr, Find(kObjMincedMeat));
}

// Either yoghurt1 or cola alone gives one drink machine, both together give two, and neither gives
// none.
TEST_F(LevelBuild, TheRecordChoosesTheKitchen)
{
    struct Case
    {
        int yoghurt1, cola, heater;
        int drinks, holders;
    };
    // Two drink machines from the upgraded file, or one from the plain one; one holder per
    // heater level up to two.
    const Case cases[] = {{1, 2, 0, 2, 0}, {0, 2, 1, 1, 1}, {1, 0, 2, 1, 2}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases)
    {
        // The record outlives each rebuilt level, so every case sets all three fields.
        Record().mUpgYoghurt1 = c.yoghurt1;
        Record().mUpgCola = c.cola;
        Record().mUpgHeater = c.heater;
        Build(R"(<level1/>)");
        EXPECT_EQ(c.drinks, Count(kObjCola)) << c.yoghurt1 << " " << c.cola;
        EXPECT_EQ(c.holders, Count(kObjFoodHolder)) << c.heater;
    }
}

// The type chooses the order on the counter and the count becomes its stock. The apprentice must
// point at that very counter, not at an equal one.
TEST_F(LevelBuild, TheFirstDishOfTheDayFillsTheCounterAndTheApprenticeKnowsIt)
{
    Record().mDishDay1Type = 2;
    Record().mDishDay1Count = 3;
    TLRLevel& level = Build(R"(<level1/>)");
    TLRDishOfTheDay* counter = level.GetDishOfTheDay();
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ(3u, counter->mStock);
    EXPECT_TRUE(counter->GetOrder()->Compare(TLROrder(kProductBreadForSoup, kProductSoupClam, kProductSouseWhite)));
    EXPECT_EQ(counter, level.GetApprentice()->GetDishOfTheDay());
    EXPECT_NE(nullptr, level.GetApprentice()->GetGranny()) << "the log ride's granny cook";
}

TEST_F(LevelBuild, AMissingObjectFileIsSkippedWithOneDebugLine)
{
    // Without this upgrade the chili would be absent anyway and the test would prove nothing.
    Record().mUpgChili = 1;
    // The file as if it were not there.
    TResourceManager::GetInstance()->GetXml("config/{world}/o_chili.xml")->Clear();
    Testing::TDebugCapture debug;
    Build(R"(<level1/>)");
    EXPECT_EQ(nullptr, Find(kObjChili));
    int lines = 0;
    // Counts the matching lines instead of looking for one, so that a repeated report fails too.
    for (const std::string& line : debug.Lines())
        lines += line.find("o_chili.xml") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, lines) << debug.Text();
    EXPECT_NE(nullptr, Find(kObjTrashbin)) << "the rest is built";
    EXPECT_NE(nullptr, Find(kObjDishOfTheDay));
}

TEST_F(LevelBuild, AMissingUpgradeElementSkipsTheObjectAndNamesTheElement)
{
    Record().mUpgCoffee = 2;
    // The stove file has no element for level 9; the debug line must give the path that was looked
    // up, made from the position and this number.
    Record().mUpgStoveSafeFlames = 9;
    Testing::TDebugCapture debug;
    Build(R"(<level1/>)");
    EXPECT_TRUE(debug.Contains("o_stove.xml has no center/level9")) << debug.Text();
    EXPECT_EQ(0, Count(kObjStove));
    EXPECT_NE(nullptr, Find(kObjHelpCaller));
}

TEST_F(LevelBuild, DishesOfTheDayByWorldAndType)
{
    struct Case
    {
        int world, type;
        TLROrder expected;
    };
    // The same type means different dishes in different worlds: type 7 is a cutlet with bread in
    // world 2 and nothing in world 4. An empty order stands for a type that has no dish in that
    // world.
    const Case cases[] = {
        {2, 7, TLROrder(kProductBreadForMeat, kProductCutlet)},
        {3, 10, TLROrder(kProductMeatballs, kProductBrownEyes, kProductSpaghetti, kProductSouseWhite)},
        {2, 10, TLROrder()},
        {4, 7, TLROrder()},
        {4, 3, TLROrder(kProductWhiteBread, kProductMeat, kProductTomato)},
        {5, 4, TLROrder(kProductKebab)},
        {6, 9, TLROrder(kProductBeans2, kProductMeat, kProductBiscuit, kProductSouseRed)},
        {1, 1, TLROrder()},
        {2, 0, TLROrder()},
    };
    TLRLevel& level = Build(R"(<level1/>)");
    for (const Case& c : cases)
    {
        // The conversion takes the world from the user data, so changing it here is enough and no
        // level is rebuilt.
        TUserData::GetInstance()->mWorld = c.world;
        // A fresh dish for each case, so that products of the one before cannot remain in an
        // expected empty order.
        TLRDish dish;
        level.ConvetrDishOfTheDay(dish, c.type);
        EXPECT_TRUE(dish.Compare(c.expected)) << "world " << c.world << ", type " << c.type;
    }
    // Puts back the world the level was built in before the fixture takes it down.
    TUserData::GetInstance()->mWorld = 2;
}

// Cutlet and kebab share the raw meat, so the three ordered products become six entries: five raw
// ones, with the meat listed once, and the unchanged sauce.
TEST_F(LevelBuild, RawIngredientsOfACutletAndAKebabHoldTheMeatOnce)
{
    TLRLevel& level = Build(R"(<level1/>)");
    TLROrder raw;
    level.ConvertToRaw(raw, TLROrder(kProductCutlet, kProductKebab, kProductSouseRed));
    TLROrder expected(kProductCutletRaw, kProductMeatRaw, kProductDicedPorkRaw, kProductKebabRaw, kProductSkewer);
    expected.AddToOrder(kProductSouseRed); // a product without raw ingredients stands for itself
    EXPECT_TRUE(raw.Compare(expected));
}

} // namespace
} // namespace restaurant_test
