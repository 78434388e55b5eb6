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

#include <fstream>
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
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLevel = 31;

const TLRObject* Named(const TLRLevel& level, const char* name)
{
    for (const TLRObject* object : level.GetObjects())
        if (object->GetName() == name)
            return object;
    return nullptr;
}

const TLRJuiceGranny* JuiceGranny(const TLRLevel& level)
{
    for (const TLRObject* object : level.GetObjects())
        if (const auto* granny = dynamic_cast<const TLRJuiceGranny*>(object))
            return granny;
    return nullptr;
}

bool Holds(const TLRKetta& heroine, eProduct product)
{
    return heroine.GetHand(TLRKetta::kRight).FindProduct(product) || heroine.GetHand(TLRKetta::kLeft).FindProduct(product);
}

bool Idle(const TLRKetta& heroine)
{
    return !heroine.GetTarget() && heroine.GetQueue().empty();
}

class SubmarineLevel : public TGameCopyTest
{
protected:
    // Later games in this process start without cheat mode again.
    void TearDown() override { TPlatform::SetConfig("cheatmode", "0"); }

    // Drags the party waiting by the door onto the seat, as a player does, by a feed of three moves.
    void SeatTheNextParty(int seat)
    {
        const std::string path = mResources.Root() + "/seat" + std::to_string(seat) + ".feed";
        std::ofstream(path) << "press @line1 limit 1500 when there @line1\n"
                               "move 150,400 after 2\n"
                               "move @seat"
                            << seat << " after 2\nrelease @seat" << seat << " after 2\n";
        ASSERT_EQ("", mRun.PlayFeed(path)) << mDebug.Text();
    }

    // A tap where the feed's named points tap: the centre of the object's touch area.
    void TapOn(const TLRObject& object)
    {
        const TPoint at = object.GetTouchCentre();
        mRun.App().Click(at.x, at.y);
    }

    // The guest at the seat has the dish ordered (11: waiting for it) or is past it (eating on).
    static int GuestState(const TLRCustomerPlace& seat) { return seat.GetCustomer() ? seat.GetCustomer()->GetState() : -1; }

    TLevelRun mRun;
};

TEST_F(SubmarineLevel, ASandwichAndAJuiceFromTheBlenderAreServedByTapsAndTheWonPanelSavesTheScore)
{
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    // The developers' route: cheat mode (the platform checks it afresh when it starts), the level
    // chosen and load part 2 run as the console runs them.
    TPlatform::SetConfig("cheatmode", "1");
    mRun.OpenLoadPart(kLevel, 2);
    ASSERT_TRUE(mRun.StartFromThePanel()) << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    ASSERT_EQ(4, progress->mWorld);
    // The first level of a world opens its lessons; this run plays without them.
    ASSERT_TRUE(mRun.Tap("lr_button_skip"));
    mRun.Frames(2);

    TLRLevel* level = GameWindow()->GetLevel();
    ASSERT_NE(nullptr, level);
    TLRKetta& heroine = *level->GetKetta();
    const TLRJuiceGranny* granny = JuiceGranny(*level);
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
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_WHITE_BREAD); }, 300)) << mDebug.Text();
    TapOn(*ham);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_HAM); }, 300)) << mDebug.Text();
    ASSERT_TRUE(mRun.WaitUntil([&] { return first.GetCustomer() && !first.GetCustomer()->GetOrder().empty(); }, 300))
        << "the first guest orders";
    TapOn(first);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, PRODUCT_HAM); }, 300)) << mDebug.Text();
    EXPECT_NE(11, GuestState(first)) << "the first guest has her sandwich";
    const unsigned afterHam = progress->GetLevelScore();
    EXPECT_GT(afterHam, 0u) << "the delivery scores";

    // The second guest: meat browned on the centre stove, on white bread with tomato.
    SeatTheNextParty(2);
    TapOn(*meat);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_MEAT_RAW); }, 300)) << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, PRODUCT_MEAT_RAW); }, 300)) << mDebug.Text();
    TapOn(*bread);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_WHITE_BREAD); }, 300)) << mDebug.Text();
    TapOn(*tomato);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_TOMATO); }, 300))
        << "the tomato goes on the bread before the meat\n" << mDebug.Text();
    const auto& cooker = static_cast<const TLRStation&>(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return !cooker.IsWork() && cooker.GetProductType() == PRODUCT_MEAT; }, 300))
        << mDebug.Text();
    TapOn(*stove);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_MEAT); }, 300)) << mDebug.Text();
    mRun.App().SaveFrame("submarine_level_sandwich.png");
    ASSERT_TRUE(mRun.WaitUntil([&] { return second.GetCustomer() && !second.GetCustomer()->GetOrder().empty(); }, 300))
        << "the second guest orders";
    TapOn(second);
    const bool delivered = mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, PRODUCT_MEAT); }, 300);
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
    ASSERT_TRUE(mRun.WaitUntil([&] { return blender.GetProductType() == PRODUCT_ORANGE_JUICE && granny->GetWorkState() == 0; }, 300))
        << "the granny blends the juice and goes back to her table";
    mRun.App().SaveFrame("submarine_level_blended.png");
    TapOn(blender);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && Holds(heroine, PRODUCT_ORANGE_JUICE); }, 300)) << mDebug.Text();
    EXPECT_EQ(PRODUCT_NONE, blender.GetProductType()) << "taken from the blender";
    TapOn(third);
    ASSERT_TRUE(mRun.WaitUntil([&] { return Idle(heroine) && !Holds(heroine, PRODUCT_ORANGE_JUICE); }, 300)) << mDebug.Text();
    // The delivery's points fly to the status bar before they count.
    EXPECT_TRUE(mRun.WaitUntil([&] { return progress->GetLevelScore() > afterPayment; }, 120))
        << "the juice's delivery scores";
    EXPECT_NE(11, GuestState(third)) << "the third guest has her juice";

    // The developers' key ends the shift with the goal reached: the won panel, the score saved.
    RunScriptCommand("CheatKey('W')");
    ASSERT_TRUE(mRun.FramesUntil([] { return ShownPanel("lr_panelwin") != nullptr; }, 600)) << mDebug.Text();
    mRun.App().SaveFrame("submarine_level_won.png");
    EXPECT_GE(progress->GetLevelScore(), progress->GetLevelGoal());
    EXPECT_EQ(progress->GetLevelScore(), progress->Mode().mLevels[kLevel].mLevelScore);
    EXPECT_EQ(int(progress->GetLevelScore()), Saved(std::to_string(kLevel) + "0_levelscore")) << "saved";

    EXPECT_EQ(0, mRun.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Warning: level")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
