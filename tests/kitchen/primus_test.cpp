// The granny's burner (its request answered by the cook, not by its button), the quality bubble,
// and the two kinds of buttons.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>

#include "kitchen/heat_helpers.h"
#include "restaurant/kitchen/primus.h"
#include "restaurant/kitchen/qualityrequest.h"
#include "restaurant/kitchen/trigger.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"

using kitchen_test::TChildObjects;
using kitchen_test::TParsedXml;
using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;

namespace {

// Clam soup boils 2 s; a request opens 0.5 s in and waits 1 s.
const char* const kBurner = R"(<o_primus burnt_soup_clam="soup_clam_bad" offset_quality_trigger="0 36"
    product_soup_clam="restaurants/log_ride/kitchen/granny/soup_clam">
  <quality_button texture="restaurants/log_ride/kitchen/granny/season_button">
    <bbox x1="-18" y1="-14" x2="18" y2="-14" x3="18" y3="14" x4="-18" y4="14"/></quality_button>
  <level1 cooking_delay="5" burning_time="1" burning_delay="1" burn_sound_lead="0.5" quality_delay_time_min="0.5"
      quality_delay_time_max="0.5" quality_wait_time="1" is_safe_flame="1">
    <work raw="soup_clam_raw" product="soup_clam" time="2"/>
  </level1>
</o_primus>)";

// Runs a burner, its quality bubble and the two kinds of buttons through simulated time and
// compares their states, sounds, pictures and tutorial calls with what the timings in the XML
// demand. The burner fixture builds a fresh burner from the XML, puts soup on it and advances it
// in 50 ms frames, so each time checked follows from adding up the attributes. The play doubles
// are shared state: they set the current tutorial step and record the completed ones, so a test
// clears the record before it looks at later calls only. The bubble and button tests drive their
// objects directly, without a burner.
class KitchenPrimus : public RestaurantTest
{
protected:
    // The burner goes first, then the list of its children, and both before the base class tears
    // down, so neither outlives what the fixture releases.
    void TearDown() override
    {
        mBurner.reset();
        mChildren.reset();
        RestaurantTest::TearDown();
    }
    // The children are gathered before Init, which gets the level element first and the root
    // second. With the burner at (600, 300), the offset "0 36" puts the button at (600, 336). A
    // test may call this again: the burner and the list are replaced, so no cooking state carries
    // over.
    void Make(const std::string& xml = kBurner)
    {
        mXml = std::make_unique<TParsedXml>(xml);
        mBurner = std::make_unique<TLRPrimus>();
        mChildren.emplace();
        mBurner->GetChildObjects(mChildren->objects);
        mBurner->Init(mXml->Root()->FirstChildElement(VT51::str("level1")), mXml->Root());
        mBurner->SetPosition(VT51::TVec2(600, 300));
    }
    void Run(float seconds)
    {
        // The small margin keeps float rounding from adding a frame: for 0.6 s, twelve steps of
        // 0.05 may sum to just under 0.6, and a plain comparison would then run a thirteenth.
        for (float t = 0; t < seconds - 0.0001f; t += 0.05f)
            Frame(50, [this](float dt) { mBurner->Update(dt); });
    }
    // Cooking with a request open.
    void Requesting()
    {
        // Both delay limits are 0.5 s, so the opening time is fixed: 0.6 s is past it and still
        // well before the request ends at 0.5 + 1 = 1.5 s. A failed assertion here returns from
        // this helper alone, and the calling test goes on.
        Make();
        mBurner->Run(kProductSoupClamRaw);
        Run(0.6f);
        ASSERT_EQ(TLRHeatStation::kRequestOpen, mBurner->GetRequestState());
    }

    // Declared first, so it is built before the burner and destroyed after it; it also lives on
    // through TearDown.
    std::optional<TPlayDoubles> mPlay{std::in_place};
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRPrimus> mBurner;
    std::optional<TChildObjects> mChildren;
};

TEST_F(KitchenPrimus, ListsItsButtonAndReadsSafeFlamesFromItsLevel)
{
    Make();
    ASSERT_EQ(1u, mChildren->objects.size());
    EXPECT_EQ(mBurner->GetQualityButton(), mChildren->objects.front());
    EXPECT_TRUE(mBurner->IsObjectID(kObjGrannyPrimus));
    EXPECT_TRUE(mBurner->IsObjectID(kObjStation));
    EXPECT_TRUE(mBurner->HasSafeFlames());
    EXPECT_FLOAT_EQ(336.0f, mBurner->GetQualityButton()->GetPosition().y);
    // The button exists and has its place from the start, but is inactive until a request opens.
    EXPECT_FALSE(mBurner->GetQualityButton()->Active());
}

TEST_F(KitchenPrimus, AButtonTapLeavesTheRequestOpen)
{
    Requesting();
    EXPECT_TRUE(mBurner->GetQualityButton()->Active());
    // Opening the request has already completed both wait steps, in this order; the click below
    // comes after them.
    EXPECT_EQ(std::vector<eTutorial>({kTutorialLrSoupWait, kTutorialGmWait}), mPlay->Record().completeCalls);
    mBurner->GetQualityButton()->Click();
    EXPECT_EQ(TLRHeatStation::kRequestOpen, mBurner->GetRequestState());
    EXPECT_FALSE(mBurner->IsQuality());
}

TEST_F(KitchenPrimus, TheButtonIsDrawnOverItsTouchAreaWhileItCanBeTapped)
{
    Make();
    TLRButton* button = mBurner->GetQualityButton();
    const VT51::TSpritePtr& picture = button->GetPicture();
    ASSERT_TRUE(picture->GetTexture()) << "the pack's seasoning button picture";
    EXPECT_FALSE(picture->IsVisible()) << "no request, nothing to tap";
    // The picture has the size of the touch box: from -18 to 18 is 36 wide, from -14 to 14 is 28
    // high.
    EXPECT_EQ(36u, picture->GetTexture()->GetWidth());
    EXPECT_EQ(28u, picture->GetTexture()->GetHeight());
    // The third row of the matrix holds the translation, which is where the picture is drawn.
    const VT51::TVec3& centre = picture->mDrawSpec.mMatrix[2];
    EXPECT_FLOAT_EQ(600.0f, centre.x);
    EXPECT_FLOAT_EQ(336.0f, centre.y);
    mBurner->SetLayer(270);
    EXPECT_GT(picture->GetLayer(), 270) << "over the burner";

    mBurner->Run(kProductSoupClamRaw);
    Run(0.6f);
    ASSERT_TRUE(button->Active());
    EXPECT_TRUE(picture->IsVisible());
    // 0.6 + 1.5 = 2.1 s in all, past the end of the request at 1.5 s.
    Run(1.5f); // the request runs out unanswered
    EXPECT_FALSE(button->Active());
    EXPECT_FALSE(picture->IsVisible());
}

TEST_F(KitchenPrimus, TheCooksQualityClosesTheRequestAtOnce)
{
    Requesting();
    // Drops the two wait steps recorded when the request opened, so the later comparison sees only
    // what the cook's arrival completes.
    mPlay->Record().completeCalls.clear();
    mBurner->SetQuality(true); // the cook has arrived
    EXPECT_EQ(TLRHeatStation::kRequestClosed, mBurner->GetRequestState());
    EXPECT_EQ(TLRQualityRequest::kStateHidden, mBurner->GetQualityRequest().GetState()) << "no fade-out";
    EXPECT_FLOAT_EQ(0.0f, mBurner->GetQualityRequest().GetAlpha());
    EXPECT_FALSE(mBurner->GetQualityButton()->Active());
    EXPECT_EQ(1, Played(TLRHeatStation::kAnsweredSound));
    EXPECT_EQ(std::vector<eTutorial>({kTutorialLrSoupSeason, kTutorialGmTurn}), mPlay->Record().completeCalls);
    EXPECT_TRUE(mBurner->IsQuality());

    // Now 1.6 s in: the request would have ended at 1.5 s, but the soup boils until 2 s, so
    // quality can still be given. The sound count is cumulative, hence 2 below.
    Run(1.0f); // timed-out or not, the cook's quality still counts and sounds again
    mBurner->SetQuality(true);
    EXPECT_EQ(2, Played(TLRHeatStation::kAnsweredSound));
    mBurner->SetQuality(false);
    EXPECT_FALSE(mBurner->IsQuality());
    EXPECT_EQ(2, Played(TLRHeatStation::kAnsweredSound)) << "quality off leaves the request alone";
}

TEST_F(KitchenPrimus, SeasonStepsKeepTheRequestOpenAndTakingStepsTheSoup)
{
    for (eTutorial step : {kTutorialLrSoupSeason, kTutorialGmTurn})
    {
        // The step is set before the burner is built, so it holds from the first frame of cooking.
        mPlay->Record().currentStep = step;
        Requesting();
        // 3.6 s in all, far beyond the normal end at 1.5 s, and beyond the 2 s boil as well.
        Run(3.0f);
        EXPECT_EQ(TLRHeatStation::kRequestOpen, mBurner->GetRequestState())
            << TTags<eTutorial>::getTag(step).get_utf8();
    }
    for (eTutorial step : {kTutorialLrSoupTakeBread, kTutorialLrSoupTakeSoup, kTutorialGmTakeProduct})
    {
        mPlay->Record().currentStep = step;
        Make();
        mBurner->Run(kProductSoupClamRaw);
        // 9 s outlasts the 2 s boil and the 5 s cooking_delay together, yet the soup is still
        // cooked and not burning.
        Run(9.0f);
        EXPECT_EQ(TLRHeatStation::kStateCooked, mBurner->GetState()) << TTags<eTutorial>::getTag(step).get_utf8();
    }
}

TEST_F(KitchenPrimus, TakingCloseTheRequestSoALateCookMarksNothing)
{
    std::string xml = kBurner;
    // The text replaced is exactly 21 characters long. With a wait of 5 s the request lasts from
    // 0.5 to 5.5 s, so it is still open when the soup is done at 2 s; with 1 s it would have
    // closed before the soup could be taken.
    xml.replace(xml.find("quality_wait_time=\"1\""), 21, "quality_wait_time=\"5\"");
    Make(xml);
    mBurner->Run(kProductSoupClamRaw);
    Run(2.1f);
    ASSERT_EQ(TLRHeatStation::kStateCooked, mBurner->GetState());
    ASSERT_EQ(TLRHeatStation::kRequestOpen, mBurner->GetRequestState());
    mPlay->Record().completeCalls.clear();
    EXPECT_EQ(kProductSoupClam, mBurner->Take());
    EXPECT_EQ(TLRHeatStation::kRequestClosed, mBurner->GetRequestState());
    EXPECT_EQ(0, Played(TLRHeatStation::kAnsweredSound));
    EXPECT_TRUE(mPlay->Record().completeCalls.empty()) << "no step ends";
    mBurner->SetQuality(true); // the cook arrives at the empty burner
    EXPECT_FALSE(mBurner->IsQuality());
    mBurner->Run(kProductSoupClamRaw);
    // Complete ends the cooking without running the time, so nothing but a leftover from the late
    // cook could give this soup quality.
    mBurner->Complete();
    EXPECT_FALSE(mBurner->IsQuality()) << "the next soup is plain";
}

// ---- bubble ----

class KitchenBubble : public RestaurantTest
{
protected:
    void TearDown() override
    {
        mBubble.reset();
        RestaurantTest::TearDown();
    }
    // Built along with the fixture, after the base constructor but before SetUp.
    std::unique_ptr<TLRQualityRequest> mBubble = std::make_unique<TLRQualityRequest>();
};

// Alpha changes by 2 a second, so 0.2 s of appearing gives 0.4, and 0.4 s more would give 1.2 but
// stops at 1, fully shown. From there 0.25 s of hiding leaves 0.5, and 0.1 s of showing again
// makes 0.7. A restart on a repeated call would break these sums.
TEST_F(KitchenBubble, RepeatedShowAndHideChangeNothing)
{
    mBubble->Hide(false);
    mBubble->Hide(true);
    EXPECT_EQ(TLRQualityRequest::kStateHidden, mBubble->GetState());
    mBubble->Show();
    mBubble->Update(0.2f);
    mBubble->Show();
    EXPECT_EQ(TLRQualityRequest::kStateAppearing, mBubble->GetState());
    EXPECT_FLOAT_EQ(0.4f, mBubble->GetAlpha()) << "appearing goes on";
    mBubble->Update(0.4f);
    mBubble->Show();
    EXPECT_EQ(TLRQualityRequest::kStateShown, mBubble->GetState());
    mBubble->Hide(false);
    mBubble->Update(0.25f);
    mBubble->Hide(false);
    // Even an immediate hide is ignored once the bubble is disappearing; the fade runs on.
    mBubble->Hide(true);
    EXPECT_EQ(TLRQualityRequest::kStateDisappearing, mBubble->GetState());
    EXPECT_FLOAT_EQ(0.5f, mBubble->GetAlpha());
    mBubble->Show(); // appears again from where it was
    mBubble->Update(0.1f);
    EXPECT_FLOAT_EQ(0.7f, mBubble->GetAlpha());
}

TEST_F(KitchenBubble, HidingAtOnceWhileAppearingLeavesAlphaZero)
{
    mBubble->Show();
    mBubble->Update(0.3f);
    // Alpha had reached 0.6. The sprites must follow at once, as no Update comes after this to
    // carry the zero over to them.
    mBubble->Hide(true);
    EXPECT_EQ(TLRQualityRequest::kStateHidden, mBubble->GetState());
    EXPECT_FLOAT_EQ(0.0f, mBubble->GetAlpha());
    EXPECT_FLOAT_EQ(0.0f, mBubble->GetCloudSprite()->mDrawSpec.mAlpha);
    EXPECT_FALSE(mBubble->GetObjectSprite()->IsVisible());
}

TEST_F(KitchenBubble, IsNeverHit)
{
    TParsedXml xml(R"(<level><bbox x1="-50" y1="-50" x2="50" y2="-50" x3="50" y3="50" x4="-50" y4="50"/></level>)");
    mBubble->Init(xml.Root(), xml.Root());
    mBubble->SetPosition(VT51::TVec2(200, 200));
    mBubble->Show();
    // The point is the very centre of the bubble's own box, so only a refusal to be hit can make
    // this false.
    EXPECT_FALSE(mBubble->HitTest(VT51::TPoint(200, 200)));
}

// ---- buttons ----

using KitchenButtons = RestaurantTest;

TEST_F(KitchenButtons, InactiveButtonsNeitherHitNorFire)
{
    TParsedXml xml(
        R"(<level product="soup_tomato_raw"><bbox x1="-20" y1="-20" x2="20" y2="-20" x3="20" y3="20" x4="-20" y4="20"/></level>)");
    TLRTrigger trigger;
    TLRButton button;
    trigger.Init(xml.Root(), xml.Root());
    button.Init(xml.Root(), xml.Root());
    std::vector<eProduct> ordered;
    int clicks = 0;
    // The delegates bind a member function to an object, so this local type passes the events on
    // to the two variables through pointers.
    struct TListener
    {
        std::vector<eProduct>* ordered;
        int* clicks;
        void OnOrdered(eProduct product) { ordered->push_back(product); }
        void OnClicked(TLRButton*) { ++*clicks; }
    } listener{&ordered, &clicks};
    trigger.mOrdered.Subscribe(MakeDelegate(&listener, &TListener::OnOrdered));
    button.mClicked.Subscribe(MakeDelegate(&listener, &TListener::OnClicked));

    // Neither button has been given a position, and the point lies within 20 of the origin on both
    // axes, so only their inactive state keeps it from hitting.
    const VT51::TPoint inside(5, 5);
    EXPECT_FALSE(trigger.HitTest(inside));
    EXPECT_FALSE(button.HitTest(inside));
    trigger.Interact();
    button.Click();
    EXPECT_TRUE(ordered.empty());
    EXPECT_EQ(0, clicks);

    trigger.SetActive(true);
    button.SetActive(true);
    EXPECT_TRUE(trigger.HitTest(inside));
    EXPECT_TRUE(button.HitTest(inside));
    EXPECT_EQ(kProductNone, trigger.Take()) << "nothing is taken from a button";
    EXPECT_TRUE(trigger.IsObjectID(kObjSource));

    trigger.mLocked = true; // a tutorial step locks it: no hit, but the heroine's use still fires
    EXPECT_FALSE(trigger.HitTest(inside));
    trigger.Interact();
    button.Click();
    // Exactly one entry each: the calls made while inactive were dropped, not kept for later.
    EXPECT_EQ(std::vector<eProduct>{kProductSoupTomatoRaw}, ordered);
    EXPECT_EQ(1, clicks);
}

} // namespace
