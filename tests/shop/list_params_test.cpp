// What buying each of the 48 steps does to the working record.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "progress/userdata.h"
#include "shop/list_fixture.h"
#include "shop/upgradeslist.h"

namespace shop_test {
namespace {

using TField = int TLevelData::*;
using TChanges = std::initializer_list<std::pair<TField, int>>;

// Ids in one row must each give the same result on their own. A field that changes doesn't name
// must keep its fresh value, because the test compares the whole record and not just the named
// fields.
struct TEffectParams
{
    std::initializer_list<int> ids;
    TChanges changes; // from a fresh record
};

// The rows together hold each id from 0 to 47 once. The row with empty changes lists ids whose
// step must leave the record untouched. Several fields in a row rise together: id 8 sets all three
// meat stoves to 1 in one step.
const TEffectParams kEffects[] = {
    {{0}, {{&TLevelData::mUpgKetta, 3}}},
    {{36}, {{&TLevelData::mUpgKetta, 2}}},
    {{1}, {{&TLevelData::mUpgMorva, 2}}},
    {{2, 12}, {{&TLevelData::mUpgCoffee, 1}}},
    {{3}, {{&TLevelData::mUpgVegetPlace, 1}}},
    {{4}, {{&TLevelData::mUpgGarnishSt2, 1}}},
    {{5}, {{&TLevelData::mUpgGarnishSt1, 1}, {&TLevelData::mUpgGarnishSt2, 1}}},
    {{6}, {{&TLevelData::mUpgMeatSt2, 1}}},
    {{7}, {{&TLevelData::mUpgMeatSt3, 1}}},
    {{8}, {{&TLevelData::mUpgMeatSt1, 1}, {&TLevelData::mUpgMeatSt2, 1}, {&TLevelData::mUpgMeatSt3, 1}}},
    {{9}, {{&TLevelData::mCounters, 2}}},
    {{10, 26}, {{&TLevelData::mUpgJukebox, 1}}},
    {{11, 25}, {{&TLevelData::mUpgChili, 1}}},
    {{13, 16, 19, 22, 41, 44}, {}},
    {{14}, {{&TLevelData::mUpgFloor, 1}}},
    {{15}, {{&TLevelData::mUpgFloor, 2}}},
    {{17}, {{&TLevelData::mUpgWall, 1}}},
    {{18}, {{&TLevelData::mUpgWall, 2}}},
    {{20}, {{&TLevelData::mUpgFloorKitchen, 1}}},
    {{21}, {{&TLevelData::mUpgFloorKitchen, 2}}},
    {{23}, {{&TLevelData::mUpgFloorDecor, 1}}},
    {{24}, {{&TLevelData::mUpgFloorDecor, 2}}},
    {{27}, {{&TLevelData::mUpgMeatChopper, 1}}},
    {{28}, {{&TLevelData::mUpgMeatPlace, 1}}},
    {{29, 31}, {{&TLevelData::mUpgHeater, 1}}},
    {{30}, {{&TLevelData::mUpgApprentice, 1}}},
    {{32, 33}, {{&TLevelData::mUpgMcFreshBox, 1}}},
    {{34}, {{&TLevelData::mUpgStoveSafeFlames, 1}}},
    {{35}, {{&TLevelData::mUpgMrBakeware, 1}}},
    {{37, 47}, {{&TLevelData::mUpgCola, 1}}},
    {{38}, {{&TLevelData::mUpgInterior01, 1}}},
    {{39}, {{&TLevelData::mUpgInterior01, 1}}},
    {{40}, {{&TLevelData::mUpgInterior01, 2}}},
    {{42}, {{&TLevelData::mUpgInterior02, 1}}},
    {{43}, {{&TLevelData::mUpgInterior02, 2}}},
    {{45}, {{&TLevelData::mUpgInterior03, 1}}},
    {{46}, {{&TLevelData::mUpgInterior03, 2}}},
};

// Every upgrade value and the counters.
std::vector<int> Values(const TLevelData& record)
{
    // The counters are appended after the upgrades, so two records line up index by index and a
    // failed comparison prints both lists in the same order.
    std::vector<int> values;
    for (TField field : TLevelData::kUpgrades)
        values.push_back(record.*field);
    values.push_back(record.mCounters);
    return values;
}

class ListParamsTest : public ShopListTest
{
protected:
    // This returns a reference into the user data, so a test can reset the record by assignment
    // and then read what the list wrote to it.
    static TLevelData& Working() { return TUserData::GetInstance()->mLevelData; }
};

TEST_F(ListParamsTest, EachStepRaisesItsValuesOfTheWorkingRecord)
{
    SetShopLevel(13);
    TSHUpgradesList list;
    int covered = 0;
    for (const TEffectParams& effect : kEffects)
        for (int id : effect.ids)
        {
            ++covered;
            // The list is shared by all ids, so the record is reset before each one. Without this,
            // id 26 would start from the jukebox value of 1 that id 10 had left and no longer show
            // its effect on a fresh record.
            Working() = TLevelData();
            TLevelData expected;
            for (const auto& [field, value] : effect.changes)
                expected.*field = value;
            // The step is applied directly, without a touch or a payment, so neither cash nor the
            // state of the entries plays a part here.
            list.UpdateUpgradesParams(id);
            EXPECT_EQ(Values(expected), Values(Working())) << "id " << id;
        }
    // A step added to the list without a row in kEffects makes the two counts differ.
    EXPECT_EQ(TSHUpgradesList::kUpgradeCount, covered);
}

TEST_F(ListParamsTest, ALineStopsAtItsLastStep)
{
    SetShopLevel(13);
    TSHUpgradesList list;
    // Each pair names an id and the field it raises. The expected ends differ: mUpgVegetPlace
    // stops at 1, the other three at 2.
    const std::pair<int, TField> kLast[] = {{1, &TLevelData::mUpgMorva},
                                            {10, &TLevelData::mUpgJukebox},
                                            {3, &TLevelData::mUpgVegetPlace},
                                            {9, &TLevelData::mCounters}};
    for (const auto& [id, field] : kLast)
    {
        Working() = TLevelData();
        // Four calls are more than any of these lines has steps. Id 10 goes from 0 to 1 to 2 and
        // must then stay at 2, while id 1 reaches 2 with its first call.
        for (int i = 0; i < 4; ++i)
            list.UpdateUpgradesParams(id);
        EXPECT_EQ(id == 3 ? 1 : 2, Working().*field) << "id " << id;
    }
    Working().mUpgChili = -5; // a broken value stays as it is
    list.UpdateUpgradesParams(11);
    EXPECT_EQ(-5, Working().mUpgChili);
}

} // namespace
} // namespace shop_test
