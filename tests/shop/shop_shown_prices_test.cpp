// The prices the game's own shops show against what a purchase takes, in every world and both
// modes: each entry's label, each decoration option's label (which must show), and the cash a
// purchase through the buy panel takes. A decoration header is never sold itself: its label is
// what its cheapest option costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/upgradeslist.h"
#include "support/asset_names.h"
#include "toolkit/spritetext.h"
#include "shop/list_fixture.h"

using namespace VT51;

namespace shop_test {
namespace {

struct TShownPriceShop
{
    int world;
    const char* folder;
};

const TShownPriceShop kShownPriceShops[] = {
    {1, "pirate_ship"}, {2, "log_ride"}, {3, "haunted_house"}, {4, "submarine"}, {5, "tree_top"},
};

constexpr unsigned kPlentyOfCash = 100000;
constexpr int kLabelLayer = 2; // a price label's layer above its frame

class ShopShownPricesTest : public ShopListTest
{
protected:
    // The world's first shop (every decoration still to choose) with the game's own shop file.
    void OpenGameShop(const TShownPriceShop& shop, int mode)
    {
        SetShopLevel(unsigned(shop.world - 1) * 10 + 2, {}, mode);
        const std::string file = std::string("config/") + shop.folder + (mode == 1 ? "/shop_expert.xml" : "/shop.xml");
        const std::string text = Testing::ReadText(Testing::AssetsFolder() / file);
        ASSERT_FALSE(text.empty()) << file;
        UseShopFile(file, text.substr(text.find("<shop")));
        SetCash(kPlentyOfCash);
    }
    static std::string Label(const TSHShopButton& button)
    {
        const auto& text = button.GetPriceText();
        return text && text->mTextGraphic ? text->mTextGraphic->GetText().get_utf8() : std::string();
    }
    static bool ShowsPrice(const TSHShopButton& button, int price)
    {
        return Label(button).find(">" + std::to_string(price) + "<") != std::string::npos;
    }
    static void RollToFront(TSHUpgradesList& list, int id)
    {
        for (int i = 0; i < list.GetEntryCount() && !list.GetEntry(0)->GetButtonByUpgradeId(id); ++i)
            list.RollLeft();
    }
};

TEST_F(ShopShownPricesTest, EveryLabelShowsWhatThePurchaseTakesAndEveryOptionsLabelShows)
{
    for (const TShownPriceShop& shop : kShownPriceShops)
        for (int mode : {0, 1})
        {
            const std::string where = std::string(shop.folder) + (mode == 1 ? " expert" : "");
            ASSERT_NO_FATAL_FAILURE(OpenGameShop(shop, mode));
            std::vector<int> ids;
            {
                TSHUpgradesList list;
                ASSERT_GT(list.GetEntryCount(), 0) << where;
                for (int i = 0; i < list.GetEntryCount(); ++i)
                {
                    const TSHButtonsGroup& entry = *list.GetEntry(i);
                    const TSHShopButton& lead = *entry.GetLead();
                    EXPECT_TRUE(ShowsPrice(lead, lead.GetPrice()))
                        << where << " id " << lead.GetId() << ": " << Label(lead);
                    if (!entry.HasVariants())
                    {
                        ids.push_back(lead.GetId());
                        continue;
                    }
                    int lowest = kPlentyOfCash;
                    for (const auto& option : entry.GetVariants())
                    {
                        lowest = std::min(lowest, option->GetPrice());
                        EXPECT_TRUE(ShowsPrice(*option, option->GetPrice())) << where << " option " << option->GetId();
                        EXPECT_EQ(kLabelLayer, option->GetPriceText()->GetLayer())
                            << where << " option " << option->GetId() << ": its price is hidden";
                        ids.push_back(option->GetId());
                    }
                    EXPECT_EQ(lowest, lead.GetPrice())
                        << where << " header " << lead.GetId() << " shows no option's price";
                }
            }
            // Each step bought on a fresh visit takes the price its label showed.
            for (int id : ids)
            {
                TSHUpgradesList list;
                RollToFront(list, id);
                TSHButtonsGroup* entry = list.FindEntry(id);
                ASSERT_NE(nullptr, entry) << where << " id " << id;
                const int shown = entry->GetButtonByUpgradeId(id)->GetPrice();
                list.OnMouseMove(
                    PointOf(list, entry->GetLead()->GetId())); // an option shows once its header is touched
                TakeCalls();
                Tap(list, id);
                EXPECT_EQ(kOpensBuyPanel, TakeCalls()) << where << " id " << id;
                const unsigned before = list.GetCash();
                list.Upgrade();
                EXPECT_EQ(unsigned(shown), before - list.GetCash()) << where << " id " << id;
            }
        }
}

} // namespace
} // namespace shop_test
