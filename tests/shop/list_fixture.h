// The ground of the upgrade list's tests: the restaurant ground with the tutorial file, a window
// manager, window script and scene utilities (window_ground.h), a data container on a scratch
// preferences store, every game-state write recorded (the metrics), a shop file of the test's
// own for the world of the current level and that world's catalogue. The screen commands the
// list runs ("EnableContinue", "DoModal") are recorded instead of run.
//
//   SetShopLevel(13);                  // world 2, its second shop
//   TSHUpgradesList list;
//   Tap(list, 10);                     // select, press and release the jukebox: the buy panel
//   EXPECT_EQ(kOpensBuyPanel, TakeCalls());
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ox/prefsdb.h"
#include "ox/rect.h"
#include "progress/leveldata.h"
#include "support/restaurant_fixture.h"
#include "support/window_ground.h"

class TSHUpgradesList;

namespace shop_test {

using restaurant_test::Calls;

constexpr int kFirstX = 100; // the first visible entry's lead
constexpr int kEntryY = 680;
constexpr int kEntryStep = 120;    // between entries, and between a decoration's variants
constexpr int kVariantRise = -100; // the variants stand above their lead
constexpr int kMaxVisible = 6;
constexpr int kNotForSale = 99999;
constexpr int kNone = 48;

// The calls a completed press makes: the buy panel opens.
extern const Calls kOpensBuyPanel;

// The price the test shop file gives an id unless a test says otherwise: the counters are never
// sold, as in the game's files.
inline int DefaultPrice(int id)
{
    return id == 9 ? kNotForSale : 100 + 10 * id;
}

// A shop file: every id's element with its price (a price of -1 leaves the element out).
std::string ShopFileXml(const std::map<int, int>& prices = {});

// One purchase record: the level, the item's name, the price and the cash after it.
struct TPurchase
{
    long long level;
    std::string name;
    long long price;
    long long cash;
    bool operator==(const TPurchase&) const = default;
};

// The restaurant ground with the tutorial file, a data container and the game-state writes.
class ShopGround : public restaurant_test::RestaurantTest
{
protected:
    ShopGround();
    ~ShopGround() override;
    void SetUp() override;
    void TearDown() override;

    // Makes the level the current one (1 to 50), in story (0) or expert (1) mode.
    static void SetCurrentLevel(unsigned level, int gameMode = 0);
    // Every game-state write as "key=value", in order.
    const std::vector<std::string>& Writes() const { return mWrites; }
    // The values of every record of that status, each as its texts.
    std::vector<std::vector<std::string>> Records(const std::string& status) const;

private:
    std::vector<std::string> mWrites;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

class ShopListTest : public restaurant_test::WindowGround<ShopGround>
{
protected:
    void SetUp() override;

    // The document under that path ("config/<folder>/shop.xml") becomes the text.
    void UseShopFile(const std::string& path, const std::string& text);
    // The current level (story mode, or expert), its world's shop file with these prices and
    // its catalogue.
    void SetShopLevel(unsigned level, const std::map<int, int>& prices = {}, int gameMode = 0);
    // The stored record of a level of the current mode.
    static TLevelData& Level(unsigned level);
    // The best scores of the levels before the current one in its world add up to the cash (all
    // of it on the world's first level); the current level is selected anew.
    static void SetCash(unsigned cash);
    // The start record (the stored record of the level before the current one) as the list
    // reads it: changed through the function, then the current level is selected anew.
    template <class TChange>
    static void StartRecord(TChange change)
    {
        change(Level(CurrentLevel() - 1));
        Reselect();
    }
    static unsigned CurrentLevel();
    static void Reselect();

    // Where the index-th visible entry's lead, or its variant, stands.
    static VT51::TPoint EntryPoint(int index);
    static VT51::TPoint VariantPoint(int index, int variant);
    // The point of the button of that id (the entry must be visible; a variant shown).
    static VT51::TPoint PointOf(const TSHUpgradesList& list, int id);
    // As the shop screen passes a quick second touch: the selection and the press at the press
    // point, the release, then the selection at the release point.
    static void PressAt(TSHUpgradesList& list, VT51::TPoint press, VT51::TPoint release);
    static void Tap(TSHUpgradesList& list, int id);

    std::vector<TPurchase> Purchases() const;
};

} // namespace shop_test
