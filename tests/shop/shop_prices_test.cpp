// What the shops of worlds 1 to 5 ask against what the world's levels pay, in both modes, over
// the game's own shop files and level packs. The cash a shop offers is what the world's won
// levels before it scored, so its prices are counted in won levels: a world's shops come before
// its levels 2 to 10 and spend what its levels 1 to 9 bring. The rules keep the balance the
// worlds are tuned to, so that raising the goals without the prices (or the other way round)
// fails here rather than in play:
// - the whole shop costs more than the nine levels bring at their goals (the player chooses what
//   to buy) and at most three times that (meeting the goals buys a third of it);
// - the cheapest upgrade that is not a decoration costs a sixth to two thirds of an average won
//   level: a level or two pays for the next one, and one level never pays for a handful;
// - the story's first shop, with its lesson, comes before level 4: the first three levels won at
//   their goals (the least a won level scores) pay for some upgrade that is not a decoration, but
//   not for all of them: the lesson asks the player to choose one they can afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "progress/userdata.h"
#include "shop/shopbutton.h"
#include "shop/upgrades.h"
#include "support/asset_names.h"

using namespace VT51;

namespace shop_test {
namespace {

constexpr int kNotSold = 99999;
constexpr int kLevelsBeforeTheLastShop = 9;
constexpr int kLevelsBeforeTheFirstLesson = 3;

struct TWorldShop
{
    int world;
    const char* folder;     // of the shop files
    const char* packFolder; // of the level packs
};

const TWorldShop kWorldShops[] = {
    {1, "pirate_ship", "version1"}, {2, "log_ride", "version1"}, {3, "haunted_house", "version1"},
    {4, "submarine", "version2"},   {5, "tree_top", "version2"},
};

std::unique_ptr<TiXmlDocument> ReadXml(const std::string& relativePath)
{
    auto document = std::make_unique<TiXmlDocument>();
    const std::string text = Testing::ReadText(Testing::AssetsFolder() / relativePath);
    EXPECT_FALSE(text.empty()) << relativePath;
    document->Parse(str(text.c_str()));
    return document;
}

// The goals of the world's levels 1, 2, ... in pack order.
std::vector<int> LevelGoals(const TWorldShop& shop, bool expert)
{
    const std::string path = std::string("config/levels/") + shop.packFolder + "/" + (expert ? "pack_expert" : "pack") +
                             std::to_string(shop.world) + ".xml";
    const auto document = ReadXml(path);
    const TiXmlElement* levels = document->FirstChildElement("levels");
    std::vector<int> values;
    for (int level = 1; levels; ++level)
    {
        const TiXmlElement* element = levels->FirstChildElement(str(("level" + std::to_string(level)).c_str()));
        if (!element)
            break;
        int value = 0;
        EXPECT_EQ(TIXML_SUCCESS, element->QueryIntAttribute(str("goal"), &value)) << path << " level" << level;
        values.push_back(value);
    }
    EXPECT_GE(values.size(), size_t(kLevelsBeforeTheLastShop)) << path;
    return values;
}

// The prices of what the shop sells, upgrades and decorations apart.
struct TPrices
{
    std::vector<int> upgrades;
    std::vector<int> decorations;

    int Whole() const
    {
        return std::accumulate(upgrades.begin(), upgrades.end(), 0) +
               std::accumulate(decorations.begin(), decorations.end(), 0);
    }
};

TPrices ReadPrices(const TWorldShop& shop, bool expert)
{
    const std::string path = std::string("config/") + shop.folder + (expert ? "/shop_expert.xml" : "/shop.xml");
    const auto document = ReadXml(path);
    const TiXmlElement* root = document->FirstChildElement("shop");
    TPrices prices;
    for (int id = 0; root && id < TSHUpgrades::kCount; ++id)
    {
        const TiXmlElement* element = root->FirstChildElement(TSHUpgrades::msXmlTag[id]);
        int cost = kNotSold;
        if (element)
            element->QueryIntAttribute(str("cost"), &cost);
        if (cost == kNotSold)
            continue;
        (TSHShopButton::IsDecorative(id) ? prices.decorations : prices.upgrades).push_back(cost);
    }
    EXPECT_FALSE(prices.upgrades.empty()) << path;
    return prices;
}

std::string ShopName(const TWorldShop& shop, bool expert)
{
    return std::string(shop.folder) + (expert ? " expert" : " story");
}

class ShopPrices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shop files' element names are the catalogue's, the same in every world.
        TUserData::Create(nullptr, nullptr);
        TUserData::GetInstance()->mWorld = 1;
        TSHUpgrades::Init();
    }
    void TearDown() override { TUserData::Delete(); }
};

TEST_F(ShopPrices, TheWholeShopCostsOneToThreeTimesWhatTheLevelsBeforeItPayAtTheirGoals)
{
    for (const TWorldShop& shop : kWorldShops)
        for (bool expert : {false, true})
        {
            const std::vector<int> goals = LevelGoals(shop, expert);
            if (goals.size() < size_t(kLevelsBeforeTheLastShop))
                continue;
            const int earned = std::accumulate(goals.begin(), goals.begin() + kLevelsBeforeTheLastShop, 0);
            const int whole = ReadPrices(shop, expert).Whole();
            EXPECT_GT(whole, earned) << ShopName(shop, expert) << ": the goals buy the whole shop";
            EXPECT_LE(whole, 3 * earned) << ShopName(shop, expert) << ": the goals buy less than a third of the shop";
        }
}

TEST_F(ShopPrices, TheCheapestUpgradeCostsASixthToTwoThirdsOfAWonLevel)
{
    for (const TWorldShop& shop : kWorldShops)
        for (bool expert : {false, true})
        {
            const std::vector<int> goals = LevelGoals(shop, expert);
            const TPrices prices = ReadPrices(shop, expert);
            if (goals.size() < size_t(kLevelsBeforeTheLastShop) || prices.upgrades.empty())
                continue;
            const double wonLevel = std::accumulate(goals.begin(), goals.begin() + kLevelsBeforeTheLastShop, 0.0) /
                                    kLevelsBeforeTheLastShop;
            const int cheapest = *std::min_element(prices.upgrades.begin(), prices.upgrades.end());
            EXPECT_GE(cheapest, wonLevel / 6) << ShopName(shop, expert) << ": an average won level is " << wonLevel;
            EXPECT_LE(cheapest, wonLevel * 2 / 3) << ShopName(shop, expert) << ": an average won level is " << wonLevel;
        }
}

TEST_F(ShopPrices, TheFirstLessonsEarningsBuySomeUpgradeButNotEvery)
{
    const TWorldShop& firstWorld = kWorldShops[0];
    const std::vector<int> goals = LevelGoals(firstWorld, false);
    ASSERT_GE(goals.size(), size_t(kLevelsBeforeTheFirstLesson));
    const unsigned cash = unsigned(std::accumulate(goals.begin(), goals.begin() + kLevelsBeforeTheFirstLesson, 0));
    const TPrices prices = ReadPrices(firstWorld, false);
    ASSERT_FALSE(prices.upgrades.empty());
    const auto [cheapest, dearest] = std::minmax_element(prices.upgrades.begin(), prices.upgrades.end());
    // An entry takes the buy only while its price is below the cash.
    EXPECT_LT(unsigned(*cheapest), cash);
    EXPECT_GT(unsigned(*dearest), cash);
}

} // namespace
} // namespace shop_test
