// The shop's room objects: the three looks and their brightness, the counters' second sprite,
// the overlay they live in, and an upgrade the shop file does not describe.
#include <gtest/gtest.h>

#include "progress/userdata.h"
#include "shop/counters.h"
#include "shop/room_fixture.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "support/debug_capture.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using restaurant_test::Where;

namespace shop_test {
namespace {

// Builds room objects for single upgrade ids, runs Init and then SetState on them, and compares
// the sprite's picture, tint, place and layer with the tables in TSHUpgrades and the values Init
// read. States 0, 1 and 2 choose the base, blinking and bought pictures. The sprite is shared with
// the overlay, so some tests also watch who still holds it and in what order object and overlay
// are destroyed.
constexpr int kJukebox = 10;
constexpr int kCoffeePowerUp = 2;
constexpr int kWallOption1 = 17;
constexpr int kKitchenFloorHeader = 19;
constexpr int kCounters = 9;

class RoomObject : public ShopRoomTest
{
protected:
    // World 2 is the log ride, so the places, layers and prices expected below are that world's.
    RoomObject() : ShopRoomTest(2) {}
};

// Alpha is left out of the comparison; a test that cares about it checks mAlpha itself.
bool SameColour(const TColor& a, const TColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

const TColor kFull(1.0f, 1.0f, 1.0f, 1.0f);

TEST_F(RoomObject, ShowsNothingUntilItsFirstLook)
{
    TSHShopObject object(kJukebox);
    object.Init();
    // State 3 lies outside the three looks and means none was set yet; the sprite then has no
    // texture at all.
    EXPECT_EQ(3, object.GetState());
    EXPECT_EQ(nullptr, object.GetSprite()->GetTexture());
    object.SetState(0);
    EXPECT_EQ(fx::Texture(TSHUpgrades::msBaseTextures[kJukebox]), object.GetSprite()->GetTexture());
    EXPECT_TRUE(SameColour(kHalf, object.GetSprite()->mDrawSpec.mTint));
}

TEST_F(RoomObject, EachLookHasItsBrightness)
{
    // The bought look keeps the brightness of the look before it.
    const struct
    {
        // Applied in order to one new object; the last is the look checked. In 0, 1, 2 the bought
        // look follows a full one and stays full, while in 0, 2 it follows a half one and stays
        // half.
        std::vector<int> states;
        const str* textures;
        TColor tint;
    } kCases[] = {
        {{0}, TSHUpgrades::msBaseTextures, kHalf},       {{1}, TSHUpgrades::msBlinkTextures, kFull},
        {{1, 1}, TSHUpgrades::msBlinkTextures, kFull},   {{1, 0}, TSHUpgrades::msBaseTextures, kHalf},
        {{0, 2}, TSHUpgrades::msUpgradeTextures, kHalf}, {{0, 1, 2}, TSHUpgrades::msUpgradeTextures, kFull},
    };
    for (const auto& c : kCases)
    {
        TSHShopObject object(kWallOption1);
        object.Init();
        for (int state : c.states)
            object.SetState(state);
        EXPECT_EQ(c.states.back(), object.GetState());
        EXPECT_EQ(fx::Texture(c.textures[kWallOption1]), object.GetSprite()->GetTexture()) << c.states.size();
        EXPECT_TRUE(SameColour(c.tint, object.GetSprite()->mDrawSpec.mTint)) << c.states.size();
        EXPECT_EQ(1.0f, object.GetSprite()->mDrawSpec.mAlpha);
    }
}

TEST_F(RoomObject, TheDrawnLookIsHalfOrFullyBright)
{
    // Read back from the screen: the coffee station, whose base and bought looks both show.
    const struct
    {
        std::vector<int> states;
        bool bright;
    } kCases[] = {{{0}, false}, {{1}, true}, {{0, 2}, false}, {{1, 2}, true}};
    for (const auto& c : kCases)
    {
        auto dimmed = std::make_unique<TSHShopObject>(kCoffeePowerUp);
        dimmed->Init();
        for (int state : c.states)
            dimmed->SetState(state);
        const TVec2 at = Where(*dimmed->GetSprite());
        const uint32_t drawn = ColourAt(int(at.x), int(at.y));
        // The first object goes before the second is built, or both sprites would be in the
        // overlay at the same point when the screen is read again.
        dimmed.reset();
        auto full = std::make_unique<TSHShopObject>(kCoffeePowerUp);
        full->Init();
        // The reference object gets only the last look and a forced full tint, so the two readings
        // differ in brightness alone.
        full->SetState(c.states.back());
        full->SetTint(kFull);
        const uint32_t bright = ColourAt(int(at.x), int(at.y));
        // A black pixel would prove nothing, since half of 0 is also 0.
        ASSERT_NE(0u, bright);
        // Red alone is compared for the dimmed looks. A full red of 201 halves to 100, and 98 to
        // 102 passes, which leaves room for rounding.
        const int red = int(drawn >> 16), fullRed = int(bright >> 16);
        if (c.bright)
            EXPECT_EQ(bright, drawn) << c.states.size();
        else
            EXPECT_NEAR(fullRed / 2, red, 2) << c.states.size();
    }
}

TEST_F(RoomObject, ReadsItsPlaceLayerAndPriceFromTheShopFile)
{
    // Init alone supplies place, layer and cost; no look has to be set first.
    TSHShopObject object(kJukebox);
    object.Init();
    EXPECT_EQ(TVec2(950.0f, 290.0f), Where(*object.GetSprite()));
    EXPECT_EQ(30, object.GetSprite()->GetLayer());
    EXPECT_EQ(110, object.GetCost()); // the log ride's jukebox
}

// A look of a thing the level's room draws stands where the interior file stands it in the
// level, on its layer, and shows the level's picture; its price is still the shop file's.
TEST_F(RoomObject, ALookOfTheLevelsRoomStandsWhereTheLevelStandsItsThing)
{
    const struct
    {
        int id;
        TVec2 where;
        int layer;
        const char* bought;
    } kCases[] = {
        {31, {320.0f, 408.0f}, 255, "restaurants/{world}/objects/food_holder_st/food_holder01"}, // the heater
        {29, {420.0f, 408.0f}, 255, "restaurants/{world}/objects/food_holder_st/food_holder02"}, // its second place
        {33, {985.0f, 408.0f}, 255, "restaurants/{world}/interior/fresh_box"},                   // the fresh box
    };
    for (const auto& c : kCases)
    {
        TSHShopObject object(c.id);
        object.Init();
        object.SetState(2);
        EXPECT_EQ(c.where, Where(*object.GetSprite())) << c.id;
        EXPECT_EQ(c.layer, object.GetSprite()->GetLayer()) << c.id;
        EXPECT_EQ(fx::Texture(c.bought), object.GetSprite()->GetTexture()) << c.id;
        EXPECT_LT(0, object.GetCost()) << c.id;
    }
}

TEST_F(RoomObject, AHeaderWithoutLooksShowsTheEmptyPicture)
{
    TSHShopObject object(kKitchenFloorHeader);
    object.Init();
    object.SetState(0);
    // A header has no picture of its own, but setting a look still gives it the empty texture,
    // unlike the null one before a first look.
    EXPECT_EQ(fx::Texture("ui/empty"), object.GetSprite()->GetTexture());
}

TEST_F(RoomObject, LivesInTheOverlayUntilDeleted)
{
    // Init is not called: the constructor already makes the sprite and puts it in the overlay.
    auto object = std::make_unique<TSHShopObject>(kJukebox);
    const TSpritePtr sprite = object->GetSprite();
    EXPECT_EQ(3, sprite.use_count()); // the object's, the overlay's and this test's
    object.reset();
    // Deleting the object gives up its own share and the overlay's too, so only this test's
    // pointer is left.
    EXPECT_EQ(1, sprite.use_count());
}

TEST_F(RoomObject, WithoutItsElementItWritesADebugLineAndStandsAtTheOrigin)
{
    TUserData::GetInstance()->mGameMode = 1; // the expert file
    Testing::TDebugCapture capture;
    TSHShopObject object(kJukebox);
    // The tag is changed before Init, which looks the element up by it. The table is static, so
    // TSHUpgrades::Init follows at once to keep the false tag from reaching later tests.
    TSHUpgrades::msXmlTag[kJukebox] = "no_such_upgrade";
    object.Init();
    TSHUpgrades::Init();
    EXPECT_TRUE(capture.Contains("no_such_upgrade"));
    EXPECT_EQ(TVec2(0.0f, 0.0f), Where(*object.GetSprite()));
    EXPECT_EQ(0, object.GetCost());
}

TEST_F(RoomObject, TheCountersShowTheCounterDimmedAndTheirSecondPieceAtItsOwnPlace)
{
    TSHCounters counters(kCounters);
    counters.Init();
    counters.SetState(0);
    EXPECT_EQ(fx::Texture("restaurants/{world}/interior/counter1"), counters.GetSprite()->GetTexture());
    EXPECT_TRUE(SameColour(kHalf, counters.GetSprite()->mDrawSpec.mTint));
    EXPECT_EQ(fx::Texture("ui/empty"), counters.GetSecondSprite()->GetTexture());
    EXPECT_EQ(TVec2(612.0f, 430.0f), Where(*counters.GetSecondSprite()));
    EXPECT_EQ(249, counters.GetSecondSprite()->GetLayer());
    for (int state : {1, 2})
    {
        counters.SetState(state);
        EXPECT_EQ(fx::Texture("ui/empty"), counters.GetSprite()->GetTexture()) << state;
    }

    // SetLayer and SetPosition act on the main sprite only; the second piece keeps layer 249 and
    // its place at 612, 430.
    counters.SetLayer(5);
    EXPECT_EQ(5, counters.GetSprite()->GetLayer());
    EXPECT_EQ(249, counters.GetSecondSprite()->GetLayer());
    counters.SetPosition(TVec2(100.0f, 200.0f));
    EXPECT_EQ(TVec2(100.0f, 200.0f), Where(*counters.GetSprite()));
    EXPECT_EQ(TVec2(612.0f, 430.0f), Where(*counters.GetSecondSprite()));
}

TEST_F(RoomObject, DestroyedAfterTheOverlayItTouchesNothing)
{
    auto counters = std::make_unique<TSHCounters>(kCounters);
    counters->Init();
    // The overlay goes first on purpose, so the counters' destructor runs with no holder to leave.
    // A new holder is then created for whatever runs next, and getting that far is the whole
    // check.
    TSpriteHolder::Delete();
    counters.reset();
    TSpriteHolder::Create();
    SUCCEED();
}

} // namespace
} // namespace shop_test
