// Touches, purchases and what they leave in the working record and the metrics.
#include <gtest/gtest.h>

#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "shop/upgradeslist.h"
#include "shop/list_fixture.h"

using namespace VT51;

namespace shop_test {
namespace {

using Ids = std::vector<int>;

// Both coordinates are far below zero, so the point lies on no entry and selects kNone.
const TPoint kOffTheList(-500, -500);

class ListPurchaseTest : public ShopListTest
{
protected:
    // World 2's second shop with that much cash.
    void OpenShop(unsigned cash, const std::map<int, int>& prices = {})
    {
        // The map goes from upgrade id to price. Tests that leave it empty work with the prices of
        // the test shop file.
        SetShopLevel(13, prices);
        SetCash(cash);
    }
    // Entries past the first kMaxVisible are hidden, so a test rolls the wanted one to the front
    // before touching it. The loop makes at most one full turn: with an id that heads no entry,
    // the list ends in the order it began with.
    static void RollToFront(TSHUpgradesList& list, int id)
    {
        for (int i = 0; i < list.GetEntryCount() && list.GetEntryIds().front() != id; ++i)
            list.RollLeft();
    }
    // The id may be a header or one of its variants, since the state is read from the button with
    // that id inside the entry found. The result is -1 when no entry holds the id, for example
    // after it was bought.
    static int State(const TSHUpgradesList& list, int id)
    {
        TSHButtonsGroup* entry = list.FindEntry(id);
        return entry ? entry->GetButtonByUpgradeId(id)->GetState() : -1;
    }
};

TEST_F(ListPurchaseTest, APurchaseChargesRecordsRemovesTheEntryAndRaisesTheWorkingRecord)
{
    OpenShop(1000);
    TSHUpgradesList list;
    Tap(list, 10);
    EXPECT_EQ(kOpensBuyPanel, TakeCalls());
    // The press fixes this id, and Upgrade() buys it. The selection is kept apart and may move on.
    EXPECT_EQ(10, list.GetPressedId());
    list.Upgrade();

    // The jukebox costs 200, so 1000 becomes 800. The same two numbers appear in the purchase
    // record below.
    EXPECT_EQ(800u, list.GetCash());
    EXPECT_EQ(nullptr, list.FindEntry(10));
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mUpgJukebox);
    ASSERT_NE(nullptr, list.GetShopObject(10));
    EXPECT_EQ(2, list.GetShopObject(10)->GetState());
    EXPECT_TRUE(list.IsUpgradeBought());
    EXPECT_EQ((std::vector<TPurchase>{{13, "jukebox", 200, 800}}), Purchases());
    // Level(13) is the stored record and mLevelData the working one. A purchase raises the working
    // one at once, and the stored one follows with SaveChanges().
    EXPECT_EQ(0, Level(13).mUpgJukebox) << "stored only on continue";

    list.SaveChanges();
    EXPECT_EQ(1, Level(13).mUpgJukebox);
    EXPECT_EQ(800, TUserData::GetInstance()->GetCashBeforeLevel()) << "the level begins with what the shop left";
}

TEST_F(ListPurchaseTest, TheReleasePointNeverChangesWhatIsBought)
{
    struct TRelease
    {
        const char* where;
        int otherId; // the entry under the release point, or none
    };
    for (const TRelease& release :
         {TRelease{"another entry", 12}, TRelease{"a header", 19}, TRelease{"nothing", kNone}})
    {
        // Each round opens the shop again with full cash and a new list, so the purchase of the
        // round before does not count.
        OpenShop(1000);
        TSHUpgradesList list;
        RollToFront(list, 10);
        const TPoint releaseAt = release.otherId == kNone ? kOffTheList : PointOf(list, release.otherId);
        PressAt(list, PointOf(list, 10), releaseAt);
        // After the release the selected id differs from the pressed one. Upgrade() must still buy
        // 10, which is what the checks on the entry and the cash below tell apart.
        EXPECT_EQ(release.otherId, list.GetUpgradeId()) << release.where << ": the selection follows the release";
        list.Upgrade();
        EXPECT_EQ(nullptr, list.FindEntry(10)) << release.where;
        EXPECT_EQ(800u, list.GetCash()) << release.where;
        if (release.otherId != kNone)
        {
            EXPECT_NE(nullptr, list.FindEntry(release.otherId)) << release.where;
        }
        TakeCalls();
    }
}

TEST_F(ListPurchaseTest, ADisabledEntryOrADecorationHeaderNeverOpensTheBuyPanelNorIsBought)
{
    // The first entry, id 36, costs 460 and cannot be paid from 150, so its button starts
    // disabled.
    OpenShop(150); // less than the juggling's 460
    TSHUpgradesList list;
    // The test stops here if another entry is in front, since the checks below rely on 36 being
    // the one that is too dear.
    ASSERT_EQ(36, list.GetEntryIds().front());
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 36));
    Tap(list, 36);
    EXPECT_TRUE(TakeCalls().empty());
    // Upgrade() is called although no panel opened. With nothing validly pressed it must leave the
    // entry, the cash and the metrics alone.
    list.Upgrade();
    EXPECT_NE(nullptr, list.FindEntry(36));

    RollToFront(list, 19);
    Tap(list, 19);
    EXPECT_TRUE(TakeCalls().empty()) << "a header opens its variants only";
    list.Upgrade();
    EXPECT_NE(nullptr, list.FindEntry(19));
    EXPECT_EQ(150u, list.GetCash());
    EXPECT_TRUE(Purchases().empty());
    EXPECT_FALSE(list.IsUpgradeBought());
}

TEST_F(ListPurchaseTest, AVariantOfADecorationIsBoughtThroughItsShownButton)
{
    OpenShop(1000);
    TSHUpgradesList list;
    RollToFront(list, 19);
    // The variants can be hit once their header has been pointed at, so this move has to come
    // before the press.
    list.OnMouseMove(EntryPoint(0)); // the header: its variants fan out
    // The second index counts variants from 0, so this is the second one, id 21. That is why the
    // kitchen floor ends at 2 and not at 1.
    PressAt(list, VariantPoint(0, 1), VariantPoint(0, 1));
    EXPECT_EQ(kOpensBuyPanel, TakeCalls());
    list.Upgrade();
    // Buying one variant takes the whole entry away, header and other variant included.
    EXPECT_EQ(nullptr, list.FindEntry(19));
    // The charge is the price of the variant and not that of header 19.
    EXPECT_EQ(1000u - DefaultPrice(21), list.GetCash());
    EXPECT_EQ(2, TUserData::GetInstance()->mLevelData.mUpgFloorKitchen);
    EXPECT_EQ((std::vector<TPurchase>{{13, "kitchen floor", DefaultPrice(21), 1000 - DefaultPrice(21)}}), Purchases());
}

TEST_F(ListPurchaseTest, ADecorationVariantDearerThanTheCashIsDisabledWhateverItsHeaderCosts)
{
    // The kitchen floor's header (19) and its first variant (20) are affordable, its second (21) is not.
    OpenShop(500, {{19, 100}, {20, 100}, {21, 900}});
    TSHUpgradesList list;
    RollToFront(list, 19);
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 19));
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 20));
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 21));
    // Switching off and on makes the list work out each button's state again. With 500 in cash, id
    // 20 at 100 comes back and id 21 at 900 stays disabled, although both share a header that
    // costs 100.
    list.SetEnableUpgrades(false);
    list.SetEnableUpgrades(true);
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 20));
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 21)) << "switched back on by its own price";

    list.OnMouseMove(EntryPoint(0)); // the header: its variants fan out
    PressAt(list, VariantPoint(0, 1), VariantPoint(0, 1));
    EXPECT_TRUE(TakeCalls().empty()) << "no buy panel for what the cash cannot pay";
    list.Upgrade();
    EXPECT_NE(nullptr, list.FindEntry(19));
    EXPECT_EQ(500u, list.GetCash());
    EXPECT_TRUE(Purchases().empty());

    // The same moves now go to variant 0, which is id 20 at 100. This shows that a disabled
    // variant does not block its neighbour.
    list.OnMouseMove(EntryPoint(0));
    PressAt(list, VariantPoint(0, 0), VariantPoint(0, 0));
    EXPECT_EQ(kOpensBuyPanel, TakeCalls()) << "the affordable variant still sells";
}

TEST_F(ListPurchaseTest, AnEmptyTouchHitsNoUpgrade)
{
    OpenShop(1000);
    TSHUpgradesList list;
    EXPECT_EQ(kNone, list.GetUpgradeIdentifier(kOffTheList));
    // The list opens with 36 in front, so the first entry's point gives that id.
    EXPECT_EQ(36, list.GetUpgradeIdentifier(EntryPoint(0)));
    PressAt(list, kOffTheList, kOffTheList);
    EXPECT_TRUE(TakeCalls().empty());
    list.Upgrade();
    EXPECT_EQ(1000u, list.GetCash());
}

TEST_F(ListPurchaseTest, APriceEqualToTheCashIsEnabledAlsoAfterTheTutorialSwitchesTheListBackOn)
{
    // The cash is exactly the price of 37, so this catches a comparison that demands more cash
    // than the price.
    OpenShop(DefaultPrice(37));
    TSHUpgradesList list;
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 37));
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 44));
    // Switching off disables affordable entries too. Switching on must go by price again: 37 and 3
    // return, while 44 stays disabled because it costs more than the cash.
    list.SetEnableUpgrades(false);
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 37));
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 3));
    list.SetEnableUpgrades(true);
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 37));
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 3));
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 44));
}

TEST_F(ListPurchaseTest, EntriesAboveTheNewCashAreDisabledAfterAPurchase)
{
    OpenShop(600);
    TSHUpgradesList list;
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 3));
    // Id 36 is in front when the shop opens, so no rolling is needed.
    Tap(list, 36); // 460 leaves 140
    list.Upgrade();
    EXPECT_EQ(140u, list.GetCash());
    EXPECT_EQ(TSHShopButton::kNormal, State(list, 3));   // 130
    EXPECT_EQ(TSHShopButton::kDisabled, State(list, 6)); // 160
}

TEST_F(ListPurchaseTest, RollingIsEndlessAndShowsTheFirstEntriesOnly)
{
    OpenShop(1000);
    TSHUpgradesList list;
    // The order is copied before rolling so that both later orders can be compared with it.
    const Ids before = list.GetEntryIds();
    list.RollLeft();
    // One roll to the left moves the front entry to the back: a, b, c becomes b, c, a.
    Ids rolled(before.begin() + 1, before.end());
    rolled.push_back(before.front());
    EXPECT_EQ(rolled, list.GetEntryIds());
    list.RollRight();
    EXPECT_EQ(before, list.GetEntryIds());
    // Visibility goes by the place in the current order and not by id, so exactly the first
    // kMaxVisible places show their button.
    for (int i = 0; i < list.GetEntryCount(); ++i)
        EXPECT_EQ(i < kMaxVisible, list.GetEntry(i)->GetLead()->GetRootSprite()->IsVisible()) << i;
    EXPECT_EQ(kEntryStep,
              int(list.GetEntry(1)->GetLead()->GetPosition().x - list.GetEntry(0)->GetLead()->GetPosition().x));
}

TEST_F(ListPurchaseTest, ASelectionFillsTheBuyPanelsTexts)
{
    OpenShop(1000);
    TSHUpgradesList list;
    // Moving over the entry is enough to select it and fill the texts; no press is made.
    list.OnMouseMove(PointOf(list, 3));
    EXPECT_EQ(3, list.GetUpgradeId());
    EXPECT_EQ("<b><outline color='000000' size='1'>130</b>", std::string(list.GetUpgradeCost().get_utf8()));
    EXPECT_EQ("ui/buttons/shop_frame", std::string(list.GetFrameImage().get_utf8()));
    EXPECT_EQ("shop/log_ride/icons/main_center/upg02", std::string(list.GetUpgradeImage().get_utf8()));
    EXPECT_EQ(S("hint_mc_two_places"), list.GetUpgradeDescription().get_utf8());
    // Leaving the list clears the selection and its description. The last selected description is
    // kept separately and survives.
    list.OnMouseMove(kOffTheList);
    EXPECT_EQ(kNone, list.GetUpgradeId());
    EXPECT_TRUE(list.GetUpgradeDescription().empty());
    EXPECT_EQ(S("hint_mc_two_places"), list.GetLastSelectedUpgradeDescription().get_utf8());
}

TEST_F(ListPurchaseTest, MetricNamesFollowTheWorld)
{
    struct TName
    {
        unsigned level;
        const char* name;
    };
    // Id 3 is bought in both rounds. Level 13 lies in world 2 and level 3 in world 1, and each
    // world has its own metric name for it.
    for (const TName& c : {TName{13, "second primus"}, TName{3, "grandma double place"}})
    {
        SetShopLevel(c.level);
        SetCash(1000);
        TSHUpgradesList list;
        RollToFront(list, 3);
        Tap(list, 3);
        list.Upgrade();
        // back() on an empty vector is undefined, so the test must stop here when no purchase was
        // recorded.
        ASSERT_FALSE(Purchases().empty());
        EXPECT_EQ(c.name, Purchases().back().name);
        TakeCalls();
    }
}

TEST_F(ListPurchaseTest, TheExitRecordCountsWhatWasOfferedAndWhatIsLeft)
{
    OpenShop(1000);
    TSHUpgradesList list;
    Tap(list, 36);
    list.Upgrade();
    // The metrics are written after one purchase: 1000 less 460 leaves 540, and the 8 steps
    // offered become 7.
    list.DumpMetrics();
    // Opening cash, cash, 8 steps offered and 7 left, 7 decorations offered and left, and
    // whether the cash pays the cheapest of each.
    const auto records = Records("InventoryExit");
    ASSERT_EQ(1u, records.size());
    // The check below steps back eight fields from the end, which is valid only when the record
    // has at least that many.
    ASSERT_GE(records[0].size(), 8u);
    // Just the last eight fields are compared, so whatever the record holds in front of them does
    // not matter here.
    EXPECT_EQ((std::vector<std::string>{"1000", "540", "8", "7", "7", "7", "1", "1"}),
              std::vector<std::string>(records[0].end() - 8, records[0].end()));
}

} // namespace
} // namespace shop_test
