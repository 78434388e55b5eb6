/*
 * Expands worlds into test rows and builds the level that a row names. The rows feed the
 * parameterised suites; SetUp then loads the row's world, its pack and its walk grid, and the
 * build helpers pass a pack element with that grid to the base fixture. Any upgrades go into the
 * record before the level is built from it.
 */
#include "play/pack_level_fixture.h"

#include <algorithm>

using namespace VT51;

namespace restaurant_test {

std::string PackRowName(const ::testing::TestParamInfo<sPackRow>& info)
{
    // The mode is part of the name because both modes share the numbers: level 3 of world 2 gives
    // story_13 and expert_13, and gtest needs unique names.
    return std::string(info.param.expert ? "expert_" : "story_") + std::to_string(info.param.Number());
}

void PrintTo(const sPackRow& row, std::ostream* out)
{
    *out << (row.expert ? "expert" : "story") << " level " << row.Number();
}

std::vector<sPackRow> WorldRows(int world)
{
    std::vector<sPackRow> rows;
    for (bool expert : {false, true})
        for (int level = 1; level <= 10; ++level)
            rows.push_back({world, expert, level});
    return rows;
}

std::vector<sPackRow> RestaurantRows()
{
    std::vector<sPackRow> rows;
    for (int world = 2; world <= 5; ++world)
        for (const sPackRow& row : WorldRows(world))
            rows.push_back(row);
    return rows;
}

void PackLevelTest::SetUp()
{
    LevelTest::SetUp();
    const int world = GetParam().world;
    LoadWorld(world);
    const std::string number = std::to_string(world);
    mPack = PackRoot(PackFolder(world) + (GetParam().expert ? "pack_expert" : "pack") + number + ".xml", "levels");
    mPath = PackRoot(PackFolder(world) + "path" + number + ".xml", "path");
    // A fatal failure in SetUp keeps gtest from running the test body, so tests can use both
    // pointers unchecked.
    ASSERT_NE(nullptr, mPack);
    ASSERT_NE(nullptr, mPath);
}

TiXmlElement* PackLevelTest::PackLevel(int level) const
{
    return mPack->FirstChildElement(("level" + std::to_string(level)).c_str());
}

TLRLevel& PackLevelTest::BuildRow(TiXmlElement* element)
{
    return Build(element, mPath, GetParam().world, GetParam().level);
}

TLRLevel& PackLevelTest::BuildRowFullyEquipped(TiXmlElement* element)
{
    Record().mUpgVegetPlace = 1;
    // Raised to at least 1, so a higher stove upgrade set beforehand stays.
    Record().mUpgMeatSt1 = std::max(Record().mUpgMeatSt1, 1);
    Record().mUpgMeatSt2 = std::max(Record().mUpgMeatSt2, 1);
    Record().mUpgMeatSt3 = std::max(Record().mUpgMeatSt3, 1);
    TLRLevel& level = BuildRow(element);
    level.UnlockAll();
    return level;
}

std::string PackLevelTest::Where() const
{
    return std::string(GetParam().expert ? "expert" : "story") + " level " + std::to_string(GetParam().Number()) + ": ";
}

void PackLevelTest::SeatWaitingGuests()
{
    for (TLRCustomerPlace* seat : Level().GetPlaces())
        SeatGuest(*seat, TLRCustomer::kStateWaitingForDish);
    // Ten frames of 50 ms give the seats half a second.
    for (int frame = 0; frame < 10; ++frame)
        Frame(50, [&](float dt) {
            for (TLRCustomerPlace* seat : Level().GetPlaces())
                seat->Update(dt);
        });
}

} // namespace restaurant_test
