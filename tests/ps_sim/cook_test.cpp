// The pirate ship's cook on the counter file and the fixture's game clock: the orders the centre
// sources hand her through SetItem, her icon row, cooking, carrying the part to the linked centre
// item places and setting it down, her upgrade, the apprentice's help, the heart lock and what
// she strikes from the apprentice's list.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/itemplace.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/anim_timeline.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/resourcemanager.h"

namespace {

using anim_test::Timeline;
using ps_test::Item;
using ps_test::kCoarseFrame;
using ps_test::kCoarseFrameMs;
using ps_test::TextureName;
using restaurant_test::Where;
using VT51::TVec2;

// The counter file's cook.
constexpr float kFirstCookTime = 6.0f;
// Both times are plain seconds at normal speed, 6 for order 100000 and 8 for order 200000. They
// and the values below repeat the counter file, so a change there has to be made here too.
constexpr float kSecondCookTime = 8.0f;
// Taken off either cook time once the upgrade counts, so 6 becomes 4 and 8 becomes 6. It is a
// difference in seconds, not a factor.
constexpr float kUpgradeDecrease = 2.0f;
constexpr float kSetDownTime = 0.4f;
// The idle and work positions share their y, so the walk between them is purely horizontal. The
// return time checked further down relies on this by using x alone.
const TVec2 kIdle(600.0f, 268.0f);
const TVec2 kWork(512.0f, 268.0f);
// Measured from the order queue sprite, not from the screen. The second icon adds one step to it
// and so stands at (0, -78).
const TVec2 kQueueOffset(-30.0f, -78.0f);
constexpr float kIconStep = 30.0f;
const TVec2 kCarriedOffset(0.0f, 26.0f);
constexpr int kLayer = 20;

// Matches any stretch of the texture name, so a folder and a file stem such as "chef/cut" are
// enough and the rest of the path stays out of the tests.
bool Names(const VT51::TSpritePtr& sprite, const char* part)
{
    return TextureName(sprite).find(part) != std::string::npos;
}

// Each test calls Build itself instead of relying on a SetUp, because some have to change the user
// data or empty the resource manager before the cook is constructed. After that the cook moves on
// only through Step, directly or by way of Until and CookingSeconds.
class PSCook : public ps_test::PSTest
{
protected:
    // A cook whose linked places are the centre item places of those numbers, as the level
    // links them.
    void Build(std::vector<int> numbers = {101})
    {
        // Build appends to mPlaces, so a test that builds twice has to clear the list in between.
        // The places are held by pointer and keep their addresses while the vector grows.
        for (int number : numbers)
            mPlaces.push_back(std::make_unique<TPSItemPlace>(number));
        mCook = std::make_unique<TPSCook>();
        // The cook gets raw pointers in the order of the numbers. That order is what "first free"
        // and "last free" place mean in the tests below.
        for (const auto& place : mPlaces)
            mCook->mLinked.push_back(place.get());
    }

    void TearDown() override
    {
        // The cook goes first because she still points at the places, and both go before the base
        // fixture takes down what they were built on.
        mCook.reset();
        mPlaces.clear();
        PSTest::TearDown();
    }

    void Step()
    {
        // Only the cook is updated here. The places change when she or the test sets an item on
        // them, not by time.
        Frame(kCoarseFrameMs, [&](float dt) { mCook->Update(dt); });
    }
    // Frames until she is in the state, at most the seconds; the seconds it took.
    float Until(int state, float seconds = 30.0f)
    {
        // Counts from the call, not from the start of the current state, and gives 0 when she is
        // already there. The result is a whole number of coarse frames, which is why the callers
        // allow one frame of tolerance.
        float run = 0.0f;
        while (mCook->GetState() != state && run < seconds)
        {
            Step();
            run += kCoarseFrame;
        }
        // A timeout is reported without ending the test. The loop can also stop at the limit in
        // the very step that reaches the state, so the state is compared and not the time.
        EXPECT_EQ(state, mCook->GetState()) << "not reached within " << seconds << " s";
        return run;
    }
    // Her seconds in the cooking state of the order at the front.
    float CookingSeconds()
    {
        // Waiting for the start first keeps the idle or walking time out of the result. Called
        // when she is already cooking, this returns at once and only the remainder is measured.
        Until(TPSCook::kStateCooking);
        return Until(TPSCook::kStateDishReady);
    }
    TPSItemPlace& Place(size_t index) { return *mPlaces[index]; }

    // Declared before the cook, so that even plain member destruction, which runs in reverse,
    // removes the cook before the places she points at.
    std::vector<std::unique_ptr<TPSItemPlace>> mPlaces;
    std::unique_ptr<TPSCook> mCook;
};

TEST_F(PSCook, SheWaitsAtHerIdlePositionAsTheCounterFileSays)
{
    Build();
    EXPECT_EQ(13, mCook->GetObjectID());
    EXPECT_EQ(TPSCook::kStateIdle, mCook->GetState());
    EXPECT_EQ(kIdle, mCook->GetPosition());
    // The cook sprite and the queue sprite start at the same point. They part once she goes to
    // work, because the queue stays behind.
    EXPECT_EQ(kIdle, Where(*mCook->GetCookSprite()));
    EXPECT_EQ(kIdle, Where(*mCook->GetOrderQueueSprite()));
    EXPECT_EQ(VT51::TPoint(32, 22), mCook->GetControlPoint());
    EXPECT_EQ(kLayer, mCook->GetCookSprite()->GetLayer());
    // With the counter file's layer of 20 the queue lies on 40 and the check marks on 21, so both
    // are above the cook herself.
    EXPECT_EQ(kLayer + 20, mCook->GetOrderQueueSprite()->GetLayer());
    EXPECT_EQ(kLayer + 1, mCook->GetLayer()) << "her check marks";
    EXPECT_EQ(3, mCook->GetMaxOrders());
    EXPECT_FLOAT_EQ(kFirstCookTime, mCook->GetCookTime(100000));
    EXPECT_FLOAT_EQ(kSecondCookTime, mCook->GetCookTime(200000));
    EXPECT_TRUE(Names(mCook->GetCookSprite(), "chef/stand"));
    EXPECT_EQ("main", Timeline(mCook->GetCookSprite()));
    EXPECT_FALSE(mCook->GetFirstWorkSprite()->IsVisible());
    EXPECT_FALSE(mCook->GetSecondWorkSprite()->IsVisible());
    EXPECT_FALSE(mCook->GetCarriedDishSprite()->IsVisible());

    EXPECT_FALSE(mCook->HitTest(VT51::TPoint(int(kIdle.x), int(kIdle.y)), VT51::TDrawSpec())) << "never tapped";
    // The call has to return false and also leave the item handed in as it was. Checking the code
    // afterwards catches an item emptied despite the refusal.
    TPSItemInfo first = Item(100000), second;
    EXPECT_FALSE(mCook->AquireKettaItem(first, second, false));
    EXPECT_EQ(100000, first.code) << "a visit takes nothing";

    Draw();
    // The value is opaque black in ARGB order. Any other colour at this point means that something
    // was drawn there.
    EXPECT_NE(0xFF000000u, Pixel(int(kIdle.x), int(kIdle.y))) << "she shows where she stands";
}

TEST_F(PSCook, TheFirstOrderStartsCookingOnTheNextUpdate)
{
    Build();
    ASSERT_TRUE(mCook->SetItem(Item(100000)));
    EXPECT_EQ(TPSCook::kStateIdle, mCook->GetState()) << "not within SetItem";
    EXPECT_EQ(0, Played("audio/sfx/game/cook_salad"));
    // One frame is enough to go from idle to cooking at the work position, so the first order
    // involves no walk that would delay the start.
    Step();
    EXPECT_EQ(TPSCook::kStateCooking, mCook->GetState());
    EXPECT_EQ(kWork, mCook->GetPosition());
    EXPECT_EQ(kIdle, Where(*mCook->GetOrderQueueSprite())) << "the queue stays at the idle position";
    EXPECT_EQ(1, Played("audio/sfx/game/cook_salad"));
    EXPECT_TRUE(Names(mCook->GetCookSprite(), "chef/cut"));
    EXPECT_EQ("work", Timeline(mCook->GetCookSprite()));
    EXPECT_TRUE(mCook->GetFirstWorkSprite()->IsVisible());
    EXPECT_FALSE(mCook->GetSecondWorkSprite()->IsVisible());
    EXPECT_EQ("work", Timeline(mCook->GetFirstWorkSprite()));
    EXPECT_EQ(100000, mCook->GetItem().code);
    EXPECT_EQ(5, mCook->GetItem().quality);
}

TEST_F(PSCook, AFourthOrderIsRefusedUntilADishIsPutDown)
{
    Build();
    EXPECT_TRUE(mCook->SetItem(Item(100000)));
    // This moves the first order from waiting to cooking. It stays at the front of the list all
    // the same, so only two more fit under the maximum of three.
    Step();
    ASSERT_EQ(TPSCook::kStateCooking, mCook->GetState());
    EXPECT_TRUE(mCook->SetItem(Item(200000)));
    EXPECT_TRUE(mCook->SetItem(Item(100000)));
    EXPECT_FALSE(mCook->SetItem(Item(200000))) << "the order in hand counts";
    EXPECT_EQ((std::list<int>{100000, 200000, 100000}), mCook->GetOrders());
    EXPECT_EQ(3u, mCook->GetOrderQueueSprite()->GetChildren().size());

    // Once she is returning, the finished order has left the front of the list. That frees exactly
    // one slot: the next order is accepted and the one after it refused.
    Until(TPSCook::kStateReturning);
    EXPECT_EQ((std::list<int>{200000, 100000}), mCook->GetOrders());
    EXPECT_TRUE(mCook->SetItem(Item(200000)));
    EXPECT_FALSE(mCook->SetItem(Item(200000)));
}

// Only the two centre parts have an icon and a cooking time; a source that hands her anything
// else is wrongly linked.
TEST_F(PSCook, CodesOtherThanTheTwoCentrePartsAreRefused)
{
    Build();
    for (int code : {0, 5, 100, 1000, 10000, 100100, 300000, 1100000, 2000000})
    {
        // A new capture for each code, so that the message about an earlier code cannot pass for
        // this one.
        VT51::Testing::TDebugCapture debug;
        EXPECT_FALSE(mCook->SetItem(Item(code))) << code;
        EXPECT_TRUE(debug.Contains("refuses")) << code << ": " << debug.Text();
    }
    EXPECT_TRUE(mCook->GetOrders().empty());
    EXPECT_TRUE(mCook->GetOrderQueueSprite()->GetChildren().empty());
    // An update after the refusals shows that none of them left an order behind that would start
    // her cooking.
    Step();
    EXPECT_EQ(TPSCook::kStateIdle, mCook->GetState());
}

TEST_F(PSCook, HerIconsStandInQueueOrderTheFrontOneOnTop)
{
    Build();
    mCook->SetItem(Item(100000));
    mCook->SetItem(Item(200000));
    // This refers to the sprite's own list of children, so the later checks through the same name
    // see the icons left after the first dish is down.
    const auto& icons = mCook->GetOrderQueueSprite()->GetChildren();
    ASSERT_EQ(2u, icons.size());
    // The order of the children is not part of the rule under test. The icons are told apart by
    // texture, and only position and layer say which is in front.
    const bool frontFirst = Names(icons[0], "item01");
    const VT51::TSpritePtr& first = icons[frontFirst ? 0 : 1];
    const VT51::TSpritePtr& second = icons[frontFirst ? 1 : 0];
    EXPECT_TRUE(Names(first, "chef/pirate_ship/item01")) << TextureName(first);
    EXPECT_TRUE(Names(second, "chef/pirate_ship/item02")) << TextureName(second);
    EXPECT_EQ(kQueueOffset, Where(*first));
    EXPECT_EQ(kQueueOffset + TVec2(kIconStep, 0.0f), Where(*second));
    EXPECT_EQ(kLayer, first->GetLayer());
    // Each place further back lies one layer lower, here 19 behind 20, so the front icon covers
    // its neighbour where they overlap.
    EXPECT_EQ(kLayer - 1, second->GetLayer());

    Until(TPSCook::kStateReturning);
    ASSERT_EQ(1u, icons.size());
    EXPECT_TRUE(Names(icons[0], "chef/pirate_ship/item02"));
    // The remaining icon has moved up from (0, -78) to the front position at (-30, -78).
    EXPECT_EQ(kQueueOffset, Where(*icons[0]));
}

TEST_F(PSCook, ShePutsTheDishOnTheFirstFreePlaceStandingAtTheLastFreeOne)
{
    Build({201, 202});
    mCook->SetItem(Item(200000));
    // The time can be off by up to one coarse frame because states are only seen between frames.
    // The extra 0.001 covers the rounding of the summed floats.
    EXPECT_NEAR(kSecondCookTime, CookingSeconds(), kCoarseFrame + 0.001f);
    EXPECT_TRUE(Names(mCook->GetCarriedDishSprite(), "main_center/station02"));
    EXPECT_TRUE(mCook->GetCarriedDishSprite()->IsVisible());
    EXPECT_FALSE(mCook->GetSecondWorkSprite()->IsVisible());
    EXPECT_EQ("bring_dish", Timeline(mCook->GetCookSprite()));
    EXPECT_TRUE(Names(mCook->GetCookSprite(), "chef/move"));

    Until(TPSCook::kStateSettingDown);
    // With both places free she stands at the last one but fills the first. Her x comes from the
    // place and her y remains that of the work position.
    EXPECT_EQ(TVec2(Place(1).GetPosition().x, kWork.y), mCook->GetPosition()) << "the second place's x";
    EXPECT_EQ(0, Place(0).GetItem().code) << "nothing lands before the set-down time";
    Draw();
    const TVec2 dish = mCook->GetPosition() + kCarriedOffset;
    // The sample lies four pixels above the carried dish's position, and the next line splits the
    // ARGB value into its channels.
    const uint32_t pixel = Pixel(int(dish.x), int(dish.y) - 4);
    const int red = int(pixel >> 16 & 0xFF), green = int(pixel >> 8 & 0xFF), blue = int(pixel & 0xFF);
    EXPECT_TRUE(green > red && green > blue) << std::hex << pixel << ": the green salad shows in her hands";
    const float setDown = Until(TPSCook::kStateReturning);
    EXPECT_NEAR(kSetDownTime, setDown, kCoarseFrame + 0.001f);
    EXPECT_EQ(200000, Place(0).GetItem().code) << "the dish lands on the first";
    EXPECT_EQ(1, Place(0).GetItem().quality) << "one heart, whatever she held (5)";
    EXPECT_EQ(0, Place(1).GetItem().code);
    EXPECT_EQ(1, Played("audio/sfx/game/ready_salad"));
    EXPECT_FALSE(mCook->GetCarriedDishSprite()->IsVisible());
    EXPECT_EQ("move_back", Timeline(mCook->GetCookSprite()));

    Until(TPSCook::kStateIdle);
    EXPECT_EQ(kIdle, mCook->GetPosition());
    EXPECT_EQ(0, mCook->GetItem().code);
}

TEST_F(PSCook, WithEveryPlaceTakenTheDishWaitsInHerHands)
{
    Build();
    // The only linked place is filled before she starts, so she finishes cooking but has nowhere
    // to go.
    Place(0).SetItem(Item(100000));
    mCook->SetItem(Item(100000));
    CookingSeconds();
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(TPSCook::kStateDishReady, mCook->GetState());
    EXPECT_FALSE(mCook->PlaceForItemExists());

    // An item with code 0 empties the place. She notices in her own updates and sets off without a
    // new order.
    Place(0).SetItem(TPSItemInfo{}); // picked up
    EXPECT_TRUE(mCook->PlaceForItemExists());
    Until(TPSCook::kStateReturning);
    EXPECT_EQ(100000, Place(0).GetItem().code);
}

// The place she walked to is taken while she sets the dish down: the order is done all the
// same and nothing lands.
TEST_F(PSCook, APlaceTakenWhileSheSetsDownLosesTheDish)
{
    Build();
    mCook->SetItem(Item(200000));
    mCook->SetItem(Item(100000));
    Until(TPSCook::kStateSettingDown);
    // The place must be taken after she has begun to set down. Filled any earlier, it would keep
    // her waiting with the dish, as in the test above.
    Place(0).SetItem(Item(1000));
    VT51::Testing::TDebugCapture debug;
    Until(TPSCook::kStateReturning);
    EXPECT_TRUE(debug.Contains("no free place")) << "the dropped part is told: " << debug.Text();
    EXPECT_EQ(1000, Place(0).GetItem().code);
    // The order counts as done although its dish is lost, so 200000 is not cooked again and 100000
    // moves to the front.
    EXPECT_EQ((std::list<int>{100000}), mCook->GetOrders());
    EXPECT_EQ(1, Played("audio/sfx/game/ready_salad"));
    Until(TPSCook::kStateCooking);
    EXPECT_EQ(kWork, mCook->GetPosition()) << "back at work on the next order";
    EXPECT_TRUE(mCook->GetFirstWorkSprite()->IsVisible());
}

TEST_F(PSCook, AnUpgradedCookWorksFasterByTheUpgradesSeconds)
{
    struct Case
    {
        int upgrade;
        bool fast;
    } const cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& test : cases)
    {
        // Written before Build, so the new cook finds the upgrade level when she is constructed.
        // Levels 0 and 1 leave her times alone, 2 and 3 both take off the same two seconds.
        TUserData::GetInstance()->mLevelData.mUpgMorva = test.upgrade;
        Build();
        const float decrease = test.fast ? kUpgradeDecrease : 0.0f;
        EXPECT_FLOAT_EQ(kFirstCookTime - decrease, mCook->GetCookTime(100000)) << test.upgrade;
        EXPECT_FLOAT_EQ(kSecondCookTime - decrease, mCook->GetCookTime(200000)) << test.upgrade;
        mCook->SetItem(Item(200000));
        // This step enters the cooking state, so the Until below measures the cooking alone: 8
        // seconds, or 6 with the upgrade.
        Step();
        EXPECT_EQ(test.fast ? "work_fast" : "work", Timeline(mCook->GetCookSprite())) << test.upgrade;
        EXPECT_EQ(test.fast ? "work1" : "work", Timeline(mCook->GetSecondWorkSprite())) << test.upgrade;
        EXPECT_NEAR(kSecondCookTime - decrease, Until(TPSCook::kStateDishReady), kCoarseFrame + 0.001f) << test.upgrade;
        // Cook and places are dropped at the end of each round, because the next Build would
        // otherwise add its place to the old ones.
        mCook.reset();
        mPlaces.clear();
    }
}

// The apprentice's full points speed up the cooking alone: the walk and the set-down keep their
// pace.
TEST_F(PSCook, FullApprenticePointsSpeedUpTheCookingOnly)
{
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mApprenticePoints = 10;
    record.mApprenticePointsCollected = 9;
    Build({201, 202});
    mCook->SetItem(Item(100000));
    EXPECT_NEAR(kFirstCookTime, CookingSeconds(), kCoarseFrame + 0.001f) << "a point short";
    Until(TPSCook::kStateIdle);

    // The same cook is kept while the points go from 9 to 10 of 10, so the speed follows the
    // record during play and is not fixed when she is built.
    record.mApprenticePointsCollected = 10;
    // The first dish landed here. Emptying the place gives the second run the same two free places
    // as the first.
    Place(0).SetItem(TPSItemInfo{});
    mCook->SetItem(Item(100000));
    EXPECT_NEAR(kFirstCookTime / 2.0f, CookingSeconds(), kCoarseFrame + 0.001f) << "twice as fast";
    Until(TPSCook::kStateSettingDown);
    EXPECT_NEAR(kSetDownTime, Until(TPSCook::kStateReturning), kCoarseFrame + 0.001f);
    // From the second place's x back to the work position at her pace of 160 pixels a second.
    const float back = (Place(1).GetPosition().x - kWork.x) / 160.0f;
    EXPECT_NEAR(back, Until(TPSCook::kStateIdle), kCoarseFrame + 0.001f);
}

TEST_F(PSCook, UnderTheHeartLockHerDishArrivesWithoutAHeart)
{
    Build({201, 202});
    mCook->SetDenyGrandmaHearts(true);
    mCook->SetItem(Item(100000));
    mCook->SetItem(Item(200000));
    // Waiting for the cooking state first makes the next line stop at the end of this order's own
    // set-down.
    Until(TPSCook::kStateCooking);
    Until(TPSCook::kStateReturning);
    EXPECT_EQ(100000, Place(0).GetItem().code);
    EXPECT_EQ(0, Place(0).GetItem().quality);

    mCook->SetDenyGrandmaHearts(false);
    // She is still returning from the first dish here, so this waits for the second order. Its
    // dish goes to the second place because the first is still full.
    Until(TPSCook::kStateSettingDown);
    Until(TPSCook::kStateReturning);
    EXPECT_EQ(200000, Place(1).GetItem().code);
    EXPECT_EQ(1, Place(1).GetItem().quality);
}

TEST_F(PSCook, SheStrikesFromTheApprenticesListWhatSheCovers)
{
    Build({201, 202});
    mCook->SetItem(Item(100000));
    std::vector<int> wanted{100000, 100000, 200000};
    mCook->FilterApprenticeList(wanted);
    // Each queued order strikes one entry, not every entry of its code, so one of the two 100000
    // stays along with the 200000 nobody has ordered.
    EXPECT_EQ((std::vector<int>{100000, 200000}), wanted) << "one queued 100000, free places";

    Place(1).SetItem(Item(200000));
    wanted = {200000, 100000, 200000};
    mCook->FilterApprenticeList(wanted);
    // The queued 100000 covers one entry and the 200000 on the place covers another. Of the two
    // 200000 in the list one is left.
    EXPECT_EQ((std::vector<int>{200000}), wanted) << "the queued order and what a place holds";
}

// Without the counter file every key reads 0: she stands at (0, 0), and a maximum of 0 refuses
// every order.
TEST_F(PSCook, WithoutTheCounterFileSheTakesNoOrder)
{
    // The resource manager is replaced before Build, since the cook looks up her counter file
    // while she is being built.
    TResourceManager::Delete();
    TResourceManager::Create(true); // nothing loaded
    VT51::Testing::TDebugCapture debug;
    // No places are linked, so the refused order can only come from the maximum of 0.
    Build({});
    EXPECT_TRUE(debug.Contains("o_main_center.xml")) << debug.Text();
    EXPECT_EQ(TVec2(), mCook->GetPosition());
    EXPECT_EQ(0, mCook->GetMaxOrders());
    EXPECT_FALSE(mCook->SetItem(Item(100000)));
    Step();
    EXPECT_EQ(TPSCook::kStateIdle, mCook->GetState());
}

} // namespace
