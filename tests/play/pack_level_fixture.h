// The level tests over the game's own restaurant packs (worlds 2 to 5): a row is one level of a
// world in one mode; the fixture loads the world, the pack of the row's mode and the world's walk
// grid, and builds a level of that pack as the game builds it.
//
//   class MyCheck : public PackLevelTest {};
//   TEST_P(MyCheck, Builds) { BuildRow(PackLevel(GetParam().level)); }
//   INSTANTIATE_TEST_SUITE_P(LogRide, MyCheck, ::testing::ValuesIn(WorldRows(2)), PackRowName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"

namespace restaurant_test {

struct sPackRow
{
    int world; // 2 to 5
    bool expert;
    int level; // 1 to 10 of the world

    int Number() const { return 10 * (world - 1) + level; }
};

std::string PackRowName(const ::testing::TestParamInfo<sPackRow>& info);
void PrintTo(const sPackRow& row, std::ostream* out);
// The ten levels of a world in both modes.
std::vector<sPackRow> WorldRows(int world);
// The levels of every restaurant world (2 to 5) in both modes.
std::vector<sPackRow> RestaurantRows();

class PackLevelTest : public LevelTest, public ::testing::WithParamInterface<sPackRow>
{
protected:
    void SetUp() override;
    // The rows of a world build one level after another on the world's pictures, read once.
    bool KeepsGround() const override { return true; }

    // The pack's element of a level of the row's world (1 to 10); null when it has none.
    VT51::TiXmlElement* PackLevel(int level) const;
    // The element built as that level of the row's world, on the world's walk grid.
    TLRLevel& BuildRow(VT51::TiXmlElement* element);
    // The same in a kitchen with every place and stove the shop sells, nothing held back by a
    // lesson: the most a player can have to tap.
    TLRLevel& BuildRowFullyEquipped(VT51::TiXmlElement* element);
    // A guest waiting for her food at every seat, her order bubble faded in.
    void SeatWaitingGuests();
    // "story level 12: ", to begin a failure's message.
    std::string Where() const;

    VT51::TiXmlElement* mPack = nullptr;
    VT51::TiXmlElement* mPath = nullptr;
};

} // namespace restaurant_test
