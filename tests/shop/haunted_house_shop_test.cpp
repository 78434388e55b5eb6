// The haunted house's shop on the game's own asset pack: every picture its catalogue names (room
// looks, icons and their greyed twins) and every resource its shop files name exist; every upgrade
// of the catalogue has its element in both shop files; and its kitchen preview, from the pack's own
// object files with everything bought, shows the world's sources and stations without a debug line.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/object.h"
#include "shop/preview.h"
#include "shop/upgrades.h"
#include "support/asset_names.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace shop_test {
namespace {

constexpr int kHauntedHouse = 3;
constexpr const char* kFolder = "haunted_house";

// The restaurant ground on the haunted house, reading the pack's own files of the world.
class HauntedHouseShop : public restaurant_test::RestaurantTest
{
protected:
    HauntedHouseShop() : RestaurantTest(kHauntedHouse, {}) {}

    void SetUp() override
    {
        RestaurantTest::SetUp();
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = kHauntedHouse;
        progress->mGameMode = 0;
        progress->mModeIndex = 0;
        progress->Mode().mCurrLevel = 22;
        progress->mPrevLevelData = TLevelData();
        TSHUpgrades::Init();
        mNext = std::make_unique<TiXmlDocument>();
        mNext->Parse("<level1 level_time=\"60\"><places><p x=\"12\" y=\"22\" type=\"2\"/>"
                     "<p x=\"20\" y=\"22\" type=\"3\"/></places></level1>");
        mGroundsLevelElement = progress->mLevelElement;
        progress->mLevelElement = mNext->FirstChildElement();
    }

    void TearDown() override
    {
        TUserData::GetInstance()->mLevelElement = mGroundsLevelElement;
        mNext.reset();
        RestaurantTest::TearDown();
    }

    std::unique_ptr<TiXmlDocument> mNext;
    TiXmlElement* mGroundsLevelElement = nullptr;
};

TEST_F(HauntedHouseShop, EveryCataloguePictureExists)
{
    int names = 0;
    for (const str* table : {TSHUpgrades::msBaseTextures, TSHUpgrades::msBlinkTextures, TSHUpgrades::msUpgradeTextures,
                             TSHUpgrades::msIconTextures, TSHUpgrades::msIconDisTextures})
        for (int id = 0; id < TSHUpgrades::kCount; ++id, ++names)
            EXPECT_FALSE(Testing::ResolveAsset(table[id].get_utf8(), kFolder).empty())
                << table[id].get_utf8() << " (upgrade " << id << ")";
    EXPECT_EQ(5 * TSHUpgrades::kCount, names);
}

TEST_F(HauntedHouseShop, BothShopFilesPriceEveryUpgradeAndNameOnlyWhatExists)
{
    for (const char* file : {"shop.xml", "shop_expert.xml"})
    {
        const std::string path = std::string("config/") + kFolder + "/" + file;
        const TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(str(path.c_str()));
        ASSERT_NE(nullptr, document) << path;
        const TiXmlElement* shop = document->FirstChildElement("shop");
        ASSERT_NE(nullptr, shop) << path;
        for (int id = 0; id < TSHUpgrades::kCount; ++id)
        {
            const TiXmlElement* upgrade = shop->FirstChildElement(TSHUpgrades::msXmlTag[id]);
            ASSERT_NE(nullptr, upgrade) << path << " has no " << TSHUpgrades::msXmlTag[id].get_utf8();
            int cost = 0;
            EXPECT_EQ(TIXML_SUCCESS, upgrade->QueryIntAttribute("cost", &cost)) << TSHUpgrades::msXmlTag[id].get_utf8();
            EXPECT_GT(cost, 0) << TSHUpgrades::msXmlTag[id].get_utf8();
        }
        for (const std::string& name : Testing::NamedResources(Testing::ReadText(Testing::AssetsFolder() / path)))
            EXPECT_FALSE(Testing::ResolveAsset(name, kFolder).empty()) << name << " named in " << path;
    }
}

TEST_F(HauntedHouseShop, ThePreviewWithEverythingBoughtShowsTheKitchenWithoutADebugLine)
{
    TLevelData& record = TUserData::GetInstance()->mPrevLevelData;
    record.mUpgGarnishProd1 = 1;
    record.mUpgMeatProd1 = 1;
    record.mUpgVegetPlace = 1;
    record.mUpgMorva = 2;
    record.mUpgDonut = record.mUpgDessert = record.mUpgSouse1 = record.mUpgSouse2 = 1;
    record.mUpgYoghurt1 = record.mUpgYoghurt2 = 1;
    record.mUpgCoffee = record.mUpgJukebox = record.mUpgChili = record.mUpgHeater = 2;
    record.mUpgMeatSt1 = record.mUpgMeatSt2 = 2;
    Testing::TDebugCapture debug;
    THHSHLevel preview;
    std::set<std::string> names;
    for (const TLRObject* object : preview.GetObjects())
        if (!object->GetName().empty())
            names.insert(object->GetName().get_utf8());
    for (const char* source : {"spaghetti_crate", "meatball_tray", "jar_brown_eyes", "jar_pink_eyes", "trashbin"})
        EXPECT_EQ(1u, names.count(source)) << source;
    // The harness's progress has no preferences database; that line is not the pack's.
    for (const std::string& line : debug.Lines())
        EXPECT_NE(std::string::npos, line.find("no preferences database")) << "the preview wrote \"" << line << "\"";
}

} // namespace
} // namespace shop_test
