/*
 * Builds the surroundings for the upgrade list's tests and turns a test's levels, prices and taps
 * into what the list reads. ShopGround brings up the data container and records game-state writes,
 * which Records cuts into records and Purchases into typed entries. ShopListTest fills the shop
 * file and edits stored level records. A test sets the level first, then cash and start record,
 * and creates the list last, because its offer and cash follow from them.
 */
#include "shop/list_fixture.h"

#include "ox/gamestate.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/progress_fixture.h"
#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace shop_test {

ShopGround::ShopGround() : RestaurantTest(2, {"config/levels/version1/tutorial.xml"}) {}

ShopGround::~ShopGround() = default;

// The container gets a bare pointer to mPrefs and the recorder one to mWrites, so both members
// have to outlive them. TearDown therefore deletes the game state and the container before it
// frees the store.
void ShopGround::SetUp()
{
    RestaurantTest::SetUp();
    mPrefs = std::make_unique<TPrefsDB>(false);
    TDataContainer::Create(mPrefs.get());
    TGameState::RegisterHandler(new progress_test::TStateRecorder(&mWrites));
    TGameState::GetInstance(); // made now, deleted with its recorder when the test ends
}

void ShopGround::TearDown()
{
    TGameState::Delete();
    TDataContainer::Delete();
    mPrefs.reset();
    RestaurantTest::TearDown();
}

void ShopGround::SetCurrentLevel(unsigned level, int gameMode)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = gameMode;
    progress->SetCurrLevelNum(level);
}

// Collects values only between the begin and end of the wanted status. A record that never ends is
// not returned, and a new begin drops what an unfinished one had gathered.
std::vector<std::vector<std::string>> ShopGround::Records(const std::string& status) const
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> values;
    bool inside = false;
    for (const std::string& write : mWrites)
    {
        if (write == "begin-status=" + status)
        {
            values.clear();
            inside = true;
        }
        else if (inside && write.rfind("add-value=", 0) == 0)
            values.push_back(write.substr(write.find('=') + 1));
        else if (inside && write == "end-status=" + status)
        {
            records.push_back(values);
            inside = false;
        }
    }
    return records;
}

const Calls kOpensBuyPanel = {"EnableContinue()", "DoModal(scripts/sh_panel_buy.lua)"};

// The layout uses the same constants as EntryPoint and VariantPoint, so the points the tests press
// stay on the buttons. By default id 26 gets cost 360, pos_x 560 and layer 26.
std::string ShopFileXml(const std::map<int, int>& prices)
{
    std::string text =
        "<shop max_num_buttons_in_list=\"" + std::to_string(kMaxVisible) + "\" first_button_pos_x=\"" +
        std::to_string(kFirstX) + "\" first_button_pos_y=\"" + std::to_string(kEntryY) + "\" buttons_off_x=\"" +
        std::to_string(kEntryStep) + "\" buttons_off_y=\"" + std::to_string(kVariantRise) +
        "\" roll_speed=\"3\" button_icon_off_x=\"0\" "
        "button_icon_off_y=\"-6\" button_cost_off_x=\"0\" button_cost_off_y=\"30\" "
        "button_new_off_x=\"30\" button_new_off_y=\"-36\">"
        "<button_bbox x1=\"-50\" y1=\"-45\" x2=\"50\" y2=\"-45\" x3=\"50\" y3=\"45\" x4=\"-50\" y4=\"45\"/>";
    for (int id = 0; id < TSHUpgrades::kCount; ++id)
    {
        const auto given = prices.find(id);
        const int price = given == prices.end() ? DefaultPrice(id) : given->second;
        if (price < 0)
            continue;
        const std::string tag = TSHUpgrades::msXmlTag[id].get_utf8();
        text += "<" + tag + " cost=\"" + std::to_string(price) + "\" hint_label=\"hint_" + tag + "\" pos_x=\"" +
                std::to_string(300 + 10 * id) + "\" pos_y=\"300\" layer=\"" + std::to_string(id) + "\"";
        if (id == 9)
            text += " pos_x2=\"400\" pos_y2=\"420\" layer2=\"50\"";
        text += "/>";
    }
    return text + "</shop>";
}

void ShopListTest::SetUp()
{
    WindowGround::SetUp();
    SpyOn({"EnableContinue", "DoModal"});
}

// Clears and parses the document in place, so a second call under the same path replaces the text
// for lists created afterwards. A failed ASSERT leaves only this helper, not the calling test.
void ShopListTest::UseShopFile(const std::string& path, const std::string& text)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    if (!resources->GetXml(str(path.c_str())))
    {
        mFiles.Add(path, text);
        resources->LoadXml(str(path.c_str()));
    }
    TiXmlDocument* document = resources->GetXml(str(path.c_str()));
    ASSERT_NE(nullptr, document) << path;
    document->Clear();
    document->Parse(str(text.c_str()));
}

void ShopListTest::SetShopLevel(unsigned level, const std::map<int, int>& prices, int gameMode)
{
    // The level is selected first because the catalogue and the folder put in for {world} both
    // depend on the current world.
    SetCurrentLevel(level, gameMode);
    TSHUpgrades::Init();
    str path("config/{world}/shop.xml");
    if (gameMode == 1)
        path = "config/{world}/shop_expert.xml";
    TResourceManager::GetInstance()->ReplaceWorldName(path);
    UseShopFile(path.get_utf8(), ShopFileXml(prices));
}

TLevelData& ShopListTest::Level(unsigned level)
{
    return TUserData::GetInstance()->Mode().mLevels[level];
}

unsigned ShopListTest::CurrentLevel()
{
    return TUserData::GetInstance()->GetCurrLevelNum();
}

void ShopListTest::Reselect()
{
    TUserData::GetInstance()->SetCurrLevelNum(CurrentLevel());
}

void ShopListTest::SetCash(unsigned cash)
{
    // For level 13 of world 2 the first level is (2 - 1) * 10 + 1 = 11, so level 11 gets the cash
    // and level 12 zero. On a world's first level the loop writes nothing.
    const unsigned first = unsigned(TUserData::GetInstance()->mWorld - 1) * 10 + 1;
    for (unsigned level = first; level < CurrentLevel(); ++level)
        Level(level).mLevelHighScore = level == first ? cash : 0;
    Reselect();
}

TPoint ShopListTest::EntryPoint(int index)
{
    return TPoint(kFirstX + index * kEntryStep, kEntryY);
}

// Variants straddle their lead by half a step: over the lead at (100, 680), variant 0 stands at
// (40, 580) and variant 1 at (160, 580).
TPoint ShopListTest::VariantPoint(int index, int variant)
{
    const TPoint lead = EntryPoint(index);
    return TPoint(lead.x - kEntryStep / 2 + variant * kEntryStep, lead.y + kVariantRise);
}

TPoint ShopListTest::PointOf(const TSHUpgradesList& list, int id)
{
    TSHButtonsGroup* entry = list.FindEntry(id);
    EXPECT_NE(nullptr, entry) << id;
    // An id that is not offered fails the test here and yields a point away from the buttons
    // instead of following a null entry.
    if (!entry)
        return TPoint(-1000, -1000);
    const TVec2 at = entry->GetButtonByUpgradeId(id)->GetPosition();
    return TPoint(int(at.x), int(at.y));
}

void ShopListTest::PressAt(TSHUpgradesList& list, TPoint press, TPoint release)
{
    list.OnMouseMove(press);
    list.OnMouseDown();
    list.OnMouseUp();
    list.OnMouseMove(release);
}

void ShopListTest::Tap(TSHUpgradesList& list, int id)
{
    const TPoint at = PointOf(list, id);
    PressAt(list, at, at);
}

std::vector<TPurchase> ShopListTest::Purchases() const
{
    // Computer id, level, name, price, cash.
    std::vector<TPurchase> purchases;
    for (const std::vector<std::string>& values : Records("InventoryChosenStory"))
        if (values.size() == 5)
            purchases.push_back({std::stoll(values[1]), values[2], std::stoll(values[3]), std::stoll(values[4])});
    return purchases;
}

} // namespace shop_test
