// The shop's restaurant previews: which kitchen objects the start record shows in each world,
// from which level child, the next level's seats with their colours and numbers, the dimming,
// the order of the objects, and missing files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/cola.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/stove.h"
#include "shop/preview.h"
#include "shop/room.h"
#include "shop/room_fixture.h"
#include "support/debug_capture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using restaurant_test::Where;

namespace shop_test {
namespace {

// The names of the preview's sources and trash bin, in list order.
std::vector<std::string> KitchenNames(const TSHKitchenPreview& preview)
{
    std::vector<std::string> names;
    for (const TLRObject* object : preview.GetObjects())
        if (object->GetObjectID() == kObjSource || object->GetObjectID() == kObjTrashbin)
            names.push_back(object->GetName().get_utf8());
    return names;
}

int Count(const TSHKitchenPreview& preview, eObjectID id)
{
    int count = 0;
    for (const TLRObject* object : preview.GetObjects())
        count += object->GetObjectID() == id ? 1 : 0;
    return count;
}

size_t SupplyCount(const TPSSHLevel& preview)
{
    size_t count = 0;
    for (TPSGameObject* object : preview.GetObjects())
        count += dynamic_cast<TPSSupplySt*>(object) ? 1 : 0;
    return count;
}

class LogRidePreview : public ShopRoomTest
{
protected:
    LogRidePreview() : ShopRoomTest(2) {}
};

class PirateShipPreview : public ShopRoomTest
{
protected:
    PirateShipPreview() : ShopRoomTest(1) {}
};

class HauntedHousePreview : public ShopRoomTest
{
protected:
    HauntedHousePreview() : ShopRoomTest(3) {}
};

class SubmarinePreview : public ShopRoomTest
{
protected:
    SubmarinePreview() : ShopRoomTest(4) {}
};

TEST_F(LogRidePreview, WithNothingAvailableShowsTheRoomTheBreadBinsTheTrashTheWindowTheSeatsAndTheLevelsCook)
{
    NextLevel(2);
    StartRecord() = TLevelData();
    StartRecord().mUpgMeatSt1 = 0;
    TLRSHLevel preview;
    EXPECT_EQ(2, Count(preview, kObjCustomerPlace));
    EXPECT_EQ(1, Count(preview, kObjRoom));
    EXPECT_EQ(1, Count(preview, kObjTrashbin));
    EXPECT_EQ(2, Count(preview, kObjSource));
    EXPECT_EQ(0, Count(preview, kObjStove));
    EXPECT_EQ(1, Count(preview, kObjGranny));
    EXPECT_EQ(1, Count(preview, kObjHelpCaller));
    EXPECT_EQ(1, Count(preview, kObjCarPlace));
    EXPECT_EQ(0, Count(preview, kObjFoodHolder));
}

// The stoves, the cook and the phone are built as the level builds them, from the record the
// level the shop leads to is played with, not from whatever record the game holds as its working
// one while the shop is open.
TEST_F(LogRidePreview, TheStovesAndThePhoneFollowTheNextLevelsRecord)
{
    NextLevelXml(R"(<level2 apprentice_points="40"><places><a x="10" y="12" type="1"/></places></level2>)");
    StartRecord() = TLevelData();
    StartRecord().mUpgMeatSt1 = 1;
    StartRecord().mUpgMeatSt2 = 1;
    StartRecord().mUpgMeatSt3 = 1;
    StartRecord().mUpgStoveSafeFlames = 1;
    TUserData::GetInstance()->mLevelData = TLevelData();
    TLRSHLevel preview;
    int stoves = 0;
    for (const TLRObject* object : preview.GetObjects())
        if (object->GetObjectID() == kObjStove)
        {
            ++stoves;
            EXPECT_TRUE(static_cast<const TLRStove*>(object)->GetSafeFlame()->IsVisible())
                << object->GetName().get_utf8();
        }
        else if (object->GetObjectID() == kObjHelpCaller)
            EXPECT_FALSE(static_cast<const TLRHelpCaller*>(object)->IsHidden());
    EXPECT_EQ(3, stoves);
    EXPECT_EQ(1, Count(preview, kObjHelpCaller));
    // Every picture under the frame is dimmed, the cook's and the stoves' parts too.
    for (const TSpritePtr& sprite : TSpriteHolder::GetInstance()->GetSprites())
        if (sprite->IsVisible() && sprite->GetLayer() < 1000 && sprite->GetTexture())
            EXPECT_EQ(0.5f, sprite->mDrawSpec.mTint.r) << sprite->GetTexture()->GetName().get_utf8();
}

// The drive-up window stands where the level's does, its bell dimmed with the rest.
TEST_F(LogRidePreview, TheDriveUpWindowHangsItsBellWhereTheLevelsHangs)
{
    TLRSHLevel preview;
    const TLRCarPlace* window = nullptr;
    for (const TLRObject* object : preview.GetObjects())
        if (object->IsObjectID(kObjCarPlace))
            window = static_cast<const TLRCarPlace*>(object);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->GetBell() && window->GetBell()->GetTexture());
    EXPECT_TRUE(window->GetBell()->IsVisible());
    EXPECT_EQ(TVec2(220.0f, 32.0f), Where(*window->GetBell())); // c_car_window.xml: pos + gong offset
    EXPECT_EQ(0.5f, window->GetBell()->mDrawSpec.mTint.g);
    EXPECT_EQ(nullptr, window->GetCar());
}

// The cola machines are those the level stands: none without cola, one, then two once the second
// is bought; the cola's looks show only the steps to buy.
TEST_F(LogRidePreview, TheColaMachinesAreTheLevels)
{
    const struct
    {
        int snackTop1, cola;
        std::vector<TVec2> machines;
    } kCases[] = {{0, 0, {}},
                  {1, 0, {{620.0f, 390.0f}}},
                  {1, 1, {{620.0f, 390.0f}, {720.0f, 390.0f}}},
                  {1, 2, {{620.0f, 390.0f}, {720.0f, 390.0f}}}};
    for (const auto& c : kCases)
    {
        StartRecord().mUpgYoghurt1 = c.snackTop1;
        StartRecord().mUpgCola = c.cola;
        TLRSHLevel preview;
        std::vector<TVec2> machines;
        for (const TLRObject* object : preview.GetObjects())
            if (object->IsObjectID(kObjCola))
            {
                machines.push_back(object->GetPosition());
                EXPECT_TRUE(static_cast<const TLRCola*>(object)->GetBack()->GetTexture()) << c.cola;
            }
        EXPECT_EQ(c.machines, machines) << c.snackTop1 << c.cola;
    }
}

// The heater's holders stand on its tables as in the level: one from its first step, both from
// its second; the tables themselves are the heater's looks.
TEST_F(LogRidePreview, TheHeatersHoldersComeWithItsSteps)
{
    for (int heater : {0, 1, 2})
    {
        StartRecord().mUpgHeater = heater;
        TLRSHLevel preview;
        std::vector<TVec2> holders;
        for (const TLRObject* object : preview.GetObjects())
            if (object->IsObjectID(kObjFoodHolder))
            {
                holders.push_back(object->GetPosition());
                EXPECT_EQ(0.5f, static_cast<const TLRHolder*>(object)->GetPicture()->mDrawSpec.mTint.g);
            }
        const std::vector<TVec2> expected = heater == 0   ? std::vector<TVec2>{}
                                            : heater == 1 ? std::vector<TVec2>{{320.0f, 372.0f}}
                                                          : std::vector<TVec2>{{320.0f, 372.0f}, {420.0f, 372.0f}};
        EXPECT_EQ(expected, holders) << heater;
    }
}

TEST_F(LogRidePreview, EachSourceComesWithItsAvailability)
{
    const struct
    {
        int TLevelData::*value;
        int extra;
    } kCases[] = {{&TLevelData::mUpgYoghurt2, 1},  {&TLevelData::mUpgDonut, 1},  {&TLevelData::mUpgDessert, 1},
                  {&TLevelData::mUpgSouse1, 1},    {&TLevelData::mUpgSouse2, 1}, {&TLevelData::mUpgGarnishProd1, 1},
                  {&TLevelData::mUpgMeatProd1, 1}, {&TLevelData::mUpgCoffee, 0}};
    for (const auto& c : kCases)
    {
        StartRecord() = TLevelData();
        StartRecord().*c.value = 1;
        TLRSHLevel preview;
        EXPECT_EQ(2 + c.extra, Count(preview, kObjSource));
    }
}

TEST_F(LogRidePreview, SeatsTakeTheirColoursAndNumbersInDocumentOrderAndGoFirst)
{
    NextLevelXml(R"(<level2><places><a x="10" y="12" type="1"/><b x="14" y="12" type="2"/>)"
                 R"(<c x="18" y="12" type="7"/><d x="22" y="12" type="9"/></places></level2>)");
    TLRSHLevel preview;
    std::vector<const TLRCustomerPlace*> seats;
    for (const TLRObject* object : preview.GetObjects())
        if (object->IsObjectID(kObjCustomerPlace))
            seats.push_back(static_cast<const TLRCustomerPlace*>(object));
    ASSERT_EQ(4u, seats.size());
    // The last seat of the document stands first in the list.
    const eCustomerColor kColours[] = {kColorGray, eCustomerColor(6), eCustomerColor(1), kColorGray};
    for (size_t i = 0; i < seats.size(); ++i)
    {
        EXPECT_EQ(int(4 - i), seats[i]->GetNumber()) << i;
        EXPECT_EQ(kColours[i], seats[i]->GetColor()) << i;
        EXPECT_EQ(TPoint(22 - 4 * int(i), 12), seats[i]->GetControlPoint()) << i;
    }
    EXPECT_TRUE(preview.GetObjects().front()->IsObjectID(kObjCustomerPlace));
    auto room = std::next(preview.GetObjects().begin(), 4);
    EXPECT_TRUE((*room)->IsObjectID(kObjRoom));
}

TEST_F(LogRidePreview, TheRoomIsDimmedButNotItsBorders)
{
    TLRSHLevel preview;
    for (const TLRObject* object : preview.GetObjects())
        if (const auto* room = dynamic_cast<const TSHRoomLogRide*>(object))
        {
            EXPECT_EQ(0.5f, room->GetPieces().Find("counter1")->mDrawSpec.mTint.r);
            EXPECT_EQ(1.0f, room->GetPieces().Find("shop_border_top")->mDrawSpec.mTint.r);
        }
}

TEST_F(LogRidePreview, ANextLevelWithoutPlacesHasNoSeats)
{
    NextLevel(-1);
    Testing::TDebugCapture capture;
    TLRSHLevel preview;
    EXPECT_TRUE(capture.Contains("places"));
    EXPECT_EQ(0, Count(preview, kObjCustomerPlace));
}

TEST_F(PirateShipPreview, SaucesNeedTheFirstSauce)
{
    const struct
    {
        int souse1, souse2;
        size_t stations;
    } kCases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 2}};
    for (const auto& c : kCases)
    {
        StartRecord().mUpgSouse1 = c.souse1;
        StartRecord().mUpgSouse2 = c.souse2;
        TPSSHLevel preview;
        // The batter bowl, then the sauce stations.
        EXPECT_EQ(1 + c.stations, SupplyCount(preview)) << c.souse1 << c.souse2;
    }
}

// The seats are those of the level the shop leads to, whatever the level just played had.
TEST_F(PirateShipPreview, SuppliesOfTheRecordAndTheNextLevelsSeats)
{
    PreviousLevel(5);
    NextLevel(3);
    StartRecord().mUpgDonut = 1;
    StartRecord().mUpgMeatProd2 = 1;
    TPSSHLevel preview;
    // The batter bowl and the two supplies.
    EXPECT_EQ(3u, SupplyCount(preview));
    ASSERT_EQ(3u, preview.GetTables().size());
    int number = 0;
    for (const TPSCustomerPlace* table : preview.GetTables())
        EXPECT_EQ(++number, table->GetNumber());
    // Types 1, 2 and 3: grey, red, green.
    EXPECT_EQ(0, preview.GetTables().front()->GetColor());
    EXPECT_EQ(2, preview.GetTables().back()->GetColor());
}

// The fryers and the cook are the level's own, upgraded as the record of the level the shop
// leads to has them, whatever the game's working record holds while the shop is open.
TEST_F(PirateShipPreview, TheFryersAndTheCookFollowTheNextLevelsRecord)
{
    StartRecord() = TLevelData();
    StartRecord().mUpgGarnishSt1 = 1;
    StartRecord().mUpgGarnishSt2 = 2;
    StartRecord().mUpgStoveSafeFlames = 1;
    TUserData::GetInstance()->mLevelData = TLevelData();
    TPSSHLevel preview;
    int fryers = 0, cooks = 0;
    for (TPSGameObject* object : preview.GetObjects())
    {
        cooks += dynamic_cast<TPSCook*>(object) ? 1 : 0;
        auto* station = dynamic_cast<TPSMainSt*>(object);
        if (!station || !station->IsLeft())
            continue;
        ++fryers;
        EXPECT_EQ(fx::Texture("restaurants/pirate_ship/objects/main_left/bakeware02"),
                  station->GetBakeware()->GetTexture());
    }
    EXPECT_EQ(2, fryers);
    EXPECT_EQ(1, cooks);
}

// The ship's drive-up window as its level has it: boarded up to level 6 and ringing from level
// 6 on (the level takes the boards down during level 6).
TEST_F(PirateShipPreview, TheDriveUpWindowIsBoardedUpToLevelSixAndHasItsBellFromLevelSix)
{
    for (unsigned level : {4u, 5u, 6u, 7u})
    {
        CurrentLevel(level);
        TPSSHLevel preview;
        const TPSCarPlace* window = nullptr;
        for (const TPSGameObject* object : preview.GetObjects())
            if (const auto* place = dynamic_cast<const TPSCarPlace*>(object))
                window = place;
        ASSERT_NE(nullptr, window) << level;
        EXPECT_EQ(level <= 6, window->GetShutters()->IsVisible()) << level;
        EXPECT_EQ(level >= 6, window->GetBell()->IsVisible()) << level;
        // The window stands at 925,150, its bell 55,90 from it on the deck.
        EXPECT_EQ(TVec2(980.0f, 240.0f), Where(*window->GetBell())) << level;
    }
}

// The cook's places on the centre counter are the level's, with the fresh box under each once it
// is there: one place, or two with the second place.
TEST_F(PirateShipPreview, TheCooksPlacesAndTheirFreshBoxesAreTheLevels)
{
    const struct
    {
        int places, freshBox;
        std::vector<int> numbers;
        std::vector<TVec2> boxes;
    } kCases[] = {
        {0, 0, {101}, {}}, {0, 1, {101}, {{512.0f, 364.0f}}}, {1, 1, {201, 202}, {{472.0f, 364.0f}, {552.0f, 364.0f}}}};
    for (const auto& c : kCases)
    {
        StartRecord().mUpgVegetPlace = c.places;
        StartRecord().mUpgMcFreshBox = c.freshBox;
        TPSSHLevel preview;
        std::vector<int> numbers;
        std::vector<TVec2> boxes;
        for (TPSGameObject* object : preview.GetObjects())
            if (const auto* place = dynamic_cast<const TPSItemPlace*>(object))
            {
                numbers.push_back(place->GetNumber());
                if (place->GetBoxSprite()->IsVisible())
                    boxes.push_back(Where(*place->GetBoxSprite()));
            }
        EXPECT_EQ(c.numbers, numbers) << c.places << c.freshBox;
        EXPECT_EQ(c.boxes, boxes) << c.places << c.freshBox;
    }
}

// The place an element of a pirate-ship object file gives ("pos_x", "pos_y").
TVec2 PlaceIn(const char* file, const char* section, const std::string& element)
{
    const TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(str(file));
    // The section is the document's root or a child of it.
    const TiXmlElement* root = document ? document->FirstChildElement() : nullptr;
    const TiXmlElement* within = root && root->ValueStr() == str(section) ? root : xmlattr::ChildElement(root, section);
    const TiXmlElement* placed = xmlattr::ChildElement(within, element.c_str());
    EXPECT_NE(nullptr, placed) << file << " " << section << " " << element;
    return TVec2(xmlattr::AttributeFloat(placed, "pos_x"), xmlattr::AttributeFloat(placed, "pos_y"));
}

bool LevelHasKey(const TiXmlElement* level, const char* key)
{
    return xmlattr::AttributeInt(level, key) > 0;
}

// Every shop of the ship, in both modes, pictures the kitchen of the level it leads to: its iron
// stoves (which no shop sells, so no room object shows them) and its batter bowl stand where that
// level stands them, and they are drawn there.
TEST_F(PirateShipPreview, TheNextLevelsStovesAndBatterStandWhereThatLevelStandsThem)
{
    TUserData* progress = TUserData::GetInstance();
    const TVec2 batter = PlaceIn("config/pirate_ship/o_supply_st.xml", "supply_st", "batter_1");
    const struct
    {
        int mode;
        unsigned firstShop;
    } kModes[] = {{0, 4}, {1, 2}};
    for (const auto& m : kModes)
        for (unsigned level = m.firstShop; level <= 10; ++level)
        {
            SCOPED_TRACE(testing::Message() << "mode " << m.mode << ", the shop before level " << level);
            progress->mModeIndex = progress->mGameMode = m.mode;
            progress->SetCurrLevelNum(level);
            const TiXmlElement* next = progress->mLevelElement;
            const TiXmlElement* previous = progress->LevelElementOf(level - 1);
            ASSERT_NE(nullptr, next);
            StartRecord() = TLevelData();
            level_start::RaiseSharedEquipment(StartRecord(), previous);

            // Without stoves first: what the floor behind them looks like.
            int stoves = 0;
            for (const char* key : {"is_main_right_st1", "is_main_right_st2", "is_main_right_st3"})
                stoves += LevelHasKey(next, key) || LevelHasKey(previous, key) ? 1 : 0;
            std::vector<TVec2> places;
            std::vector<uint32_t> floor;
            for (int index = 1; index <= stoves; ++index)
                places.push_back(PlaceIn(TPSMainSt::kRightFile, TPSMainSt::kRightElement,
                                         "station" + std::to_string(100 * stoves + index)));
            {
                TiXmlElement* const keep = progress->mLevelElement;
                const TLevelData start = StartRecord();
                progress->mLevelElement = nullptr;
                StartRecord() = TLevelData();
                TPSSHLevel bare;
                for (const TVec2& at : places)
                    floor.push_back(ColourAt(int(at.x), int(at.y)));
                progress->mLevelElement = keep;
                StartRecord() = start;
            }

            TPSSHLevel preview;
            std::vector<TVec2> shown;
            bool batterShown = false;
            for (TPSGameObject* object : preview.GetObjects())
            {
                if (auto* station = dynamic_cast<TPSMainSt*>(object); station && !station->IsLeft())
                    shown.push_back(object->GetPosition());
                if (dynamic_cast<TPSSupplySt*>(object) && object->GetPosition() == batter)
                    batterShown = true;
            }
            EXPECT_EQ(places, shown);
            EXPECT_TRUE(batterShown);
            for (size_t i = 0; i < places.size(); ++i)
                EXPECT_NE(floor[i], ColourAt(int(places[i].x), int(places[i].y))) << "stove " << i + 1;
        }
}

TEST_F(HauntedHousePreview, TheEyeJarsComeWithTheMeatballsFromTheirFirstLevel)
{
    for (int meat : {0, 2})
    {
        StartRecord().mUpgMeatProd1 = meat;
        THHSHLevel preview;
        const std::vector<std::string> expected =
            meat ? std::vector<std::string>{"o_meatballs_2", "o_brown_eyes_1", "o_pink_eyes_1", "o_trashbin_1"}
                 : std::vector<std::string>{"o_trashbin_1"};
        EXPECT_EQ(expected, KitchenNames(preview)) << meat;
        // The jars are sources, as the level builds them: a still picture a station cannot show.
        EXPECT_EQ(meat ? 3 : 0, Count(preview, kObjSource)) << meat;
        EXPECT_EQ(0, Count(preview, kObjStation)) << meat;
    }
}

TEST_F(SubmarinePreview, EachOwnSourceTakesItsChildFromItsOwnValue)
{
    StartRecord().mUpgVegetProd1 = 2;
    TSUBSHLevel preview;
    EXPECT_EQ((std::vector<std::string>{"o_greenbin1_2", "o_trashbin_1"}), KitchenNames(preview));
    for (const TLRObject* object : preview.GetObjects())
        if (object->GetName() == str("o_greenbin1_2"))
        {
            EXPECT_EQ(TVec2(332.0f, 600.0f), object->GetPosition());
        }
}

TEST_F(SubmarinePreview, AMissingObjectFileLeavesTheObjectOutWithADebugLine)
{
    StartRecord().mUpgDessert = 1;
    // The world's own pack has the file: its document is emptied, as a missing file leaves nothing.
    if (TiXmlDocument* dessert = TResourceManager::GetInstance()->GetXml("config/{world}/o_dessert.xml"))
        dessert->Clear();
    Testing::TDebugCapture capture;
    TSUBSHLevel preview;
    EXPECT_TRUE(capture.Contains("o_dessert.xml"));
    EXPECT_EQ((std::vector<std::string>{"o_trashbin_1"}), KitchenNames(preview));
}

TEST_F(SubmarinePreview, OnlyWorldsOneToSixHaveAPreview)
{
    EXPECT_EQ(nullptr, TSHLevel::Create(0));
    EXPECT_EQ(nullptr, TSHLevel::Create(7));
    EXPECT_NE(nullptr, TSHLevel::Create(4));
}

} // namespace
} // namespace shop_test
