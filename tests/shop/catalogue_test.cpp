// The upgrade catalogue: what Init leaves in the shared tables for a world.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "shop/upgrades.h"

using namespace VT51;

namespace {

// The catalogue lives in static tables of TSHUpgrades, one name per upgrade id, which Init fills
// for the world held in the user data. Each test gets fresh user data but not fresh tables: they
// keep their rows from test to test, so what a test finds at its start depends on what ran before
// it. The tests choose a world with InitWorld and then read the rows by table and id.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { TUserData::Create(nullptr, nullptr); }
    void TearDown() override { TUserData::Delete(); }

    static void InitWorld(int world)
    {
        // Init takes no argument and goes by this field, so the world has to be set first.
        TUserData::GetInstance()->mWorld = world;
        TSHUpgrades::Init();
    }
};

// Failure messages print these as plain numbers, from 0 for kTag to 5 for kIconDis.
enum eTable
{
    kTag,
    kBase,
    kBlink,
    kUpgrade,
    kIcon,
    kIconDis
};

// Gives the first element of a table; callers index it by upgrade id, below TSHUpgrades::kCount.
const str* Table(eTable table)
{
    switch (table)
    {
    case kTag: return TSHUpgrades::msXmlTag;
    case kBase: return TSHUpgrades::msBaseTextures;
    case kBlink: return TSHUpgrades::msBlinkTextures;
    case kUpgrade: return TSHUpgrades::msUpgradeTextures;
    case kIcon: return TSHUpgrades::msIconTextures;
    case kIconDis: return TSHUpgrades::msIconDisTextures;
    }
    // Reached only by a value outside the enumerators, since the switch returns for all six.
    return nullptr;
}

struct TEntry
{
    int world;
    eTable table;
    int id;
    const char* name;
};

// Folders spelled out where the world keeps them, placeholders kept where it does not, world
// differences, blink apart from upgrade, disabled icons.
const TEntry kEntries[] = {
    {3, kTag, 33, "mc_heart_keep"},
    {3, kIconDis, 33, "shop/haunted_house/icons/main_center/upg04_d"},
    {2, kBase, 3, "shop/{world}/objects/primus/primus01"},
    {2, kUpgrade, 1, "shop/{world}/objects/morva/upg02"},
    {2, kIcon, 1, "shop/log_ride/icons/morva/upg02"},
    {1, kBase, 1, "shop/pirate_ship/objects/morva/upg01"},
    {5, kBlink, 4, "shop/{world}/objects/main_left/upg02"},
    {5, kUpgrade, 4, "shop/{world}/objects/main_right/upg02"},
    // The tree tops show the wall their levels draw: the pack has no shop picture of it.
    {5, kBase, 16, "restaurants/{world}/interior/wall01"},
    {5, kIcon, 16, "shop/tree_top/icons/interior/wall"},
    {1, kIcon, 10, "ui/empty"},
    {1, kIconDis, 10, "ui/empty"},
    {1, kIcon, 26, "shop/common/icons/jukebox/upg02"},
    {1, kUpgrade, 32, "restaurants/pirate_ship/objects/main_center/fresh_box01"},
    {1, kBase, 34, "shop/pirate_ship/objects/main_left/upg03"},
    {4, kIcon, 34, "shop/submarine/icons/main_right/bakeware"},
    {6, kUpgrade, 29, "shop/{world}/objects/food_holder/food_holder02"},
    {2, kBlink, 31, "restaurants/{world}/objects/food_holder_st/food_holder01"},
    {2, kIcon, 27, "shop/log_ride/icons/meat_chopper/chopper_upg02"},
    {6, kIcon, 27, "ui/empty"},
    {6, kIcon, 4, "ui/empty"},
    {4, kTag, 47, "cola_speed_up"},
    {4, kIconDis, 0, "shop/common/icons/ketta/upg02_d"},
};

TEST_F(CatalogueTest, InitCopiesTheWorldsRows)
{
    for (const TEntry& entry : kEntries)
    {
        // The entries are not sorted by world (3, 3, 2, 2, 2, 1, 5 and so on), so a row wrongly
        // kept from the world before can show up here too.
        InitWorld(entry.world);
        EXPECT_EQ(std::string(entry.name), Table(entry.table)[entry.id].get_utf8())
            << "world " << entry.world << ", table " << entry.table << ", id " << entry.id;
    }
}

// Upgrade 9 has a tag like the others, but its five picture tables hold the name "ui/empty", which
// is not an empty string. The tag is therefore checked on its own.
TEST_F(CatalogueTest, TheCountersHaveNoPictureInAnyWorld)
{
    for (int world = 1; world <= TSHUpgrades::kWorldCount; ++world)
    {
        InitWorld(world);
        for (eTable table : {kBase, kBlink, kUpgrade, kIcon, kIconDis})
            EXPECT_EQ(std::string("ui/empty"), Table(table)[9].get_utf8()) << world << " " << table;
        EXPECT_EQ(std::string("counters"), TSHUpgrades::msXmlTag[9].get_utf8());
    }
}

TEST_F(CatalogueTest, ALaterWorldLeavesNothingOfAnEarlierOne)
{
    // World 4 goes first because some of its rows spell out the folder "submarine". Names with the
    // {world} placeholder look alike in several worlds, so the search below is for that word.
    InitWorld(4);
    InitWorld(1);
    EXPECT_EQ(std::string("ui/empty"), TSHUpgrades::msIconTextures[10].get_utf8());
    for (eTable table : {kTag, kBase, kBlink, kUpgrade, kIcon, kIconDis})
        for (int id = 0; id < TSHUpgrades::kCount; ++id)
            EXPECT_EQ(std::string::npos, std::string(Table(table)[id].get_utf8()).find("submarine")) << id;
}

TEST_F(CatalogueTest, AWorldOutsideOneToSixCopiesNothing)
{
    // Tests that ran earlier may have filled the tables. Only when the first tag is still empty
    // can the test also demand that all six tables stay empty; otherwise it compares the icons
    // with the copy taken here.
    const bool neverInitialised = TSHUpgrades::msXmlTag[0].empty();
    std::string before[TSHUpgrades::kCount];
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
        before[id] = TSHUpgrades::msIconTextures[id].get_utf8();
    // 0 and 7 are the nearest values on either side of the valid range of 1 to 6.
    InitWorld(0);
    InitWorld(7);
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
    {
        EXPECT_EQ(before[id], TSHUpgrades::msIconTextures[id].get_utf8()) << id;
        if (neverInitialised)
        {
            for (eTable table : {kTag, kBase, kBlink, kUpgrade, kIcon, kIconDis})
                EXPECT_TRUE(Table(table)[id].empty()) << id;
        }
    }
}

} // namespace
