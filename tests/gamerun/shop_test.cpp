// The shop in the whole game, headless, on a copy of the game's asset folder and a fresh user
// folder: the log ride's first shop after level 12 (won by the developers' key "W") shows the
// dimmed restaurant with its bright borders and the cash that level earned, greys what the cash
// cannot pay and opens nothing for it, sells the jukebox (by a quick double tap whose frames take
// half a second each, as on a busy machine) and the wall's first option, and hands them to level
// 13 and, in a new process, to the next shop, which charges them (not the second
// stove level 13 brings itself, which no visit sells) and puts the jukebox's power-up, marked new,
// in front. Leaving by the main menu stores no purchase. The cash a level earned survives closing
// the game before the next shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/room.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shop/buttonsgroup.h"
#include "shop/preview.h"
#include "shop/room.h"
#include "shop/shopbutton.h"
#include "shop/shoploop.h"
#include "shop/shopobject.h"
#include "shop/upgradeslist.h"
#include "support/debug_capture.h"
#include "toolkit/fxsupport.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr int kJukebox = 10;
constexpr int kJukeboxPowerUp = 26;
constexpr int kCoffee = 12;
constexpr int kSecondStove = 6;
constexpr int kWallOption1 = 17;
constexpr int kKitchenFloorOption1 = 20;
constexpr int kJukeboxPrice = 110;
constexpr int kWallOption1Price = 70;
constexpr int kCoffeePrice = 220;
// A frame of the software renderer on a loaded machine.
constexpr int kBusyFrameMs = 500;

using Shop = TGameCopyTest;

TSHUpgradesList& List()
{
    return *ShopWindow()->GetList();
}

const TSHRoomPieces& RoomPieces()
{
    const auto* preview = dynamic_cast<const TSHKitchenPreview*>(ShopWindow()->GetPreview());
    for (const TLRObject* object : preview->GetObjects())
        if (const auto* room = dynamic_cast<const TSHRoomLogRide*>(object))
            return room->GetPieces();
    static const TSHRoomPieces sNone;
    return sNone;
}

// The restaurant's level 13 shows the bought jukebox and the wall's first option.
void ExpectBoughtLooksIn(unsigned level)
{
    const TUserData* progress = TUserData::GetInstance();
    EXPECT_EQ(level, progress->GetCurrLevelNum());
    EXPECT_EQ(1, progress->mLevelData.mUpgJukebox);
    EXPECT_EQ(1, progress->mLevelData.mUpgWall);
    const TLRGameLoop* game = GameWindow();
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, game->GetLevel());
    bool jukebox = false, wall = false;
    std::string wallName;
    for (const TLRObject* object : game->GetLevel()->GetObjects())
    {
        jukebox = jukebox || object->IsObjectID(kObjJukebox);
        if (const auto* room = dynamic_cast<const TLRRoom01*>(object))
        {
            // By the picture's name: it can come from its atlas page ("...wall02.png?atlas,norotate")
            // or, when the level was built before the page was ready, from its own file.
            const auto picture = [](const TTexturePtr& texture) {
                const std::string name = texture->GetName().get_utf8();
                return name.substr(0, name.find_first_of(".?"));
            };
            wallName = picture(room->GetWall()->GetTexture());
            wall = wallName == picture(fx::Texture("restaurants/{world}/interior/wall02"));
        }
    }
    EXPECT_TRUE(jukebox);
    EXPECT_TRUE(wall) << wallName;
}

TEST_F(Shop, SellsTheJukeboxAndAWallWithTheLevelsCashAndTheNextLevelAndShopHaveThem)
{
    unsigned goal13 = 0;
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        run.OpenLevelScreen(12);
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, 12, 2, mDebug));
        // A player who earned less than the developer key's win: enough for the jukebox and the
        // wall, not for the coffee, so the shop shows what the cash cannot pay.
        TUserData* progress = TUserData::GetInstance();
        TLevelData& record = progress->mModeInfo[0].mLevels[12];
        record.mLevelScore = record.mLevelHighScore = kJukeboxPrice + kWallOption1Price + 20;
        static_assert(kJukeboxPrice + kWallOption1Price + 20 < kCoffeePrice);
        progress->Save();
        const unsigned goal12 = record.mLevelScore;
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        EXPECT_EQ("log_ride_shop", std::string(TPlatform::GetConfig("ox_context").get_utf8()));
        run.Frames(10);

        // The cash is what level 12 earned; the room is dimmed inside bright borders.
        EXPECT_EQ(goal12, List().GetCash());
        EXPECT_NE(std::string::npos, TextOf("cash").find(std::to_string(goal12))) << TextOf("cash");
        EXPECT_EQ(0.5f, RoomPieces().Find("counter1")->mDrawSpec.mTint.r);
        EXPECT_EQ(1.0f, RoomPieces().Find("shop_border_bottom")->mDrawSpec.mTint.r);
        run.App().SaveFrame("shop_first_visit.png");

        // What the cash cannot pay is grey, and pressing it opens nothing.
        EXPECT_EQ(nullptr, List().FindEntry(kSecondStove)) << "level 13 brings its second stove itself";
        TSHShopButton* coffee = RevealEntry(run, kCoffee);
        ASSERT_NE(nullptr, coffee);
        EXPECT_GT(unsigned(coffee->GetPrice()), List().GetCash());
        EXPECT_TRUE(coffee->IsDisabled());
        DoubleTap(run, *coffee);
        run.Frames(20);
        EXPECT_EQ(nullptr, Find("shpanelbuy"));

        // On a busy machine every frame of the double tap takes half a second: the touches keep
        // the times the player made them, and the quick double tap still buys.
        ASSERT_TRUE(Buy(run, kJukebox, kBusyFrameMs)) << mDebug.Text();
        EXPECT_EQ(goal12 - kJukeboxPrice, List().GetCash());
        ASSERT_TRUE(Buy(run, kWallOption1)) << mDebug.Text();
        EXPECT_EQ(goal12 - kJukeboxPrice - kWallOption1Price, List().GetCash());
        EXPECT_EQ(2, List().GetShopObject(kJukebox)->GetState());
        EXPECT_EQ(2, List().GetShopObject(kWallOption1)->GetState());
        run.Frames(10);
        run.App().SaveFrame("shop_bought.png");

        // Continue: the purchases go into level 13's record; up in the air comes first.
        ASSERT_TRUE(run.Tap("continue"));
        ASSERT_TRUE(run.FramesUntil([] { return ShopWindow() == nullptr; }, 300)) << mDebug.Text();
        ASSERT_NO_FATAL_FAILURE(PassMinigameBefore(run, 13, nullptr, mDebug));
        ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
        ExpectBoughtLooksIn(13);
        goal13 = TUserData::GetInstance()->GetLevelGoal();
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }
    {
        // A new process: level 13 from the saved progress still has both, and the next shop
        // charges them and offers the jukebox's power-up, new, in front.
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << mDebug.Text();
        TSettings::GetInstance()->SetCurrentUser(0); // the first process's player
        run.OpenLevelScreen(13);
        ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
        ExpectBoughtLooksIn(13);
        RunScriptCommand("CheatKey('W')");
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel(kLogRideScreens.winPanel) != nullptr; }, 300));
        ASSERT_TRUE(run.Tap(kLogRideScreens.next));
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        const TUserData* progress = TUserData::GetInstance();
        const unsigned goal12 = progress->mModeInfo[0].mLevels[12].mLevelScore;
        // Level 13 brought its second stove itself: owned, but never bought, so only the two buys
        // are charged.
        ASSERT_NE(0, progress->mPrevLevelData.mUpgMeatSt2);
        EXPECT_EQ(goal12 + goal13 - kJukeboxPrice - kWallOption1Price, List().GetCash());
        // The new steps (the jukebox's power-up among them) stand before every unmarked one.
        const std::vector<int> ids = List().GetEntryIds();
        int powerUp = -1, firstUnmarked = List().GetEntryCount();
        for (int i = 0; i < List().GetEntryCount(); ++i)
        {
            if (ids[size_t(i)] == kJukeboxPowerUp)
                powerUp = i;
            if (!List().GetEntry(i)->GetLead()->IsNew())
                firstUnmarked = std::min(firstUnmarked, i);
        }
        ASSERT_GE(powerUp, 0);
        EXPECT_TRUE(List().GetEntry(powerUp)->GetLead()->IsNew());
        EXPECT_LT(powerUp, firstUnmarked);
        for (int i = firstUnmarked; i < List().GetEntryCount(); ++i)
            EXPECT_FALSE(List().GetEntry(i)->GetLead()->IsNew()) << i;
        EXPECT_TRUE(List().IsAnyNew());

        // Leaving by the main menu stores nothing bought on this visit.
        ASSERT_TRUE(Buy(run, kKitchenFloorOption1)) << mDebug.Text();
        EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mUpgFloorKitchen);
        ASSERT_TRUE(run.Tap("tomainmenu"));
        ASSERT_TRUE(run.FramesUntil([] { return Find("mainmenu") != nullptr; }, 300)) << mDebug.Text();
        EXPECT_NE(1, Saved("140_upgfloorkitchen"));
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
}

// The money a level earned waits for the next shop across a closed game: level 13 is won, the
// game closed on its won panel and opened again, and the shop before level 14, reached from the
// map, opens with what the shop before level 13 left plus what level 13 earned.
TEST_F(Shop, WhatALevelEarnedReachesTheNextShopAfterTheGameIsClosedAndOpenedAgain)
{
    unsigned left = 0, earned = 0;
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
        run.OpenLevelScreen(12);
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, 12, 2, mDebug));
        // Enough for the jukebox, with something left.
        TLevelData& record = TUserData::GetInstance()->mModeInfo[0].mLevels[12];
        record.mLevelScore = record.mLevelHighScore = kJukeboxPrice + 20;
        TUserData::GetInstance()->Save();
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        run.Frames(10);
        ASSERT_TRUE(Buy(run, kJukebox)) << mDebug.Text();
        left = List().GetCash();
        ASSERT_TRUE(run.Tap("continue"));
        ASSERT_TRUE(run.FramesUntil([] { return ShopWindow() == nullptr; }, 300)) << mDebug.Text();
        ASSERT_NO_FATAL_FAILURE(PassMinigameBefore(run, 13, nullptr, mDebug));
        ASSERT_TRUE(run.StartFromThePanel()) << mDebug.Text();
        RunScriptCommand("CheatKey('W')");
        ASSERT_TRUE(run.FramesUntil([] { return ShownPanel(kLogRideScreens.winPanel) != nullptr; }, 300));
        earned = TUserData::GetInstance()->Mode().mLevels[13].mLevelScore;
        EXPECT_GT(earned, 0u);
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }
    {
        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << mDebug.Text();
        TSettings::GetInstance()->SetCurrentUser(0); // the first process's player
        run.OpenLevel(14);
        ASSERT_NO_FATAL_FAILURE(WaitForTheShop(run, mDebug));
        run.Frames(10);
        EXPECT_EQ(14u, TUserData::GetInstance()->GetCurrLevelNum());
        EXPECT_EQ(left + earned, List().GetCash()) << left << " left before level 13, which earned " << earned;
        EXPECT_NE(std::string::npos, TextOf("cash").find(std::to_string(left + earned))) << TextOf("cash");
        EXPECT_EQ(0, run.Close()) << mDebug.Text();
    }
}

} // namespace
} // namespace VT51::Testing
