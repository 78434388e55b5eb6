// The service window on the pack's window file: its three looks by level, taps, the opening in
// level 6, and the heroine's visits to a car guest that arrived through the arrival queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ox/drawspec.h"
#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/queue.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

namespace {

using ps_test::Item;
using ps_test::kCarDish;
using ps_test::kCola;
using ps_test::kDonut;
using ps_test::kFrameMs;
using VT51::TPoint;

// Inside the pack's window: its position.
constexpr TPoint kOnTheWindow{925, 150};

// Tests either build a window with no queue, for its look and taps, or call OpenWindowWithCar and
// let queue and window run together. The car comes from the queue, driven by level XML that the
// user data points to, and the tests reach it through the window's GetCar.
class PSCarPlace : public ps_test::PSTest
{
protected:
    // Level 7 is the default because there the bell shows, the shutters are gone and taps land;
    // tests of other looks set their own level first.
    void SetUp() override
    {
        PSTest::SetUp();
        TPSKitchenProcessor::Create();
        SetLevel(7);
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the queue, so it goes first.
        mWindow.reset();
        mQueue.reset();
        // The user data is a singleton that outlives the test, while mLevel dies with the fixture;
        // without this line its pointer would outlast the document.
        TUserData::GetInstance()->mLevelElement = nullptr;
        TPSKitchenProcessor::Destroy();
        TStorage<TVLFlyText>::DestroyAll();
        TStorage<TVLFXHippieHeart>::DestroyAll();
        PSTest::TearDown();
    }
    static void SetLevel(unsigned level) { TUserData::GetInstance()->SetCurrLevelNum(level); }

    // A queue whose car line brings one car guest at once with these order numbers, and the
    // window over it.
    void OpenWindowWithCar(const char* orders)
    {
        // Emptied first, so one test can open a second window with other orders.
        mLevel.Clear();
        // The orders go in as attributes of the customer element: order_1="2" gives one guest with
        // a single order. Its time of 0.1 brings it almost at once.
        const std::string text =
            std::string("<level1><line7><customer1 type=\"1\" color=\"1\" time=\"0.1\" abs_time=\"0\" ") + orders +
            "/></line7></level1>";
        mLevel.Parse(VT51::str(text.c_str()));
        TUserData* progress = TUserData::GetInstance();
        progress->mLevelElement = mLevel.RootElement();
        progress->mLevelTimeLeft = 300.0f;
        mQueue = std::make_unique<TPSCustomerQueue>();
        mWindow = std::make_unique<TPSCarPlace>(mQueue.get());
    }
    void Run(float seconds)
    {
        // Adding a half rounds to the nearest frame. At 20 ms a frame, 0.2 s gives 10 frames, and
        // the one-frame runs of 0.02 s cannot be cut down to none by float error.
        for (int frames = int(seconds * 1000.0f / kFrameMs + 0.5f); frames > 0; --frames)
            Frame(kFrameMs, [&](float dt) {
                // The queue goes before the window, so the window works on what the queue did in
                // the same frame.
                mQueue->Update(dt);
                mWindow->Update(dt);
            });
    }
    // Frames until the queue's car guest waits at the window.
    TPSCar& CarAtTheWindow()
    {
        // State 1 is a car waiting at the window. The limit of 500 frames, 10 s of game time,
        // keeps a car that never arrives from hanging the test.
        for (int frames = 0; !(mWindow->GetCar() && mWindow->GetCar()->GetState() == 1) && frames < 500; ++frames)
            Run(kFrameMs / 1000.0f);
        EXPECT_TRUE(mWindow->GetCar());
        return *mWindow->GetCar();
    }
    // Tells whether the bell is sounding now, 1 or 0, and not how often it rang. Tests therefore
    // let a second pass between two rings, so that the earlier one has died away.
    int BellRings() const { return mWindow->GetBell()->IsPlaying(0) ? 1 : 0; }

    VT51::TiXmlDocument mLevel;
    std::unique_ptr<TPSCustomerQueue> mQueue;
    std::unique_ptr<TPSCarPlace> mWindow;
};

// Up to level 5 the window is shuttered and deaf to taps; level 6 has bell, shutters and taps
// together; from level 7 on the shutters are gone.
TEST_F(PSCarPlace, TheLevelDecidesTheLookAndTheTaps)
{
    struct Case
    {
        unsigned level;
        bool bell, shutters, hit;
    };
    for (const Case& test : {Case{1, false, true, false}, Case{5, false, true, false}, Case{6, true, true, true},
                             Case{7, true, false, true}, Case{10, true, false, true}})
    {
        // The level must be set before the window is built, so that each row gets a window made in
        // its own level.
        SetLevel(test.level);
        TPSCarPlace window(nullptr);
        EXPECT_EQ(4, window.GetObjectID());
        EXPECT_EQ(test.bell, window.GetBell()->IsVisible()) << "level " << test.level;
        EXPECT_EQ(test.shutters, window.GetShutters()->IsVisible()) << "level " << test.level;
        EXPECT_EQ(test.hit, window.HitTest(kOnTheWindow, VT51::TDrawSpec())) << "level " << test.level;
        EXPECT_FALSE(window.HitTest(TPoint{925 + 73, 150}, VT51::TDrawSpec())) << "beyond the box";
        // The lock matters from level 6 on, where the same point was hit just before.
        window.mLocked = true;
        EXPECT_FALSE(window.HitTest(kOnTheWindow, VT51::TDrawSpec())) << "locked";
    }
}

TEST_F(PSCarPlace, ItStandsWhereTheFileSays)
{
    TPSCarPlace window(nullptr);
    EXPECT_EQ(VT51::TVec2(925, 150), window.GetPosition());
    EXPECT_EQ((TPoint{57, 16}), window.GetControlPoint());
    EXPECT_EQ(20, window.GetLayer());
    EXPECT_EQ(21, window.GetBell()->GetLayer());
    // The shutters lie one layer above the bell, so in level 6, where both are visible, they are
    // drawn over it.
    EXPECT_EQ(22, window.GetShutters()->GetLayer());
    EXPECT_EQ(restaurant_test::Where(*window.GetBell()), VT51::TVec2(925 + 55, 150 + 90));
}

TEST_F(PSCarPlace, RemovingThePlanksPlaysTheBoardsOnceAndTheShuttersGoAtTheFirstCurvesEnd)
{
    // In level 6 the shutters are still up and the bell already exists, so both halves of the
    // opening can be watched.
    SetLevel(6);
    TPSCarPlace window(nullptr);
    window.RemovePlanks();
    // RemovePlanks alone makes no sound; the boards are heard in the next update.
    EXPECT_EQ(0, Played("audio/sfx/game/boards")) << "on the next frame";
    Frame(kFrameMs, [&](float dt) { window.Update(dt); });
    EXPECT_EQ(1, Played("audio/sfx/game/boards"));
    EXPECT_TRUE(window.IsOpening());
    // With the frame above, 31 frames or 0.62 s have passed, which lies inside the first curve:
    // the shutters are partly faded while the bell is coming in.
    for (int i = 0; i < 30; ++i)
        Frame(kFrameMs, [&](float dt) { window.Update(dt); });
    const float halfway = window.GetShutters()->mDrawSpec.mAlpha;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(window.GetBell()->mDrawSpec.mAlpha, 0.0f);
    // The loop leaves as soon as the opening ends. Its limit of 40 frames brings the total to 71,
    // about 1.4 s, by which time it must be over.
    for (int i = 0; i < 40 && window.IsOpening(); ++i)
        Frame(kFrameMs, [&](float dt) { window.Update(dt); });
    EXPECT_FALSE(window.IsOpening());
    EXPECT_FALSE(window.GetShutters()->IsVisible());
    EXPECT_FLOAT_EQ(1.0f, window.GetBell()->mDrawSpec.mAlpha);
    // One more update after the end, to catch a sound that starts again.
    Frame(kFrameMs, [&](float dt) { window.Update(dt); });
    EXPECT_EQ(1, Played("audio/sfx/game/boards")) << "once";
}

// A window without a queue has no car. Each question must then answer no or an empty item, both
// hands must keep what they hold, and switching the blink on has to be harmless.
TEST_F(PSCarPlace, WithoutACarNothingIsTakenOrOrdered)
{
    TPSCarPlace window(nullptr);
    TPSItemInfo first = Item(kCola), second = Item(kCarDish);
    EXPECT_FALSE(window.AquireKettaItem(first, second, false));
    EXPECT_EQ(kCola, first.code);
    EXPECT_EQ(kCarDish, second.code);
    EXPECT_FALSE(window.FindItem(kCola));
    EXPECT_FALSE(window.SetItem(Item(kCola)));
    EXPECT_EQ(0, window.GetItem().code);
    EXPECT_EQ(0, window.GetItem2().code);
    EXPECT_EQ(0, window.GetItem3().code);
    window.SetOrderBlink(true);
}

TEST_F(PSCarPlace, BothHandsOrderedTheFirstGoesFirstAndTheSecondPaysLower)
{
    // Order numbers are turned into items: 6 becomes the car dish, 2 the cola and 4 the donut, in
    // the order of the attributes.
    OpenWindowWithCar("order_1=\"6\" order_2=\"2\" order_3=\"4\"");
    TPSCar& car = CarAtTheWindow();
    EXPECT_EQ(kCarDish, mWindow->GetItem().code);
    EXPECT_EQ(kCola, mWindow->GetItem2().code);
    EXPECT_EQ(kDonut, mWindow->GetItem3().code);
    // Both items get a second value, 3 and 2, so the mood check at the end can show that none of
    // it reaches the car.
    TPSItemInfo first = Item(kCola, 3), second = Item(kCarDish, 2);
    EXPECT_TRUE(mWindow->AquireKettaItem(first, second, false));
    EXPECT_EQ(0, first.code);
    EXPECT_EQ(0, second.code);
    EXPECT_EQ((std::vector<int>{kDonut}), car.GetOrders()) << "the cola first, then the dish";
    EXPECT_EQ(1, car.GetPaymentSlot());
    EXPECT_EQ(0, car.GetMoodGained()) << "the window hands over codes only: no quality";
}

TEST_F(PSCarPlace, OnlyTheSecondHandOrderedPaysAtTheSlotLeftBefore)
{
    OpenWindowWithCar("order_1=\"6\" order_2=\"2\"");
    TPSCar& car = CarAtTheWindow();
    TPSItemInfo first = Item(kDonut), second = Item(kCola);
    // One accepted item is enough for true. The donut was not ordered and stays in the first hand,
    // while the cola leaves the second.
    EXPECT_TRUE(mWindow->AquireKettaItem(first, second, false));
    EXPECT_EQ(kDonut, first.code) << "not ordered: kept";
    EXPECT_EQ(0, second.code);
    EXPECT_EQ(0, car.GetPaymentSlot());
}

// The first cola removes the order, leaving only the dish, so the second cola finds no match and
// stays in its hand.
TEST_F(PSCarPlace, ACodeOrderedOnceAndHeldTwiceEmptiesOneHand)
{
    OpenWindowWithCar("order_1=\"2\" order_2=\"6\"");
    CarAtTheWindow();
    TPSItemInfo first = Item(kCola), second = Item(kCola);
    EXPECT_TRUE(mWindow->AquireKettaItem(first, second, false));
    EXPECT_EQ(0, first.code);
    EXPECT_EQ(kCola, second.code);
}

TEST_F(PSCarPlace, ADryRunAnswersAndChangesNothing)
{
    OpenWindowWithCar("order_1=\"2\" order_2=\"6\"");
    TPSCar& car = CarAtTheWindow();
    // Code 0 is an empty hand. One ordered item in either hand makes the answer true; a donut and
    // code 9, neither of them ordered, make it false.
    for (const auto& [firstCode, secondCode, answer] :
         {std::tuple{kCola, 0, true}, std::tuple{0, kCarDish, true}, std::tuple{kDonut, 9, false}})
    {
        TPSItemInfo first = Item(firstCode), second = Item(secondCode);
        EXPECT_EQ(answer, mWindow->AquireKettaItem(first, second, true)) << firstCode << " " << secondCode;
        EXPECT_EQ(firstCode, first.code);
        EXPECT_EQ(secondCode, second.code);
    }
    EXPECT_EQ((std::vector<int>{kCola, kCarDish}), car.GetOrders());
}

TEST_F(PSCarPlace, AVisitDuringThePleasedReactionIsServedOnTheWayInNot)
{
    OpenWindowWithCar("order_1=\"2\" order_2=\"6\"");
    // The guest is due after 0.1 s, so at 0.2 s the car exists but is still driving in, and it
    // must refuse the cola it ordered.
    Run(0.2f);
    ASSERT_TRUE(mWindow->GetCar());
    TPSItemInfo first = Item(kCola), second;
    EXPECT_FALSE(mWindow->AquireKettaItem(first, second, false)) << "driving in";
    EXPECT_EQ(kCola, first.code);
    TPSCar& car = CarAtTheWindow();
    // The raised mood puts the car in state 2, the pleased reaction, in which it is served just as
    // in the waiting state 1.
    car.IncreaseMood(1, false);
    ASSERT_EQ(2, car.GetState());
    EXPECT_TRUE(mWindow->AquireKettaItem(first, second, false));
    EXPECT_EQ(0, first.code);
}

TEST_F(PSCarPlace, TheBellRingsAtArrivalGongAndAngryExitOnly)
{
    OpenWindowWithCar("order_1=\"2\"");
    TPSCar& car = CarAtTheWindow();
    Run(kFrameMs / 1000.0f);
    EXPECT_EQ(1, BellRings()) << "arrival";
    Run(1.0f);
    EXPECT_EQ(0, BellRings());
    // Waits up to 1000 frames, 20 s, for the impatient car's gong, stopping in the frame in which
    // it sounds.
    for (int frames = 0; Played("audio/sfx/game/car_gong") == 0 && frames < 1000; ++frames)
        Run(kFrameMs / 1000.0f);
    ASSERT_EQ(1, Played("audio/sfx/game/car_gong"));
    EXPECT_EQ(1, BellRings()) << "the gong";
    Run(1.0f);
    TPSItemInfo first = Item(kCola), second;
    // The cola is the single order, so the car is fully served and leaves in state 3, for which
    // the bell stays silent.
    mWindow->AquireKettaItem(first, second, false);
    ASSERT_EQ(3, car.GetState());
    Run(kFrameMs / 1000.0f);
    EXPECT_EQ(0, BellRings()) << "a happy exit";

    // Three seconds let the served car go before a fresh queue and window take over for the angry
    // one.
    Run(3.0f);
    OpenWindowWithCar("order_1=\"2\"");
    TPSCar& angry = CarAtTheWindow();
    Run(1.0f);
    // A loss of 10 sends the waiting car off in state 4.
    angry.DecreaseMood(10);
    ASSERT_EQ(4, angry.GetState());
    Run(kFrameMs / 1000.0f);
    EXPECT_EQ(1, BellRings()) << "an angry exit";
}

TEST_F(PSCarPlace, TheCarLosesNoMoodWhileTheHeroineBringsWhatItOrdered)
{
    OpenWindowWithCar("order_1=\"2\"");
    TPSCar& car = CarAtTheWindow();
    // Two things must hold together: the heroine is on her way to the window and the bubble
    // blinks. The pointer alone does not protect the mood.
    mWindow->SetPointer(true, 1);
    Run(kFrameMs / 1000.0f);
    EXPECT_FALSE(car.IsDenyDecreaseMood()) << "queued, but the bubble does not blink";
    EXPECT_TRUE(mWindow->FindItem(kCola));
    mWindow->SetOrderBlink(true);
    Run(kFrameMs / 1000.0f);
    EXPECT_TRUE(car.IsDenyDecreaseMood());
    // Taking the pointer away ends the protection although the blink is never switched off.
    mWindow->SetPointer(false, 0);
    Run(kFrameMs / 1000.0f);
    EXPECT_FALSE(car.IsDenyDecreaseMood());
}

} // namespace
