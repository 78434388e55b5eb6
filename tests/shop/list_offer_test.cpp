// The upgrade list's offer: which steps a visit offers, in which order, which are new, and what
// the owned steps cost the cash.
#include <gtest/gtest.h>

#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "shop/upgradeslist.h"
#include "shop/list_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace shop_test {
namespace {

using Ids = std::vector<int>;

// World 2's offer on a fresh record: the heroine's juggling, the second primus, the cola, the
// stations, the second stove, then the seven decoration headers.
const Ids kFreshOffer = {36, 3, 37, 11, 10, 12, 31, 6, 19, 22, 13, 16, 38, 41, 44};

class ListOfferTest : public ShopListTest
{
};

TEST_F(ListOfferTest, TheWorldsFirstShopMarksNothingNewAndKeepsTheOfferingOrder)
{
    SetShopLevel(12);
    TSHUpgradesList list;
    EXPECT_EQ(kFreshOffer, list.GetEntryIds());
    EXPECT_FALSE(list.IsAnyNew());
    for (int i = 0; i < list.GetEntryCount(); ++i)
        EXPECT_FALSE(list.GetEntry(i)->GetLead()->IsNew()) << i;
}

// Owning the cola step takes 37 out and puts 47 at the head of the fresh order. That place is not
// a sign of newness: IsAnyNew stays false.
TEST_F(ListOfferTest, TheColasSpeedStandsInFrontOnceTheSecondColaIsOwned)
{
    SetShopLevel(12);
    StartRecord([](TLevelData& start) { start.mUpgCola = 1; });
    TSHUpgradesList list;
    EXPECT_EQ((Ids{47, 36, 3, 11, 10, 12, 31, 6, 19, 22, 13, 16, 38, 41, 44}), list.GetEntryIds());
    EXPECT_FALSE(list.IsAnyNew());
}

// Newness comes from two records: level 12's without the chili step and level 13's, the start
// record, with it. The step that follows, 25, is marked and moved to the front while the others
// stay unmarked.
TEST_F(ListOfferTest, AStepBoughtLastVisitMakesTheNextStepNewAndPutsItInFront)
{
    SetShopLevel(14);
    Level(12).mUpgChili = 0;
    StartRecord([](TLevelData& start) { start.mUpgChili = 1; }); // bought before level 13
    TSHUpgradesList list;
    const Ids ids = list.GetEntryIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(25, ids.front());
    EXPECT_TRUE(list.GetEntry(0)->GetLead()->IsNew());
    EXPECT_TRUE(list.IsAnyNew());
    for (int i = 1; i < list.GetEntryCount(); ++i)
        EXPECT_FALSE(list.GetEntry(i)->GetLead()->IsNew()) << ids[size_t(i)];
    EXPECT_EQ(nullptr, list.FindEntry(11)) << "the chili station itself is owned";
}

// At normal prices the owned jukebox would cost 200 and bring up its power-up, 26. At 99999
// neither happens; charging that price would have emptied the cash instead of leaving 1000.
TEST_F(ListOfferTest, AStepPricedNotForSaleIsNeverOfferedNorCharged)
{
    SetShopLevel(13, {{10, kNotForSale}, {26, kNotForSale}});
    SetCash(1000);
    StartRecord([](TLevelData& start) { start.mUpgJukebox = 1; });
    TSHUpgradesList list;
    EXPECT_EQ(nullptr, list.FindEntry(26));
    EXPECT_EQ(1000u, list.GetCash());
}

// One row of the charge table; cash is what remains of 1000 once the owned steps are charged.
struct TCharge
{
    int owned;     // the start record's jukebox step
    int reference; // level 21's
    unsigned cash;
};

// The reference is the first level of the next world, 21 for world 2. Step 2 covers both the
// jukebox and its power-up: against a reference of 0 that leaves 1000 - 200 - 360 = 440, while
// against 1 only the 360 is due, which leaves 640.
TEST_F(ListOfferTest, OwnedStepsAreChargedOnlyWhenTheReferenceRecordLacksThem)
{
    // The jukebox costs 200, its power-up 360.
    const TCharge kCases[] = {{1, 0, 800}, {1, 1, 1000}, {2, 1, 640}, {2, 2, 1000}, {2, 0, 440}};
    for (const TCharge& c : kCases)
    {
        SetShopLevel(13);
        SetCash(1000);
        Level(21).mUpgJukebox = c.reference;
        StartRecord([&](TLevelData& start) { start.mUpgJukebox = c.owned; });
        TSHUpgradesList list;
        EXPECT_EQ(c.cash, list.GetCash()) << "owned " << c.owned << ", reference " << c.reference;
        EXPECT_EQ(c.owned == 1, list.FindEntry(26) != nullptr);
    }
}

// The owned steps come to 560 against a cash of 100, so the charge has to stop at 0. The leads are
// then all disabled, as the lowest default price is 100.
TEST_F(ListOfferTest, ChargesStopTheCashAtZero)
{
    SetShopLevel(13);
    SetCash(100);
    StartRecord([](TLevelData& start) { start.mUpgJukebox = 2; });
    TSHUpgradesList list;
    EXPECT_EQ(0u, list.GetCash());
    for (int i = 0; i < list.GetEntryCount(); ++i)
        EXPECT_EQ(TSHShopButton::kDisabled, list.GetEntry(i)->GetLead()->GetState());
}

// The reference would be 5 * 10 + 1 = 51, past the last level, 50. Counted as unplayed, it lacks
// the jukebox, so 200 is charged and 800 remains; a reference that had it would leave 1000.
TEST_F(ListOfferTest, TheLastWorldsReferenceRecordLiesBeyondTheLevelsAndCountsAsUnplayed)
{
    SetShopLevel(43); // world 5: its reference would be level 51
    SetCash(1000);
    StartRecord([](TLevelData& start) { start.mUpgJukebox = 1; });
    TSHUpgradesList list;
    EXPECT_EQ(800u, list.GetCash());
}

TEST_F(ListOfferTest, HelperTimeIsOfferedWithoutARoomObjectOnceLevelsHaveAHelper)
{
    SetShopLevel(16);
    SetCash(1000);
    // Helper points go from 999999 in level 14's record to 40 in level 15's, the start record;
    // this change makes 30 new and puts it in front.
    Level(14).mApprenticePoints = 999999;
    StartRecord([](TLevelData& start) { start.mApprenticePoints = 40; });
    TSHUpgradesList list;
    ASSERT_FALSE(list.GetEntryIds().empty());
    EXPECT_EQ(30, list.GetEntryIds().front()) << "new: the level before had no helper";
    EXPECT_EQ(nullptr, list.GetShopObject(30));

    // The purchase has to work without a room object: it raises the step in mLevelData and takes
    // 100 + 10 * 30 = 400, leaving 600.
    Tap(list, 30);
    list.Upgrade();
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mUpgApprentice);
    EXPECT_EQ(1000u - DefaultPrice(30), list.GetCash());
}

TEST_F(ListOfferTest, OwnedHelperTimeIsChargedFromTheShopFile)
{
    SetShopLevel(16);
    SetCash(1000);
    // Level 21's record stays fresh and lacks the step, so its price is charged: 1000 - 400 = 600.
    StartRecord([](TLevelData& start) { start.mUpgApprentice = 1; });
    TSHUpgradesList list;
    EXPECT_EQ(nullptr, list.FindEntry(30));
    EXPECT_EQ(1000u - DefaultPrice(30), list.GetCash());
}

TEST_F(ListOfferTest, OwnedStepsShowTheirBoughtLookAndStepsOffTheLineHaveNoObject)
{
    SetShopLevel(13);
    // State 2 is the bought look and 0 the look before buying. A jukebox step of 2 leaves an
    // object to 26 but not to 10, and a wall step of 1 is variant 17.
    StartRecord([](TLevelData& start) {
        start.mUpgJukebox = 2;
        start.mUpgWall = 1;
    });
    TSHUpgradesList list;
    ASSERT_NE(nullptr, list.GetShopObject(26));
    EXPECT_EQ(2, list.GetShopObject(26)->GetState());
    ASSERT_NE(nullptr, list.GetShopObject(17));
    EXPECT_EQ(2, list.GetShopObject(17)->GetState());
    EXPECT_EQ(nullptr, list.GetShopObject(10)) << "the jukebox itself is replaced by its power-up";
    for (int id : {4, 5, 32, 35})
        EXPECT_EQ(nullptr, list.GetShopObject(id)) << id;
    ASSERT_NE(nullptr, list.GetShopObject(36));
    EXPECT_EQ(0, list.GetShopObject(36)->GetState());
}

// In the ship's shop the second cola's base look is the first cola, which the room shows only
// where the level before had its cola; the restaurant worlds' previews stand the level's own cola
// machine, so there the second cola shows nothing before it is hovered.
TEST_F(ListOfferTest, TheSecondColasBaseLookShowsTheFirstColaOnlyWhereThePreviewHasNone)
{
    const struct
    {
        unsigned level;
        int colaStations;
        const char* baseLook;
    } cases[] = {{5, 1, "cola_st/cola01"}, {5, 0, "ui/empty"}, {12, 1, "ui/empty"}, {12, 0, "ui/empty"}};
    for (const auto& c : cases)
    {
        SetShopLevel(c.level);
        StartRecord([&](TLevelData& start) { start.mUpgYoghurt1 = c.colaStations; });
        TSHUpgradesList list;
        ASSERT_NE(nullptr, list.FindEntry(37)) << c.level << " " << c.colaStations;
        const TSHShopObject* second = list.GetShopObject(37);
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(0, second->GetState());
        ASSERT_NE(nullptr, second->GetSprite()->GetTexture());
        const std::string look = second->GetSprite()->GetTexture()->GetName().get_utf8();
        EXPECT_NE(std::string::npos, look.find(c.baseLook)) << c.level << " " << c.colaStations << ": " << look;
    }
}

// The ship's level the shop leads to may bring the cola stations itself: the first cola shows.
TEST_F(ListOfferTest, TheSecondColasBaseLookShowsTheFirstColaTheNextLevelBrings)
{
    SetShopLevel(5);
    // With no cola station in the level before, the picture has to come from is_snack_top1 of the
    // next level; the same record gives ui/empty in the test above.
    StartRecord([](TLevelData& start) { start.mUpgYoghurt1 = 0; });
    TUserData* progress = TUserData::GetInstance();
    TiXmlElement* const kept = progress->mLevelElement;
    TiXmlElement next("level5");
    next.SetAttribute("is_snack_top1", "1");
    // The list has its own block so that it is gone before the pointer is put back and the local
    // element is destroyed.
    progress->mLevelElement = &next;
    {
        TSHUpgradesList list;
        const TSHShopObject* second = list.GetShopObject(37);
        ASSERT_NE(nullptr, second);
        ASSERT_NE(nullptr, second->GetSprite()->GetTexture());
        const std::string look = second->GetSprite()->GetTexture()->GetName().get_utf8();
        EXPECT_NE(std::string::npos, look.find("cola_st/cola01")) << look;
    }
    progress->mLevelElement = kept;
}

TEST_F(ListOfferTest, TheExpertModeReadsTheExpertShopFile)
{
    // The expert file written here withholds 36; finding 3 as well shows that the list is not
    // simply empty.
    SetShopLevel(13, {{36, kNotForSale}}, 1);
    TSHUpgradesList list;
    EXPECT_EQ(nullptr, list.FindEntry(36));
    EXPECT_NE(nullptr, list.FindEntry(3));
}

TEST_F(ListOfferTest, AnOfferedStepWhoseObjectALaterLineRemovesLightsNothing)
{
    SetShopLevel(13);
    StartRecord([](TLevelData& start) {
        start.mUpgMeatSt1 = 2; // the stoves' speed without the second stove
        start.mUpgMeatSt2 = 0;
    });
    TSHUpgradesList list;
    ASSERT_NE(nullptr, list.FindEntry(6));
    EXPECT_NE(nullptr, list.FindEntry(34));
    EXPECT_EQ(nullptr, list.GetShopObject(6));
    EXPECT_EQ(nullptr, list.FindEntry(6)->GetLead()->GetShopObject());
    // Both calls run while one lead holds a null object and have to get through without using it.
    list.SetEnableUpgrades(false);
    list.Update(0.1f);
}

// A price of -1 leaves the element out, while kNotForSale writes it at 99999. A missing price must
// not be taken as 0, which would offer the step for free.
TEST_F(ListOfferTest, AStepWithoutAnElementIsNamedAndLeftOutNeverSoldForNothing)
{
    // The jukebox and both variants of the wall have no element; the counters neither.
    SetShopLevel(13, {{10, -1}, {17, -1}, {18, -1}, {9, -1}});
    SetCash(1000);
    Testing::TDebugCapture debug;
    TSHUpgradesList list;
    EXPECT_TRUE(debug.Contains("no \"jukebox\" element")) << debug.Text();
    EXPECT_EQ(nullptr, list.FindEntry(10));
    EXPECT_EQ(nullptr, list.FindEntry(16)) << "a header with nothing to choose";
    EXPECT_NE(nullptr, list.FindEntry(13));
    EXPECT_EQ(1000u, list.GetCash());
}

TEST_F(ListOfferTest, WithoutAShopFileTheListIsEmptyAndSaysWhy)
{
    SetShopLevel(13);
    // This is the path SetShopLevel filled for world 2, so the text replaces the shop file just
    // written.
    UseShopFile("config/log_ride/shop.xml", "<nothing/>");
    Testing::TDebugCapture debug;
    TSHUpgradesList list;
    EXPECT_TRUE(debug.Contains("no \"shop\" element")) << debug.Text();
    EXPECT_EQ(0, list.GetEntryCount());
    // The first lead would stand at (100, 680); pointing, buying and rolling have to cope with
    // having no entry.
    list.OnMouseMove(TPoint(100, 680));
    list.Upgrade();
    list.RollLeft();
}

} // namespace
} // namespace shop_test
