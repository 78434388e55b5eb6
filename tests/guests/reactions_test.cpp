// What an unhappy or cheered guest shows and plays: the angry flash while waiting to pay, the
// angry sound, the ear steam and the jukebox's boost.
#include "guest_fixture.h"
#include "progress/userdata.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;
using guests_test::GuestTest;
using guests_test::kSoup;

namespace {

// Each test starts from the same scene: a blue guest with a soup order on a gray chair, stepped
// until it waits in state 11 with its mood still at 10. A test then lowers or raises the mood
// directly and steps the game, since sounds, steam and the end of the flash come from later
// updates and not from the mood call itself. Results are read from the guest's mood case, its body
// texture, its ear steam and the count of sounds played.
class ReactionTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        MakeSeats({kColorGray});
        mGuest = NewGuest(0, kColorBlue, kSoup);
        Seat(1, mGuest);
        ASSERT_TRUE(RunUntil(mGuest, 11));
        // The order bubble is still fading in when state 11 begins, and a dish handed over before
        // it is done would be refused.
        Run(0.3f);
    }

    bool Shows(const char* picture) const
    {
        // Compares texture pointers, so it relies on the manager returning the same object for the
        // same name.
        return mGuest->GetBody()->GetAnimatedTexture() == TResourceManager::GetInstance()->GetAnimTexture(picture);
    }

    TLRCustomer* mGuest = nullptr;
};

TEST_F(ReactionTest, MoodLossWhileWaitingToPayFlashesVeryAngryThenRedraws)
{
    ASSERT_TRUE(SeatAt(1).PutCustomerOrder(DishOf(kSoup)));
    ASSERT_TRUE(RunUntil(mGuest, 25, 8.0f));
    ASSERT_TRUE(Shows("customers/01/sit_ready_to_pay"));
    mGuest->DecreaseMood(6);
    EXPECT_EQ(1, mGuest->GetMoodCase());
    EXPECT_TRUE(Shows("customers/01/sit_very_angry")) << "the flash";
    EXPECT_EQ(25, mGuest->GetState());
    Run(0.8f); // the flash's "exit" timeline ends
    EXPECT_TRUE(Shows("customers/01/sit_ready_to_pay"));
}

TEST_F(ReactionTest, VeryAngryGuestGrumblesAtOnceThenEveryDelay)
{
    mGuest->DecreaseMood(8);
    ASSERT_EQ(2, mGuest->GetMoodCase());
    Step();
    EXPECT_EQ(1, Played("audio/sfx/game/person_angry"));
    // 3.5 s falls short of the 4 s delay and the next 0.6 s crosses it, so the second sound can
    // come only in between.
    Run(3.5f);
    EXPECT_EQ(1, Played("audio/sfx/game/person_angry"));
    Run(0.6f); // "sound_angry_delay" is 4 s
    EXPECT_EQ(2, Played("audio/sfx/game/person_angry"));
}

TEST_F(ReactionTest, AngryGuestPuffsSteamAtItsFrame)
{
    bool puffed = false;
    mGuest->DecreaseMood(6);
    ASSERT_EQ(1, mGuest->GetMoodCase());
    for (int frame = 0; frame < 20 && !puffed; ++frame)
    {
        Step();
        puffed = mGuest->GetEarSteam()->IsVisible();
    }
    EXPECT_TRUE(puffed) << "at the body's frame \"sit_angry_steam_frame\"";
    mGuest->IncreaseMood(6, true);
    for (int frame = 0; frame < 20; ++frame)
        Step();
    EXPECT_FALSE(mGuest->GetEarSteam()->IsVisible()) << "a happy guest stops puffing";
}

TEST_F(ReactionTest, JukeboxRaisesByItsUpgradesStepWithoutTheGladSound)
{
    TLevelData& level = TUserData::GetInstance()->mLevelData;
    mGuest->DecreaseMood(6);
    level.mUpgJukebox = 1;
    // Counted beforehand, so the later check is for no new sound rather than for none at all.
    const int happy = Played("audio/sfx/game/person_happy");
    mGuest->JukeBoxIncMood();
    // The mood was 10, fell by 6 to 4, and upgrade 1 adds 2.
    EXPECT_EQ(4 + 2, mGuest->GetMood());
    EXPECT_EQ(9, mGuest->GetState());
    EXPECT_EQ(happy, Played("audio/sfx/game/person_happy"));
    level.mUpgJukebox = 2;
    mGuest->JukeBoxIncMood();
    EXPECT_EQ(6 + 3, mGuest->GetMood()) << "the powered step";
}

} // namespace
