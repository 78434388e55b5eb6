// The granny cooks on the game clock: the burner cook's orders, tickets, burners and quality trips;
// the simple cook's places and the juice cook's blenders, with the freshness of what they hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "kitchen/heat_helpers.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/juicegranny.h"
#include "restaurant/kitchen/simplegranny.h"
#include "support/debug_capture.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"

using kitchen_test::TChildObjects;
using kitchen_test::Timeline;
using kitchen_test::TParsedXml;
using restaurant_test::RestaurantTest;
using restaurant_test::TPlayDoubles;

namespace {

// Another world's object file, loaded as the level's loader would.
VT51::TiXmlElement* WorldFile(const char* path)
{
    // The file goes through the load queue in slices, as LoadConfig need not finish in one call.
    // After 100 slices the wait is given up, so a queue that never empties cannot hang the run.
    // The element returned belongs to the resource manager's document and must not be deleted; it
    // is null when the file gave no document.
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueFile(path);
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
    VT51::TiXmlDocument* file = resources->GetXml(path);
    return file ? file->FirstChildElement() : nullptr;
}

// A cook at (500, 300) standing on her spot, burners 100 px left and right below her; she walks
// 100 px a second, prepares 1 s, installs 0.5 s and works 0.5 s on a quality trip. The log ride's
// burner cooks a clam soup 7 s and a tomato soup 8 s. No "cooked_" picture for the tomato soup.
const char* const kGranny = R"(<o_granny max_order_count="2" offset_first_ticket="-60 -60" offset_next_ticket="40 0"
    ticket_soup_clam_raw="restaurants/log_ride/kitchen/granny/ticket_soup_clam"
    ticket_soup_tomato_raw="restaurants/log_ride/kitchen/granny/ticket_soup_tomato"
    cooked_soup_clam_raw="restaurants/log_ride/kitchen/granny/pot_soup_clam"
    moved_soup_clam_raw="restaurants/log_ride/items/soup_clam_raw" moved_soup_tomato_raw="restaurants/log_ride/items/soup_tomato_raw"
    sound_cooking_soup_clam_raw="audio/sfx/game/granny_chop" texture_granny_stand="restaurants/log_ride/kitchen/granny/granny"
    texture_granny_work="restaurants/log_ride/kitchen/granny/granny" texture_granny_bring="restaurants/log_ride/kitchen/granny/granny"
    texture_granny_return="restaurants/log_ride/kitchen/granny/granny" texture_table="restaurants/log_ride/kitchen/granny/table"
    cooking_time="1" install_time="0.5" quality_time="0.5" move_speed="100" granny_scale="1">
  <order_button product="soup_clam_raw" offset="-150 0"><bbox x1="-20" y1="-20" x2="20" y2="-20" x3="20" y3="20" x4="-20" y4="20"/></order_button>
  <order_button product="soup_tomato_raw" offset="-150 50"><bbox x1="-20" y1="-20" x2="20" y2="-20" x3="20" y3="20" x4="-20" y4="20"/></order_button>
  <level2 pos="500 300" layer="20">
    <primus file="config/log_ride/o_primus.xml" offset="-100 100"/>
    <primus file="config/log_ride/o_primus.xml" offset="100 100"/>
  </level2>
</o_granny>)";

// The tests read the cook's progress as bare numbers. Work state 0 is idle, 1 preparing, 2 holding
// the finished dish until a burner is free, 3 carrying it, 4 installing it and 5 the step after
// the installation. The quality state runs beside it: 0 means no trip, 1 on her way to a burner, 3
// the way back. A trip suspends the work state and does not replace it, so both have to be
// checked.
class KitchenGranny : public RestaurantTest
{
protected:
    // Members of a fixture are destroyed after TearDown, so the cook and her objects are released
    // by hand here; otherwise they would outlive what the base class takes down.
    void TearDown() override
    {
        mCook.reset();
        mChildren.reset();
        RestaurantTest::TearDown();
    }
    // The parsed file is kept in a member, so its elements stay valid as long as the cook built
    // from them. The children are collected last, since Init is what builds the burners and
    // buttons from the level's and the root's elements. A test that needs other play doubles must
    // replace them before calling this.
    void Make(const std::string& xml = kGranny)
    {
        mXml = std::make_unique<TParsedXml>(xml);
        mCook = std::make_unique<TLRGranny>(1);
        VT51::TiXmlElement* level = mXml->Root()->FirstChildElement(VT51::str("level2"));
        mCook->Init(level, mXml->Root());
        mCook->SetupPos(level);
        mChildren.emplace();
        mCook->GetChildObjects(mChildren->objects);
    }
    void Run(float seconds)
    {
        // Steps of 50 ms; the small amount taken off keeps the rounding of the summed floats from
        // adding a frame, so Run(0.05f) is one frame and Run(0.5f) ten. The cook is updated before
        // her burners and buttons, so what she starts in a frame gets its own update in that same
        // frame.
        for (float t = 0; t < seconds - 0.0001f; t += 0.05f)
            Frame(50, [this](float dt) {
                mCook->Update(dt);
                mChildren->UpdateAll(dt);
            });
    }
    // Frames until the cook is in the work state (at most 20 s).
    void RunUntil(int state)
    {
        // The state is tested before the first frame, so nothing runs if she is already there; to
        // reach the same state a second time, a test must first wait for another one. 400 frames
        // of 0.05 s make the 20 s.
        for (int i = 0; i < 400 && mCook->GetWorkState() != state; ++i)
            Run(0.05f);
        // A fatal assertion in a helper leaves the helper only: the test itself goes on after a
        // failure here.
        ASSERT_EQ(state, mCook->GetWorkState());
    }
    // The index follows the order of the order_button elements in the file: in kGranny 0 is the
    // clam soup and 1 the tomato soup.
    void Order(size_t button) { mCook->GetOrderButtons()[button].button->Interact(); }
    TLRPrimus* Burner(size_t index) { return mCook->GetPrimus(index); }

    // Held in an optional so that a test can put doubles with a level in place of the plain ones.
    // Declared first, it is destroyed last, after the cook that works with it.
    std::optional<TPlayDoubles> mPlay{std::in_place};
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRGranny> mCook;
    std::optional<TChildObjects> mChildren;
};

TEST_F(KitchenGranny, HandsOverBurnersTheirButtonsAndHerButtons)
{
    Make();
    // Each burner is followed by its own quality button, and the cook's order buttons come after
    // all burners, in file order.
    std::list<TLRObject*> expected{Burner(0),
                                   Burner(0)->GetQualityButton(),
                                   Burner(1),
                                   Burner(1)->GetQualityButton(),
                                   mCook->GetOrderButtons()[0].button,
                                   mCook->GetOrderButtons()[1].button};
    EXPECT_EQ(expected, mChildren->objects);
    // The numbers come from the level's pos 500 300 and layer 20: the left burner stands at 500 -
    // 100 = 400, burners are drawn 10 layers above the cook, order buttons 3 and tickets 2.
    EXPECT_FLOAT_EQ(400.0f, Burner(0)->GetPosition().x);
    EXPECT_EQ(30, Burner(0)->GetLayer());
    EXPECT_EQ(23, mCook->GetOrderButtons()[0].button->GetLayer());
    EXPECT_EQ(22, mCook->GetTickets()[0]->GetLayer());
    EXPECT_TRUE(Burner(0)->IsEmpty());
}

TEST_F(KitchenGranny, DropsAnOrderBeyondHerQueueAndMovesTheTicketsUp)
{
    Make();
    Order(0);
    Order(1);
    // max_order_count is 2 and both orders still count, so this tap leaves neither a queue entry
    // nor a ticket.
    Order(0); // no room
    EXPECT_EQ(std::vector<eProduct>({kProductSoupClamRaw, kProductSoupTomatoRaw}), mCook->GetQueue());
    const auto& tickets = mCook->GetTickets();
    ASSERT_EQ(2u, tickets.size());
    EXPECT_TRUE(tickets[0]->IsVisible());
    EXPECT_TRUE(tickets[1]->IsVisible());
    // Kept before anything moves: the tickets are fixed sprites that swap textures, so the later
    // check for this texture on the first ticket shows that the second order moved up.
    const VT51::TTexturePtr tomato = tickets[1]->GetTexture();

    Run(0.05f);
    EXPECT_EQ(1, mCook->GetWorkState());
    EXPECT_EQ(kProductSoupClamRaw, mCook->GetCurrentProduct());
    EXPECT_EQ(1, Played("audio/sfx/game/granny_chop"));
    // 0.95 s of the 1 s preparation have now passed. The order being prepared keeps its place in
    // the queue until the preparation ends, so the queue is still full here; from state 2 on the
    // entry is gone and one more order fits.
    Run(0.9f);
    EXPECT_TRUE(tickets[0]->IsVisible()) << "the ticket of the order in preparation stays";
    EXPECT_EQ(2u, mCook->GetQueue().size());
    RunUntil(2);
    EXPECT_EQ(tomato, tickets[0]->GetTexture()) << "moved up";
    EXPECT_FALSE(tickets[1]->IsVisible());
    Order(0);
    EXPECT_EQ(2u, mCook->GetQueue().size()) << "room again";
}

TEST_F(KitchenGranny, TakesTheFirstFreeBurnerInFileOrder)
{
    Make();
    Order(0);
    Order(1);
    RunUntil(3);
    EXPECT_EQ(Burner(0), mCook->GetTargetPrimus());
    // The left burner stands at (400, 400), yet she walks to (400, 300): the target takes the
    // burner's x and keeps her own y.
    EXPECT_FLOAT_EQ(400.0f, mCook->GetWalkTarget().x);
    EXPECT_FLOAT_EQ(300.0f, mCook->GetWalkTarget().y) << "along the table";
    RunUntil(5);
    EXPECT_TRUE(Burner(0)->IsWork());
    EXPECT_EQ(kProductSoupClamRaw, Burner(0)->GetProductType());
    // She is in state 5 now, so this waits for the next carry, that of the tomato soup. The first
    // burner still has its soup, which leaves the second.
    RunUntil(3);
    EXPECT_EQ(Burner(1), mCook->GetTargetPrimus());
    RunUntil(0);
    EXPECT_EQ(kProductSoupTomatoRaw, Burner(1)->GetProductType());
    EXPECT_EQ(nullptr, mCook->GetFreePrimus());
    Order(0);
    RunUntil(2);
    // Nobody takes either soup, so neither burner becomes free and the dish stays in her hands for
    // as long as the test runs.
    Run(2.0f);
    EXPECT_EQ(2, mCook->GetWorkState()) << "waits with the dish while no burner is free";
    EXPECT_TRUE(mCook->GetMovedSprite()->IsVisible());
}

TEST_F(KitchenGranny, AQualityTripFreezesPreparationAndResumesItsSound)
{
    Make();
    Order(0);
    // Half of the 1 s preparation is done when the trip begins. The trip takes about 2.5 s, so a
    // preparation that ran on would be long finished at its end.
    Run(0.5f);
    ASSERT_EQ(1, mCook->GetWorkState());
    EXPECT_EQ(1, Played("audio/sfx/game/granny_chop"));
    mCook->OnPrimusButton(Burner(1)->GetQualityButton());
    EXPECT_EQ(1, mCook->GetQualityState());
    EXPECT_FLOAT_EQ(600.0f, mCook->GetWalkTarget().x);
    EXPECT_FALSE(mCook->GetCookedSprite()->IsVisible());
    for (int i = 0; i < 100 && mCook->GetQualityState() != 0; ++i) // 1 s there, 0.5 s work, 1 s back
        Run(0.05f);
    ASSERT_EQ(0, mCook->GetQualityState());
    EXPECT_EQ(1, mCook->GetWorkState()) << "the preparation waited";
    EXPECT_EQ(2, Played("audio/sfx/game/granny_chop")) << "its sound again";
    EXPECT_TRUE(mCook->GetCookedSprite()->IsVisible());
    EXPECT_FALSE(Burner(1)->IsQuality()) << "the burner was empty: nothing to mark";
    // The remaining half second and one frame to spare. The first burner is free, so a much longer
    // run would carry her on past state 2.
    Run(0.55f);
    EXPECT_EQ(2, mCook->GetWorkState());
}

TEST_F(KitchenGranny, MarksTheSoupSheWasCalledTo)
{
    Make();
    Burner(1)->Run(kProductSoupTomatoRaw);
    mCook->OnPrimusButton(Burner(1)->GetQualityButton());
    // The walk of 100 px takes 1 s and the work 0.5 s, so the mark is due at 1.5 s; at 1.4 s she
    // stands at the burner but has not finished. The mark is set by the time she turns back, in
    // state 3.
    Run(1.4f);
    EXPECT_FALSE(Burner(1)->IsQuality());
    for (int i = 0; i < 100 && mCook->GetQualityState() != 3; ++i)
        Run(0.05f);
    ASSERT_EQ(3, mCook->GetQualityState());
    EXPECT_TRUE(Burner(1)->IsQuality());
}

// Both burners ask for their turn and both buttons are tapped in a row: she answers the first and
// then goes on to the second, which keeps asking while she is on her way; neither turn is lost.
TEST_F(KitchenGranny, TurnsTappedInARowAreAnsweredOneAfterTheOther)
{
    mPlay.reset();
    mPlay.emplace(true); // with a level, which shows the refusals
    Make();
    for (size_t index : {0u, 1u})
    {
        Burner(index)->Run(kProductSoupTomatoRaw);
        // The request is opened by hand, so the test need not wait for the moment the soup would
        // ask by itself.
        Burner(index)->SetQualityRequestState(TLRHeatStation::kRequestOpen);
    }
    Burner(0)->GetQualityButton()->Click();
    Burner(1)->GetQualityButton()->Click();
    Burner(0)->GetQualityButton()->Click(); // tapped again: already on her way
    // Ten seconds at most. The way takes about 4 s: 1 s to the left burner, 0.5 s work, 2 s across
    // the 200 px to the right one and 0.5 s work there.
    for (int i = 0; i < 200 && !(Burner(0)->IsQuality() && Burner(1)->IsQuality()); ++i)
        Run(0.05f);
    EXPECT_TRUE(Burner(0)->IsQuality()) << "the first turn tapped";
    EXPECT_TRUE(Burner(1)->IsQuality()) << "the second turn tapped";
    for (int i = 0; i < 200 && mCook->GetQualityState() != 0; ++i)
        Run(0.05f);
    EXPECT_EQ(0, mCook->GetQualityState()) << "she walked back once both were answered";
    // This covers the third tap as well: repeating a turn she is already answering is ignored, not
    // refused.
    EXPECT_TRUE(mPlay->Record().refusals.empty());
}

// A turn whose soup is taken before she gets there cannot be answered: the sign says so where its
// button was tapped.
TEST_F(KitchenGranny, ATurnWhoseSoupWasTakenBeforeSheCameIsRefusedAtItsButton)
{
    mPlay.reset();
    mPlay.emplace(true);
    Make();
    for (size_t index : {0u, 1u})
    {
        Burner(index)->Run(kProductSoupTomatoRaw);
        Burner(index)->SetQualityRequestState(TLRHeatStation::kRequestOpen);
    }
    // Read while the soup is still there, so the expected place does not depend on what happens to
    // the button once the burner is emptied.
    const VT51::TVec2 button = Burner(1)->GetQualityButton()->GetPosition();
    Burner(0)->GetQualityButton()->Click();
    Burner(1)->GetQualityButton()->Click();
    // Taken after both taps: the turn was accepted and is waiting when it loses its soup, so the
    // refusal comes from the cook later on and not from the tap. The first turn is still answered,
    // and there is exactly one refusal.
    Burner(1)->Take();
    for (int i = 0; i < 200 && mCook->GetQualityState() != 0; ++i)
        Run(0.05f);
    EXPECT_TRUE(Burner(0)->IsQuality());
    ASSERT_EQ(1u, mPlay->Record().refusals.size());
    EXPECT_EQ(button, mPlay->Record().refusals.front());
}

TEST_F(KitchenGranny, ATripDuringTheCarryEndsAtABurner)
{
    Make();
    Order(0);
    RunUntil(3);
    // She is at about x = 450 with the soup. The trip goes to x = 600 and uses the same walk
    // target as the carry, so the target of 400 has to be set anew afterwards; without that the
    // installation would begin away from the burner.
    Run(0.5f); // half way to the left burner
    mCook->OnPrimusButton(Burner(1)->GetQualityButton());
    for (int i = 0; i < 200 && mCook->GetQualityState() != 0; ++i)
        Run(0.05f);
    ASSERT_EQ(0, mCook->GetQualityState());
    EXPECT_EQ(3, mCook->GetWorkState()) << "she carries the soup again";
    EXPECT_FLOAT_EQ(400.0f, mCook->GetWalkTarget().x);
    RunUntil(4);
    EXPECT_FLOAT_EQ(400.0f, mCook->GetCurrentPosition().x) << "she installs at the burner";
    RunUntil(5);
    EXPECT_EQ(kProductSoupClamRaw, Burner(0)->GetProductType());
}

TEST_F(KitchenGranny, WaitsAgainWhenHerBurnerIsTakenDuringTheInstallation)
{
    Make();
    Order(0);
    RunUntil(4);
    // The test fills both burners while she installs. The left one makes her installation fail
    // without replacing the soup already on it; the right one keeps her from setting off again at
    // once, so that state 2 can still be seen after 0.6 s.
    Burner(0)->Run(kProductSoupTomatoRaw); // taken meanwhile
    Burner(1)->Run(kProductSoupTomatoRaw);
    Run(0.6f);
    EXPECT_EQ(2, mCook->GetWorkState());
    EXPECT_EQ(kProductSoupTomatoRaw, Burner(0)->GetProductType());
}

TEST_F(KitchenGranny, NoCookingFreezesThePreparationButNotTheInstallation)
{
    Make();
    Order(0);
    // Set before the first frame: she still takes the order and enters state 1, but three times
    // the preparation time brings her no further. Once she is installing, the same flag no longer
    // holds her: 0.6 s are enough for the 0.5 s.
    mPlay->Record().noCooking = true;
    Run(3.0f);
    EXPECT_EQ(1, mCook->GetWorkState());
    mPlay->Record().noCooking = false;
    RunUntil(4);
    mPlay->Record().noCooking = true;
    Run(0.6f);
    EXPECT_EQ(5, mCook->GetWorkState());
    EXPECT_TRUE(Burner(0)->IsWork());
}

TEST_F(KitchenGranny, TheApprenticeFetchesNeitherQueuedNorBusyProducts)
{
    Make();
    TLROrder idle(kProductSoupClamRaw, kProductSoupTomatoRaw, kProductPotato);
    mCook->FilterProducts(idle);
    EXPECT_EQ(3u, idle.size()) << "idle with a free burner";

    // The tomato soup alone is ordered, yet the clam soup is filtered out too: while she is busy,
    // everything she could cook is dropped from the list. The potato stays because she does not
    // make it. FilterProducts changes the order passed in.
    Order(1);
    Run(0.05f);
    ASSERT_EQ(1, mCook->GetWorkState());
    TLROrder order(kProductSoupClamRaw, kProductPotato, kProductSoupTomatoRaw);
    mCook->FilterProducts(order);
    EXPECT_TRUE(order.Compare(TLROrder(kProductPotato)));
}

TEST_F(KitchenGranny, ASwitchedOffButtonLeavesTheScreen)
{
    Make();
    TLRTrigger* clam = mCook->GetOrderButtons()[0].button;
    const VT51::TPoint at(350, 300);
    EXPECT_TRUE(clam->HitTest(at));
    mCook->ActivateProductTrigger(kProductSoupClamRaw, false);
    // Switching off moves the button 10000 px to the right, from 500 - 150 = 350 to 10350, out of
    // reach of a tap. A direct Interact is ignored as well, so the queue stays empty. Switching on
    // takes the same distance off again, and the other button is not touched.
    EXPECT_FLOAT_EQ(10350.0f, clam->GetPosition().x);
    EXPECT_FALSE(clam->HitTest(at));
    clam->Interact();
    EXPECT_TRUE(mCook->GetQueue().empty());
    EXPECT_TRUE(mCook->GetOrderButtons()[1].button->Active());
    mCook->ActivateProductTrigger(kProductSoupClamRaw, true);
    EXPECT_FLOAT_EQ(350.0f, clam->GetPosition().x);
}

TEST_F(KitchenGranny, AProductWithoutItsPicturesShowsNothingAndSaysSoOnce)
{
    // Opened before Make, because the missing picture is reported while the cook is being built.
    VT51::Testing::TDebugCapture capture;
    Make();
    EXPECT_TRUE(capture.Contains("order button of soup_tomato_raw without \"cooked_\" picture")) << capture.Text();
    EXPECT_FALSE(capture.Contains("order button of soup_clam_raw"));
    Order(1);
    Run(0.05f);
    ASSERT_EQ(1, mCook->GetWorkState());
    // The missing picture does not stop the work: she is in state 1 and prepares the soup with the
    // sprite hidden.
    EXPECT_FALSE(mCook->GetCookedSprite()->IsVisible());
}

TEST_F(KitchenGranny, BuildsFromTheLogRideFile)
{
    TLRGranny cook(1);
    cook.Init(ObjectLevel("o_granny", 2), ObjectRoot("o_granny"));
    cook.SetupPos(ObjectLevel("o_granny", 2));
    TChildObjects children;
    cook.GetChildObjects(children.objects);
    EXPECT_EQ(6u, children.objects.size());
    EXPECT_EQ(2u, cook.GetOrderButtons().size());
    EXPECT_EQ(3u, cook.GetTickets().size());
    EXPECT_FLOAT_EQ(1.0f, cook.GetBody()->mDrawSpec.mMatrix[0].x);
    Draw();
    SavePicture("granny_log_ride");
    const VT51::TVec2 at = cook.GetPosition();
    // A pixel that is not opaque black shows that something was drawn there. The points are taken
    // from her position, so they follow her if the level file moves her.
    EXPECT_NE(0xFF000000u, Pixel(int(at.x) + 60, int(at.y) + 20)) << "her table";
    EXPECT_NE(0xFF000000u, Pixel(int(at.x), int(at.y) - 40)) << "herself";
}

// ---- the simple cook and her places ----

// A simple or juice cook from another world's file, with her slots and buttons.
class KitchenCook : public RestaurantTest
{
protected:
    void TearDown() override
    {
        mCook.reset();
        mChildren.reset();
        RestaurantTest::TearDown();
    }
    // mCook owns the cook; the typed pointer returned is for the calls of the concrete class and
    // is valid until the next Make or the teardown. The element is checked with EXPECT because
    // gtest's fatal assertions cannot be used in a function that returns a value.
    template <class TCook>
    TCook* Make(const char* file, const char* level, int cookLevel = 1)
    {
        VT51::TiXmlElement* root = WorldFile(file);
        VT51::TiXmlElement* element = root ? root->FirstChildElement(VT51::str(level)) : nullptr;
        EXPECT_NE(nullptr, element) << file;
        auto* cook = new TCook(unsigned(cookLevel));
        mCook.reset(cook);
        cook->Init(element, root);
        cook->SetupPos(element);
        mChildren.emplace();
        cook->GetChildObjects(mChildren->objects);
        return cook;
    }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 0.0001f; t += 0.05f)
            Frame(50, [this](float dt) {
                mCook->Update(dt);
                mChildren->UpdateAll(dt);
            });
    }
    // Frames while the condition holds (at most 20 s).
    template <class TCondition>
    void RunWhile(TCondition condition)
    {
        // Unlike RunUntil this does not assert: after 20 s it returns quietly, so a test has to
        // check the state it waited for.
        for (int i = 0; i < 400 && condition(); ++i)
            Run(0.05f);
    }
    void Order(size_t button) { mCook->GetOrderButtons()[button].button->Interact(); }

    std::optional<TPlayDoubles> mPlay{std::in_place};
    std::unique_ptr<TLRGrannyCook> mCook;
    std::optional<TChildObjects> mChildren;
};

using KitchenSimpleGranny = KitchenCook;
using KitchenJuiceGranny = KitchenCook;

TEST_F(KitchenSimpleGranny, WorksFasterFromUpgradeTwo)
{
    const struct
    {
        int upgrade;
        const char* cooked;
        const char* body;
    } table[] = {{0, "work", "work"}, {1, "work", "work"}, {2, "work1", "work_fast"}};
    for (const auto& row : table)
    {
        // Set before the cook is built, so that she starts out with this upgrade. Levels 0 and 1
        // play the same timelines; the change comes at 2.
        TUserData::GetInstance()->mLevelData.mUpgMorva = row.upgrade;
        auto* cook = Make<TLRSimpleGranny>("config/haunted_house/o_granny.xml", "level2");
        Order(0);
        Run(0.05f);
        ASSERT_EQ(1, cook->GetWorkState());
        EXPECT_EQ(row.cooked, Timeline(mCook->GetCookedSprite())) << row.upgrade;
        EXPECT_EQ(row.body, Timeline(mCook->GetBody())) << row.upgrade;
    }
}

TEST_F(KitchenSimpleGranny, CarriesToTheSecondPlaceWhenTheFirstIsTaken)
{
    auto* cook = Make<TLRSimpleGranny>("config/haunted_house/o_granny.xml", "level2");
    // Filled by hand so that the first place is taken before she begins; she must then choose slot
    // 1.
    cook->GetPlace(0)->SetProduct(kProductSaladRed);
    Order(0);
    RunWhile([cook] { return cook->GetWorkState() != 3; });
    ASSERT_EQ(3, cook->GetWorkState());
    const VT51::TVec2 at = cook->GetPosition();
    const TLRGrannyCook::TSlot& second = cook->GetSlots()[1];
    // The target is put together from two sources: x from the offset of the chosen slot, y from
    // her work offset, so she walks on one line whichever place she serves.
    EXPECT_FLOAT_EQ(at.x + second.offset.x, cook->GetWalkTarget().x);
    EXPECT_FLOAT_EQ(at.y + cook->GetWorkOffset().y, cook->GetWalkTarget().y);
    EXPECT_EQ(1, Played("audio/sfx/game/stove_ready")) << "as she sets off";
    RunWhile([cook] { return cook->GetWorkState() != 0; });
    EXPECT_EQ(kProductSaladGreen, cook->GetPlace(1)->GetProductType());
    EXPECT_TRUE(cook->GetPlace(1)->IsQuality());
    // She is idle with no orders queued, so the two salads are dropped for lying on her places and
    // for no other reason; the red one counts although the test put it there.
    TLROrder order(kProductSaladGreen, kProductSaladRed, kProductCoffee);
    mCook->FilterProducts(order);
    EXPECT_TRUE(order.Compare(TLROrder(kProductCoffee))) << "what lies on her places";
}

// ---- product places and blenders ----

class KitchenPlace : public RestaurantTest
{
protected:
    TPlayDoubles mPlay;
    TParsedXml mXml{R"(<place quality_pos="20 -20" quality_layer="4" quality_time="12"/>)"};
};

TEST_F(KitchenPlace, AProductKeepsItsQualityForTheQualityTime)
{
    const struct
    {
        float after;
        bool quality;
    } table[] = {{10.0f, true}, {13.0f, false}};
    // The file gives 12 s of quality: after 10 s mark and circle are still there, after 13 s both
    // are gone. The product outlasts them, and Take empties the place, so a second Take gives
    // none.
    for (const auto& row : table)
    {
        TLRPlace place;
        place.Init(mXml.Root(), mXml.Root());
        place.SetPosition(VT51::TVec2(300, 300));
        place.SetProduct(kProductSaladGreen);
        for (float t = 0; t < row.after - 0.001f; t += 0.1f)
            Frame(100, [&](float dt) { place.Update(dt); });
        EXPECT_EQ(row.quality, place.IsQuality()) << row.after;
        EXPECT_EQ(row.quality, place.GetFreshness().GetMarker()->GetCircle()->IsVisible());
        EXPECT_EQ(kProductSaladGreen, place.Take()) << "the product stays";
        EXPECT_EQ(kProductNone, place.Take());
    }
}

TEST_F(KitchenPlace, PulsesInTheLastFiveSecondsAndWaitsWhileCookingIsHeld)
{
    TLRPlace place;
    place.Init(mXml.Root(), mXml.Root());
    place.SetProduct(kProductSaladRed);
    // 68 frames are 6.8 s, which leaves 5.2 of the 12 s, just before the pulse. The two frames
    // after it reach 7.0 s with 5 s left; two are run so that rounding at the limit does not
    // decide the result.
    for (int i = 0; i < 68; ++i)
        Frame(100, [&](float dt) { place.Update(dt); });
    EXPECT_EQ(0.0f, place.GetFreshness().GetMarker()->mPulse);
    Frame(100, [&](float dt) { place.Update(dt); });
    Frame(100, [&](float dt) { place.Update(dt); });
    EXPECT_NE(0.0f, place.GetFreshness().GetMarker()->mPulse);
    // The pulse has begun, so the hold is tested in the last seconds: 2 s of frames take nothing
    // off the remaining time.
    mPlay.Record().noCooking = true;
    const float left = place.GetFreshness().GetRemaining();
    for (int i = 0; i < 20; ++i)
        Frame(100, [&](float dt) { place.Update(dt); });
    EXPECT_FLOAT_EQ(left, place.GetFreshness().GetRemaining());
    place.SetProduct(kProductSaladGreen);
    EXPECT_EQ(0.0f, place.GetFreshness().GetMarker()->mPulse) << "a new product shows the marker without pulse";
}

TEST_F(KitchenPlace, TheFreshBoxKeepsQualityFor99999Seconds)
{
    // Set before Init, where the time is chosen: the upgrade's value replaces the 12 s of the
    // file, for places and blenders alike.
    TUserData::GetInstance()->mLevelData.mUpgMcFreshBox = 1;
    TLRPlace place;
    TLRBlender blender;
    place.Init(mXml.Root(), mXml.Root());
    blender.Init(mXml.Root(), mXml.Root());
    EXPECT_FLOAT_EQ(99999.0f, place.GetFreshness().GetTime());
    EXPECT_FLOAT_EQ(99999.0f, blender.GetFreshness().GetTime());
}

// Her states come in another order than the burner cook's: she first walks to the blender (2),
// works there (1) and then leaves it (3). The blender is therefore needed from the start, and a
// second order cannot even begin while it holds a juice.
TEST_F(KitchenJuiceGranny, WithOneBlenderTheSecondOrderWaitsForTheTake)
{
    auto* juice = Make<TLRJuiceGranny>("config/submarine/o_granny.xml", "level1");
    ASSERT_EQ(1u, juice->GetSlots().size());
    TLRBlender* blender = juice->GetBlender(0);
    Order(0);
    Order(1);
    Run(0.05f);
    EXPECT_EQ(2, juice->GetWorkState());
    EXPECT_EQ(blender, juice->GetTargetBlender());
    EXPECT_EQ("bring_dish", Timeline(juice->GetBody()));
    RunWhile([juice] { return juice->GetWorkState() != 1; });
    EXPECT_EQ("work_orange_juice", Timeline(blender->GetBlenderSprite()));
    EXPECT_EQ(kProductNone, blender->GetProductType()) << "still blending";
    RunWhile([juice] { return juice->GetWorkState() != 3; });
    // The blender reports its product only when the blending is over. The order leaves the queue
    // by the same time, so the orange juice is now known from the blender alone and the green one
    // from the queue.
    EXPECT_EQ(kProductOrangeJuice, blender->GetProductType());
    EXPECT_EQ("ready_orange_juice", Timeline(blender->GetBlenderSprite()));
    EXPECT_TRUE(blender->IsQuality());
    EXPECT_EQ(std::vector<eProduct>{kProductGreenJuice}, juice->GetQueue());

    TLROrder order(kProductOrangeJuice, kProductGreenJuice, kProductCoffee);
    juice->FilterProducts(order);
    EXPECT_TRUE(order.Compare(TLROrder(kProductCoffee))) << "ready and queued juices are dropped";

    // Ten seconds are far more than she needs to walk back; that she is idle with an order queued
    // is due to the full blender. Take empties it, and the very next frame sends her off with the
    // green juice.
    Run(10.0f);
    EXPECT_EQ(0, juice->GetWorkState()) << "the green juice waits for the blender";
    EXPECT_EQ(kProductOrangeJuice, blender->Take());
    EXPECT_FALSE(blender->IsQuality());
    EXPECT_EQ("empty", Timeline(blender->GetBlenderSprite()));
    Run(0.05f);
    EXPECT_EQ(2, juice->GetWorkState());
}

} // namespace
