// The haunted house's first level (level 21) in the whole game, headless, in fake time, on a copy
// of the game's asset folder, reached as a developer reaches it: the console's route (select the
// level, load part 2, the loader). From the start panel the level opens on its tutorial's first lesson,
// which the player skips with the tutorial's button; the player seats the first guest and makes her
// meatballs with brown eyes (raw meatballs from their tray onto the centre stove, brown eyes from
// their jar, the cooked meatballs onto them) and serves them; seats the second and cooks his
// spaghetti (dry spaghetti from the crate onto the stove, then white sauce over it) and serves it;
// both eat, pay and leave happy. The room shows the night
// through its windows and the moon; the developers' key then ends the shift with the goal reached:
// the won panel shows and the level's score is saved in the profile.
#include <gtest/gtest.h>

#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/simplegranny.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/scriptcall.h"
#include "screen_queries.h"
#include "world_level.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kHauntedHouseLevel = 21;

bool EmptyHanded(const TLRKetta& heroine)
{
    return heroine.GetHand(TLRKetta::kRight).empty() && heroine.GetHand(TLRKetta::kLeft).empty();
}

// The seat's guest has read the menu, ordered and waits for the dish (the guest states 11 and 12).
bool WaitsForFood(const TLRCustomerPlace& seat)
{
    const TLRCustomer* guest = seat.GetCustomer();
    return guest && !guest->GetOrder().empty() && (guest->GetState() == 11 || guest->GetState() == 12);
}

// Red, green and blue of a frame's pixel.
struct TRgb
{
    int r, g, b;
};

TRgb At(const std::vector<uint8_t>& frame, int x, int y)
{
    const uint32_t rgb = TAppSession::Rgb(frame, x, y);
    return {int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)};
}

class HauntedHouseLevel : public TWorldLevelRun
{
protected:
    // The heroine takes the seat's payment, then clears its table into the bin.
    void CollectAndClear(const TLRKetta& heroine, const TLRCustomerPlace& seat, const TLRObject& bin)
    {
        ASSERT_TRUE(mRun.WaitUntil([&] { return seat.IsNeedGetMoney(); }, 900)) << mDebug.Text();
        TapOn(seat);
        ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !seat.IsNeedGetMoney(); }, 300)) << mDebug.Text();
        if (seat.HaveDirtyItem())
        {
            TapOn(seat);
            ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !seat.HaveDirtyItem(); }, 300)) << mDebug.Text();
        }
        TapOn(bin);
        ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && EmptyHanded(heroine); }, 300)) << mDebug.Text();
    }
};

TEST_F(HauntedHouseLevel, MeatballsWithEyesAndSpaghettiAreServedByTapsAndTheWonPanelSavesTheScore)
{
    ASSERT_TRUE(OpenFromTheConsole(kHauntedHouseLevel));
    TUserData* progress = TUserData::GetInstance();
    ASSERT_EQ(3, progress->mWorld);

    TLRLevel* level = GameWindow()->GetLevel();
    ASSERT_NE(nullptr, level);
    TLRKetta& heroine = *level->GetKetta();
    const TLRSimpleGranny* granny = FirstOf<TLRSimpleGranny>(*level);
    ASSERT_NE(nullptr, granny) << "the haunted house's salad granny";
    EXPECT_EQ(1u, granny->GetSlots().size()) << "one place on her table";
    const TLRObject* meatballs = Named(*level, "meatball_tray");
    const TLRObject* brownEyes = Named(*level, "jar_brown_eyes");
    const TLRObject* spaghetti = Named(*level, "spaghetti_crate");
    const TLRObject* whiteSauce = Named(*level, "souse_white");
    const TLRObject* stove = Named(*level, "stove_center");
    const TLRObject* bin = Named(*level, "trashbin");
    ASSERT_TRUE(meatballs && brownEyes && spaghetti && whiteSauce && stove && bin);
    EXPECT_NE(nullptr, Named(*level, "jar_pink_eyes"));
    ASSERT_GE(level->GetPlaces().size(), 2u);
    const TLRCustomerPlace& first = *level->GetPlaces()[0];
    const TLRCustomerPlace& second = *level->GetPlaces()[1];

    // The hall at night: the moon in the right-hand window over a dark violet-blue sky, the heroine in
    // the light.
    const std::vector<uint8_t> room = mRun.App().SaveFrame("haunted_house_level_room.png");
    const TRgb moon = At(room, 884, 76);
    EXPECT_GT(moon.r, 200) << "the moon";
    EXPECT_GT(moon.g, 200) << "the moon";
    for (const int x : {158, 670})
    {
        const TRgb sky = At(room, x, 70);
        EXPECT_GT(sky.b, sky.r + 20) << "the night sky at " << x;
        EXPECT_LT(sky.r + sky.g + sky.b, 330) << "the night sky at " << x;
    }
    EXPECT_GT(Lit(room, heroine.GetPosition() + heroine.GetCenterOffset(), 30), 50) << "the heroine";

    // The first lesson shows (meatballs with eyes); the player skips the tutorial with its button.
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    ASSERT_NE(nullptr, tutorial);
    EXPECT_EQ(kTutorialHhEyesBegin, tutorial->GetCurrentStep());
    mRun.App().Click(912, 36);
    ASSERT_TRUE(mRun.WaitUntil([&] { return tutorial->GetCurrentStep() == kTutorialNone; }, 60)) << "the skip button";

    // The first guest: meatballs with brown eyes.
    SeatTheNextParty(1);
    TapOn(*meatballs);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductMeatballsRaw); }, 300))
        << mDebug.Text();
    TapOn(*stove);
    const auto& cooker = static_cast<const TLRStation&>(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return !cooker.IsWork() && cooker.GetProductType() == kProductMeatballs; }, 600))
        << mDebug.Text();
    mRun.App().SaveFrame("haunted_house_level_stove.png");
    TapOn(*brownEyes);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductBrownEyes); }, 300))
        << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductMeatballs); }, 300))
        << mDebug.Text();
    ASSERT_TRUE(mRun.WaitUntil([&] { return WaitsForFood(first); }, 900)) << "the first guest orders";
    TapOn(first);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductMeatballs); }, 300))
        << mDebug.Text();
    mRun.App().SaveFrame("haunted_house_level_served.png");
    const unsigned afterMeatballs = progress->GetLevelScore();
    EXPECT_GT(afterMeatballs, 0u) << "the delivery scores";

    // The second guest: spaghetti with white sauce.
    SeatTheNextParty(2);
    TapOn(*spaghetti);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductSpaghettiRaw); }, 300))
        << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return !cooker.IsWork() && cooker.GetProductType() == kProductSpaghetti; }, 600))
        << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductSpaghetti); }, 300))
        << mDebug.Text();
    TapOn(*whiteSauce);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductSouseWhite); }, 300))
        << mDebug.Text();
    mRun.App().SaveFrame("haunted_house_level_spaghetti.png");
    ASSERT_TRUE(mRun.WaitUntil([&] { return WaitsForFood(second); }, 900)) << "the second guest orders";
    TapOn(second);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductSpaghetti); }, 300))
        << mDebug.Text();
    EXPECT_GT(progress->GetLevelScore(), afterMeatballs) << "the spaghetti's delivery scores";

    // Both eat and pay; the heroine takes the money and clears the tables; they leave happy.
    CollectAndClear(heroine, first, *bin);
    CollectAndClear(heroine, second, *bin);
    ASSERT_TRUE(mRun.WaitUntil([&] { return progress->GetCustomersServed() == 2; }, 300)) << mDebug.Text();
    EXPECT_GT(progress->GetLevelScore(), afterMeatballs);

    // The developers' key ends the shift with the goal reached: the won panel, the score saved.
    ExpectTheWonPanelToSaveTheScore(kHauntedHouseLevel, "haunted_house_level_won.png");
    ExpectACleanClose("Warning: level");
    EXPECT_FALSE(mDebug.Contains("TLRTutorialManager")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
