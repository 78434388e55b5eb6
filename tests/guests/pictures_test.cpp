// A guest's configuration, pictures, placing, turning and touch areas.
#include "guest_fixture.h"
#include "restaurant/guests/cloud.h"
#include "support/debug_capture.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;
using guests_test::GuestTest;

namespace {

using PicturesTest = GuestTest;

TEST_F(PicturesTest, PictureTableByKindStateAndMoodCase)
{
    // Folders are numbered from 1 and kinds from 0, so kind 0 reads from customers/01. Mood case 0
    // is happy, 1 angry and 2 very angry, but not every state has a picture for each: state 8
    // still shows the happy one in case 1, while state 11 turns angry.
    struct
    {
        int kind, state, moodCase;
        const char* picture; // "" for none
        bool masked;
    } cases[] = {
        {0, 8, 0, "customers/01/sit_happy", true},
        {0, 8, 1, "customers/01/sit_happy", true},
        {0, 8, 2, "customers/01/sit_very_angry", true},
        {0, 2, 1, "customers/01/stand_angry", true},
        {0, 11, 1, "customers/01/sit_angry", true},
        {0, 25, 2, "customers/01/sit_ready_to_pay", true},
        {0, 13, 0, "customers/01/sit_eat_donut", true},
        {0, 15, 0, "customers/01/sit_eat_from_plate", true},
        {0, 23, 0, "customers/01/stand_happy", true},
        {0, 20, 0, "", false},
        {0, 24, 0, "", false},
        {3, 20, 1, "customers/04/noise", true},
        {8, 20, 0, "customers/09/sit_glad", true},
        {7, 21, 0, "", false},
        {8, 21, 2, "customers/09/sit_very_angry", true},
        {6, 10, 0, "customers/07/sit_read_menu", false},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<TLRCustomer> guest(NewGuest(c.kind, kColorBlue, TLROrder()));
        const str& picture = guest->GetPictureName(c.state, c.moodCase);
        EXPECT_STREQ(c.picture, picture.get_utf8()) << c.kind << "/" << c.state << "/" << c.moodCase;
        // A mask is named after its picture with a suffix. A state without a picture has no mask
        // either, and kind 6 has pictures but no masks.
        const str mask = c.masked ? picture + "_mask" : str();
        EXPECT_STREQ(mask.get_utf8(), guest->GetMaskName(c.state, c.moodCase).get_utf8());
    }
}

TEST_F(PicturesTest, TimelinesAndLegsFollowTheState)
{
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, TLROrder()));
    // Legs are a separate picture shown only at the table, so the standing states 2, 4, 1 and 23
    // hide them. State 1 leaves the line and 27 leaves the table: both play the exit timeline, but
    // only 27 shows legs.
    struct
    {
        int state;
        const char* timeline;
        bool legs;
    } cases[] = {{2, "main", false},  {4, "handdown", false}, {1, "exit", false}, {8, "main", true},
                 {14, "eat", true},   {15, "eatfast", true},  {19, "eat", true},  {21, "exit", true},
                 {23, "main", false}, {27, "exit", true}};
    for (const auto& c : cases)
    {
        // Puts on the look of a state without entering it, so none of that state's effects happen
        // and the guest is still in state 0 after the loop.
        guest->ChangeTextureToState(c.state, 0);
        const TAnimatedSpritePtr& body = guest->GetBody();
        ASSERT_TRUE(body->GetInstance()) << c.state;
        // Compares the animation objects themselves, so a timeline of the same name from another
        // texture would not pass.
        EXPECT_EQ(body->GetAnimatedTexture()->Get2dAnimation(c.timeline), body->GetInstance()->GetAnimation())
            << c.state;
        EXPECT_EQ(c.legs, guest->GetLegs()->IsVisible()) << c.state;
        EXPECT_EQ(c.legs, guest->GetLegsMask()->IsVisible()) << c.state;
    }
    EXPECT_EQ(0, guest->GetState()) << "the state is put back";
}

TEST_F(PicturesTest, ColourTintsMaskAndLegsMaskButNotTheGenerousGuest)
{
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorPurple, TLROrder()));
    // Red and green are read from the body's mask and blue from the legs' mask, so together the
    // three checks show that both masks get the colour.
    EXPECT_FLOAT_EQ(0.8f, guest->GetMask()->mDrawSpec.mTint.r);
    EXPECT_FLOAT_EQ(0.04f, guest->GetMask()->mDrawSpec.mTint.g);
    EXPECT_FLOAT_EQ(0.9f, guest->GetLegsMask()->mDrawSpec.mTint.b);
    guest->SetColor(kColorGray);
    EXPECT_FLOAT_EQ(0.5f, guest->GetMask()->mDrawSpec.mTint.r);

    // Kind 6 has no mask pictures, so there is nothing to tint, but its legs are still drawn.
    std::unique_ptr<TLRCustomer> generous(NewGuest(6, kColorRed, TLROrder()));
    EXPECT_FALSE(generous->GetMask()->GetTexture());
    EXPECT_FALSE(generous->GetLegsMask()->GetTexture());
    EXPECT_TRUE(generous->GetLegs()->GetTexture());
}

TEST_F(PicturesTest, TurningLeftTwiceThenBackRestoresEveryOffset)
{
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, TLROrder()));
    // Kept as a copy, because turning rewrites the guest's own offsets.
    const TLRCustomer::TOffsets right = guest->GetOffsets();
    guest->SetLeftDir(true);
    const TLRCustomer::TOffsets left = guest->GetOffsets();
    EXPECT_FLOAT_EQ(-right.cloud.x, left.cloud.x);
    // Turning left mirrors the seated offsets in x and also lifts the cloud by 40 pixels. The lift
    // is the reason the turn must do nothing when repeated: applied twice it would add up to 80.
    EXPECT_FLOAT_EQ(right.cloud.y - 40, left.cloud.y);
    EXPECT_FLOAT_EQ(-right.chair.x, left.chair.x);
    EXPECT_FLOAT_EQ(right.standMood.x, left.standMood.x) << "the standing offsets stay";
    EXPECT_TRUE(guest->GetBody()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
    EXPECT_TRUE(guest->GetCloud().GetBubbleSprite()->mDrawSpec.mFlags & TDrawSpec::kMirrorVertical);

    guest->SetLeftDir(true);
    EXPECT_FLOAT_EQ(left.cloud.y, guest->GetOffsets().cloud.y) << "the second turn changes nothing";
    EXPECT_FLOAT_EQ(left.plate.x, guest->GetOffsets().plate.x);

    guest->SetLeftDir(false);
    const TLRCustomer::TOffsets back = guest->GetOffsets();
    // Goes through the seated offsets by member pointer and compares both axes, so an offset that
    // is changed on the way left but not on the way back is found.
    for (auto member : {&TLRCustomer::TOffsets::legs, &TLRCustomer::TOffsets::sitMood, &TLRCustomer::TOffsets::chair,
                        &TLRCustomer::TOffsets::sitSteam, &TLRCustomer::TOffsets::sitHead,
                        &TLRCustomer::TOffsets::money, &TLRCustomer::TOffsets::cloud, &TLRCustomer::TOffsets::plate})
    {
        EXPECT_FLOAT_EQ((right.*member).x, (back.*member).x);
        EXPECT_FLOAT_EQ((right.*member).y, (back.*member).y);
    }
    EXPECT_FALSE(guest->GetBody()->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
}

TEST_F(PicturesTest, HitTestOnlyWhileWaitingOrSeated)
{
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, TLROrder()));
    guest->SetPosition(TVec2(200, 400));
    const TPoint standing(200, 350);
    EXPECT_FALSE(guest->HitTest(standing)) << "appearing";
    for (int frame = 0; frame < 3; ++frame)
        Frame(100, [&](float dt) { guest->Update(dt); });
    ASSERT_EQ(2, guest->GetState());
    // The hit test is not a pure question: it also moves the guest's hand. A hit takes the waiting
    // guest from state 2 to 3, and the miss that follows takes it to 4, so the order of these
    // calls matters.
    EXPECT_TRUE(guest->HitTest(standing));
    EXPECT_EQ(3, guest->GetState()) << "the hand goes up";
    EXPECT_FALSE(guest->HitTest(TPoint(600, 100)));
    EXPECT_EQ(4, guest->GetState()) << "and down";
    guest->mLocked = true;
    // Back to the waiting state, in which a touch was accepted above, so that the refusal can only
    // come from the lock.
    guest->SetState(2);
    EXPECT_FALSE(guest->HitTest(standing)) << "locked";
    guest->mLocked = false;
    // Both are leaving states, tried with the lock off again.
    for (int state : {26, 27})
    {
        guest->SetState(state);
        EXPECT_FALSE(guest->HitTest(standing)) << state;
    }
}

TEST_F(PicturesTest, SetLayerKeepsTheSavedLayerOffThePhotoLayer)
{
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, TLROrder()));
    guest->SetLayer(110);
    // The parts are spread around the guest's layer of 110: legs at 110 - 15, body at + 3, the
    // item at + 6 and the cloud at + 7.
    EXPECT_EQ(113, guest->GetBody()->GetLayer());
    EXPECT_EQ(95, guest->GetLegs()->GetLayer());
    EXPECT_EQ(117, guest->GetCloud().GetLayer());
    EXPECT_EQ(116, guest->GetItem().GetSprite()->GetLayer()) << "donut_layer_off above 0: in front";
    // The saved layer is where the guest returns after a photo. Moving to the photo layer must not
    // overwrite it, even when done twice in a row, or the guest would stay there.
    guest->SetLayer(guest->mPhotoLayer);
    EXPECT_EQ(110, guest->mSavedLayer);
    guest->SetLayer(guest->mPhotoLayer);
    EXPECT_EQ(110, guest->mSavedLayer);
}

TEST_F(PicturesTest, MissingKindOrFileReadsZerosWithADebugLine)
{
    Testing::TDebugCapture capture;
    // Kind 9 asks for the entry customer10, which does not exist. The offsets read as zero, yet
    // the guest is complete and starts with mood 10.
    std::unique_ptr<TLRCustomer> unknown(NewGuest(9, kColorRed, TLROrder()));
    EXPECT_TRUE(capture.Contains("customer10")) << capture.Text();
    EXPECT_FLOAT_EQ(0.0f, unknown->GetOffsets().chair.x);
    EXPECT_EQ(10, unknown->GetMood());

    // Emptied so that the next match can only come from the second guest.
    capture.Clear();
    GetShellLink().currentWorld = 3; // no guest file in that world here
    std::unique_ptr<TLRCustomer> guest(NewGuest(0, kColorRed, TLROrder()));
    EXPECT_TRUE(capture.Contains("customer01")) << capture.Text();
    EXPECT_FLOAT_EQ(0.0f, guest->GetOffsets().cloud.y);
    guest->SetPosition(TVec2(100, 100));
    // Even without its configuration the guest has to finish appearing and reach the waiting
    // state, which the hit test below depends on.
    for (int frame = 0; frame < 3; ++frame)
        Frame(100, [&](float dt) { guest->Update(dt); });
    EXPECT_EQ(2, guest->GetState());
    EXPECT_TRUE(guest->HitTest(TPoint(100, 100))) << "the touch areas serve every world";
}

TEST_F(PicturesTest, StateSwitchesTakeTheKindsPicturesLookedUpOnce)
{
    std::unique_ptr<TLRCustomer> first(NewGuest(0, kColorRed, TLROrder()));
    std::unique_ptr<TLRCustomer> second(NewGuest(0, kColorBlue, TLROrder()));
    std::unique_ptr<TLRCustomer> other(NewGuest(1, kColorBlue, TLROrder()));
    first->SetState(2);
    second->SetState(2);
    other->SetState(2);
    ASSERT_NE(nullptr, first->GetBody()->GetTexture());
    EXPECT_EQ(first->GetBody()->GetTexture(), second->GetBody()->GetTexture()) << "one table per kind";
    EXPECT_NE(first->GetBody()->GetTexture(), other->GetBody()->GetTexture());
    // Kept to compare with after the guest has sat down and stood up again.
    const auto standing = first->GetBody()->GetTexture();
    first->SetState(8);
    EXPECT_NE(standing, first->GetBody()->GetTexture());
    first->SetState(2);
    EXPECT_EQ(standing, first->GetBody()->GetTexture()) << "the same texture, not a new lookup";
    // The comma puts the guest into state 8 first and only then reads its texture. It must be the
    // very object the resource manager returns for that picture's name, in mood case 0 because the
    // mood is still full.
    EXPECT_EQ(TResourceManager::GetInstance()->GetAnimTexture(first->GetPictureName(8, 0)).get(),
              (first->SetState(8), first->GetBody()->GetTexture().get()));
}

} // namespace
