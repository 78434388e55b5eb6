// The dish of the day's counter stands clear in every restaurant world with everything its shop
// sells bought: the counter's drawn picture (its back and the dishes on it) is covered by nothing
// else a player needs, and covers nothing: no station, machine, supply or other counter, no sign
// or turn bubble of a stove at work, no guest table, chair or tray, no seated guest and no order
// bubble. Measured on the drawn pixels, in the world's richest level (its last expert level) with
// every upgrade at its last step, the food done on every stove and a guest waiting at every seat.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/kitchen_pictures.h"
#include "play/pack_level_fixture.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"
#include "support/picking_pass.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Every upgrade at the last step a shop sells (and every supply a level may bring): the most a
// kitchen holds.
constexpr std::pair<int TLevelData::*, int> kLastSteps[] = {
    {&TLevelData::mUpgMorva, 2},           {&TLevelData::mUpgCoffee, 2},       {&TLevelData::mUpgDonut, 1},
    {&TLevelData::mUpgYoghurt1, 1},        {&TLevelData::mUpgYoghurt2, 1},     {&TLevelData::mUpgDessert, 1},
    {&TLevelData::mUpgGarnishSt1, 2},      {&TLevelData::mUpgGarnishSt2, 2},   {&TLevelData::mUpgMeatSt1, 2},
    {&TLevelData::mUpgMeatSt2, 2},         {&TLevelData::mUpgMeatSt3, 2},      {&TLevelData::mUpgVegetPlace, 1},
    {&TLevelData::mUpgVegetProd1, 1},      {&TLevelData::mUpgVegetProd2, 1},   {&TLevelData::mUpgGarnishProd1, 1},
    {&TLevelData::mUpgGarnishProd2, 1},    {&TLevelData::mUpgGarnishProd3, 1}, {&TLevelData::mUpgMeatProd1, 1},
    {&TLevelData::mUpgMeatProd2, 1},       {&TLevelData::mUpgMeatProd3, 1},    {&TLevelData::mUpgSouse1, 1},
    {&TLevelData::mUpgSouse2, 1},          {&TLevelData::mUpgChili, 2},        {&TLevelData::mUpgJukebox, 2},
    {&TLevelData::mUpgPhone, 1},           {&TLevelData::mUpgHeater, 2},       {&TLevelData::mUpgMeatChopper, 2},
    {&TLevelData::mUpgMeatPlace, 2},       {&TLevelData::mUpgApprentice, 1},   {&TLevelData::mUpgMcFreshBox, 1},
    {&TLevelData::mUpgStoveSafeFlames, 1}, {&TLevelData::mUpgMrBakeware, 1},   {&TLevelData::mUpgCola, 2},
    {&TLevelData::mCounters, 2},
};

class DishOfTheDayClear : public PackLevelTest
{
};

TEST_P(DishOfTheDayClear, TheCounterNeitherCoversNorIsCoveredByAnythingAPlayerNeeds)
{
    for (const auto& [upgrade, step] : kLastSteps)
        Record().*upgrade = step;
    Record().mDishDay1Type = 1;
    Record().mDishDay1Count = 2;
    TiXmlElement* element = PackLevel(GetParam().level);
    ASSERT_NE(nullptr, element) << Where() << "no level element";
    BuildRow(element);
    Level().UnlockAll();
    CookEverywhere(Level());
    SeatWaitingGuests();

    const auto* room = static_cast<const TLRRoom01*>(Find(kObjRoom));
    ASSERT_NE(nullptr, room);
    TLRObject* counter = Find(kObjDishOfTheDay);
    ASSERT_NE(nullptr, counter) << Where() << "no dish of the day";
    std::vector<std::string> names{"the dish of the day"};
    std::vector<std::vector<TSpritePtr>> groups{KitchenObjectPictures(room, *counter)};
    for (TLRObject* object : Level().GetObjects())
    {
        if (object == counter)
            continue;
        if (std::vector<TSpritePtr> pictures = KitchenObjectPictures(room, *object); !pictures.empty())
        {
            names.push_back("object kind " + std::to_string(object->GetObjectID()) + " \"" +
                            object->GetName().get_utf8() + "\"");
            groups.push_back(pictures);
        }
        for (auto& [what, sprites] : StationSigns(*object))
        {
            names.push_back(what);
            groups.push_back(sprites);
        }
    }
    const std::vector<TLRCustomerPlace*>& seats = Level().GetPlaces();
    for (size_t table = 0; 2 * table + 1 < seats.size(); ++table)
    {
        names.push_back("guest table " + std::to_string(table + 1));
        groups.push_back({room->GetGuestTable(int(table))});
    }
    for (const TLRCustomerPlace* seat : seats)
    {
        const std::string at = "seat " + std::to_string(seat->GetNumber());
        const TLRCustomer& guest = *seat->GetCustomer();
        names.push_back("the chair and tray of " + at);
        groups.push_back({seat->GetChairSprite(), seat->GetTraySprite()});
        names.push_back("the guest at " + at);
        groups.push_back({guest.GetBody()});
        std::vector<TSpritePtr> bubble{guest.GetCloud().GetBubbleSprite()};
        for (const TLRDishVisual::TDishPicture& dish : guest.GetCloud().GetDishVisual().GetShown())
            bubble.push_back(dish.sprite);
        names.push_back("the order bubble of " + at);
        groups.push_back(bubble);
    }

    Testing::TPickingPass pass;
    DrawGroupsAndHeroine(pass, groups, *Level().GetKetta());
    constexpr int kCounter = 1;
    ASSERT_GT(pass.Footprint(kCounter), 0) << Where() << "the dish of the day is not drawn";
    for (size_t i = 1; i < groups.size(); ++i)
    {
        const int id = int(i) + 1;
        EXPECT_EQ(0, pass.CoveredBy(kCounter, id)) << Where() << names[i] << " is drawn over the dish of the day at "
                                                   << counter->GetPosition().x << ", " << counter->GetPosition().y;
        EXPECT_EQ(0, pass.CoveredBy(id, kCounter)) << Where() << "the dish of the day at " << counter->GetPosition().x
                                                   << ", " << counter->GetPosition().y << " is drawn over " << names[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Restaurants, DishOfTheDayClear,
                         ::testing::Values(sPackRow{2, true, 10}, sPackRow{3, true, 10}, sPackRow{4, true, 10},
                                           sPackRow{5, true, 10}),
                         PackRowName);

} // namespace
} // namespace restaurant_test
