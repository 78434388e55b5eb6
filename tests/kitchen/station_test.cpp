// The cooking station on the game clock: work, completion, taking, autorun, quality wearing off,
// the tutorial holding its timers and its completion, and the progress bar growing upward.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/gauge.h"
#include "restaurant/kitchen/station.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"
#include "toolkit/quality.h"

using kitchen_test::TParsedXml;
using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;

namespace {

// Two lines take raw meat on purpose: the 2 s line gives meat and the later 9 s line gives spoiled
// meat, so the tests can tell a first-match lookup from any other. The XML comment between the
// lines checks that the work table skips nodes that are not elements.
const char* const kGrill = R"(<level1 pos="400 300" texture="restaurants/log_ride/kitchen/coffee_machine"
    work_sound="audio/sfx/game/coffee_work" ready_sound="audio/sfx/game/coffee_ready" quality="1"
    quality_decrease_time="12" texture_progress="restaurants/log_ride/kitchen/progress_coffee">
  <work raw="meat_raw" product="meat" time="2"/><!-- the second line --><work raw="potato_raw" product="potato" time="3"/>
  <work raw="meat_raw" product="meat_bad" time="9"/>
</level1>)";

class KitchenStation : public RestaurantTest
{
protected:
    // The station has to go before the base fixture is torn down. Left to member destruction, it
    // would outlive whatever the base TearDown releases.
    void TearDown() override
    {
        mStation.reset();
        RestaurantTest::TearDown();
    }
    // May be called repeatedly in one test, and each call replaces both the document and the
    // station. Init gets null as its second element here, whereas the coffee test passes the
    // object's root, so these stations are set up from the level element alone.
    void Make(const char* xml)
    {
        mXml = std::make_unique<TParsedXml>(xml);
        mStation = std::make_unique<TLRStation>();
        mStation->Init(mXml->Root(), nullptr);
        mStation->SetupPos(mXml->Root());
    }
    // Frames of the milliseconds until the seconds have passed.
    void Run(float seconds, uint32_t ms = 100)
    {
        // The small tolerance absorbs the rounding of the summed float steps. 2.1 s at 100 ms
        // should be 21 frames, but a sum that ends a hair under 2.1 would add a 22nd. A time that
        // is no multiple of the step is rounded up to a whole frame.
        for (float t = 0; t < seconds - 0.0001f; t += float(ms) / 1000.0f)
            Frame(ms, [this](float dt) { mStation->Update(dt); });
    }

    // Held in an optional so that a test can drop the doubles midway and leave the game without a
    // tutorial manager.
    std::optional<TPlayDoubles> mPlay{std::in_place};
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRStation> mStation;
};

TEST_F(KitchenStation, WorksCompletesAndIsTaken)
{
    Make(kGrill);
    EXPECT_EQ(3u, mStation->GetWorkTable().size()) << "a comment between the lines does not end them";
    EXPECT_TRUE(mStation->IsRawType(kProductPotatoRaw));
    EXPECT_FALSE(mStation->IsRawType(kProductNone));
    EXPECT_EQ(kProductMeat, mStation->WhatCook(kProductMeatRaw)) << "the first line wins";
    // The reverse lookup reaches the third line, although WhatCook stops at the first one for raw
    // meat and does not return its product.
    EXPECT_EQ(kProductMeatRaw, mStation->WhatNeed(kProductMeatBad));

    mStation->Run(kProductHam);
    EXPECT_FALSE(mStation->IsWork()) << "no line takes ham";
    mStation->Run(kProductMeatRaw);
    EXPECT_TRUE(mStation->IsWork());
    EXPECT_EQ(kProductMeatRaw, mStation->GetProductType());
    EXPECT_EQ(1, Played("audio/sfx/game/coffee_work"));
    EXPECT_TRUE(mStation->GetProgressSprite()->IsVisible());
    Run(1.9f);
    EXPECT_TRUE(mStation->IsWork());
    Run(0.2f);
    EXPECT_FALSE(mStation->IsWork());
    EXPECT_EQ(kProductMeat, mStation->GetProductType());
    EXPECT_EQ(1, Played("audio/sfx/game/coffee_ready"));
    EXPECT_TRUE(mStation->IsQuality());
    EXPECT_TRUE(mStation->GetQualityMark()->GetCircle()->IsVisible());
    // The list is compared whole and in order, from the start of the test: starting the work
    // reports nothing, and completing it tries each world's wait step, whichever step is current.
    EXPECT_EQ(std::vector<eTutorial>({kTutorialLrSandwichWaitMeat, kTutorialLrSandwichWait2, kTutorialLrSoupWait2,
                                      kTutorialHhEyesWait2, kTutorialHhPastaWait2, kTutorialSubWait2,
                                      kTutorialTtWaitMeat, kTutorialTtWait2, kTutorialGmWait2}),
              mPlay->Record().completeCalls);

    EXPECT_EQ(kProductMeat, mStation->Take());
    EXPECT_TRUE(mStation->IsEmpty());
    EXPECT_FALSE(mStation->IsQuality());
    EXPECT_FALSE(mStation->GetProgressSprite()->IsVisible());
}

// Quality lasts 12 s from completion at about 2 s. After 6.5 s more than 5 s are left and the mark
// is still; one second later about 4.5 s are left and it pulses; another 5 s takes it past the
// end.
TEST_F(KitchenStation, QualityPulsesAtTheEndAndWearsOff)
{
    Make(kGrill);
    mStation->Run(kProductMeatRaw);
    Run(2.1f);
    ASSERT_TRUE(mStation->IsQuality());
    Run(6.5f);
    EXPECT_EQ(0.0f, mStation->GetQualityMark()->mPulse);
    Run(1.0f);
    EXPECT_NE(0.0f, mStation->GetQualityMark()->mPulse) << "the last 5 seconds pulse";
    Run(5.0f);
    EXPECT_FALSE(mStation->IsQuality());
    EXPECT_FALSE(mStation->GetQualityMark()->GetCircle()->IsVisible());
    EXPECT_EQ(kProductMeat, mStation->GetProductType()) << "the product stays, without quality";
}

TEST_F(KitchenStation, QualityIsGoneAtTheFirstUpdateWithDecreaseTimeZero)
{
    // The level gives no quality_decrease_time, which counts as zero. Complete() skips the cooking
    // time, so quality can be seen between completion and the first update.
    Make(R"(<level1 quality="1"><work raw="meat_raw" product="meat" time="1"/></level1>)");
    mStation->Run(kProductMeatRaw);
    mStation->Complete();
    EXPECT_TRUE(mStation->IsQuality());
    Frame(16, [this](float dt) { mStation->Update(dt); });
    EXPECT_FALSE(mStation->IsQuality());
}

// Without the quality attribute the station neither grants quality nor wears it off, so one set by
// a caller survives 30 s of updates. Taking the product clears it all the same.
TEST_F(KitchenStation, QualitySetFromOutsideStaysWhenNotEnabled)
{
    Make(R"(<level1><work raw="meat_raw" product="meat" time="1"/></level1>)");
    mStation->Run(kProductMeatRaw);
    Run(1.1f);
    mStation->SetQuality(true);
    Run(30.0f, 500);
    EXPECT_TRUE(mStation->IsQuality());
    mStation->Take();
    EXPECT_FALSE(mStation->IsQuality());
}

TEST_F(KitchenStation, StartsByItselfWithAutorunAndOnATapWithout)
{
    TLRStation coffee;
    coffee.Init(ObjectLevel("o_coffee", 1), ObjectRoot("o_coffee"));
    coffee.SetupPos(ObjectLevel("o_coffee", 1));
    EXPECT_TRUE(coffee.IsAutorun());
    Frame(16, [&](float dt) { coffee.Update(dt); });
    EXPECT_TRUE(coffee.IsWork());
    // 81 frames make 8.1 s, so the brewing time in the coffee machine's own config has to fit
    // within that.
    for (int i = 0; i < 81; ++i)
        Frame(100, [&](float dt) { coffee.Update(dt); });
    EXPECT_EQ(kProductCoffee, coffee.GetProductType());
    EXPECT_FALSE(coffee.IsWork()) << "a held product waits for the heroine";
    EXPECT_EQ(kProductCoffee, coffee.Take());
    Frame(16, [&](float dt) { coffee.Update(dt); });
    EXPECT_TRUE(coffee.IsWork()) << "empty again: it brews the next one";

    // A line without raw takes kProductNone as its ingredient, which is why IsRawType accepts it
    // here but not with kGrill. With no autorun set, updates alone do not start the work.
    Make(R"(<level1><work product="coffee" time="1"/></level1>)");
    Run(0.5f);
    EXPECT_FALSE(mStation->IsWork());
    EXPECT_TRUE(mStation->IsRawType(kProductNone));
    mStation->Run(kProductNone); // the heroine's tap
    EXPECT_TRUE(mStation->IsWork());
}

TEST_F(KitchenStation, NoCookingHoldsTheWorkAndTheQualityTimers)
{
    Make(kGrill);
    mStation->Run(kProductMeatRaw);
    mPlay->Record().noCooking = true;
    // The hold begins before the first update and lasts longer than the 2 s of work, so progress
    // must stay at exactly zero. The 20 s hold below likewise outlasts the 12 s of quality.
    Run(5.0f);
    EXPECT_TRUE(mStation->IsWork());
    EXPECT_FLOAT_EQ(0.0f, mStation->GetWorkProgress());
    mPlay->Record().noCooking = false;
    Run(2.1f);
    ASSERT_TRUE(mStation->IsQuality());
    const float left = mStation->GetQualityTimeLeft();
    mPlay->Record().noCooking = true;
    Run(20.0f, 500);
    EXPECT_FLOAT_EQ(left, mStation->GetQualityTimeLeft());
    EXPECT_TRUE(mStation->IsQuality());
}

TEST_F(KitchenStation, ATurnStepHoldsTheCompletionWithAFullBar)
{
    for (eTutorial step : {kTutorialLrSoupSeason, kTutorialLrSandwichTurn, kTutorialHhEyesTurn, kTutorialHhPastaTurn,
                           kTutorialSubTurn, kTutorialGmTurn, kTutorialTtTurn, kTutorialTtTurn2})
    {
        SCOPED_TRACE(step);
        Make(kGrill);
        // The doubles live through the whole loop, so steps completed for the previous turn step
        // must be cleared before the list is compared.
        mPlay->Record().completed.clear();
        mPlay->Record().currentStep = step;
        mStation->Run(kProductMeatRaw);
        Run(4.0f);
        EXPECT_TRUE(mStation->IsWork());
        EXPECT_EQ(0, mStation->GetProgressSprite()->mDrawSpec.mSrcRect.top) << "full while held";
        // The work time ran out long ago, so a single short frame completes the work once the turn
        // step is no longer current. Of all the steps the station then tries, just the current one
        // is recorded as completed.
        mPlay->Record().currentStep = kTutorialLrSandwichWait2;
        Frame(16, [this](float dt) { mStation->Update(dt); });
        EXPECT_FALSE(mStation->IsWork());
        EXPECT_EQ(std::vector<eTutorial>{kTutorialLrSandwichWait2}, mPlay->Record().completed);
    }
}

TEST_F(KitchenStation, ALineWithoutTimeCompletesAtOnceEvenWithoutCooking)
{
    Make(R"(<level1><work raw="meat_raw" product="meat"/></level1>)");
    mPlay->Record().noCooking = true;
    mStation->Run(kProductMeatRaw);
    Frame(16, [this](float dt) { mStation->Update(dt); });
    EXPECT_EQ(kProductMeat, mStation->GetProductType());
}

TEST_F(KitchenStation, CooksWithoutATutorialManagerAsInTheShopsPreviews)
{
    Make(kGrill);
    // Dropped after the station is built, so it is running and completing that must cope with a
    // null manager.
    mPlay.reset();
    ASSERT_EQ(nullptr, TLRTutorialManager::m_this);
    mStation->Run(kProductMeatRaw);
    Run(2.1f);
    EXPECT_EQ(kProductMeat, mStation->GetProductType());
}

TEST_F(KitchenStation, TheProgressBarGrowsUpwardFromItsBottomEdge)
{
    Make(kGrill);
    const VT51::TSpritePtr& bar = mStation->GetProgressSprite();
    ASSERT_EQ(100u, bar->GetTexture()->GetHeight());
    kitchen::SetGaugeFill(*bar, 0.25f);
    EXPECT_EQ(VT51::TRect(0, 75, 12, 100), bar->mDrawSpec.mSrcRect);
    // The centre is half the height, 50, less the 75 rows cut from the top. The shift cancels the
    // crop, so the bottom edge stays in place at any fill.
    EXPECT_FLOAT_EQ(50.0f - 75.0f, bar->mDrawSpec.mCenter.y);
    kitchen::SetGaugeFill(*bar, 0.333f);
    EXPECT_EQ(67, bar->mDrawSpec.mSrcRect.top) << "the missing part rounds up";
    kitchen::SetGaugeFill(*bar, 1.0f);
    EXPECT_EQ(0, bar->mDrawSpec.mSrcRect.top);
}

} // namespace
