// The shop's assets in the game's own asset folder: every picture the catalogue names for the
// first two worlds (room looks, icons and their greyed twins), the entry frames, the room pieces
// of both rooms, what the shop's layouts, shop files and the buy panel name, every upgrade's hint
// and the shop's strings, and the sounds and curves the shop plays.
#include <gtest/gtest.h>

#include <string>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "progress/userdata.h"
#include "shop/room_fixture.h"
#include "shop/upgrades.h"
#include "support/asset_names.h"
#include "toolkit/xmlattributes.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace shop_test {
namespace {

// The order matters: world n takes entry n - 1, so world 2 reads kWorlds[1], "log_ride". Swapping
// the entries would look for one world's pictures in the other's folder.
const char* const kWorlds[] = {"pirate_ship", "log_ride"};

class ShopAssets : public ShopRoomTest
{
protected:
    ShopAssets() : ShopRoomTest(2) {}
};

// An empty resolved path counts as a missing asset. The check is an EXPECT, so the callers' loops
// carry on after a failure and one run reports every missing name.
void ExpectAsset(const std::string& name, const std::string& world)
{
    EXPECT_FALSE(Testing::ResolveAsset(name, world).empty()) << name << " in " << world;
}

TEST_F(ShopAssets, EveryCataloguePictureOfTheFirstTwoWorldsExists)
{
    for (int world = 1; world <= 2; ++world)
    {
        TUserData::GetInstance()->mWorld = world;
        // The tables are static and shared by both worlds, so they are filled again after mWorld
        // changes and before any name is read from them.
        TSHUpgrades::Init();
        const std::string folder = kWorlds[world - 1];
        for (const str* table :
             {TSHUpgrades::msBaseTextures, TSHUpgrades::msBlinkTextures, TSHUpgrades::msUpgradeTextures,
              TSHUpgrades::msIconTextures, TSHUpgrades::msIconDisTextures})
            for (int id = 0; id < TSHUpgrades::kCount; ++id)
                ExpectAsset(table[id].get_utf8(), folder);
    }
}

// The ship's room has no fresh box: the ship's boxes stand on the cook's places.
bool OnlyInTheRestaurantWorlds(const std::string& name, const std::string& world)
{
    // The name is compared with its {world} placeholder still in place, just as the scanned file
    // spells it; a name already filled in with "pirate_ship" would not match and would be reported
    // as missing.
    return world == "pirate_ship" && name == "restaurants/{world}/interior/fresh_box";
}

TEST_F(ShopAssets, TheLayoutsRoomsAndShopFilesNameOnlyWhatExists)
{
    const auto assets = Testing::AssetsFolder();
    // The scripts and sources are the same for both worlds but are scanned once for each, since a
    // {world} name in them stands for a different asset each time.
    for (const char* world : kWorlds)
        for (const std::string& file :
             {"config/" + std::string(world) + "/shop.xml", "config/" + std::string(world) + "/shop_expert.xml",
              std::string("scripts/sh_shop_loop.lua"), std::string("scripts/sh_panel_buy.lua"),
              std::string("src/shop/room.cpp"), std::string("src/shop/shopbutton.cpp"),
              std::string("src/shop/counters.cpp"), std::string("src/shop/shoploop.cpp")})
        {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            // "src/shop/room.cpp" is taken from the folder that holds the assets folder, and
            // "scripts/sh_shop_loop.lua" from the assets folder itself.
            const auto path = file.rfind("src/", 0) == 0 ? assets.parent_path() / file : assets / file;
            const std::string text = Testing::ReadText(path);
            // An empty text names no resources, so without this stop an unreadable file would pass
            // with nothing checked.
            ASSERT_FALSE(text.empty()) << path;
            for (const std::string& name : Testing::NamedResources(text))
                if (!OnlyInTheRestaurantWorlds(name, world))
                    ExpectAsset(name, world);
        }
    for (const char* name :
         {"config/curves/fx_message_shop.xml", "config/curves/sh_panel_buy_enter.xml",
          "config/curves/sh_panel_buy_exit.xml", "audio/sfx/shop/click_buy_button", "audio/sfx/shop/click_upg_button",
          "audio/sfx/shop/activate_upg_button", "ui/buttons/shop_frame_dis", "ui/buttons/shop_frame_dec_p"})
        ExpectAsset(name, "log_ride");
}

TEST_F(ShopAssets, EveryHintAndShopStringIsInTheStringTable)
{
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    for (const char* world : {"pirate_ship", "log_ride"})
    {
        const TiXmlDocument* file =
            TResourceManager::GetInstance()->GetXml(str(("config/" + std::string(world) + "/shop.xml").c_str()));
        ASSERT_NE(nullptr, file) << world;
        // The walk takes each direct child of the shop element whatever its tag, so an entry newly
        // added to the file is covered without a change here.
        for (const TiXmlElement* upgrade = file->FirstChildElement("shop")->FirstChildElement(); upgrade;
             upgrade = upgrade->NextSiblingElement())
        {
            const str hint = xmlattr::AttributeText(upgrade, "hint_label");
            // A hint is optional: an entry with an empty label is passed over, not failed.
            if (!hint.empty())
            {
                EXPECT_NE(str(TStringTable::kMissingText), strings->GetString(hint)) << hint.get_utf8();
            }
        }
    }
    // These labels are listed by hand and do not depend on the world, so they are looked up once,
    // outside the loop.
    for (const char* label : {"cash", "story_new_upgrades", "all_upgrades_purchased", "new_upgrade_mark",
                              "sh_continue_label", "sh_mainmenu_label", "sh_buy_label", "sh_cancel_label",
                              "sh_how_to_buy", "sh_cannot_afford", "sh_lesson_first"})
        EXPECT_NE(str(TStringTable::kMissingText), strings->GetString(str(label))) << label;
}

} // namespace
} // namespace shop_test
