// Steps the levels supply: a level element's equipment keys raise the record, and the player
// pays only for what the shop sold.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "shop/roomlooks.h"
#include "shop/shopobject.h"
#include "shop/upgradeslist.h"
#include "shop/list_fixture.h"
#include "toolkit/fxsupport.h"

namespace shop_test {
namespace {

constexpr int kSecondStoveId = 6;
constexpr unsigned kSecondStoveCost = 160; // the test shop file's price of id 6

class ListSuppliedTest : public ShopListTest
{
protected:
    // World 2's level pack: only the level given has the second stove in its element.
    void UsePackSupplyingTheStoveAt(int levelInWorld)
    {
        std::string pack = "<levels>";
        for (int level = 1; level <= 10; ++level)
            pack += "<level" + std::to_string(level) + (level == levelInWorld ? " is_main_right_st2=\"1\"" : "") + "/>";
        UseShopFile("config/levels/version1/pack2.xml", pack + "</levels>");
    }
};

struct TSupplied
{
    const char* story;
    unsigned shopBefore;     // the level the shop leads to
    unsigned firstWithStove; // the first level whose record holds the second stove (0: none)
    int supplyingLevel;      // the level within world 2 whose element has the stove (0: none)
    unsigned cash;           // at opening, from 1000 earned
    bool offered;
};

TEST_F(ListSuppliedTest, TheCashPaysOnlyForStepsTheShopSoldNotForThoseALevelSupplied)
{
    const TSupplied kCases[] = {
        {"level 12 supplied it", 13, 12, 2, 1000, false},
        {"bought before level 12", 13, 12, 0, 1000 - kSecondStoveCost, false},
        {"bought before level 12, supplied again by level 13", 14, 12, 3, 1000 - kSecondStoveCost, false},
        {"not owned", 13, 0, 0, 1000, true},
        {"not owned, the next level supplies it", 13, 0, 3, 1000, false},
    };
    for (const TSupplied& c : kCases)
    {
        SetShopLevel(c.shopBefore);
        UsePackSupplyingTheStoveAt(c.supplyingLevel);
        for (unsigned level = 11; level < 21; ++level)
            Level(level).mUpgMeatSt2 = c.firstWithStove != 0 && level >= c.firstWithStove ? 1 : 0;
        SetCash(1000);
        TSHUpgradesList list;
        EXPECT_EQ(c.cash, list.GetCash()) << c.story;
        EXPECT_EQ(c.offered, list.FindEntry(kSecondStoveId) != nullptr) << c.story;
        if (!c.offered && c.firstWithStove == 0)
        {
            // The level has it: the preview stands the level's own stove, so the look shows nothing.
            const TSHShopObject* look = list.GetShopObject(kSecondStoveId);
            ASSERT_NE(nullptr, look) << c.story;
            EXPECT_EQ(fx::Texture(room_looks::kNoLook), look->GetSprite()->GetTexture()) << c.story;
        }
    }
}

} // namespace
} // namespace shop_test
