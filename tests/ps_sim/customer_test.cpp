// A pirate-ship walk-in guest as the arrival queue makes it (type, colour, Init, SetState(0)) on
// the fixture's clocks: the configuration of its type, its pictures by state and anger, its
// legs, masks and scale, the fades, reactions and saved state, the eating step's dishes, the
// placement of its table items and where it can be tapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/customeritem.h"
#include "pirateship/sim/plate.h"
#include "sim_helpers.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/ps_play_doubles.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;
using restaurant_test::Where;

namespace {

using ps_test::kFrameMs;
// The point the guests are given as their position. The expected sprite positions below are worked
// out from it by adding the offsets.
const TVec2 kPlace(300.0f, 400.0f);

// The picture a sprite shows, by its asset name without the file extension; empty for none.
std::string TextureName(const TAnimatedSprite& sprite)
{
    // A sprite may have no texture at all, as in states without a picture, so this has to be
    // checked before the name is read.
    const TAnimatedTexturePtr& texture = sprite.GetAnimatedTexture();
    if (!texture)
        return std::string();
    const std::string name = texture->GetName().get_utf8();
    // If the name has no such ending, rfind gives npos and substr returns the whole name
    // unchanged.
    return name.substr(0, name.rfind(".xml"));
}

std::string Text(const str& text)
{
    return text.get_utf8();
}

// Make gives a guest that has not started, for tests that jump straight into a state. Arrived
// gives one that has gone through the fade-in and stands in state 2. Time passes for either only
// through Run, which updates this one guest.
class PSCustomer : public ps_test::PSTest
{
protected:
    // As the arrival queue makes a guest; not yet started (state 30).
    static std::unique_ptr<TPSCustomer> Make(int type, int color = 1)
    {
        auto customer = std::make_unique<TPSCustomer>();
        // Type and colour are set before Init, and layer and position after it. Init loads what
        // belongs to the type, so the type has to be known by then.
        customer->SetCustomerType(type);
        customer->SetColor(color);
        customer->Init();
        customer->SetLayer(100);
        customer->SetPosition(kPlace, true);
        return customer;
    }
    // Started and faded in: waiting in the row.
    std::unique_ptr<TPSCustomer> Arrived(int type, int color = 1)
    {
        std::unique_ptr<TPSCustomer> customer = Make(type, color);
        customer->SetState(0);
        // Half a second is well beyond the fade-in of a fifth of a second, so the guest has
        // reached state 2 when it is handed back.
        Run(*customer, 0.5f);
        customer->SetPosition(kPlace, true); // as its party places it every frame
        return customer;
    }
    void Run(TPSCustomer& customer, float seconds)
    {
        // Runs whole frames, so the time covered may exceed the seconds asked for by part of a
        // frame. Any positive value gives at least one update.
        for (float t = 0.0f; t < seconds; t += kFrameMs / 1000.0f)
            Frame(kFrameMs, [&](float dt) { customer.Update(dt); });
    }

    // Lives as long as the fixture object and so outlasts the guests, which are local to the test
    // bodies.
    ps_test::TPSLevelDouble mLevel;
};

TEST_F(PSCustomer, TheConfigurationOfItsTypeIsRead)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    EXPECT_EQ(14, customer->GetObjectID());
    EXPECT_EQ(TVec2(-8.0f, -6.0f), customer->GetChairOffset());
    // Types count from 0 but the picture folders from 01, so type 0 reads customers/01 and type 8
    // customers/09. The arguments are the state and the anger level.
    EXPECT_EQ("customers/01/stand_happy", Text(customer->GetTextureName(0, 2)));
    EXPECT_EQ("customers/01/sit_glad_mask", Text(customer->GetMaskName(26, 0)));
    EXPECT_EQ("customers/09/sit_glad", Text(Make(8)->GetTextureName(20, 1)));
    // An empty name stands for a state without a picture. Here it depends on the type: type 7 has
    // none for state 21, while state 24 below has none for type 0.
    EXPECT_EQ("", Text(Make(7)->GetTextureName(21, 0))) << "the male celebrity is never annoyed";
    EXPECT_EQ("", Text(customer->GetTextureName(24, 0)));
}

// One row of the picture table. The mood is the value the guest should have when it enters the
// state, not the amount taken off.
struct TPictureCase
{
    int type;
    int state;
    int mood;
    const char* texture; // empty: no picture
};

TEST_F(PSCustomer, PicturesFollowTypeStateAndMood)
{
    // The first rows cross the anger limits: mood 3 gives the angry picture, 2 the very angry one
    // and 5 the happy one. State 20 depends on the type, with its own picture for types 3 and 8
    // and none for type 0.
    const TPictureCase cases[] = {
        {0, 2, 3, "customers/01/stand_angry"},
        {0, 2, 2, "customers/01/stand_very_angry"},
        {0, 2, 5, "customers/01/stand_happy"},
        {0, 8, 2, "customers/01/sit_very_angry"},
        {0, 8, 4, "customers/01/sit_happy"},
        {3, 20, 10, "customers/04/noise"},
        {8, 20, 10, "customers/09/sit_glad"},
        {0, 20, 10, ""},
        {2, 10, 1, "customers/03/sit_read_menu"},
        {5, 19, 10, "customers/06/sit_drink"},
        {4, 16, 10, "customers/05/sit_eat_from_plate"},
    };
    for (const TPictureCase& c : cases)
    {
        std::unique_ptr<TPSCustomer> customer = Make(c.type);
        // A new guest starts at the full mood of 10, so a wanted mood of 3 means taking off 7.
        // This comes before SetState so that the picture is chosen with the mood already lowered.
        customer->DecreaseMood(TPSCustomer::kMaxMood - c.mood);
        customer->SetState(c.state);
        EXPECT_EQ(c.texture, TextureName(*customer->GetBodySprite()))
            << "type " << c.type << ", state " << c.state << ", mood " << c.mood;
        if (*c.texture)
        {
            // The mask has to follow the body picture, or the colour would lie on the wrong pose.
            // Rows without a picture skip this check.
            EXPECT_EQ(std::string(c.texture) + "_mask", TextureName(*customer->GetBodyMaskSprite()));
        }
    }
}

TEST_F(PSCustomer, AngerLevelFollowsTheMood)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    // Level 2 goes up to mood 2, level 1 covers 3 and 4, and level 0 starts at 5. The entry for
    // mood 0 only keeps the index equal to the mood, as the loop stops at 1.
    const int expected[] = {2, 2, 2, 1, 1, 0, 0, 0, 0, 0, 0}; // by mood 0 to 10
    // Counts downwards because the mood is changed through DecreaseMood. One guest passes through
    // the values in turn.
    for (int mood = TPSCustomer::kMaxMood; mood >= 1; --mood)
    {
        EXPECT_EQ(expected[mood], customer->GetAnger()) << "mood " << mood;
        customer->DecreaseMood(1);
    }
}

TEST_F(PSCustomer, LegsShowOnlyInTheSeatedStatesButThePhoto)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    for (int state = 0; state < TPSCustomer::kStates; ++state)
    {
        // Sets the pictures for a state without entering it, so every state can be looked at on
        // one guest without its timers or side effects.
        customer->ChangeTextureToState(state, 0);
        // The seated states are 8 to 27, and 23, the photo, is the exception within them. The legs
        // and their mask have to appear and vanish together.
        const bool legs = state >= 8 && state <= 27 && state != 23;
        EXPECT_EQ(legs, customer->GetLegsSprite()->IsVisible()) << "state " << state;
        EXPECT_EQ(legs, customer->GetLegsMaskSprite()->IsVisible()) << "state " << state;
    }
    // Still the state of a guest that has not started, although the loop has shown the pictures of
    // all the others.
    EXPECT_EQ(30, customer->GetState()) << "the picture of another state changes no state";
}

TEST_F(PSCustomer, TheBigGuestIsDrawnLargerWhileItsHeartsKeepTheirSize)
{
    std::unique_ptr<TPSCustomer> big = Make(TPSCustomer::kBigGuest);
    // The two matrix entries are the horizontal and the vertical scale, so the guest grows evenly
    // in both directions.
    EXPECT_FLOAT_EQ(1.28f, big->GetBodySprite()->mDrawSpec.mMatrix[0].x);
    EXPECT_FLOAT_EQ(1.28f, big->GetBodySprite()->mDrawSpec.mMatrix[1].y);
    EXPECT_FLOAT_EQ(1.28f, big->GetLegsSprite()->mDrawSpec.mMatrix[0].x);
    // The hearts hang on the body and take on its scale. Their own scale of 1 / 1.28 = 0.78125
    // cancels it.
    EXPECT_FLOAT_EQ(0.78125f, big->GetMoodSprite()->mDrawSpec.mMatrix[0].x);
    std::unique_ptr<TPSCustomer> ordinary = Make(5);
    EXPECT_FLOAT_EQ(1.0f, ordinary->GetBodySprite()->mDrawSpec.mMatrix[0].x);
    EXPECT_FLOAT_EQ(1.0f, ordinary->GetMoodSprite()->mDrawSpec.mMatrix[0].x);
}

TEST_F(PSCustomer, MasksCarryTheGuestsColour)
{
    const TColor tints[] = {TColor(0.5f, 0.5f, 0.5f, 1.0f), TColor(1.0f, 0.0f, 0.0f, 1.0f),
                            TColor(0.0f, 0.8f, 0.0f, 1.0f), TColor(0.0f, 0.0f, 1.0f, 1.0f),
                            TColor(1.0f, 1.0f, 0.0f, 1.0f), TColor(0.8f, 0.04f, 0.9f, 1.0f),
                            TColor(0.0f, 1.0f, 0.8f, 1.0f)};
    // Starts with colour 0. The loop then sets each colour on the same guest, which shows that a
    // new colour replaces the old tint on both masks.
    std::unique_ptr<TPSCustomer> customer = Make(0, 0);
    for (int color = 0; color < 7; ++color)
    {
        customer->SetColor(color);
        EXPECT_EQ(tints[color], customer->GetBodyMaskSprite()->mDrawSpec.mTint) << "colour " << color;
        EXPECT_EQ(tints[color], customer->GetLegsMaskSprite()->mDrawSpec.mTint) << "colour " << color;
    }
    // The loop ended on colour 6, so that is the tint an unknown number has to leave in place.
    customer->SetColor(9);
    EXPECT_EQ(tints[6], customer->GetBodyMaskSprite()->mDrawSpec.mTint) << "an unknown colour keeps the tint";
    EXPECT_EQ(TEffect::kBlendAdditiveAlpha, customer->GetBodyMaskSprite()->mDrawSpec.mBlendMode);
}

TEST_F(PSCustomer, ItFadesInWithinAFifthOfASecondAndThenWaitsInTheRow)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetState(0);
    EXPECT_TRUE(customer->GetBodySprite()->IsVisible());
    // The body is already visible but fully transparent on entry, so the fade starts from nothing.
    EXPECT_FLOAT_EQ(0.0f, customer->GetBodySprite()->mDrawSpec.mAlpha);
    Run(*customer, 0.1f);
    EXPECT_EQ(0, customer->GetState());
    // Halfway through the 0.2 seconds the alpha should be near 0.5. The lower limit of 0.4 leaves
    // room for the frame steps.
    EXPECT_GT(customer->GetBodySprite()->mDrawSpec.mAlpha, 0.4f);
    EXPECT_FLOAT_EQ(customer->GetBodySprite()->mDrawSpec.mAlpha, customer->GetLegsSprite()->mDrawSpec.mAlpha);
    // Together with the first run this makes at least 0.22 seconds, just past the end of the fade,
    // where the guest goes on to state 2 by itself.
    Run(*customer, 0.12f);
    EXPECT_EQ(2, customer->GetState());
    EXPECT_FLOAT_EQ(1.0f, customer->GetBodySprite()->mDrawSpec.mAlpha);
}

TEST_F(PSCustomer, TheSameStateOrAPausedGameChangesNothing)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0);
    customer->SetState(10);
    // Two of the three seconds of reading are over when state 10 is set again. After 1.2 more the
    // total is 3.2 and the guest is done. A restarted timer would stand at only 1.2 and the state
    // would still be 10.
    Run(*customer, 2.0f);
    customer->SetState(10);
    EXPECT_EQ(10, customer->GetState());
    Run(*customer, 1.2f);
    EXPECT_EQ(11, customer->GetState()) << "the menu reading (3 s) was not started again";

    // While the game clock is paused SetState is ignored, not put off: the guest is still in 11
    // until the same call is made again after the pause.
    GameTimer().SetPause(true);
    customer->SetState(25);
    EXPECT_EQ(11, customer->GetState());
    GameTimer().SetPause(false);
    customer->SetState(25);
    EXPECT_EQ(25, customer->GetState());
}

TEST_F(PSCustomer, ReactionsReturnToTheSavedStateWithoutItsEntry)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0);
    customer->SetState(5);
    EXPECT_EQ(2, customer->GetOldState());
    // State 6 comes while the reaction 5 is running. Saving 5 here would send the guest back into
    // a finished reaction, so the saved state stays 2.
    customer->SetState(6);
    EXPECT_EQ(2, customer->GetOldState()) << "upset after glad keeps the row saved";
    Run(*customer, 2.0f);
    EXPECT_EQ(2, customer->GetState());
    EXPECT_EQ(3, customer->GetOldState()) << "after a return the saved state is 3";

    // A reaction over a reaction is never saved: both return to what the first interrupted.
    customer->SetState(10);
    customer->SetState(20);
    customer->SetState(21);
    EXPECT_EQ(10, customer->GetOldState());
    // Goes back directly, without waiting for the reaction to run out. The guest returns to 10,
    // which was saved before 20 and 21, and the saved state is 3 again.
    customer->RestoreOldState();
    EXPECT_EQ(10, customer->GetState());
    EXPECT_EQ(3, customer->GetOldState());
}

TEST_F(PSCustomer, TheFingerOverAWaitingGuestMakesItGreetAndLowerItsHand)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0);
    // Fifty pixels above the guest's position, which falls on the standing figure. The other point
    // is 200 pixels to the side, clear of it.
    const TPoint over(int(kPlace.x), int(kPlace.y) - 50);
    const TPoint away(int(kPlace.x) + 200, int(kPlace.y));
    // The hit test is more than a question here: a hit moves a waiting guest from 2 to 3, and a
    // miss while it greets moves it on to 4. The order of the calls therefore matters.
    EXPECT_TRUE(customer->HitTest(over, TDrawSpec()));
    EXPECT_EQ(3, customer->GetState());
    EXPECT_EQ("customers/01/stand_hello", TextureName(*customer->GetBodySprite()));
    EXPECT_FALSE(customer->HitTest(away, TDrawSpec()));
    EXPECT_EQ(4, customer->GetState());
    Run(*customer, 2.0f);
    EXPECT_EQ(2, customer->GetState()) << "the hand is down";
}

TEST_F(PSCustomer, ItIsNotHitBeforeItHasAppearedOnceGoingOrWhileLocked)
{
    // Used for the states in which the guest stands. The seated point below is shifted by the
    // chair offset, to (292, 344) from (300, 350).
    const TPoint standing(int(kPlace.x), int(kPlace.y) - 50);
    // Seated, the polygon stands by the chair offset (-8, -6).
    const TPoint seated(int(kPlace.x) - 8, int(kPlace.y) - 56);
    struct TCase
    {
        int state;
        TPoint point;
        bool hit;
    };
    // Standing in state 2 before it has appeared (drawn), she is not hit yet.
    const TCase cases[] = {{0, standing, false}, {2, standing, false}, {8, seated, true},
                           {11, seated, true},   {25, seated, true},   {26, seated, false},
                           {27, seated, false},  {28, seated, false},  {29, seated, false}};
    for (const TCase& c : cases)
    {
        // Built with Make and never updated, so the standing rows test a guest that has not yet
        // appeared.
        std::unique_ptr<TPSCustomer> customer = Make(0);
        customer->SetState(c.state);
        customer->SetPosition(kPlace, false);
        EXPECT_EQ(c.hit, customer->HitTest(c.point, TDrawSpec())) << "state " << c.state;
    }
    // Arrived and standing, she is taken where she is drawn within her box, and not while locked.
    EXPECT_TRUE(Arrived(0)->HitTest(standing, TDrawSpec())) << "drawn at " << standing.x << ", " << standing.y;
    std::unique_ptr<TPSCustomer> locked = Arrived(0);
    locked->mLocked = true;
    EXPECT_FALSE(locked->HitTest(standing, TDrawSpec()));
    // A locked guest also has to keep its state. Going to 3 here would mean that it greeted the
    // finger despite the lock.
    EXPECT_EQ(2, locked->GetState());
}

TEST_F(PSCustomer, AMissingTypeElementReadsZerosAndSaysSo)
{
    // The capture must exist before Make, because the messages come while the type's configuration
    // is being read.
    Testing::TDebugCapture debug;
    // Type 20 looks for the element customer21, following the same count from 1 as the picture
    // folders. Both configuration files are named in the messages.
    std::unique_ptr<TPSCustomer> customer = Make(20);
    EXPECT_TRUE(debug.Contains("customer21")) << debug.Text();
    EXPECT_TRUE(debug.Contains("c_customers.xml")) << debug.Text();
    EXPECT_TRUE(debug.Contains("c_customers_boxes.xml")) << debug.Text();
    EXPECT_EQ(TVec2(0.0f, 0.0f), customer->GetChairOffset());
    // Picture names are put together from the type number, so they still come out without an
    // element. Only the values read from the files fall back to zero.
    EXPECT_EQ("customers/21/stand_happy", Text(customer->GetTextureName(2, 0)));
    customer->SetState(2);
    EXPECT_FALSE(customer->HitTest(TPoint(int(kPlace.x), int(kPlace.y)), TDrawSpec())) << "no touch area";
}

TEST_F(PSCustomer, TheBonusStandsOverThePlateBesideTheChair)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetState(8);
    customer->SetPosition(kPlace, true);
    // Chair offset (-8, -6), plate offset (40, 6): once each, x with x, y with y.
    EXPECT_EQ(TVec2(kPlace.x - 8.0f + 40.0f + 10.0f, kPlace.y - 6.0f + 6.0f - 22.0f),
              Where(*customer->GetBonusSprite()));
    EXPECT_EQ(TVec2(kPlace.x + 40.0f, kPlace.y - 14.0f), Where(*customer->GetMoneySprite()));
    // Seated, the body moves by the chair offset to (292, 394). The legs add their own (6, 22) to
    // that and stand at (298, 416).
    EXPECT_EQ(kPlace + TVec2(-8.0f, -6.0f), Where(*customer->GetBodySprite()));
    EXPECT_EQ(kPlace + TVec2(-8.0f + 6.0f, -6.0f + 22.0f), Where(*customer->GetLegsSprite()));
}

TEST_F(PSCustomer, StandingItsPicturesAreNotMovedByTheChair)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0);
    // The same type has a chair offset of (-8, -6), but it must not be applied while the guest
    // stands in the row.
    EXPECT_EQ(kPlace, Where(*customer->GetBodySprite()));
    EXPECT_EQ(TVec2(34.0f, -80.0f), Where(*customer->GetMoodSprite())) << "relative to the body";
    EXPECT_EQ(TVec2(-16.0f, -70.0f), Where(*customer->GetSteamSprite(true)));
    // The steam on this side is the mirrored picture, so the flag is checked together with its
    // position.
    EXPECT_TRUE(customer->GetSteamSprite(true)->mDrawSpec.mFlags & TDrawSpec::kMirrorHorizontal);
}

TEST_F(PSCustomer, TurningLeftMirrorsTheSeatedOffsetsOnce)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetState(8);
    customer->SetLeftDir(true);
    // Called twice on purpose. If each call flipped the sign, the second would undo the first and
    // the x offset would be -8 again.
    customer->SetLeftDir(true);
    EXPECT_TRUE(customer->IsFacingLeft());
    EXPECT_EQ(TVec2(8.0f, -6.0f), customer->GetChairOffset());
    customer->SetPosition(kPlace, true);
    const TVec2 bubbleLeft = customer->GetCloud().GetPosition();
    // On the left the bubble stands at (244, 220) and on the right at (356, 260). The x distance
    // of 56 is mirrored, and the left one is also 40 pixels higher.
    EXPECT_EQ(kPlace + TVec2(-56.0f, -180.0f), bubbleLeft) << "40 pixels up";
    customer->SetLeftDir(false);
    // The position is set again after turning, before the bubble's place is read for the other
    // side.
    customer->SetPosition(kPlace, true);
    EXPECT_EQ(kPlace + TVec2(56.0f, -140.0f), customer->GetCloud().GetPosition());
    EXPECT_EQ(TVec2(-8.0f, -6.0f), customer->GetChairOffset());
}

TEST_F(PSCustomer, LayersStackAroundTheBody)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetLayer(200);
    EXPECT_EQ(200, customer->GetLayer());
    // The parts are layered relative to the guest's 200: plate -4 and legs -15 lie behind it,
    // money +1, body +3 and bubble +7 in front.
    EXPECT_EQ(203, customer->GetBodySprite()->GetLayer());
    EXPECT_EQ(185, customer->GetLegsSprite()->GetLayer());
    EXPECT_EQ(201, customer->GetMoneySprite()->GetLayer());
    EXPECT_EQ(207, customer->GetCloud().GetLayer());
    EXPECT_EQ(196, customer->GetPlate().GetLayer());
    EXPECT_EQ(200, customer->GetLayerBeforePhoto());
    customer->SetLayer(400); // the photo layer
    // The layer for the photo must not replace the remembered one, or the guest could not be put
    // back to 200 afterwards.
    EXPECT_EQ(200, customer->GetLayerBeforePhoto());
    customer->SetCustomerPictureLayer(300);
    EXPECT_EQ(304, customer->GetBodySprite()->GetLayer());
}

// One meal from the order to the dirty dish. The eating state depends on the order and, for the
// main dish, on the chili count as well.
struct TMealCase
{
    int order;
    int chili;
    int eatingState;
    int leftOnTable; // plate code after eating
};

TEST_F(PSCustomer, EatingLeavesTheDishOfItsKindAndEndsReadyToPay)
{
    // The main dish 1100100 goes to 14, 15 or 16 with 0, 1 or 2 chili. Orders 4 and 5 have their
    // own states, 17 and 19. Order 5 is the one row that leaves plate code 2 instead of 3.
    const TMealCase cases[] = {
        {1100100, 0, 14, 3}, {1100100, 1, 15, 3}, {1100100, 2, 16, 3}, {4, 0, 17, 3}, {5, 0, 19, 2},
    };
    for (const TMealCase& c : cases)
    {
        std::unique_ptr<TPSCustomer> customer = Arrived(0);
        customer->SetOrder(c.order);
        customer->SetState(10);
        // Reading the menu takes 3 seconds, so after 3.5 the guest is in 11 and ready to be
        // served.
        Run(*customer, 3.5f);
        ASSERT_EQ(11, customer->GetState());
        Run(*customer, 0.5f); // the bubble has faded in
        TPSItemInfo served;
        // The served item carries the code that was ordered, and its chili count decides how the
        // guest eats.
        served.code = c.order;
        served.chili = c.chili;
        ASSERT_TRUE(customer->SetItem(served)) << "order " << c.order;
        EXPECT_EQ(c.eatingState, customer->GetState());
        // Long enough for every row to finish eating. The guest then stays in 25 until it is asked
        // to pay.
        Run(*customer, 8.0f);
        EXPECT_EQ(25, customer->GetState()) << "order " << c.order;
        EXPECT_EQ(c.leftOnTable, customer->GetPlate().GetItem().code) << "order " << c.order;
    }
}

TEST_F(PSCustomer, YoghurtLeavesNothingAndTheGuestGoesStraightToGone)
{
    // Placed straight into the eating state 18, without arrival or order, since only what follows
    // the meal matters here.
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetState(18);
    Run(*customer, 4.5f);
    EXPECT_EQ(25, customer->GetState());
    EXPECT_EQ(0, customer->GetPlate().GetItem().code);
    // An empty item stands for a plain tap. In state 25 it is accepted as the request to pay.
    TPSItemInfo tap;
    EXPECT_TRUE(customer->SetItem(tap)) << "pays";
    EXPECT_EQ(26, customer->GetState());
    Run(*customer, 0.5f);
    // With the plate at code 0 the guest passes from 26 to 29 without stopping in 28, the state in
    // which a dirty dish is waited for.
    EXPECT_EQ(29, customer->GetState()) << "no dirty dish to wait for";
}

TEST_F(PSCustomer, AGuestWithADirtyDishWaitsForTheClearing)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetOrder(1100100);
    customer->SetState(14);
    Run(*customer, 7.0f);
    ASSERT_EQ(25, customer->GetState());
    // The same empty item means two things in this test: in state 25 it makes the guest pay, and
    // in 28 further down it clears the table.
    ASSERT_TRUE(customer->SetItem(TPSItemInfo()));
    Run(*customer, 0.5f);
    EXPECT_EQ(28, customer->GetState());
    EXPECT_FALSE(customer->GetBodySprite()->IsVisible());
    // The guest itself is no longer visible, but it still holds the dirty dish and reports its
    // code until the table is cleared.
    EXPECT_EQ(3, customer->GetItem().code);
    EXPECT_TRUE(customer->SetItem(TPSItemInfo())) << "cleared";
    EXPECT_EQ(29, customer->GetState());
    EXPECT_EQ(0, customer->GetPlate().GetItem().code);
}

TEST_F(PSCustomer, AGuestHeldOverATableWhoseMoodRunsOutLeavesThroughTheRow)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0);
    // Seated without having gone through the menu, as when the guest is held over a table. Only
    // then is the whole mood taken away.
    customer->SetState(8);
    customer->DecreaseMood(TPSCustomer::kMaxMood);
    Run(*customer, 0.04f);
    // The empty mood is noticed in the update, not in DecreaseMood. The guest goes to state 1 with
    // its standing picture, not a seated one, and is gone half a second later.
    EXPECT_EQ(1, customer->GetState());
    EXPECT_EQ("customers/01/stand_very_angry", TextureName(*customer->GetBodySprite()));
    Run(*customer, 0.5f);
    EXPECT_EQ(29, customer->GetState());
}

TEST_F(PSCustomer, TheSnackShowsInTheHandAtTheBodysAnchor)
{
    std::unique_ptr<TPSCustomer> customer = Make(0);
    customer->SetOrder(4);
    customer->SetState(17);
    Run(*customer, 0.1f);
    // The reference stays with the same sprite, so the last check sees it hidden after the state
    // has changed.
    const TSpritePtr& snack = customer->GetCustomerItem().GetPictureSprite();
    int x = 0, y = 0;
    const int frame = customer->GetBodySprite()->GetCurrentFrame();
    // The hand is an anchor point stored with each frame of the body's texture, and not every
    // frame has to have one. Both outcomes are checked, so the test does not depend on which frame
    // is showing.
    if (customer->GetBodySprite()->GetAnimatedTexture()->GetAnchorPoint(frame, str("donut"), &x, &y))
    {
        EXPECT_TRUE(snack->IsVisible());
        // The anchor is measured from the body, which sits at the place plus the chair offset of
        // (-8, -6).
        EXPECT_EQ(kPlace + TVec2(-8.0f + float(x), -6.0f + float(y)), Where(*snack));
    }
    else
    {
        EXPECT_FALSE(snack->IsVisible()) << "a frame without the anchor hides it";
    }
    customer->SetState(25);
    // One more update is needed after the change to 25, since the snack is shown or hidden while
    // the guest is updated.
    Run(*customer, 0.04f);
    EXPECT_FALSE(snack->IsVisible());
}

TEST_F(PSCustomer, ARedGuestsMaskIsDrawnRed)
{
    std::unique_ptr<TPSCustomer> customer = Arrived(0, 1);
    Draw();
    SavePicture("ps_red_guest");
    // The mask adds its colour to the shirt (additive blending): red stands far above the rest.
    const uint32_t shirt = Pixel(int(kPlace.x), int(kPlace.y) - 60);
    // Splits the ARGB value into its channels. The sample lies on the shirt, 60 pixels above the
    // guest's position.
    const uint32_t red = (shirt >> 16) & 0xFF, green = (shirt >> 8) & 0xFF, blue = shirt & 0xFF;
    EXPECT_GE(red, 200u) << std::hex << shirt;
    // A bright white shirt would pass the limit of 200 as well. The lead of 40 over green and blue
    // is what shows that the colour is red.
    EXPECT_GE(red, green + 40u) << std::hex << shirt;
    EXPECT_GE(red, blue + 40u) << std::hex << shirt;
}

} // namespace
