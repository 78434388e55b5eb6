// The coffee machine on the pirate ship's machine file: it brews by itself, holds the cup until
// it is taken, starts the next at once, and looks upgraded from the second coffee level on.
#include <gtest/gtest.h>

#include <string>

#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "pirateship/sim/coffeest.h"
#include "progress/userdata.h"
#include "support/ps_fixture.h"
#include "support/anim_timeline.h"

namespace {

using anim_test::Timeline;

// The machine is driven by plain Update calls with chosen times, so a whole brew can pass in one
// step. Its texture is compared by name, and a sprite without a texture gives an empty name
// instead of failing.
class PSCoffeeSt : public ps_test::PSTest
{
protected:
    // The level has to be set before the machine is built, as the rows of the upgrade test do.
    static void SetCoffeeLevel(int level) { TUserData::GetInstance()->mLevelData.mUpgCoffee = level; }
    static std::string TextureName(const TPSCoffeeSt& machine)
    {
        const auto& texture = machine.GetMachineSprite()->GetAnimatedTexture();
        return texture ? std::string(texture->GetName().get_utf8()) : std::string();
    }
};

TEST_F(PSCoffeeSt, ANewMachineIsReadyAfterItsFillTimeWithoutAVisit)
{
    TPSCoffeeSt machine;
    ASSERT_FLOAT_EQ(5.0f, machine.GetFillTime());
    EXPECT_EQ(TPSCoffeeSt::kStateBrewing, machine.GetState());
    EXPECT_EQ("work", Timeline(machine.GetMachineSprite()));
    machine.Update(2.0f);
    // 2 + 2.5 = 4.5 s is still short of the 5 s brew, so there is no cup. The next 0.5 s reaches 5
    // exactly, and that same update makes it ready.
    machine.Update(2.5f);
    EXPECT_EQ(0, machine.GetItem().code);
    machine.Update(0.5f);
    EXPECT_EQ(TPSCoffeeSt::kStateReady, machine.GetState());
    EXPECT_EQ(7, machine.GetItem().code);
    EXPECT_EQ(0, machine.GetItem().quality);
    EXPECT_EQ("ready", Timeline(machine.GetMachineSprite()));
    EXPECT_EQ(0, Played(TPSCoffeeSt::kWorkSound)) << "the first brew starts silently";
}

TEST_F(PSCoffeeSt, TakingTheCupRestartsTheFullBrewWithItsSound)
{
    TPSCoffeeSt machine;
    // An empty item passed to SetItem means that the cup is taken. During a brew the answer is
    // still true, but the timer must neither restart nor skip ahead.
    EXPECT_TRUE(machine.SetItem(TPSItemInfo{})) << "taking while brewing answers true";
    EXPECT_FLOAT_EQ(5.0f, machine.GetFillTimer()) << "and changes nothing";
    EXPECT_EQ(0, Played(TPSCoffeeSt::kWorkSound));

    machine.Update(5.0f);
    ASSERT_EQ(7, machine.GetItem().code);
    // Taking a finished cup sets the timer back to the full 5 s and plays the work sound, which
    // the very first brew does not.
    EXPECT_TRUE(machine.SetItem(TPSItemInfo{}));
    EXPECT_EQ(TPSCoffeeSt::kStateBrewing, machine.GetState());
    EXPECT_EQ(0, machine.GetItem().code);
    EXPECT_FLOAT_EQ(5.0f, machine.GetFillTimer());
    EXPECT_EQ(1, Played(TPSCoffeeSt::kWorkSound));

    EXPECT_TRUE(machine.SetItem(TPSItemInfo{}));
    EXPECT_EQ(1, Played(TPSCoffeeSt::kWorkSound)) << "a second taking during the brew does nothing";
    // 0.1 s short of a full brew, so the next cup gets its whole time.
    machine.Update(4.9f);
    EXPECT_EQ(TPSCoffeeSt::kStateBrewing, machine.GetState());
}

TEST_F(PSCoffeeSt, AVisitAloneNeverChangesTheMachine)
{
    TPSCoffeeSt machine;
    TPSItemInfo first, second;
    first.code = 5;
    // A trial and a real visit are both refused, while brewing and, below, with a cup ready; the
    // hand keeps its code 5 throughout.
    for (bool trial : {true, false})
    {
        EXPECT_FALSE(machine.AquireKettaItem(first, second, trial));
        EXPECT_EQ(TPSCoffeeSt::kStateBrewing, machine.GetState());
    }
    machine.Update(5.0f);
    EXPECT_FALSE(machine.AquireKettaItem(first, second, false));
    EXPECT_EQ(7, machine.GetItem().code) << "the cup stays until taken through SetItem";
    EXPECT_EQ(5, first.code);
    // Even with a cup waiting, the machine does not report itself ready to the AI.
    EXPECT_FALSE(machine.IsAIReady());
}

TEST_F(PSCoffeeSt, TheSecondCoffeeLevelLooksUpgradedAndBrewsAsFast)
{
    struct
    {
        int level;
        const char* texture;
    } rows[] = {{1, "coffee_st01"}, {2, "coffee_st02"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.level);
        SetCoffeeLevel(row.level);
        TPSCoffeeSt machine;
        const std::string name = TextureName(machine);
        EXPECT_NE(std::string::npos, name.find(row.texture)) << name;
        // The upgrade changes the picture and leaves the brewing time at 5 s.
        EXPECT_FLOAT_EQ(5.0f, machine.GetFillTime());
    }
}

TEST_F(PSCoffeeSt, TheMachineStandsWhereItsFileSays)
{
    TPSCoffeeSt machine;
    EXPECT_EQ(16, machine.GetObjectID());
    EXPECT_EQ(VT51::TVec2(916, 410), machine.GetPosition());
    EXPECT_EQ(VT51::TVec2(916, 410), restaurant_test::Where(*machine.GetMachineSprite()));
    EXPECT_EQ(VT51::TPoint(57, 29), machine.GetControlPoint());
    EXPECT_EQ(269, machine.GetMachineSprite()->GetLayer());
    // The machine reports one layer more than its own sprite, 270 over 269.
    EXPECT_EQ(270, machine.GetLayer());
    const VT51::TDrawSpec spec;
    EXPECT_TRUE(machine.HitTest(VT51::TPoint(916, 380), spec));
    // 40 to the right of the machine's centre is outside the box, while the centre column at the
    // same height is inside.
    EXPECT_FALSE(machine.HitTest(VT51::TPoint(956, 380), spec));
    // The lock is tried at the point that was hit above, so the lock alone can be the cause of the
    // miss.
    machine.mLocked = true;
    EXPECT_FALSE(machine.HitTest(VT51::TPoint(916, 380), spec));
}

} // namespace
