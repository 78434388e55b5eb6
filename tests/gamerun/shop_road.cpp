/*
 * Drives the shop screen by taps, as a player would, and checks the cash it shows against the
 * scores of the levels won. Passing the shop waits for it to settle, skips its tutorial,
 * optionally lets the cash chain buy one step, then continues and waits for the window to go. A
 * purchase rolls the list to the entry, double taps its button and confirms in the buy panel. The
 * cash chain carries its level and remaining cash from one visit to the next, so the same object
 * must be passed to successive shops.
 */
#include "shop_road.h"

#include <gtest/gtest.h>

#include "level_run.h"
#include "screen_queries.h"
#include "shop/buttonsgroup.h"
#include "shop/paneltutorial.h"
#include "shop/shopbutton.h"
#include "shop/shoploop.h"
#include "shop/upgradeslist.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"

namespace VT51::Testing {
namespace {

// Bounds the rolling, so a list that never brings the entry into view cannot hang the test.
constexpr int kRollLimit = 48;
// A player's quick double tap, well within the shop's.
constexpr uint32_t kDoubleTapApartMs = 100;

// Matches any button of an entry, so a variant's id gives the index of the entry that holds it; -1
// when none does.
int IndexOf(const TSHUpgradesList& list, int id)
{
    for (int i = 0; i < list.GetEntryCount(); ++i)
        if (list.GetEntry(i)->GetButtonByUpgradeId(id))
            return i;
    return -1;
}

bool BuyPanelOpen()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top && top->GetChildWindow("shpanelbuy", -1) != nullptr;
}

} // namespace

// Searches from the top modal window down, so the shop is still found while the buy panel lies
// over it.
TSHShopLoop* ShopWindow()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow("shshoploop", -1))
            return window->GetCast<TSHShopLoop>();
    return nullptr;
}

// A failed assertion leaves only this function, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void WaitForTheShop(TLevelRun& run, const TDebugCapture& debug)
{
    ASSERT_TRUE(run.FramesUntil(
        [] {
            TSHShopLoop* shop = ShopWindow();
            return shop && shop->GetList() && !shop->IsShowing() && !shop->IsHiding();
        },
        300))
        << debug.Text();
}

TSHShopButton* RevealEntry(TLevelRun& run, int id)
{
    TSHShopLoop* shop = ShopWindow();
    TSHUpgradesList* list = shop ? shop->GetList() : nullptr;
    if (!list || IndexOf(*list, id) < 0)
        return nullptr;
    // The index is looked up again after each tap because rolling changes it. With five visible
    // places, indexes 0 to 4 end the loop and 5 rolls once more.
    for (int roll = 0; roll < kRollLimit && IndexOf(*list, id) >= list->GetMaxVisible(); ++roll)
    {
        run.Tap("left_arrow");
        run.Frames(2);
    }
    TSHButtonsGroup* entry = list->FindEntry(id);
    return entry ? entry->GetButtonByUpgradeId(id) : nullptr;
}

// The given frame length holds only for the double click; the session's usual one is restored
// before the following frames run.
void DoubleTap(TLevelRun& run, const TSHShopButton& button, int frameMs)
{
    const TVec2 at = button.GetPosition();
    run.App().SetFrameMs(frameMs);
    run.App().DoubleClick(int(at.x), int(at.y), kDoubleTapApartMs);
    run.App().SetFrameMs(TAppSession::kFrameMs);
    run.Frames(2);
}

// True means the buy panel opened and closed again, not that cash was spent: the caller compares
// the cash itself.
bool Buy(TLevelRun& run, int id, int frameMs)
{
    TSHShopButton* button = RevealEntry(run, id);
    if (!button)
        return false;
    // A decoration's option shows once its entry's lead is touched.
    TSHUpgradesList* list = ShopWindow()->GetList();
    TSHShopButton* lead = list->FindEntry(id)->GetLead();
    if (lead != button)
    {
        const TVec2 at = lead->GetPosition();
        run.App().Click(int(at.x), int(at.y));
        run.Frames(3);
    }
    DoubleTap(run, *button, frameMs);
    if (!run.FramesUntil(BuyPanelOpen, 60))
        return false;
    run.Frames(30);
    if (!run.Tap("buy"))
        return false;
    return run.FramesUntil([] { return !BuyPanelOpen(); }, 120);
}

void TCashChain::Visit(TLevelRun& run)
{
    const TUserData* progress = TUserData::GetInstance();
    TSHUpgradesList* list = ShopWindow()->GetList();
    const unsigned level = progress->GetCurrLevelNum();
    // World 2 starts at level 11. Before level 13 the sum below covers levels 11 and 12; before
    // level 11 it is 0.
    const unsigned firstOfWorld = unsigned(progress->mWorld - 1) * 10 + 1;
    const unsigned earned = progress->Mode().mLevels[level - 1].mLevelScore;
    if (mLevel < firstOfWorld)
    {
        // No shop of this world seen yet: the run won the world's levels so far, once each.
        unsigned sum = 0;
        for (unsigned won = firstOfWorld; won < level; ++won)
            sum += progress->Mode().mLevels[won].mLevelScore;
        EXPECT_EQ(sum, list->GetCash()) << "the world's first shop, before level " << level;
    }
    else if (mLevel == level - 1)
        EXPECT_EQ(mLeft + earned, list->GetCash()) << "the shop before level " << level << ": " << mLeft
                                                   << " left before level " << level - 1 << ", which earned " << earned;

    // Entries with variants are passed over, and on equal prices the earlier entry stays. With
    // nothing affordable the id remains -1 and nothing is bought.
    int cheapest = -1, price = 0;
    for (int i = 0; i < list->GetEntryCount(); ++i)
    {
        const TSHButtonsGroup& entry = *list->GetEntry(i);
        const TSHShopButton& lead = *entry.GetLead();
        if (!entry.HasVariants() && unsigned(lead.GetPrice()) <= list->GetCash() &&
            (cheapest < 0 || lead.GetPrice() < price))
        {
            cheapest = lead.GetId();
            price = lead.GetPrice();
        }
    }
    if (cheapest >= 0)
    {
        const unsigned before = list->GetCash();
        EXPECT_TRUE(Buy(run, cheapest)) << "step " << cheapest << " before level " << level;
        EXPECT_EQ(before - unsigned(price), list->GetCash()) << "step " << cheapest << " before level " << level;
    }
    // Stored after the purchase: with 500 left before level 12 and 300 earned there, the shop
    // before level 13 must show 800.
    mLevel = level;
    mLeft = list->GetCash();
}

void PassShop(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug, TCashChain* cash)
{
    ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, debug));
    // The first shop of the story teaches itself: skipped here as a hurried player does.
    TWindow* panel = Find("vlpaneltutorialsh");
    TSHPanelTutorial* tutorial = panel ? panel->GetCast<TSHPanelTutorial>() : nullptr;
    if (tutorial && run.FramesUntil([tutorial] { return tutorial->IsShown(); }, 10))
    {
        run.Tap("skip");
        run.Frames(2);
    }
    ASSERT_TRUE(run.FramesUntil([] { return Shows("continue"); }, 60)) << debug.Text();
    if (cash)
        cash->Visit(run);
    // Waits again because a purchase puts the buy panel on top, and the query sees only the top
    // modal window.
    ASSERT_TRUE(run.FramesUntil([] { return Shows("continue"); }, 60)) << debug.Text();
    if (shotPrefix)
        run.App().SaveFrame(std::string(shotPrefix) + "sh_shop_loop.png");
    ASSERT_TRUE(run.Tap("continue"));
    ASSERT_TRUE(run.FramesUntil([] { return ShopWindow() == nullptr; }, 300)) << debug.Text();
}

} // namespace VT51::Testing
