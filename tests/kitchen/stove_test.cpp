// The stove on the game clock: its cooking states up to the burnt product, the warning sound, the
// tutorial holds, the coal glow, and its quality requests answered at the trigger.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "kitchen/heat_helpers.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/stove.h"
#include "shell/utils.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"

using kitchen_test::TParsedXml;
using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;

namespace {

// Meat cooks 2 s, is safe 1 s, overcooks 1 s, warns 1 s (the sound 0.4 s before it burns); a
// request opens 0.5 s after cooking starts and waits 1 s.
const char* const kStove = R"(<o_stove offset_cook_progress="50 0" offset_pan="0 -6" offset_quality_request="0 -80"
    offset_quality_trigger="0 46" texture_pan="restaurants/log_ride/kitchen/stove/pan"
    texture_cook_progress="restaurants/log_ride/kitchen/stove/cook_progress"
    texture_bad_progress="restaurants/log_ride/kitchen/stove/bad_progress"
    texture_safe_flame="restaurants/log_ride/kitchen/stove/safe_flame"
    texture_coals="restaurants/log_ride/kitchen/stove/coals" time_coals="1 1"
    burnt_meat="meat_bad" product_meat_raw="restaurants/log_ride/items/meat_raw"
    product_meat="restaurants/log_ride/kitchen/stove/meat" product_meat_bad="restaurants/log_ride/items/meat_bad"
    quality_meat_raw="restaurants/log_ride/kitchen/stove/meat" offset_product="0 -10" offset_product_meat_raw="3 -12"
    sound_cooking_meat_raw_1="audio/sfx/game/stove_sizzle" sound_ready_meat_1="audio/sfx/game/stove_ready">
  <level1 pos="500 600" layer="40" cooking_delay="1" burning_time="1" burning_delay="1" burn_sound_lead="0.4"
      quality_delay_time_min="0.5" quality_delay_time_max="0.5" quality_wait_time="1">
    <work raw="meat_raw" product="meat" time="2"/><work raw="potato_raw" product="potato" time="2"/>
    <trigger texture="restaurants/log_ride/kitchen/stove/trigger"><bbox x1="-16" y1="-12" x2="16" y2="-12" x3="16" y3="12" x4="-16" y4="12"/></trigger>
  </level1>
</o_stove>)";

// Drives a stove built from kStove or an edited copy of it. The trigger is created by the stove
// but not owned by it, so the fixture takes it over in place of the level's list.
class KitchenStove : public RestaurantTest
{
protected:
    // The stove holds a pointer to its trigger, so it is destroyed first. Member destruction would
    // do the reverse, since mTrigger is declared last, and both have to be gone before the base
    // fixture is torn down.
    void TearDown() override
    {
        mStove.reset();
        mTrigger.reset();
        RestaurantTest::TearDown();
    }
    // The safe flames upgrade lives in the shared user data, so it is written on each call, on or
    // off, and an earlier choice does not carry over. The trigger already exists after
    // construction and is taken over before Init. On a repeated call the old stove is replaced
    // before the old trigger is deleted, the same order as in TearDown.
    void Make(const std::string& xml = kStove, bool safeFlames = false)
    {
        TUserData::GetInstance()->mLevelData.mUpgStoveSafeFlames = safeFlames ? 1 : 0;
        mXml = std::make_unique<TParsedXml>(xml);
        mStove = std::make_unique<TLRStove>();
        mTrigger.reset(mStove->GetQualityTrigger()); // the level's list owns it
        mStove->Init(Level(), mXml->Root());
        mStove->SetupPos(Level());
    }
    // Finds the level directly under the root, as kStove has it. The game's own o_stove keeps its
    // levels one element deeper, below an element such as center.
    VT51::TiXmlElement* Level() { return mXml->Root()->FirstChildElement(VT51::str("level1")); }
    void Run(float seconds, uint32_t ms = 50)
    {
        // The tolerance keeps float rounding from adding a frame, which matters where a time is a
        // difference: 2.2 - 1.9 should give six frames of 50 ms, not seven.
        for (float t = 0; t < seconds - 0.0001f; t += float(ms) / 1000.0f)
            Frame(ms, [this](float dt) { mStove->Update(dt); });
    }

    std::optional<TPlayDoubles> mPlay{std::in_place};
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRStove> mStove;
    std::unique_ptr<TLRTrigger> mTrigger;
};

TEST_F(KitchenStove, CooksOvercooksAndBurns)
{
    Make();
    EXPECT_EQ(TLRHeatStation::kStateIdle, mStove->GetState());
    EXPECT_TRUE(mStove->IsObjectID(kObjStation));
    mStove->Run(kProductMeatRaw);
    EXPECT_TRUE(mStove->GetPan()->IsVisible());
    EXPECT_TRUE(mStove->GetProductSprite()->IsVisible());
    // 500 from the level's pos plus 3 from offset_product_meat_raw. The general offset_product has
    // x 0 and would leave the sprite at 500.
    EXPECT_FLOAT_EQ(503.0f, mStove->GetProductSprite()->mDrawSpec.mMatrix[2].x) << "the raw meat's own offset";
    EXPECT_EQ(1, Played("audio/sfx/game/stove_sizzle"));
    mStove->GetQualityTrigger()->Interact(); // nothing asked yet

    // The count is shared user data, so the test compares against its value before the burning.
    // The stove then stays burnt for about 4 s, and the product must still be counted once.
    const int burnt = TUserData::GetInstance()->mLevelData.mBurnCount;
    // seconds from the start, the state then
    const struct
    {
        // States 1 to 5 are cooking, cooked, overcooking, burn warning and burnt. They change at
        // 2, 3, 4 and 5 s, and the rows look 0.1 s before and 0.2 s after each change, which
        // leaves room for a frame of drift.
        float at;
        int state;
    } table[] = {{1.9f, 1}, {2.2f, 2}, {2.9f, 2}, {3.2f, 3}, {3.9f, 3}, {4.2f, 4}, {4.9f, 4}, {5.2f, 5}, {9.0f, 5}};
    float now = 0.0f;
    for (const auto& row : table)
    {
        Run(row.at - now);
        now = row.at;
        EXPECT_EQ(row.state, mStove->GetState()) << "at " << row.at << " s";
    }
    EXPECT_EQ(1, Played("audio/sfx/game/stove_ready"));
    EXPECT_EQ(1, Played(TLRHeatStation::kWarningSound));
    EXPECT_EQ(kProductMeatBad, mStove->GetProductType());
    EXPECT_EQ(burnt + 1, TUserData::GetInstance()->mLevelData.mBurnCount);
    EXPECT_TRUE(mStove->GetBadSteam()->IsVisible());
    EXPECT_FALSE(mStove->GetSteam()->IsVisible());

    EXPECT_EQ(kProductMeatBad, mStove->Take());
    EXPECT_EQ(TLRHeatStation::kStateIdle, mStove->GetState());
    EXPECT_FALSE(mStove->GetPan()->IsVisible());
    EXPECT_FALSE(mStove->GetBadSteam()->IsVisible());
}

// Cooking 2 s, the safe second and the overcooking second put the warning at 4 s, and the sound is
// due 1 - 0.4 = 0.6 s into it. At about 0.5 s it is still silent and at 0.7 s it has played. The
// sound's clock runs on while the tutorial holds cooking; the step to burnt does not.
TEST_F(KitchenStove, WarnsLeadSecondsBeforeBurningAlsoWhileTheTutorialHoldsCooking)
{
    Make();
    mStove->Run(kProductPotatoRaw);
    Run(4.1f); // into the warning
    ASSERT_EQ(TLRHeatStation::kStateBurnWarning, mStove->GetState());
    mPlay->Record().noCooking = true;
    Run(0.4f);
    EXPECT_EQ(0, Played(TLRHeatStation::kWarningSound));
    Run(0.2f);
    EXPECT_EQ(1, Played(TLRHeatStation::kWarningSound)) << "0.6 s into the warning";
    Run(3.0f);
    EXPECT_EQ(TLRHeatStation::kStateBurnWarning, mStove->GetState()) << "the burning waits";
    EXPECT_EQ(1, Played(TLRHeatStation::kWarningSound)) << "once per warning";
    EXPECT_EQ(kProductPotato, mStove->GetProductType()) << "no burnt potato configured";
    mPlay->Record().noCooking = false;
    // One second covers whatever is left of burning_delay after the hold.
    Run(1.0f);
    EXPECT_EQ(TLRHeatStation::kStateBurnt, mStove->GetState());
    EXPECT_EQ(kProductPotato, mStove->GetProductType()) << "without a burnt product it stays itself";
}

TEST_F(KitchenStove, ACookingDelayOfZeroOvercooksInTheCompletingUpdate)
{
    std::string xml = kStove;
    // The attribute must stand in kStove exactly as written here: if find() misses, replace()
    // throws std::out_of_range and the test fails before it has made a stove.
    xml.replace(xml.find("cooking_delay=\"1\""), 17, "cooking_delay=\"0\"");
    Make(xml);
    mStove->Run(kProductMeatRaw);
    Run(1.95f);
    ASSERT_EQ(TLRHeatStation::kStateCooking, mStove->GetState());
    // These two frames cross the 2 s mark. With no delay the stove must not be found resting in
    // the cooked state, where the usual 1 s delay would keep it until 3 s.
    Run(0.1f);
    EXPECT_EQ(TLRHeatStation::kStateOvercooking, mStove->GetState());
}

TEST_F(KitchenStove, TakingStepsHoldTheCookedProduct)
{
    for (eTutorial step : {kTutorialLrSandwichTakeBread, kTutorialLrSandwichTakeCutlet, kTutorialHhEyesTakeProd,
                           kTutorialHhPastaTakeProduct, kTutorialSubTakeBread, kTutorialSubTakeTomato,
                           kTutorialSubTakeProduct, kTutorialTtTakeProduct, kTutorialTtToCustomer})
    {
        // Safe flames are switched on because the flame is checked while the product is held.
        Make(kStove, true);
        mPlay->Record().currentStep = step;
        mStove->Run(kProductMeatRaw);
        // 8 s is well past the 5 s in which an unheld product burns, so a step that did not hold
        // would show as burnt.
        Run(8.0f, 200);
        EXPECT_EQ(TLRHeatStation::kStateCooked, mStove->GetState()) << TTags<eTutorial>::getTag(step).get_utf8();
        EXPECT_TRUE(mStove->GetSafeFlame()->IsVisible());
        // Held past its delay the flame's progress is negative: clamped, it shows the first frame.
        EXPECT_EQ(0, mStove->GetSafeFlame()->GetCurrentFrame());
    }
    // Goes on with the stove of the loop's last step. Its delay ran out during the hold, so
    // overcooking starts within 0.1 s of the release and not after another full second.
    mPlay->Record().currentStep = kTutorialLrSoupTakeSoup; // a burner's step, not the stove's
    Run(0.1f);
    EXPECT_EQ(TLRHeatStation::kStateOvercooking, mStove->GetState());
    EXPECT_TRUE(mStove->GetBurnIcon()->IsVisible()) << "safe flames show the burn icon";
    EXPECT_FALSE(mStove->GetSafeFlame()->IsVisible());
}

TEST_F(KitchenStove, WithoutSafeFlamesNeitherFlameNorIconShows)
{
    Make();
    mStove->Run(kProductMeatRaw);
    // Six seconds in half-second steps visit every state up to burnt, which is reached at 5 s, so
    // a flame or icon showing in any of them is caught.
    for (int i = 0; i < 12; ++i)
    {
        Run(0.5f);
        EXPECT_FALSE(mStove->GetSafeFlame()->IsVisible());
        EXPECT_FALSE(mStove->GetBurnIcon()->IsVisible());
    }
    EXPECT_EQ(TLRHeatStation::kStateBurnt, mStove->GetState()) << "the same timings";
}

TEST_F(KitchenStove, CoalGlowFallsThenRises)
{
    Make();
    EXPECT_FALSE(mStove->IsCoalGlowRising());
    Run(0.5f);
    EXPECT_NEAR(0.5f, mStove->GetCoals()->mDrawSpec.mAlpha, 0.03f);
    Run(0.3f);
    EXPECT_NEAR(0.2f, mStove->GetCoals()->mDrawSpec.mAlpha, 0.03f) << "falling";
    Run(0.4f);
    EXPECT_TRUE(mStove->IsCoalGlowRising());
    EXPECT_NEAR(0.2f, mStove->GetCoals()->mDrawSpec.mAlpha, 0.03f) << "rising";
    mPlay->Record().noCooking = true;
    Run(0.3f);
    EXPECT_NEAR(0.5f, mStove->GetCoals()->mDrawSpec.mAlpha, 0.03f) << "also while cooking is held";
}

// ---- quality requests ----

TEST_F(KitchenStove, TheDelayOpensARequest)
{
    Make();
    mStove->Run(kProductMeatRaw);
    EXPECT_EQ(TLRHeatStation::kRequestWaiting, mStove->GetRequestState());
    EXPECT_FALSE(mStove->GetQualityTrigger()->Active());
    // The shortest and longest delay are both 0.5 s in kStove, so the moment of opening is fixed.
    // At 0.55 s the bubble has just begun its half-second fade, hence the appearing state below.
    Run(0.55f);
    EXPECT_EQ(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
    EXPECT_TRUE(mStove->GetQualityTrigger()->Active());
    EXPECT_EQ(TLRQualityRequest::kStateAppearing, mStove->GetQualityRequest().GetState());
    EXPECT_EQ(1, Played(TLRHeatStation::kRequestSound));
    EXPECT_NE(nullptr, mStove->GetQualityRequest().GetObjectSprite()->GetTexture()) << "the raw meat's picture";
    // Opening a request tries the wait step of each lesson, whatever step is current. The log runs
    // from the start of the test, so this also shows that putting the meat on reports no step.
    EXPECT_EQ(std::vector<eTutorial>({kTutorialTtWait, kTutorialSubWait, kTutorialHhPastaWait, kTutorialHhEyesWait,
                                      kTutorialLrSandwichWait}),
              mPlay->Record().completeCalls);
}

TEST_F(KitchenStove, ARequestUsedInTimeMakesTheProductQuality)
{
    Make();
    mStove->Run(kProductMeatRaw);
    // The request is open from 0.5 to 1.5 s, so this answers it halfway through, with the meat
    // still cooking until 2 s.
    Run(1.0f);
    // Drops the wait steps logged when the request opened, leaving just those that the answer
    // reports.
    mPlay->Record().completeCalls.clear();
    mStove->GetQualityTrigger()->Interact(); // the heroine at the trigger
    EXPECT_EQ(TLRHeatStation::kRequestClosed, mStove->GetRequestState());
    EXPECT_FALSE(mStove->GetQualityTrigger()->Active());
    EXPECT_EQ(TLRQualityRequest::kStateDisappearing, mStove->GetQualityRequest().GetState());
    EXPECT_EQ(1, Played(TLRHeatStation::kAnsweredSound));
    EXPECT_TRUE(mStove->IsQuality());
    EXPECT_EQ(std::vector<eTutorial>({kTutorialTtTurn2, kTutorialTtTurn, kTutorialSubTurn, kTutorialHhPastaTurn,
                                      kTutorialHhEyesTurn, kTutorialLrSandwichTurn}),
              mPlay->Record().completeCalls);
    // Takes the stove past 2 s: quality earned while the meat was raw must carry over to the
    // cooked product.
    Run(1.2f);
    EXPECT_EQ(kProductMeat, mStove->GetProductType());
    EXPECT_TRUE(mStove->IsQuality());
}

TEST_F(KitchenStove, ATimedOutRequestGivesNoQuality)
{
    Make();
    mStove->Run(kProductMeatRaw);
    // The request opened at 0.5 s and waits 1 s, so it has closed by 1.6 s. The trigger is then
    // used too late, and the next second lets the meat finish to show that no quality comes of it.
    Run(1.6f);
    EXPECT_EQ(TLRHeatStation::kRequestClosed, mStove->GetRequestState());
    EXPECT_FALSE(mStove->GetQualityTrigger()->Active());
    mStove->GetQualityTrigger()->Interact();
    Run(1.0f);
    EXPECT_FALSE(mStove->IsQuality());
}

// Every world's turn step waits for the player's turn, however long they take to read it: the
// tree tops' lesson turns two stoves, one after the other.
TEST_F(KitchenStove, TurnStepsKeepARequestOpen)
{
    for (eTutorial step : {kTutorialLrSandwichTurn, kTutorialHhEyesTurn, kTutorialHhPastaTurn, kTutorialSubTurn,
                           kTutorialTtTurn, kTutorialTtTurn2})
    {
        SCOPED_TRACE(step);
        Make();
        mPlay->Record().currentStep = step;
        mStove->Run(kProductMeatRaw);
        // Far beyond 1.5 s, when the request would otherwise time out, and past the end of cooking
        // at 2 s, yet before overcooking would begin at 3 s. Full alpha shows that the bubble has
        // not begun to fade either.
        Run(2.9f);
        EXPECT_EQ(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
        EXPECT_FLOAT_EQ(1.0f, mStove->GetQualityRequest().GetAlpha());
    }
}

TEST_F(KitchenStove, ARequestOpenWhenOvercookingStartsStaysUsable)
{
    std::string xml = kStove;
    // Opening after 2.5 s puts the request between the end of cooking at 2 s and the start of
    // overcooking at 3 s. The longer wait of 5 s below keeps it from timing out while the test
    // looks at it.
    xml.replace(xml.find("quality_delay_time_min=\"0.5\" quality_delay_time_max=\"0.5\""), 58,
                "quality_delay_time_min=\"2.5\" quality_delay_time_max=\"2.5\"");
    xml.replace(xml.find("quality_wait_time=\"1\""), 21, "quality_wait_time=\"5\"");
    Make(xml);
    mStove->Run(kProductMeatRaw);
    Run(3.2f);
    ASSERT_EQ(TLRHeatStation::kStateOvercooking, mStove->GetState());
    EXPECT_EQ(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
    const float alpha = mStove->GetQualityRequest().GetAlpha();
    // Overcooking freezes the bubble's alpha but not the trigger, so the request can still be
    // answered although nothing on screen moves.
    Run(0.3f);
    EXPECT_FLOAT_EQ(alpha, mStove->GetQualityRequest().GetAlpha()) << "the bubble stands still";
    mStove->GetQualityTrigger()->Interact();
    EXPECT_TRUE(mStove->IsQuality()) << "the overcooking product";
}

TEST_F(KitchenStove, TakingTheProductClosesAnOpenRequestSilently)
{
    std::string xml = kStove;
    // With the usual 1 s wait the request would be gone by 1.5 s. Waiting 5 s keeps it open past 2
    // s, so the product can be taken while it is cooked and the request still open.
    xml.replace(xml.find("quality_wait_time=\"1\""), 21, "quality_wait_time=\"5\"");
    Make(xml);
    mStove->Run(kProductMeatRaw);
    Run(2.2f);
    ASSERT_EQ(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
    ASSERT_EQ(TLRHeatStation::kStateCooked, mStove->GetState());
    // Emptied so that the check after Take() shows that closing the request this way completes no
    // turn step.
    mPlay->Record().completeCalls.clear();
    EXPECT_EQ(kProductMeat, mStove->Take());
    EXPECT_EQ(TLRHeatStation::kRequestClosed, mStove->GetRequestState());
    EXPECT_FALSE(mStove->GetQualityTrigger()->Active());
    EXPECT_EQ(TLRQualityRequest::kStateDisappearing, mStove->GetQualityRequest().GetState());
    EXPECT_EQ(0, Played(TLRHeatStation::kAnsweredSound));
    EXPECT_TRUE(mPlay->Record().completeCalls.empty());

    mStove->GetQualityTrigger()->Interact(); // too late: nothing to answer
    // The potato gets a request of its own, which stays unanswered. Neither the request closed by
    // taking the meat nor the late use of the trigger may count for it.
    mStove->Run(kProductPotatoRaw);
    Run(2.1f);
    EXPECT_EQ(kProductPotato, mStove->GetProductType());
    EXPECT_FALSE(mStove->IsQuality()) << "the next product is not quality";
}

// ---- read back ----

TEST_F(KitchenStove, ACookingStoveShowsPanProductAndAFillingBar)
{
    // Uses the game's own stove config instead of kStove, so the picture is drawn with the real
    // layout and timings.
    std::unique_ptr<TLRStove> stove = std::make_unique<TLRStove>();
    // This local stove's trigger goes to the fixture as well, which deletes it in TearDown after
    // the stove has gone.
    mTrigger.reset(stove->GetQualityTrigger());
    VT51::TiXmlElement* level =
        ObjectRoot("o_stove")->FirstChildElement(VT51::str("center"))->FirstChildElement(VT51::str("level1"));
    stove->Init(level, ObjectRoot("o_stove"));
    stove->SetupPos(level);
    const VT51::TVec2 at = stove->GetPosition();
    Draw();
    const uint32_t emptyPan = Pixel(int(at.x), int(at.y) - 6);
    stove->Run(kProductMeatRaw);
    // Three seconds must leave the meat partly cooked: the bar has to have filled past its lower
    // sample but not yet reached the upper one, so the cooking time in the config bounds this
    // number.
    for (int i = 0; i < 30; ++i)
        Frame(100, [&](float dt) { stove->Update(dt); });
    Draw();
    SavePicture("stove_cooking");
    EXPECT_NE(emptyPan, Pixel(int(at.x), int(at.y) - 10)) << "pan and meat";
    // The bar (frame by progress) fills from the bottom: its lower part amber (not done yet), its
    // top still dark; once the meat is done, the whole bar is green.
    const int barX = int(at.x) + 52, barY = int(at.y) - 10;
    // Pixels carry red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight. The values
    // are unsigned, so the margins below are added to the smaller side; a subtraction could wrap
    // round.
    const auto red = [](uint32_t pixel) { return (pixel >> 16) & 0xFF; };
    const auto green = [](uint32_t pixel) { return (pixel >> 8) & 0xFF; };
    const auto blue = [](uint32_t pixel) { return pixel & 0xFF; };
    const uint32_t low = Pixel(barX, barY + 20), high = Pixel(barX, barY - 24);
    EXPECT_GT(red(low), green(low)) << std::hex << low;
    EXPECT_GT(green(low), blue(low) + 0x60) << std::hex << low;
    EXPECT_LT(green(high), 0x80u) << std::hex << high;
    // Stops as soon as cooking ends, so the bar is drawn before the product can overcook. The
    // limit of 40 frames keeps a stove that never finishes from looping for ever.
    for (int i = 0; i < 40 && stove->GetState() == TLRHeatStation::kStateCooking; ++i)
        Frame(100, [&](float dt) { stove->Update(dt); });
    Draw();
    for (const uint32_t done : {Pixel(barX, barY + 20), Pixel(barX, barY - 24)})
        EXPECT_GT(green(done), red(done) + 0x40) << std::hex << done;
    stove.reset();
}

TEST_F(KitchenStove, TheBubbleFadesInOverHalfASecond)
{
    Make();
    mStove->Run(kProductMeatRaw);
    Run(0.55f);
    ASSERT_EQ(TLRQualityRequest::kStateAppearing, mStove->GetQualityRequest().GetState());
    const VT51::TVec2 bubble = mStove->GetQualityRequest().GetPosition();
    const float opened = mStove->GetQualityRequest().GetAlpha();
    // The alpha must start below 0.5, or the half added by the next quarter second would run into
    // the upper limit of 1 and the rate could not be measured.
    ASSERT_LT(opened, 0.5f);
    Run(0.25f);
    EXPECT_NEAR(opened + 0.5f, mStove->GetQualityRequest().GetAlpha(), 0.01f) << "2 per second";
    Draw();
    const uint32_t half = Pixel(int(bubble.x), int(bubble.y) - 20);
    // Brings the time since opening to about 0.6 s, past the half-second fade, while the request,
    // open until 1.5 s, is not yet about to time out.
    Run(0.3f);
    EXPECT_EQ(TLRQualityRequest::kStateShown, mStove->GetQualityRequest().GetState());
    Draw();
    const uint32_t full = Pixel(int(bubble.x), int(bubble.y) - 20);
    // Compares the blue channel alone, which is enough because a white cloud raises it as it
    // covers the background.
    EXPECT_GT(full & 0xFF, half & 0xFF) << std::hex << half << " " << full << ": the white cloud grows opaque";
}

} // namespace
