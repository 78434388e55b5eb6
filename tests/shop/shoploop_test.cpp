// The shop screen without its layout: the guide context of each world's shop, when the shop
// tutorial starts, that it is built only once its pictures are, and touches: a second touch on one entry within 400 ms presses it, later
// touches only select, and a touch on nothing never leads to a press.
#include <gtest/gtest.h>

#include <string>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/room_fixture.h"
#include "shop/shopbutton.h"
#include "shop/shoploop.h"
#include "shop/upgradeslist.h"
#include "toolkit/curveeffects.h"
#include "toolkit/leveleffects.h"
#include "toolkit/picturelists.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace shop_test {
namespace {

constexpr int kStoryMode = 0;
constexpr int kExpertMode = 1;

class ShopScreen : public ShopRoomTest
{
protected:
    ShopScreen() : ShopRoomTest(2) {}

    // The point of the first shown entry's lead, and its id.
    TPoint FirstEntry(TSHShopLoop& shop, int* id) const
    {
        const TSHShopButton* lead = shop.GetList()->GetEntry(0)->GetLead();
        *id = lead->GetId();
        return TPoint(int(lead->GetPosition().x), int(lead->GetPosition().y));
    }
};

TEST_F(ShopScreen, EachWorldsShopHasItsGuideContext)
{
    const struct
    {
        int world;
        const char* context;
    } kCases[] = {{1, "_shop"},          {2, "log_ride_shop"},  {3, "haunted_house_shop"},
                  {4, "submarine_shop"}, {5, "tree_tops_shop"}, {6, "gold_mine_shop"},
                  {0, "_shop"},          {7, "_shop"}};
    for (const auto& c : kCases)
        EXPECT_EQ(str(c.context), TSHShopLoop::GuideContext(c.world)) << c.world;

    TSHShopLoop shop;
    shop.LevelStart();
    EXPECT_EQ(str("log_ride_shop"), TPlatform::GetConfig("ox_context"));
}

TEST_F(ShopScreen, TheTutorialStartsOnlyAtTheStorysFourthLevel)
{
    const struct
    {
        int mode;
        unsigned level;
        int state;
    } kCases[] = {{kStoryMode, 4, 0}, {kStoryMode, 5, -1}, {kStoryMode, 12, -1}, {kExpertMode, 4, -1}};
    TUserData* progress = TUserData::GetInstance();
    for (const auto& c : kCases)
    {
        progress->mGameMode = c.mode;
        CurrentLevel(c.level);
        progress->Mode().mTutorialState = 7;
        TSHShopLoop shop;
        shop.LevelStart();
        EXPECT_EQ(c.state, progress->Mode().mTutorialState) << c.mode << " " << c.level;
    }
}

// Built while the atlases of its pictures were still building, each picture the shop's first
// frames drew waited for the loader thread to finish its page (frames of 150-240 ms). It stays
// black (its fade-in begins there) until they are built, then builds at once; a loader that
// builds nothing more is not waited for forever.
TEST_F(ShopScreen, IsBuiltOnceItsPicturesAreAndStaysBlackUntilThen)
{
    TPictureLists& pictures = TResourceManager::GetInstance()->GetPictures();
    for (const char* list : {"log_ride", "shop_log_ride"})
        ASSERT_TRUE(pictures.Start(list)) << list;
    // Here no loader thread builds them: they are built when used.
    ASSERT_FALSE(pictures.IsBuilt("shop_log_ride"));
    TSHShopLoop shop;
    for (int frame = 0; frame < 10; ++frame)
    {
        shop.OnTaskAnimate();
        Frame(16);
        ASSERT_EQ(nullptr, shop.GetList()) << "frame " << frame;
        EXPECT_FLOAT_EQ(1.0f, shop.GetFadeAlpha());
    }
    for (const char* list : {"log_ride", "shop_log_ride"})
        ASSERT_TRUE(pictures.Use(list)) << list;
    shop.OnTaskAnimate();
    EXPECT_NE(nullptr, shop.GetList()) << "built in the frame its pictures are ready";

    // Pictures that never finish: the shop opens after its longest wait.
    TSHShopLoop late;
    pictures.Release("shop_log_ride");
    ASSERT_TRUE(pictures.Start("shop_log_ride"));
    late.OnTaskAnimate();
    EXPECT_EQ(nullptr, late.GetList());
    Frame(TSHShopLoop::kMostPictureWaitMs);
    late.OnTaskAnimate();
    EXPECT_NE(nullptr, late.GetList());
}

TEST_F(ShopScreen, ASecondTouchWithin400MsPressesTheEntry)
{
    StartRecord().mUpgJukebox = 0;
    TUserData::GetInstance()->mModeInfo[0].mLevels[11].mLevelHighScore = 5000;
    TSHShopLoop shop;
    shop.LevelStart();
    int id = -1;
    const TPoint entry = FirstEntry(shop, &id);
    TSHUpgradesList& list = *shop.GetList();

    // 400 ms apart: two selections, no press.
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    Frame(400);
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    EXPECT_EQ(id, list.GetUpgradeId());
    EXPECT_EQ(TSHUpgradesList::kNoUpgrade, list.GetPressedId());

    // Then one within the time: pressed, and the release opens the buy panel for it.
    Frame(100);
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    EXPECT_EQ(id, list.GetPressedId());
}

// A touch counts by when the player made it: a slow frame may handle the second touch of a pair
// long after it was made, or a queue of touches at once.
TEST_F(ShopScreen, TheDoubleTapTimesTheTouchesAsTheyWereMadeNotAsTheyWereHandled)
{
    TUserData::GetInstance()->mModeInfo[0].mLevels[11].mLevelHighScore = 5000;
    const struct
    {
        uint32_t madeApart, handledApart;
        bool pressed;
    } kCases[] = {{250, 500, true}, {120, 900, true}, {399, 399, true}, {500, 16, false}, {400, 0, false}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.madeApart) + " ms apart, handled " + std::to_string(c.handledApart) +
                     " ms apart");
        TSHShopLoop shop;
        shop.LevelStart();
        int id = -1;
        const TPoint entry = FirstEntry(shop, &id);
        const uint32_t first = oxGetMsSinceStart();
        shop.TouchDown(entry, first);
        shop.OnMouseUp(entry);
        Frame(c.handledApart);
        shop.TouchDown(entry, first + c.madeApart);
        shop.OnMouseUp(entry);
        EXPECT_EQ(c.pressed ? id : TSHUpgradesList::kNoUpgrade, shop.GetList()->GetPressedId());
    }
}

TEST_F(ShopScreen, TheDescriptionSaysHowToBuyFromTheStartAndWhyADoubleTapBoughtNothing)
{
    TUserData::GetInstance()->mModeInfo[0].mLevels[11].mLevelHighScore = 0; // no cash at all
    TSHShopLoop shop;
    shop.LevelStart();
    const std::string howToBuy = shop.DescriptionLine().get_utf8();
    EXPECT_NE(std::string::npos, howToBuy.find("Double-click an upgrade to buy it"))
        << "nothing selected yet: " << howToBuy;
    int id = -1;
    const TPoint entry = FirstEntry(shop, &id);
    const TSHShopButton& lead = *shop.GetList()->GetEntry(0)->GetLead();
    ASSERT_TRUE(lead.IsDisabled());
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    EXPECT_EQ(lead.GetDescription(), shop.DescriptionLine()) << "a selection shows its description";
    Frame(100);
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    EXPECT_EQ(TSHUpgradesList::kNoUpgrade, shop.GetList()->GetPressedId());
    const std::string refusal = shop.DescriptionLine().get_utf8();
    EXPECT_NE(std::string::npos, refusal.find("costs " + std::to_string(lead.GetPrice()) + ", you have 0"))
        << "the refused double tap says why: " << refusal;
    Frame(500);
    shop.OnMouseDown(entry);
    EXPECT_EQ(lead.GetDescription(), shop.DescriptionLine()) << "the next touch selects again";
}

// Every reason the shop has to refuse a step it lists shows on the description line when the
// step is double-tapped: the cash it lacks (whatever else holds it back), or the lesson that has
// the list switched off. A step with no reason against it opens the buy panel and says nothing.
TEST_F(ShopScreen, ARefusedDoubleTapSaysWhyForEveryReason)
{
    const struct
    {
        unsigned cash;
        bool lessonHoldsTheList;
        const char* says; // null: nothing refused
    } kCases[] = {
        {0, false, "Not enough cash: this upgrade costs"},
        {0, true, "Not enough cash: this upgrade costs"},
        {5000, true, "the lesson lets you buy when it gets there"},
        {5000, false, nullptr},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::to_string(c.cash) + (c.lessonHoldsTheList ? ", the lesson holds the list" : ""));
        TUserData::GetInstance()->mModeInfo[0].mLevels[11].mLevelHighScore = c.cash;
        TSHShopLoop shop;
        shop.LevelStart();
        if (c.lessonHoldsTheList)
            shop.GetList()->SetEnableUpgrades(false);
        int id = -1;
        const TPoint entry = FirstEntry(shop, &id);
        shop.OnMouseDown(entry);
        shop.OnMouseUp(entry);
        Frame(100);
        shop.OnMouseDown(entry);
        shop.OnMouseUp(entry);
        const std::string line = shop.DescriptionLine().get_utf8();
        if (c.says)
        {
            EXPECT_NE(std::string::npos, line.find(c.says)) << line;
            EXPECT_EQ(TSHUpgradesList::kNoUpgrade, shop.GetList()->GetPressedId());
        }
        else
        {
            EXPECT_EQ(id, shop.GetList()->GetPressedId());
            EXPECT_EQ(shop.GetList()->GetEntry(0)->GetLead()->GetDescription(), shop.DescriptionLine());
        }
    }
}

TEST_F(ShopScreen, AReleaseThatOpensTheBuyPanelKeepsThePressedEntrysTexts)
{
    TUserData::GetInstance()->mModeInfo[0].mLevels[11].mLevelHighScore = 5000;
    TSHShopLoop shop;
    shop.LevelStart();
    int id = -1;
    const TPoint entry = FirstEntry(shop, &id);
    TSHUpgradesList& list = *shop.GetList();
    const str description = list.GetEntry(0)->GetLead()->GetDescription();
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    Frame(100);
    shop.OnMouseDown(entry);
    shop.OnMouseUp(TPoint(512, 300)); // released away from every entry
    ASSERT_EQ(id, list.GetPressedId());
    // The panel shows what was pressed, not what lies under the release point.
    EXPECT_EQ(id, list.GetUpgradeId());
    EXPECT_EQ(description, list.GetUpgradeDescription());
}

TEST_F(ShopScreen, ATouchOnNothingNeverLeadsToAPress)
{
    TSHShopLoop shop;
    shop.LevelStart();
    int id = -1;
    const TPoint entry = FirstEntry(shop, &id);
    const TPoint nothing(512, 300);
    shop.OnMouseDown(nothing);
    shop.OnMouseUp(nothing);
    Frame(50);
    shop.OnMouseDown(nothing);
    shop.OnMouseUp(nothing);
    EXPECT_EQ(TSHUpgradesList::kNoUpgrade, shop.GetList()->GetPressedId());
    EXPECT_EQ(TSHUpgradesList::kNoUpgrade, shop.GetList()->GetUpgradeId());
    // Nor does a touch on nothing followed quickly by one on an entry.
    Frame(50);
    shop.OnMouseDown(entry);
    shop.OnMouseUp(entry);
    EXPECT_EQ(TSHUpgradesList::kNoUpgrade, shop.GetList()->GetPressedId());
    EXPECT_EQ(id, shop.GetList()->GetUpgradeId());
}

// The preview is made of a level's objects, which start a level's effects (quality marks,
// particles): the shop's scene ends as a level's does, with every effect left deleted, held or not.
TEST_F(ShopScreen, LeavingDeletesEveryEffectItsSceneLeftAsALevelDoes)
{
    {
        TSHShopLoop shop;
        shop.LevelStart();
        new TFxQuality();
        new TVLFXParticle(TVec2(10, 20), "fx/spark", "config/curves/none.xml");
    }
    EXPECT_TRUE(TStorage<TFxQuality>::mHolder.empty());
    EXPECT_FALSE(level_effects::AnyFloating());
    level_effects::DestroyAll();
}

} // namespace
} // namespace shop_test
