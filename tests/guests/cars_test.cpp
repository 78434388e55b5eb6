// Drive-up cars: the car line brings one car at a time to the window, where it shows its orders,
// takes the matching dishes (paying each at once), loses mood while it waits unless the heroine
// brings it a dish, and drives off happy or angry; its bubble and the window's bell.
#include <algorithm>

#include "line_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carcloud.h"
#include "restaurant/guests/carplace.h"
#include "support/debug_capture.h"
#include "ox/xml.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace guests_test {
namespace {

// The log ride's window file: every car position is relative to the window it places.
const TiXmlElement& WindowFile()
{
    return *TResourceManager::GetInstance()->GetXml("config/log_ride/c_car_window.xml")->FirstChildElement();
}

// Reads two numeric attributes of the window file as one point; an attribute the file lacks counts
// as 0. Passing the same name twice reads a single number, as the curve test does with car_scale.
TVec2 FileVec2(const char* x, const char* y)
{
    double vx = 0, vy = 0;
    WindowFile().Attribute(x, &vx);
    WindowFile().Attribute(y, &vy);
    return TVec2(float(vx), float(vy));
}

// Puts a real car line and a window over it into one fixture. The window takes the line's address,
// so a test loads its cars first and then steps both together; the car itself belongs to the line,
// and Car() is null before one sets out and after it has gone.
class CarsTest : public LineTest
{
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        // Gives each price class its own amount, 10 for class 0, 20 for class 1, 50 for class 4,
        // so that a recorded payment tells which class was charged.
        for (int i = 0; i < 18; ++i)
            Record().costs[i] = 10 * (i + 1);
    }
    void TearDown() override
    {
        // The window points at the line, so it has to go before the base class takes the line
        // down.
        mWindow.reset();
        LineTest::TearDown();
    }

    // A level whose car line holds the car entries (type, colour, time and orders as text).
    void LoadCars(const char* cars)
    {
        Load((std::string("<level><line7>") + cars + "</line7></level>").c_str());
        // Assigning builds the new window before the old one is destroyed. Tests that load several
        // levels therefore reset mWindow at the end of each round, so no old window is left while
        // Load runs.
        mWindow = std::make_unique<TLRCarPlace>(&Line());
    }
    // One car of type 5 that sets out after two seconds of unlocked line time. The orders are
    // passed as ready attribute text, for example order_1="14".
    void LoadCar(const char* orders, int color = 1)
    {
        const std::string car =
            "<customer1 type=\"5\" color=\"" + std::to_string(color) + "\" time=\"2\" " + orders + "/>";
        LoadCars(car.c_str());
    }
    TLRCar* Car() { return Line().GetCar(); }
    TLRCarPlace& Window() { return *mWindow; }
    // Frames (line and window) until the car is at the window: true when it got there.
    bool DriveToWindow()
    {
        // At most 800 frames of 50 ms, so 40 seconds of game time; a car that never arrives ends
        // in a failed check instead of an endless loop. Car() is tested first because there is
        // none until its time is up.
        for (int frame = 0; frame < 800 && !(Car() && Car()->GetState() == 1); ++frame)
            StepCars();
        return Car() && Car()->GetState() == 1;
    }
    void StepCars()
    {
        // The same frame in two units, 50 milliseconds for the line and 0.05 seconds for the
        // window. The line goes first, so the window sees the state the car has reached in this
        // frame.
        StepLine(50);
        mWindow->Update(0.05f);
    }
    void RunCars(float seconds)
    {
        // The small margin keeps rounding in the summed floats from adding a frame: one second
        // gives exactly 20 steps, and 2.05 seconds give 41.
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            StepCars();
    }
    // Tells whether the kitchen still has this order open, comparing by content, since the car's
    // own order objects are not at hand here.
    bool Open(const TLROrder& order)
    {
        const auto& orders = Kitchen().GetOrders();
        return std::any_of(orders.begin(), orders.end(), [&](const TLROrder& open) { return open.Compare(order); });
    }

    std::unique_ptr<TLRCarPlace> mWindow;
};

// Follows one visit from arrival to deletion. Each dish is paid when it is handed over, and the
// last one also brings the tip, sends the car into state 3 and counts it as served.
TEST_F(CarsTest, TwoOrdersPayWithoutThenWithTheMoodAsTipAndLeaveHappy)
{
    // The numbers of the order attributes may have gaps: order_1 and order_3 alone make two
    // orders.
    LoadCar(R"(order_1="2" order_3="4")"); // cola, snack
    ASSERT_TRUE(DriveToWindow());
    ASSERT_EQ(2u, Car()->GetOrders().size());
    EXPECT_TRUE(Open(TLROrder(kProductCola)));
    // A dish brought early can raise the mood, and then the mood read below would no longer equal
    // the tip of the second payment.
    RunCars(9.0f); // past the fast-service time
    const int mood = Car()->GetMood();

    EXPECT_TRUE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductCola))));
    ASSERT_EQ(1, Record().Count("AddMoney"));
    EXPECT_EQ(Record().costs[1], Record().Calls("AddMoney")[0].first) << "a drink";
    EXPECT_EQ(0, Record().Calls("AddMoney")[0].second) << "no tip while an order is left";
    EXPECT_FALSE(Open(TLROrder(kProductCola)));
    EXPECT_EQ(1, Car()->GetState());

    EXPECT_TRUE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductSnack))));
    ASSERT_EQ(2, Record().Count("AddMoney"));
    EXPECT_EQ(Record().costs[0], Record().Calls("AddMoney")[1].first) << "a snack";
    EXPECT_EQ(mood, Record().Calls("AddMoney")[1].second) << "the last order tips the mood";
    EXPECT_EQ(3, Car()->GetState());
    EXPECT_EQ(1, Played("audio/sfx/game/car_exit_happy"));
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mCustomersServed);
    EXPECT_EQ(1, MetricsRecords("CustomerExit"));
    // Three seconds are enough for the exit to finish and for the line to drop the car. The
    // penalties are counted only after that, so one charged late would show as well.
    RunCars(3.0f);
    EXPECT_EQ(nullptr, Car()) << "gone and deleted";
    EXPECT_EQ(0, Record().Count("AddPenalty") + Record().Count("AddVipPenalty"));
}

// Checks which entry of the costs each order id is charged by. With the fixture's amounts, id 3
// costs 20, id 4 costs 10, and ids 14 and 5 cost 50.
TEST_F(CarsTest, PriceClassesOfTheOrders)
{
    struct Case
    {
        const char* order;
        int priceClass;
    } cases[] = {{R"(order_1="3")", 1}, {R"(order_1="4")", 0}, {R"(order_1="14")", 4}, {R"(order_1="5")", 4}};
    for (const Case& c : cases)
    {
        LoadCar(c.order);
        ASSERT_TRUE(DriveToWindow()) << c.order;
        // A copy, because serving takes the order out of the car's list and a reference into that
        // list would not survive the call.
        const TLROrder order = Car()->GetOrders()[0];
        // The record runs on across the rounds; clearing it makes the count of 1 and index 0
        // belong to this car.
        Record().scoreCalls.clear();
        EXPECT_TRUE(Car()->PutCustomerOrder(DishOf(order))) << c.order;
        ASSERT_EQ(1, Record().Count("AddMoney")) << c.order;
        EXPECT_EQ(Record().costs[c.priceClass], Record().Calls("AddMoney")[0].first) << c.order;
        mWindow.reset();
    }
}

// The two gains are independent and add up: coming after half a second is worth one point, a
// quality of 1 another, and both together give 2. Where the score appears depends on quality
// alone, 640 without it and 700 with it, whatever the wait was.
TEST_F(CarsTest, FastServiceAndQualityRaiseTheMoodAndQualityMovesTheScoreRight)
{
    struct Case
    {
        float waitFirst; // seconds at the window before the dish comes
        int quality;
        int moodGain;
        float deliverX;
    } cases[] = {{0.5f, 0, 1, 640}, {0.5f, 1, 2, 700}, {9.0f, 1, 1, 700}, {9.0f, 0, 0, 640}};
    for (const Case& c : cases)
    {
        // Two orders, so that the meat is not the last one and the car stays at the window with
        // its mood still to be read.
        LoadCar(R"(order_1="14" order_2="2")");
        ASSERT_TRUE(DriveToWindow());
        Car()->DecreaseMood(4); // room to gain
        RunCars(c.waitFirst);
        // Pointing at the window and blinking are both needed to hold the car. The blink also
        // gives the last check of the round something to switch off.
        Window().SetPointer(true, 1);
        Car()->SetOrderBlink(true);
        StepCars(); // held: no mood lost from here
        const int before = Car()->GetMood();
        Record().scoreCalls.clear();
        ASSERT_TRUE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductMeat), c.quality)));
        EXPECT_EQ(before + c.moodGain, Car()->GetMood()) << c.waitFirst << " s, quality " << c.quality;
        ASSERT_EQ(1, Record().Count("AddDeliver"));
        EXPECT_FLOAT_EQ(c.deliverX, Record().Calls("AddDeliver")[0].position.x);
        EXPECT_FLOAT_EQ(180.0f, Record().Calls("AddDeliver")[0].position.y);
        EXPECT_EQ(c.quality, Record().Calls("AddDeliver")[0].first);
        EXPECT_FALSE(Car()->IsOrderBlinking()) << "served: the bubble stops blinking";
        mWindow.reset();
    }
}

// Coffee is accepted at the window without being ordered: it lifts the mood, starts the glad
// reaction and leaves the orders as they were. From a mood of 5, the first upgrade leads to 7 and
// the second to 8.
TEST_F(CarsTest, CoffeeRaisesTheMoodByTheUpgradeOnlyAtTheWindow)
{
    for (int upgrade : {1, 2})
    {
        LoadCar(R"(order_1="14")");
        TUserData::GetInstance()->mLevelData.mUpgCoffee = upgrade;
        const TLRDish coffee = DishOf(TLROrder(kProductCoffee));
        // Just past the entry's two seconds, so the car has set out but is still driving in, in
        // state 0.
        RunCars(2.1f);
        ASSERT_NE(nullptr, Car());
        ASSERT_EQ(0, Car()->GetState());
        EXPECT_FALSE(Car()->PutCustomerOrder(coffee)) << "driving in";
        ASSERT_TRUE(DriveToWindow());
        // Brings the mood from 10 down to 5, which leaves room for the larger of the two steps.
        Car()->DecreaseMood(5);
        // Sounds are counted over the whole test, so each round compares with the count taken just
        // before the coffee.
        const int happySounds = Played("audio/sfx/game/person_happy");
        EXPECT_TRUE(Car()->PutCustomerOrder(coffee));
        EXPECT_EQ(5 + (upgrade == 1 ? 2 : 3), Car()->GetMood()) << "coffee steps of the guests' file";
        EXPECT_EQ(2, Car()->GetState());
        EXPECT_EQ(happySounds, Played("audio/sfx/game/person_happy")) << "the glad sound is skipped once";
        EXPECT_EQ(1u, Car()->GetOrders().size()) << "coffee serves no order";
        mWindow.reset();
    }
}

// A car whose mood has run out can't be won back. Colour 0 is charged through AddVipPenalty, and
// the count is taken after the car is gone, so neither the refused coffee nor the rest of the exit
// may add a second penalty.
TEST_F(CarsTest, CoffeeForACarLeavingAngryIsRefused)
{
    LoadCar(R"(order_1="14")", 0);
    ASSERT_TRUE(DriveToWindow());
    Car()->DecreaseMood(10);
    ASSERT_EQ(4, Car()->GetState());
    EXPECT_FALSE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductCoffee))));
    RunCars(3.0f);
    EXPECT_EQ(nullptr, Car());
    EXPECT_EQ(1, Record().Count("AddVipPenalty")) << "one penalty";
    EXPECT_EQ(1, TUserData::GetInstance()->mLevelData.mCustomersLostOnDriveThrough);
}

// Lets the mood run out in one blow and checks everything that must follow at once: the kitchen
// closes both orders, one penalty of the kind that fits the colour is charged, and the angry exit
// is heard.
TEST_F(CarsTest, MoodZeroClosesTheOrdersCostsAPenaltyAndRingsTheBell)
{
    struct Case
    {
        int color;
        bool glad; // the mood runs out during the glad reaction
        const char* penalty;
    } cases[] = {{0, false, "AddVipPenalty"}, {2, false, "AddPenalty"}, {2, true, "AddPenalty"}};
    for (const Case& c : cases)
    {
        LoadCar(R"(order_1="14" order_2="2")", c.color);
        ASSERT_TRUE(DriveToWindow());
        // Arriving rings the bell too. Waiting until it is still makes sure that the ring seen at
        // the end of the round comes from leaving.
        RunCars(1.0f); // the arrival's ring is over
        ASSERT_FALSE(Window().GetBell()->IsPlaying(0));
        Record().scoreCalls.clear();
        if (c.glad)
        {
            // Moves the car into state 2 first, so that the same loss of mood has to close the
            // orders from there as well as from plain waiting.
            Car()->IncreaseMood(1, false);
            ASSERT_EQ(2, Car()->GetState());
        }
        const int rings = Played("audio/sfx/game/car_exit_angry");
        // Goes through the line instead of the car, so the way a level-wide mood change takes to
        // the car at the window is covered too.
        Line().ChangeCustomersMood(-10);
        EXPECT_EQ(4, Car()->GetState());
        EXPECT_FALSE(Open(TLROrder(kProductMeat))) << "closed, also from the glad reaction";
        EXPECT_FALSE(Open(TLROrder(kProductCola)));
        EXPECT_EQ(1, Record().Count(c.penalty));
        EXPECT_FLOAT_EQ(660.0f, Record().Calls(c.penalty)[0].position.x);
        EXPECT_EQ(rings + 1, Played("audio/sfx/game/car_exit_angry"));
        // The bell is looked at one frame later, because the window rings it in its own update and
        // not in the mood call.
        StepCars();
        EXPECT_TRUE(Window().GetBell()->IsPlaying(0)) << "the bell rings as it leaves";
        mWindow.reset();
    }
}

// Neither the pointer nor the blink holds the car alone; only both together stop the loss of mood,
// and IsHeld() must agree with what the mood shows.
TEST_F(CarsTest, WaitingCostsNoMoodWhileTheWindowIsPointedAndTheBubbleBlinks)
{
    struct Case
    {
        bool pointed, blinking, losesMood;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases)
    {
        LoadCar(R"(order_1="14")");
        ASSERT_TRUE(DriveToWindow());
        Window().SetPointer(c.pointed, 1);
        Car()->SetOrderBlink(c.blinking);
        // Without a hold, 15 seconds cover at least two losses, so a mood still at 10 can only
        // come from the hold.
        RunCars(15.0f); // two or three wait steps
        EXPECT_EQ(c.losesMood, Car()->GetMood() < 10) << c.pointed << c.blinking;
        EXPECT_EQ(!c.losesMood, Car()->IsHeld());
        mWindow.reset();
    }
}

// Cola, meat and snack are shown, and the meat in the middle is served. The snack has to move up
// from index 2 to index 1, and the bubble, its highlight and the dish places must all switch from
// the layout for three orders to the one for two.
TEST_F(CarsTest, ServingTheMiddleOfThreeRelaysTwoOnTheTwoOrderPlaces)
{
    LoadCar(R"(order_1="2" order_2="14" order_3="4")");
    ASSERT_TRUE(DriveToWindow());
    // The reference stays good through the serving, because two orders are left and the car
    // doesn't drive away.
    const TLRCarCloud& cloud = Car()->GetCloud();
    EXPECT_EQ(fx::Texture("customers/car_cloud3"), cloud.GetBubbleSprite()->GetTexture());
    EXPECT_TRUE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductMeat))));
    ASSERT_EQ(2u, cloud.GetOrders().size());
    EXPECT_TRUE(cloud.GetOrders()[0].Compare(TLROrder(kProductCola)));
    EXPECT_TRUE(cloud.GetOrders()[1].Compare(TLROrder(kProductSnack)));
    EXPECT_EQ(fx::Texture("customers/car_cloud2"), cloud.GetBubbleSprite()->GetTexture());
    EXPECT_EQ(fx::Texture("customers/car_cloud2_a"), cloud.GetBlinkSprite()->GetTexture());
    for (int place = 0; place < 2; ++place)
    {
        EXPECT_EQ(true, cloud.GetOrders()[size_t(place)].Compare(cloud.GetDishVisual(place).GetOrder()));
        // The two places lie evenly about the bubble's middle, at -38 and at -38 + 76 = 38.
        EXPECT_EQ(-38.0f + 76.0f * float(place), cloud.GetOrderOffset(2, place).x) << "the items2 places";
        ASSERT_FALSE(cloud.GetDishVisual(place).GetShown().empty());
        const TLRDishVisual::TDishPicture& picture = cloud.GetDishVisual(place).GetShown()[0];
        const float size = cloud.GetSize();
        // A dish picture sits at the bubble's position plus the place's offset, scaled by the
        // bubble's size, plus its own offset at three quarters of that size. At size 1 and place
        // 1, x is the bubble's x + 38 + 0.75 times the picture's offset.
        const TVec2 expected =
            cloud.GetPosition() + cloud.GetOrderOffset(2, place) * size + picture.offset * (0.75f * size);
        EXPECT_FLOAT_EQ(expected.x, picture.sprite->mDrawSpec.mMatrix[2].x);
        EXPECT_FLOAT_EQ(expected.y, picture.sprite->mDrawSpec.mMatrix[2].y);
    }
    // The third place must be emptied, or the snack would still be drawn where it stood before.
    EXPECT_TRUE(cloud.GetDishVisual(2).GetOrder().empty());
    EXPECT_FALSE(Car()->PutCustomerOrder(DishOf(TLROrder(kProductMeat)))) << "served already";
}

// The first three orders in the file's sequence are kept and ids 11 and 1 are dropped. The capture
// is made before the car is loaded, so it hears the line whether it is written on loading or when
// the car sets out.
TEST_F(CarsTest, MoreThanThreeOrdersKeepThreeWithADebugLine)
{
    Testing::TDebugCapture capture;
    LoadCar(R"(order_1="2" order_2="14" order_3="4" order_4="11" order_5="1")");
    ASSERT_TRUE(DriveToWindow());
    EXPECT_EQ(3u, Car()->GetOrders().size());
    EXPECT_TRUE(Car()->GetOrders()[2].Compare(TLROrder(kProductSnack)));
    EXPECT_TRUE(capture.Contains("more than 3 orders")) << capture.Text();
}

TEST_F(CarsTest, CarLineBringsOneCarAtATimeUnlessLocked)
{
    LoadCars(R"(<customer1 type="1" color="6" time="3" order_1="2" order_3="4" order_5="99"/>
                <customer2 type="2" color="2" time="1" order_1="14"/>)");
    // Five locked seconds are longer than the first car's three. Had the countdown run on
    // meanwhile, the car would appear right after unlocking and the check after 2.9 seconds would
    // fail.
    Line().mLocked = true;
    RunCars(5.0f);
    EXPECT_EQ(nullptr, Car()) << "locked: no car, no countdown";
    Line().mLocked = false;
    RunCars(2.9f);
    EXPECT_EQ(nullptr, Car());
    // Brings the time since unlocking to 3.1 seconds, just past the entry's time of 3.
    RunCars(0.2f);
    ASSERT_NE(nullptr, Car());
    EXPECT_EQ(kColorPurple, Car()->GetColor());
    EXPECT_EQ(1, Car()->GetCustomerType());
    ASSERT_EQ(2u, Car()->GetOrders().size()) << "an id off the menu gives no order";
    EXPECT_TRUE(Car()->GetOrders()[0].Compare(TLROrder(kProductCola)));
    EXPECT_TRUE(Car()->GetOrders()[1].Compare(TLROrder(kProductSnack)));
    // Longer than the second entry's one second, so only the first car's presence can be holding
    // it back.
    RunCars(2.0f);
    EXPECT_EQ(kColorPurple, Car()->GetColor()) << "the next car waits for this one to go";
    ASSERT_TRUE(DriveToWindow());
    Car()->PutCustomerOrder(DishOf(TLROrder(kProductCola)));
    Car()->PutCustomerOrder(DishOf(TLROrder(kProductSnack)));
    // Stops at the first frame without the purple car, whether the place is then empty or taken.
    // The check that follows thus demands that the green car is there at the end of that very
    // step.
    for (int frame = 0; frame < 100 && Car() && Car()->GetColor() == kColorPurple; ++frame)
        StepCars();
    ASSERT_NE(nullptr, Car()) << "the second car sets out the frame after the first is deleted";
    EXPECT_EQ(kColorGreen, Car()->GetColor());
}

// On arrival the gong's interval is already four fifths over, so the first sound comes early: with
// an interval of 10 seconds it would come after 2. The tolerance of 0.15 seconds allows for three
// frames.
TEST_F(CarsTest, FirstBellRingAtTheWindowAfterAFifthOfTheInterval)
{
    LoadCar(R"(order_1="14")");
    ASSERT_TRUE(DriveToWindow());
    EXPECT_EQ(1, Played("audio/sfx/game/car_appear"));
    // Whether the window has already taken up the ring depends on the frame, so either sign will
    // do. This swing on arriving makes no gong sound, which the count of 0 further down relies on.
    EXPECT_TRUE(Car()->IsGongReady() || Window().GetBell()->IsPlaying(0)) << "it rings on arriving";
    const TTimeInterval& gong = Car()->GetGongInterval();
    ASSERT_GT(gong.length, 0.0f);
    const float firstRing = gong.length - gong.elapsed;
    EXPECT_NEAR(gong.length * 0.2f, firstRing, 0.15f);
    // Stops a tenth of a second short of the ring and then goes a tenth beyond it, so the sound
    // must fall within these four frames.
    RunCars(firstRing - 0.1f);
    EXPECT_EQ(0, Played("audio/sfx/game/car_gong"));
    RunCars(0.2f);
    EXPECT_EQ(1, Played("audio/sfx/game/car_gong"));
    EXPECT_TRUE(Window().GetBell()->IsPlaying(0)) << "the bell swings";
}

TEST_F(CarsTest, JukeboxAndLevelMoodReachTheCar)
{
    LoadCar(R"(order_1="14")");
    ASSERT_TRUE(DriveToWindow());
    // The mood starts at 10, so 4 is left, which already counts as mood case 1. The jukebox at its
    // first level then adds 2 and starts the glad reaction.
    Line().ChangeCustomersMood(-6);
    EXPECT_EQ(4, Car()->GetMood());
    EXPECT_EQ(1, Car()->GetMoodCase());
    TUserData::GetInstance()->mLevelData.mUpgJukebox = 1;
    Line().JukeBoxIncMood();
    EXPECT_EQ(6, Car()->GetMood());
    EXPECT_EQ(2, Car()->GetState());
}

// Uses a bubble on its own, without a car, so that only its update calls move the fade.
TEST_F(CarsTest, BubbleFadesInAndOutAndErasingAnUnknownOrderChangesNothing)
{
    TLRCarCloud cloud;
    cloud.SetOrders({TLROrder(kProductCola)});
    // Showing goes on from the present alpha, so the remaining half is done within five frames of
    // 0.02 seconds; fading out from full afterwards gets ten.
    cloud.SetAlpha(0.5f);
    cloud.Show();
    for (int frame = 0; frame < 5; ++frame)
        cloud.Update(0.02f);
    EXPECT_FLOAT_EQ(1.0f, cloud.GetAlpha());
    EXPECT_FALSE(cloud.IsShowing());
    cloud.SetOrderBlink(true);
    cloud.Hide();
    EXPECT_FALSE(cloud.GetBlinkSprite()->IsVisible()) << "the highlight stops at once";
    for (int frame = 0; frame < 10; ++frame)
        cloud.Update(0.02f);
    EXPECT_FLOAT_EQ(0.0f, cloud.GetAlpha());
    cloud.EraseOrder(TLROrder(kProductSnack));
    ASSERT_EQ(1u, cloud.GetOrders().size());
    EXPECT_EQ(fx::Texture("customers/car_cloud1"), cloud.GetBubbleSprite()->GetTexture());
}

// Follows the car by its position alone: it starts more than 300 to the right of the window, moves
// left and comes to rest exactly on the window's own point. Then the drawn picture is sampled.
TEST_F(CarsTest, CarDrivesItsCurveAndStopsAtTheWindow)
{
    LoadCar(R"(order_1="14")");
    RunCars(2.05f);
    ASSERT_NE(nullptr, Car());
    ASSERT_EQ(0, Car()->GetState());
    const TVec2 window = FileVec2("pos_x", "pos_y");
    const float start = Car()->GetPosition().x;
    EXPECT_GT(start, window.x + 300.0f) << "from beyond the right";
    RunCars(0.5f);
    const float later = Car()->GetPosition().x;
    EXPECT_LT(later, start);
    ASSERT_TRUE(DriveToWindow());
    EXPECT_FLOAT_EQ(window.x, Car()->GetPosition().x);
    EXPECT_FLOAT_EQ(window.y, Car()->GetPosition().y);
    // A picture drawn right on arrival would catch the bubble half transparent, and the white
    // sampled below would be too dark.
    RunCars(0.3f); // the bubble fades in
    Draw();
    SavePicture("car_at_window");
    // The blue paint below the window (the car drawn at the file's scale), the bubble's white
    // beside its dish.
    const float scale = FileVec2("car_scale", "car_scale").x;
    const uint32_t body = Pixel(int(window.x + 60.0f * scale), int(window.y + 10.0f * scale));
    // Blue is in the lowest byte of the pixel and red in bits 16 to 23. Comparing the two instead
    // of asking for an exact colour leaves room for shading and filtering.
    EXPECT_GT((body >> 0) & 0xFF, (body >> 16) & 0xFF) << std::hex << body;
    const TVec2 cloud = window + FileVec2("cloud_off_x", "cloud_off_y");
    // 28 pixels left of the bubble's middle, to miss the dish drawn there.
    const uint32_t bubble = Pixel(int(cloud.x) - 28, int(cloud.y));
    EXPECT_GT((bubble >> 16) & 0xFF, 240u) << "white" << std::hex << bubble;
    EXPECT_TRUE(Car()->GetBody()->IsVisible());
    EXPECT_TRUE(Car()->HitTest(TPoint(int(window.x), int(window.y))));
}

// A loss of 7 leaves a mood of 3. The mood case changes at once, but the body first shows another
// picture for a moment and takes the lasting one when that has run out; the car stays in state 1
// all the while.
TEST_F(CarsTest, MoodThreeFlashesVeryAngryThenShowsTheAngryPicture)
{
    LoadCar(R"(order_1="14")");
    ASSERT_TRUE(DriveToWindow());
    TResourceManager* resources = TResourceManager::GetInstance();
    Car()->DecreaseMood(7);
    EXPECT_EQ(1, Car()->GetMoodCase());
    EXPECT_EQ(resources->GetAnimTexture(Car()->GetPictureName(4, 2)), Car()->GetBody()->GetTexture()) << "the flash";
    RunCars(1.0f); // the exit timeline ends
    EXPECT_EQ(resources->GetAnimTexture(Car()->GetPictureName(1, 1)), Car()->GetBody()->GetTexture());
    EXPECT_EQ(1, Car()->GetState());
}

TEST_F(CarsTest, SetStateToTheSameStateOrWhilePausedChangesNothing)
{
    LoadCar(R"(order_1="14")");
    ASSERT_TRUE(DriveToWindow());
    // Entering state 1 afresh would play the arrival sound again, so its count shows that the call
    // was ignored.
    Car()->SetState(1);
    EXPECT_EQ(1, Played("audio/sfx/game/car_appear")) << "no second arrival";
    GameTimer().SetPause(true);
    Car()->SetState(3);
    EXPECT_EQ(1, Car()->GetState());
    // The mood does fall during the pause; only the change of state is held back. The first frame
    // after the pause finds the mood at 0 and sends the car off.
    Car()->DecreaseMood(10);
    EXPECT_EQ(1, Car()->GetState()) << "mood 0 waits for the game to go on";
    GameTimer().SetPause(false);
    StepCars();
    EXPECT_EQ(4, Car()->GetState());
}

TEST_F(CarsTest, WindowStandsWhereItsFileSays)
{
    LoadCars("");
    EXPECT_EQ(nullptr, Window().GetCar());
    // The bell is placed by an offset from the window, while the control point is taken from the
    // file as it stands and cut to whole numbers.
    const TVec2 window = FileVec2("pos_x", "pos_y"), bell = window + FileVec2("gong_off_x", "gong_off_y");
    const TVec2 cell = FileVec2("control_pnt_x", "control_pnt_y");
    EXPECT_EQ(window, Window().GetPosition());
    EXPECT_EQ(TPoint(int(cell.x), int(cell.y)), Window().GetControlPoint());
    EXPECT_EQ(20, Window().GetLayer());
    EXPECT_EQ(21, Window().GetBell()->GetLayer());
    EXPECT_FLOAT_EQ(bell.x, Window().GetBell()->mDrawSpec.mMatrix[2].x);
    EXPECT_FLOAT_EQ(bell.y, Window().GetBell()->mDrawSpec.mMatrix[2].y);
    EXPECT_TRUE(Window().HitTest(TPoint(int(window.x), int(window.y))));
    EXPECT_FALSE(Window().HitTest(TPoint(int(window.x), int(window.y) + 120))) << "below the touch box";
    Window().Update(0.05f); // no car: nothing to ring
    EXPECT_FALSE(Window().GetBell()->IsPlaying(0));
}

// Runs a level from the game's own pack instead of one written here, so the reading of guest
// kinds, parties and cars is tried on real data.
TEST_F(CarsTest, LogRideLevelPackBringsPartiesCelebritiesAndTwoCars)
{
    const char* pack = "config/levels/version1/pack2.xml";
    TResourceManager::GetInstance()->LoadXml(pack);
    const TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(pack);
    ASSERT_NE(nullptr, document);
    const TiXmlElement* level = document->FirstChildElement(str("levels"))->FirstChildElement(str("level3"));
    ASSERT_NE(nullptr, level);
    Load(level, 2);
    // The level is loaded without LoadCars, so the window has to be made here; stepping the cars
    // needs it.
    mWindow = std::make_unique<TLRCarPlace>(&Line());
    const auto& guests = Line().GetSchedule();
    ASSERT_FALSE(guests.empty());
    EXPECT_TRUE(std::any_of(guests.begin(), guests.end(), [](const auto& e) { return e.count == 2; }));
    EXPECT_TRUE(
        std::any_of(guests.begin(), guests.end(), [](const auto& e) { return e.kind == TLRCustomer::kKindCelebrity; }));
    EXPECT_TRUE(std::any_of(guests.begin(), guests.end(),
                            [](const auto& e) { return e.kind == TLRCustomer::kKindFemaleCelebrity; }));
    // The schedule has to be in order of its sort times, however the file lists the guests.
    EXPECT_TRUE(std::is_sorted(guests.begin(), guests.end(),
                               [](const auto& a, const auto& b) { return a.sortTime < b.sortTime; }));
    ASSERT_EQ(2u, Line().GetCarSchedule().size());
    // The drive also runs the guests' side of the line, which is how the first party can be there
    // by the last check.
    ASSERT_TRUE(DriveToWindow());
    EXPECT_FALSE(Car()->GetOrders().empty());
    EXPECT_NE(nullptr, Line().GetGroup(0)) << "the first party came meanwhile";
}

} // namespace
} // namespace guests_test
