// The game's own restaurant packs (worlds 2 to 5), level by level in both modes: each level builds
// on a fresh profile without a debug line, the heroine reaches every object from her start cell,
// every dish its guests and cars order can be made from objects drawn and reachable, with or
// without the shop's upgrades, and its goals rise level by level. Also: every text drawn without a
// colour of its own gets one from its string.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/xml.h"
#include "play/pack_level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/guestlines.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/recipe.h"
#include "restaurant/kitchen/simplegranny.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/feedpoints.h"
#include "support/debug_capture.h"
#include "support/level_build_budget.h"
#include "support/walk_in_times.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Where the heroine starts: the submarine's room puts her further right.
TPoint StartCell(int world)
{
    return world == 4 ? TPoint(26, 15) : TPoint(23, 15);
}

// The juices the submarine's juice granny blends: each switched-on button's product, when she has a
// blender to blend it in (her blenders hold nothing until she has blended there).
std::set<eProduct> JuicesBlended(const std::list<TLRObject*>& objects)
{
    std::set<eProduct> juices;
    for (TLRObject* object : objects)
        if (const auto* granny = dynamic_cast<const TLRJuiceGranny*>(object); granny && !granny->GetSlots().empty())
            for (const TLRGrannyCook::TTrigger& button : granny->GetOrderButtons())
                if (button.button->Active())
                    juices.insert(button.button->GetProductType());
    return juices;
}

// What the simple granny (the haunted house's and the tree tops') puts on her places: the product
// of every switched-on order button, once she has a place to set it down.
void AddSimpleGrannyProducts(const std::list<TLRObject*>& objects, std::set<eProduct>& products)
{
    for (TLRObject* object : objects)
        if (const auto* granny = dynamic_cast<const TLRSimpleGranny*>(object); granny && !granny->GetSlots().empty())
            for (const TLRGrannyCook::TTrigger& button : granny->GetOrderButtons())
                if (button.button->Active())
                    products.insert(button.button->GetProductType());
}

// What the heroine makes in her hands without a station: a piece of raw diced pork on a skewer
// is a raw kebab (the tree tops' kitchen).
void AddHandMadeProducts(std::set<eProduct>& products)
{
    if (products.count(kProductDicedPorkRaw) && products.count(kProductSkewer))
        products.insert(kProductKebabRaw);
}

// Every product the objects of the level give: what the plain sources hand out, what the granny
// cooks from her switched-on buttons, what the chopper puts on the minced-meat tray, and what
// every station makes from what is at hand, until nothing new comes.
std::set<eProduct> Producible(const std::list<TLRObject*>& objects)
{
    std::set<eProduct> products;
    const TLRMincedMeat* tray = nullptr;
    for (TLRObject* object : objects)
        if (object->GetObjectID() == kObjMincedMeat)
            tray = static_cast<const TLRMincedMeat*>(object);
    for (TLRObject* object : objects)
    {
        if (object->GetObjectID() == kObjSource)
            products.insert(static_cast<TLRSource*>(object)->GetProductType());
        if (const auto* granny = dynamic_cast<const TLRGrannyCook*>(object))
            for (const TLRGrannyCook::TTrigger& button : granny->GetOrderButtons())
                for (const TLRGrannyCook::TSlot& slot : granny->GetSlots())
                    if (const auto* burner = dynamic_cast<const TLRStation*>(slot.object);
                        burner && button.button->Active())
                        products.insert(burner->WhatCook(button.button->GetProductType()));
    }
    AddSimpleGrannyProducts(objects, products);
    for (size_t before = 0; before != products.size();)
    {
        before = products.size();
        AddHandMadeProducts(products);
        std::set<eProduct> inputs = products;
        inputs.insert(kProductNone);
        for (TLRObject* object : objects)
        {
            const auto* station = dynamic_cast<const TLRStation*>(object);
            if (!station || object->GetObjectID() == kObjGrannyPrimus)
                continue;
            for (eProduct raw : inputs)
            {
                if (!station->IsRawType(raw))
                    continue;
                if (object->GetObjectID() == kObjMeatChopper)
                {
                    if (tray)
                        products.insert(tray->GetProductType());
                }
                else
                    products.insert(station->WhatCook(raw));
            }
        }
    }
    products.merge(JuicesBlended(objects));
    products.erase(kProductNone);
    return products;
}

std::string Names(const TLROrder& order)
{
    std::string names;
    for (eProduct product : order.GetProducts())
        names += std::string(names.empty() ? "" : ", ") + TTags<eProduct>::getTag(product).get_utf8();
    return names;
}

// What stands in the way of making the order: a product no object gives, or no recipe.
std::string Unmakeable(const TLROrder& order, const std::set<eProduct>& producible,
                       const TLRCookingManager::TRecipes& recipes)
{
    if (order.empty())
        return "an order id of no dish";
    for (eProduct product : order.GetProducts())
        if (!producible.count(product))
            return "{" + Names(order) + "}: nothing gives " + TTags<eProduct>::getTag(product).get_utf8();
    for (const TLRRecipe& recipe : recipes)
        if (recipe.GetProducts().Compare(order))
            return std::string();
    return "{" + Names(order) + "}: no recipe";
}

// One "customer" element of the level's guest lines (1 to 6) or its car line (7).
struct TEntry
{
    const TiXmlElement* element;
    bool car;
    std::string name; // "line1 customer3"
};

std::vector<TEntry> Entries(const TiXmlElement* level)
{
    std::vector<TEntry> entries;
    for (int line = 1; line <= 7; ++line)
    {
        const TiXmlElement* customers = level->FirstChildElement(("line" + std::to_string(line)).c_str());
        for (int n = 1; customers; ++n)
        {
            const TiXmlElement* entry = customers->FirstChildElement(("customer" + std::to_string(n)).c_str());
            if (!entry)
                break;
            entries.push_back({entry, line == 7, "line" + std::to_string(line) + " customer" + std::to_string(n)});
        }
    }
    return entries;
}

class PackCheck : public PackLevelTest
{
};

TEST_P(PackCheck, BuildsWithoutADebugLine)
{
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    Testing::TDebugCapture debug;
    BuildRow(element);
    // The harness's progress has no preferences database; that line is not the pack's.
    for (const std::string& line : debug.Lines())
        EXPECT_NE(std::string::npos, line.find("no preferences database"))
            << Where() << "built with \"" << line << "\"";
}

TEST_P(PackCheck, EachGuestComesItsTimeAfterTheGuestBeforeIt)
{
    Testing::ExpectEachWalkInComesItsTimeAfterTheOneBefore(PackLevel(GetParam().level), Where());
}

TEST_P(PackCheck, TheHeroineReachesEveryObjectFromHerStartCell)
{
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    TLRLevel& level = BuildRow(element);
    TWalkGrid grid;
    grid.Load(mPath);
    const TPoint start = StartCell(GetParam().world);
    ASSERT_TRUE(grid.IsWalkable(start)) << Where() << "the start cell is off the floor";
    for (TLRObject* object : level.GetObjects())
    {
        const eObjectID kind = object->GetObjectID();
        // Buttons are pressed where they stand; the heroine walks to every other object.
        if (kind == kObjRoom || kind == kObjKetta || kind == kObjApprentice || kind == kObjCustomerQueue ||
            kind == kObjButton)
            continue;
        TWalkPath path;
        EXPECT_TRUE(grid.FindPath(start, object->GetControlPoint(), path))
            << Where() << "no way to the " << TTags<eObjectID>::getTag(kind).get_utf8() << " at ("
            << object->GetControlPoint().x << ", " << object->GetControlPoint().y << ")";
    }
}

// What a player of the level can buy before it: every kitchen upgrade the world's shop sells, at
// its last step (the room's decorations change no kitchen).
void BuyEveryKitchenUpgradeOnSale(TLevelData& record, const TiXmlElement* root)
{
    const auto onSale = [root](const char* tag) {
        const TiXmlElement* element = root ? root->FirstChildElement(tag) : nullptr;
        return element && kitchen::AttributeInt(element, "cost") != 99999;
    };
    const struct
    {
        const char* tag;
        int TLevelData::*upgrade;
        int last;
    } kSteps[] = {
        {"ketta_speed_up", &TLevelData::mUpgKetta, 3},
        {"morva_speed_up", &TLevelData::mUpgMorva, 2},
        {"mc_two_places", &TLevelData::mUpgVegetPlace, 1},
        {"mc_fresh_box", &TLevelData::mUpgMcFreshBox, 1},
        {"meat_grinder_speed", &TLevelData::mUpgMeatChopper, 2},
        {"meat_grinder_plate", &TLevelData::mUpgMeatPlace, 2},
        {"cola_double", &TLevelData::mUpgCola, 1},
        {"cola_speed_up", &TLevelData::mUpgCola, 2},
        {"chili", &TLevelData::mUpgChili, 1},
        {"chili_power_up", &TLevelData::mUpgChili, 2},
        {"jukebox", &TLevelData::mUpgJukebox, 1},
        {"jukebox_power_up", &TLevelData::mUpgJukebox, 2},
        {"coffee", &TLevelData::mUpgCoffee, 1},
        {"coffee_power_up", &TLevelData::mUpgCoffee, 2},
        {"heater", &TLevelData::mUpgHeater, 1},
        {"heater_two_places", &TLevelData::mUpgHeater, 2},
        {"mr_double", &TLevelData::mUpgMeatSt2, 1},
        {"mr_triple", &TLevelData::mUpgMeatSt3, 1},
        {"mr_speed_up", &TLevelData::mUpgMeatSt1, 2},
        {"stove_safe_flames", &TLevelData::mUpgStoveSafeFlames, 1},
        {"apprentice_time", &TLevelData::mUpgApprentice, 1},
    };
    for (const auto& step : kSteps)
        if (onSale(step.tag))
            record.*step.upgrade = std::max(record.*step.upgrade, step.last);
}

// The objects a player can use: the heroine reaches them from her start cell, and what is tapped
// of them (the kitchen's sources, stations and trays) is drawn where their touch lies.
std::list<TLRObject*> UsableObjects(const TLRLevel& level, const TiXmlElement* path, int world,
                                    std::vector<std::string>& unusable)
{
    TWalkGrid grid;
    grid.Load(path);
    std::list<TLRObject*> usable;
    for (TLRObject* object : level.GetObjects())
    {
        TWalkPath way;
        const std::string what = std::string(TTags<eObjectID>::getTag(object->GetObjectID()).get_utf8()) + " \"" +
                                 object->GetName().get_utf8() + "\"";
        if (!grid.FindPath(StartCell(world), object->GetControlPoint(), way))
        {
            unusable.push_back(what + ": out of the heroine's reach");
            continue;
        }
        const bool tapped = object->IsObjectID(kObjStation) || object->IsObjectID(kObjMincedMeat) ||
                            (object->GetObjectID() == kObjSource);
        TRect picture;
        const TPoint touch = object->GetTouchCentre();
        if (tapped && !(RestaurantObjectPicture(*object, picture) && touch.x >= picture.left &&
                        touch.x < picture.right && touch.y >= picture.top && touch.y < picture.bottom))
        {
            unusable.push_back(what + ": not drawn where it is touched");
            continue;
        }
        usable.push_back(object);
    }
    return usable;
}

// Every dish, drink, dessert and side the level's guests and cars may order is made from objects
// the player can use: with the kitchen the level sets up, and with every upgrade its world's shop
// sells bought as well.
TEST_P(PackCheck, EveryOrderIsMadeFromObjectsDrawnAndReachableWithOrWithoutPurchases)
{
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    for (bool bought : {false, true})
    {
        SCOPED_TRACE(bought ? "every kitchen upgrade on sale bought" : "nothing bought");
        if (bought)
        {
            const char* folders[] = {"log_ride", "haunted_house", "submarine", "tree_top"};
            const TiXmlElement* shop =
                PackRoot("config/" + std::string(folders[GetParam().world - 2]) + "/shop.xml", "shop");
            ASSERT_NE(nullptr, shop);
            BuyEveryKitchenUpgradeOnSale(Record(), shop);
        }
        TLRLevel& level = BuildRow(element);
        std::vector<std::string> unusable;
        const std::set<eProduct> producible = Producible(UsableObjects(level, mPath, GetParam().world, unusable));
        const TLRCookingManager::TRecipes& recipes = TLRCookingManager::m_this->GetRecipes();
        int orders = 0;
        for (const TEntry& e : Entries(element))
            for (int k = 1; k <= 5; ++k)
            {
                const int id = kitchen::AttributeInt(e.element, ("order_" + std::to_string(k)).c_str());
                if (id == 0)
                    continue;
                // On a guest line the fifth id only wishes a dessert.
                const TLROrder order =
                    !e.car && k == 5 ? TLROrder(kProductDessert) : ConverCustomerOrder(GetParam().world, id);
                const std::string why = Unmakeable(order, producible, recipes);
                EXPECT_EQ("", why) << Where() << e.name << " order_" << k << "=" << id
                                   << "; unusable: " << ::testing::PrintToString(unusable);
                ++orders;
            }
        EXPECT_GT(orders, 0) << Where() << "nobody orders";
        // A big eater or a generous guest takes any of the world's second orders after the meal.
        int low = 0, high = -1;
        SecondOrderIds(GetParam().world, low, high);
        for (const TEntry& e : Entries(element))
        {
            const int kind = ConverCustomerType(GetParam().world, kitchen::AttributeInt(e.element, "type"));
            if (e.car || (kind != TLRCustomer::kKindBigEater && kind != TLRCustomer::kKindGenerous))
                continue;
            for (int id = low; id <= high; ++id)
                EXPECT_EQ("", Unmakeable(ConverCustomerOrder(GetParam().world, id), producible, recipes))
                    << Where() << e.name << " (guest kind " << kind << ") may order " << id << " after the meal";
        }
        DeleteLevel();
    }
}

// (What the goals ask of serving every guest well: level_worth_test.cpp.)
TEST_P(PackCheck, GoalsRiseLevelByLevelWithTheExpertGoalAboveTheGoal)
{
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    const int goal = kitchen::AttributeInt(element, "goal"), expert = kitchen::AttributeInt(element, "expert");
    EXPECT_LT(0, goal) << Where() << "no goal";
    EXPECT_LT(goal, expert) << Where() << "the expert goal does not lie above the goal";
    if (GetParam().level > 1)
    {
        const TiXmlElement* before = PackLevel(GetParam().level - 1);
        EXPECT_LT(kitchen::AttributeInt(before, "goal"), goal) << Where() << "asks no more than the level before";
    }
}

// How long building a level of the pack takes, the level's pictures and sounds loaded: a level
// comes up within a fifth of a second once its screen opens.
class PackBuildTime : public PackCheck
{
};

TEST_P(PackBuildTime, BuildsInUnderAFifthOfASecond)
{
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    BuildRow(element); // the pictures and sounds of the world load once
    // The fastest of three builds in the building thread's CPU time, so a busy machine is not counted.
    const long took = Testing::FastestOf(3, [&] {
        DeleteLevel();
        BuildRow(element);
    });
    EXPECT_LT(took, Testing::LevelBuildBudgetMs()) << Where() << "built in " << took << " ms";
}

INSTANTIATE_TEST_SUITE_P(LogRide, PackCheck, ::testing::ValuesIn(WorldRows(2)), PackRowName);
INSTANTIATE_TEST_SUITE_P(LogRide, PackBuildTime, ::testing::ValuesIn(WorldRows(2)), PackRowName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, PackCheck, ::testing::ValuesIn(WorldRows(3)), PackRowName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, PackBuildTime, ::testing::ValuesIn(WorldRows(3)), PackRowName);
INSTANTIATE_TEST_SUITE_P(Submarine, PackCheck, ::testing::ValuesIn(WorldRows(4)), PackRowName);
INSTANTIATE_TEST_SUITE_P(Submarine, PackBuildTime, ::testing::ValuesIn(WorldRows(4)), PackRowName);
INSTANTIATE_TEST_SUITE_P(TreeTops, PackCheck, ::testing::ValuesIn(WorldRows(5)), PackRowName);
INSTANTIATE_TEST_SUITE_P(TreeTops, PackBuildTime, ::testing::ValuesIn(WorldRows(5)), PackRowName);

// Texts made with a clear colour show only what their strings colour themselves.
class ClearTexts : public RestaurantTest
{
};

TEST_F(ClearTexts, EveryStringShownSetsItsOwnColour)
{
    struct TShown
    {
        const char* label;
        const char* where;
    };
    const TShown shown[] = {
        {"checkmark", "the numbers on the objects the heroine will visit"},
        {"closed_rest", "the room once the level is over"},
        {"need_1_seat", "a waiting party's hint"},
        {"need_2_seats", "a waiting party's hint"},
        {"clear_dishes_sit", "a waiting party's hint"},
        {"goal_achieved", "the level's fly text"},
        {"expert_achieved", "the level's fly text"},
        {"apprentice_activated", "the apprentice's fly text"},
        {"powerup_hearts", "the heroine's power-up fly text"},
        {"powerup_ketta_speed", "the heroine's power-up fly text"},
        {"deliver_combo", "the score system's fly text"},
        {"deliver_combo_m", "the score system's fly text"},
        {"deliver_good_cooking", "the score system's fly text"},
        {"pay_dessert", "the score system's fly text"},
        {"pay_money", "the score system's fly text"},
        {"pay_money_m", "the score system's fly text"},
        {"pay_max_mood", "the score system's fly text"},
        {"pay_tips", "the score system's fly text"},
        {"color_combo", "the score system's fly text"},
        {"color_combo_m", "the score system's fly text"},
        {"clear_combo", "the score system's fly text"},
        {"clear_combo_m", "the score system's fly text"},
        {"customer_left", "the score system's fly text"},
        {"trash_penalty", "the score system's fly text"},
        {"trash_penalty_m", "the score system's fly text"},
    };
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    for (const TShown& text : shown)
    {
        const std::string string = strings->GetString(text.label).get_utf8();
        EXPECT_NE(std::string::npos, string.find("color="))
            << "\"" << text.label << "\" (" << text.where << ") has no colour: " << string;
    }
}

} // namespace
} // namespace restaurant_test
