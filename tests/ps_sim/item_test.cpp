#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "sim_helpers.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

using ps_test::Item;

class PSItemTest : public ps_test::PSTest
{
protected:
    // The visible component slots, as digits in slot order ("" for none).
    static std::string Shown(const TPSItem& item)
    {
        std::string slots;
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            if (item.GetComponent(slot)->IsVisible())
                slots += char('0' + slot);
        return slots;
    }
    static bool Shows(const TPSItem& item, int slot, int code)
    {
        return item.GetComponent(slot)->IsVisible() && item.GetComponent(slot)->GetTexture() == item.GetPicture(code);
    }
    static bool MarkerShown(const TPSItem& item) { return item.GetQualityMark()->GetCircle()->IsVisible(); }
};

TEST_F(PSItemTest, EveryCodeWithAPictureHasItsTexture)
{
    TPSItem item;
    EXPECT_EQ(kPsObjectItem, item.GetObjectID());
    for (const psitems::TItemPicture& picture : psitems::ItemPictures())
    {
        ASSERT_NE(nullptr, item.GetPicture(picture.code)) << picture.texture;
        EXPECT_GT(item.GetPicture(picture.code)->GetWidth(), 1u) << picture.texture << " is missing from the pack";
    }
}

TEST_F(PSItemTest, SetItemOnAnEmptyItem)
{
    struct Case
    {
        int code;
        bool accepted;
        int stored;
        const char* shown;
    };
    const Case cases[] = {
        {100, false, 0, ""}, // the plate alone shows nowhere
        {1, false, 0, ""},
        {1000, true, 1100, "01"}, // the plate is added
        {1100100, true, 1100100, "034"},
        {2021100, true, 2021100, "0123"},
        {9, true, 9, "04"}, // dessert on a plate, stored as it is
        {4, true, 4, "04"},
        {5, true, 5, "0"},
        {3, true, 3, "0"},
        {0, true, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        TPSItem item;
        EXPECT_EQ(c.accepted, item.SetItem(Item(c.code)));
        EXPECT_EQ(c.stored, item.GetItem().code);
        EXPECT_EQ(c.shown, Shown(item));
    }
}

TEST_F(PSItemTest, PicturesOfADish)
{
    TPSItem item;
    item.SetItem(Item(1000));
    EXPECT_TRUE(Shows(item, 0, psitems::kPlate));
    EXPECT_TRUE(Shows(item, 1, 1000));

    // Over a dish a dish only adds its pictures: the left part stays.
    EXPECT_TRUE(item.SetItem(Item(1100100)));
    EXPECT_EQ(1100100, item.GetItem().code);
    EXPECT_EQ("0134", Shown(item));
    EXPECT_TRUE(Shows(item, 3, 1000000));
    EXPECT_TRUE(Shows(item, 4, 100000));

    item.SetItem(Item(0));
    item.SetItem(Item(2020100));
    EXPECT_TRUE(Shows(item, 3, 2000000));
    EXPECT_TRUE(Shows(item, 2, 20000));
    EXPECT_TRUE(Shows(item, 0, psitems::kPlate));
}

TEST_F(PSItemTest, NothingGoesOverASimpleItem)
{
    for (int held : {5, 9, 3})
        for (int code : {9, 5, 1100, 1100100, 100})
        {
            SCOPED_TRACE(std::to_string(code) + " over " + std::to_string(held));
            TPSItem item;
            item.SetItem(Item(held));
            const std::string shown = Shown(item);
            EXPECT_FALSE(item.SetItem(Item(code)));
            EXPECT_EQ(held, item.GetItem().code);
            EXPECT_EQ(shown, Shown(item));
        }
}

TEST_F(PSItemTest, ZeroAlwaysClears)
{
    TPSItem item;
    item.SetItem(Item(1100100, 3, 1));
    EXPECT_TRUE(item.GetChili()->IsVisible());
    EXPECT_TRUE(item.SetItem(Item(0)));
    EXPECT_EQ("", Shown(item));
    EXPECT_FALSE(item.GetChili()->IsVisible());
    EXPECT_FALSE(MarkerShown(item));
    EXPECT_EQ(TPSItemInfo(), item.GetItem());
}

TEST_F(PSItemTest, QualityMarkerShowsForDishesAndColas)
{
    struct Case
    {
        int code;
        int quality;
        bool marker;
    };
    const Case cases[] = {
        {5, 2, true},
        {6, 1, true},
        {7, 2, false},
        {9, 2, false},
        {1100, 2, true},
        {1100100, 5, true},
        // Second-kind sauces with further parts show their hearts too.
        {2100100, 2, true},
        {2021100, 1, true},
        {1100, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        TPSItem item;
        item.SetItem(Item(c.code, c.quality));
        EXPECT_EQ(c.marker, MarkerShown(item));
    }

    TPSItem hidden;
    hidden.HideQuality();
    hidden.SetItem(Item(5, 2));
    EXPECT_FALSE(MarkerShown(hidden));
}

TEST_F(PSItemTest, PulseStartsOnceAndStopsWhenHidden)
{
    TPSItem item;
    item.SetItem(Item(1100, 3));
    item.StartQualityScale();
    EXPECT_EQ(1.0f, item.GetQualityMark()->mPulse);
    const_cast<TFxQuality*>(item.GetQualityMark())->mPulse = -1.0f; // shrinking: left alone
    item.StartQualityScale();
    EXPECT_EQ(-1.0f, item.GetQualityMark()->mPulse);
    item.HideQuality();
    EXPECT_EQ(0.0f, item.GetQualityMark()->mPulse);
}

TEST_F(PSItemTest, AddQualityStaysWithinZeroToFive)
{
    struct Case
    {
        int start, delta, result;
    };
    for (const Case& c : {Case{1, -3, 0}, Case{1, 9, 5}, Case{2, 2, 4}})
    {
        TPSItemInfo item = Item(1100, c.start);
        item.AddQuality(c.delta);
        EXPECT_EQ(c.result, item.quality);
    }
}

TEST_F(PSItemTest, ItemRecordArithmetic)
{
    TPSItemInfo item = Item(2021100);
    EXPECT_EQ(2, item / 1000000);
    EXPECT_EQ(21100, item % 100000);
    item %= 10000;
    EXPECT_EQ(1100, item.code);
    EXPECT_TRUE(Item(2).isDirty());
    EXPECT_TRUE(Item(3).isDirty());
    EXPECT_FALSE(Item(10).isDirty());
}

TEST_F(PSItemTest, HiddenItemComesBackWhole)
{
    TPSItem item;
    item.SetItem(Item(1011100, 4, 2));
    item.SetVisible(false);
    EXPECT_EQ(0, item.GetItem().code);
    EXPECT_EQ("", Shown(item));
    item.SetVisible(true);
    EXPECT_EQ(Item(1011100, 4, 2), item.GetItem());
    EXPECT_EQ("0123", Shown(item));
    EXPECT_TRUE(item.GetChili()->IsVisible());
    EXPECT_TRUE(MarkerShown(item));
}

TEST_F(PSItemTest, HitOnlyOnAVisiblePicture)
{
    TPSItem item;
    item.SetPosition(TVec2(300, 300));
    EXPECT_FALSE(item.HitTest(TPoint(300, 300), TDrawSpec()));
    item.SetItem(Item(5));
    EXPECT_TRUE(item.HitTest(TPoint(300, 300), TDrawSpec()));
    EXPECT_FALSE(item.HitTest(TPoint(400, 300), TDrawSpec()));
}

TEST_F(PSItemTest, OrderNumbersGiveTheirCodes)
{
    const std::vector<std::pair<int, int>> cases = {
        {1, 9},      {2, 5},        {3, 6},      {4, 4},        {5, 100100}, {10, 2200100}, {11, 1100}, {13, 2001100},
        {14, 10100}, {19, 2020100}, {20, 11100}, {25, 2021100}, {0, 0},      {26, 0},       {-1, 0},
    };
    for (const auto& [order, code] : cases)
        EXPECT_EQ(code, psitems::OrderCode(order)) << order;
}

// A dish drawn headless: each part lands at the file's offset from the item's position.
TEST_F(PSItemTest, DishIsDrawnAtTheLayoutOffsets)
{
    TPSItem item;
    item.SetLayer(10);
    item.SetPosition(TVec2(512, 384));
    item.SetItem(Item(1100100));
    Draw();
    SavePicture("ps_item_1100100");
    // The plate's rim at its left, the sauce's red stroke over the centre part (items.xml: sauce
    // at (0, -10), layer above the centre part).
    const uint32_t rim = Pixel(512 - 32 + 6, 384 + 2);
    EXPECT_NE(0xFF000000u, rim);
    const uint32_t sauce = Pixel(512, 384 - 10 - 6);
    EXPECT_GT((sauce >> 16) & 0xFFu, 150u) << std::hex << sauce; // red
    EXPECT_LT((sauce >> 8) & 0xFFu, 100u) << std::hex << sauce;
    EXPECT_EQ(0xFF000000u, Pixel(512 - 40, 384 - 40)); // outside every picture
}

} // namespace

namespace {

// Without its layout file an item still works, every picture at the item's position.
TEST_F(PSItemTest, MissingLayoutStacksThePicturesWithADebugLine)
{
    TResourceManager::GetInstance()->UnloadConfig();
    Testing::TDebugCapture capture;
    TPSItem item;
    EXPECT_TRUE(capture.Contains("config/pirate_ship/items.xml")) << capture.Text();
    item.SetPosition(TVec2(200, 100));
    EXPECT_TRUE(item.SetItem(Item(1100100)));
    for (int slot : {0, 3, 4})
    {
        const TVec3 translation = item.GetComponent(slot)->mDrawSpec.mMatrix[2];
        EXPECT_EQ(200.0f, translation.x);
        EXPECT_EQ(100.0f, translation.y);
    }
}

} // namespace
