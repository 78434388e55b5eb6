// The submarine's first level (level 31) in the whole game, headless, in fake time, on a copy of the
// game's asset folder, reached as a developer reaches it: in cheat mode, the console's route (select
// the level, load part 2, the loader); without cheat mode level 31 would end the story instead. From
// the start panel (its lessons skipped) the player seats the first guest and makes her a ham
// sandwich on white bread; seats the second and makes him meat with tomato on white bread (raw meat
// from its tray onto the centre stove, a slice of white bread and tomato while it browns, the cooked
// meat onto them); takes the first guest's money; seats the third and has the granny blend her
// orange juice, takes it from the blender and serves it; each delivery scores. The room shows the
// submarine's viewport onto the sea; the developers' key then ends the shift with the goal reached:
// the won panel shows and the level's score is saved in the profile.
#include <gtest/gtest.h>

#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/place.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "shell/scriptcall.h"
#include "screen_queries.h"
#include "world_level.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kSubmarineLevel = 31;

class SubmarineLevel : public TWorldLevelRun
{
protected:
    // The guest at the seat has the dish ordered (11: waiting for it) or is past it (eating on).
    static int GuestState(const TLRCustomerPlace& seat)
    {
        return seat.GetCustomer() ? seat.GetCustomer()->GetState() : -1;
    }
};

TEST_F(SubmarineLevel, ASandwichAndAJuiceFromTheBlenderAreServedByTapsAndTheWonPanelSavesTheScore)
{
    // The developers' route: cheat mode, the level chosen and load part 2 run as the console runs
    // them.
    ASSERT_TRUE(OpenFromTheConsole(kSubmarineLevel, true));
    TUserData* progress = TUserData::GetInstance();
    ASSERT_EQ(4, progress->mWorld);
    // The first level of a world opens its lessons; this run plays without them.
    ASSERT_TRUE(mRun.Tap("lr_button_skip"));
    mRun.Frames(2);

    TLRLevel* level = GameWindow()->GetLevel();
    ASSERT_NE(nullptr, level);
    TLRKetta& heroine = *level->GetKetta();
    const TLRJuiceGranny* granny = FirstOf<TLRJuiceGranny>(*level);
    ASSERT_NE(nullptr, granny) << "the submarine's juice granny";
    ASSERT_EQ(1u, granny->GetSlots().size()) << "one blender on the first level";
    const TLRBlender& blender = *granny->GetBlender(0);
    const TLRObject* meat = Named(*level, "meat_tray");
    const TLRObject* ham = Named(*level, "ham_board");
    const TLRObject* bread = Named(*level, "breadbin1");
    const TLRObject* tomato = Named(*level, "greenbin2");
    const TLRObject* stove = Named(*level, "stove_center");
    const TLRObject* orange = Named(*level, "order_orange_juice");
    const TLRObject* bin = Named(*level, "trashbin");
    ASSERT_TRUE(meat && ham && bread && tomato && stove && orange && bin);
    ASSERT_GE(level->GetPlaces().size(), 3u);
    const TLRCustomerPlace& first = *level->GetPlaces()[0];
    const TLRCustomerPlace& second = *level->GetPlaces()[1];
    const TLRCustomerPlace& third = *level->GetPlaces()[2];

    // The mess room: the sea through the viewport (blue over red), the heroine in the light.
    const std::vector<uint8_t> room = mRun.App().SaveFrame("submarine_level_room.png");
    for (const int x : {60, 200, 580, 700})
    {
        const uint32_t sea = TAppSession::Rgb(room, x, 60);
        EXPECT_GT(int(sea & 0xff), int(sea >> 16 & 0xff) + 40) << "the sea at " << x << ": " << std::hex << sea;
    }
    EXPECT_GT(Lit(room, heroine.GetPosition() + heroine.GetCenterOffset(), 30), 50) << "the heroine";

    // The first guest: a ham sandwich on white bread.
    SeatTheNextParty(1);
    TapOn(*bread);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductWhiteBread); }, 300))
        << mDebug.Text();
    TapOn(*ham);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductHam); }, 300)) << mDebug.Text();
    ASSERT_TRUE(mRun.WaitUntil([&] { return first.GetCustomer() && !first.GetCustomer()->GetOrder().empty(); }, 300))
        << "the first guest orders";
    TapOn(first);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductHam); }, 300)) << mDebug.Text();
    EXPECT_NE(11, GuestState(first)) << "the first guest has her sandwich";
    const unsigned afterHam = progress->GetLevelScore();
    EXPECT_GT(afterHam, 0u) << "the delivery scores";

    // The second guest: meat browned on the centre stove, on white bread with tomato.
    SeatTheNextParty(2);
    TapOn(*meat);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductMeatRaw); }, 300)) << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductMeatRaw); }, 300))
        << mDebug.Text();
    TapOn(*bread);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductWhiteBread); }, 300))
        << mDebug.Text();
    TapOn(*tomato);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductTomato); }, 300))
        << "the tomato goes on the bread before the meat\n"
        << mDebug.Text();
    const auto& cooker = static_cast<const TLRStation&>(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return !cooker.IsWork() && cooker.GetProductType() == kProductMeat; }, 300))
        << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductMeat); }, 300)) << mDebug.Text();
    mRun.App().SaveFrame("submarine_level_sandwich.png");
    ASSERT_TRUE(mRun.WaitUntil([&] { return second.GetCustomer() && !second.GetCustomer()->GetOrder().empty(); }, 300))
        << "the second guest orders";
    TapOn(second);
    const bool delivered = mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductMeat); }, 300);
    mRun.App().SaveFrame("submarine_level_delivered.png");
    ASSERT_TRUE(delivered) << mDebug.Text();
    EXPECT_NE(11, GuestState(second)) << "the second guest has his sandwich";
    const unsigned afterSandwich = progress->GetLevelScore();
    EXPECT_GT(afterSandwich, afterHam) << "the delivery scores";

    // The first guest has eaten meanwhile: her money, before she tires of waiting for it.
    ASSERT_TRUE(mRun.WaitUntil([&] { return first.IsNeedGetMoney(); }, 600)) << mDebug.Text();
    TapOn(first);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !first.IsNeedGetMoney(); }, 300)) << mDebug.Text();
    const unsigned afterPayment = progress->GetLevelScore();

    // The third guest: an orange juice that the granny blends in her blender.
    SeatTheNextParty(3);
    const auto* button = dynamic_cast<const TLRTrigger*>(orange);
    ASSERT_TRUE(mRun.WaitUntil([&] { return button && button->Active(); }, 600)) << "the third guest orders a juice";
    TapOn(*orange);
    ASSERT_TRUE(mRun.WaitUntil(
        [&] { return blender.GetProductType() == kProductOrangeJuice && granny->GetWorkState() == 0; }, 300))
        << "the granny blends the juice and goes back to her table";
    mRun.App().SaveFrame("submarine_level_blended.png");
    TapOn(blender);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, kProductOrangeJuice); }, 300))
        << mDebug.Text();
    EXPECT_EQ(kProductNone, blender.GetProductType()) << "taken from the blender";
    TapOn(third);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, kProductOrangeJuice); }, 300))
        << mDebug.Text();
    // The delivery's points fly to the status bar before they count.
    EXPECT_TRUE(mRun.WaitUntil([&] { return progress->GetLevelScore() > afterPayment; }, 120))
        << "the juice's delivery scores";
    EXPECT_NE(11, GuestState(third)) << "the third guest has her juice";

    // The developers' key ends the shift with the goal reached: the won panel, the score saved.
    ExpectTheWonPanelToSaveTheScore(kSubmarineLevel, "submarine_level_won.png");
    ExpectACleanClose("Warning: level");
}

} // namespace
} // namespace VT51::Testing
