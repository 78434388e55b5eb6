// The heroine at the drive-up window: she offers the car both hands' dishes in one visit (the
// left dish stays left meanwhile), the car takes what it ordered and coffee, a visit that hands
// over nothing fails, the blink look-ahead never serves the car, and the car's bubble blinks
// while she carries one of its orders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ox/xml.h"
#include "play/ketta_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customerqueue.h"
#include "toolkit/localstring.h"
#include "toolkit/storage.h"

using namespace VT51;
using kitchen_test::DishOf;
using play_test::KettaTest;

namespace {

constexpr int kAtWindow = 1, kLeavingHappy = 3;
constexpr int kLogRide = 2; // the world whose menu the order ids name
const TPoint kHerCell(23, 15);

class KettaCar : public KettaTest
{
protected:
    void TearDown() override
    {
        Close();
        KettaTest::TearDown();
    }

    // The heroine beside the window, and a car line whose one car orders the log ride's menu
    // ids given as attributes (2 cola, 4 snack, 11 potato, 14 meat).
    void OpenWindow(const std::string& orders)
    {
        if (mKetta)
        {
            // She listens to the cooking manager as long as it lives, as in a level: a new
            // heroine comes with a new manager.
            Close();
            mCooking.reset();
            mCooking = std::make_unique<TLRCookingManager>();
            mCooking->Init(mRecipes->Root());
        }
        MakeKetta({"."}, kHerCell);
        const std::string level =
            R"(<level><line7><customer1 type="5" color="1" time="1" )" + orders + "/></line7></level>";
        ASSERT_TRUE(mLevel.Parse(str(level.c_str())));
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = kLogRide;
        progress->mLevelElement = mLevel.RootElement();
        progress->mLevelTimeLeft = 300.0f;
        mLine = std::make_unique<TLRCustomerQueue>();
        mWindow = std::make_unique<TLRCarPlace>(mLine.get());
        mWindow->SetControlPoint(kHerCell);
        Ketta().AddCustomerPlace(mWindow.get());
    }
    // Frames of the line and the window until the car waits at the window.
    void DriveToWindow()
    {
        for (int frame = 0; frame < 800 && !(Car() && Car()->GetState() == kAtWindow); ++frame)
            Frame(50, [this](float dt) {
                mLine->Update(dt);
                mWindow->Update(dt);
            });
        ASSERT_NE(nullptr, Car());
        ASSERT_EQ(kAtWindow, Car()->GetState());
    }
    void Close()
    {
        mKetta.reset();
        mWindow.reset();
        mLine.reset();
    }
    TLRCar* Car() const { return mLine->GetCar(); }
    bool Ordered(eProduct product) const
    {
        for (const TLROrder& order : Car()->GetOrders())
            if (order.Compare(TLROrder(product)))
                return true;
        return false;
    }

    TiXmlDocument mLevel;
    std::unique_ptr<TLRCustomerQueue> mLine;
    std::unique_ptr<TLRCarPlace> mWindow;
};

// A car ordering potato, meat and cola; she holds two dishes and visits the window.
TEST_F(KettaCar, SheOffersBothHandsAndTheCarTakesWhatItOrderedAndCoffee)
{
    struct Case
    {
        const char* name;
        eProduct right, left; // none: an empty hand
        bool answer;
        eProduct rightAfter, leftAfter;
        size_t ordersLeft;
        int slot;
    };
    const Case cases[] = {
        {"one order from the right hand", kProductPotato, kProductNone, true, kProductNone, kProductNone, 2, 1},
        {"two orders from both hands", kProductPotato, kProductMeat, true, kProductNone, kProductNone, 1, 1},
        {"the left hand's order only", kProductSnack, kProductMeat, true, kProductSnack, kProductNone, 2, 0},
        {"right taken, the refused left moves right", kProductMeat, kProductSnack, true, kProductSnack, kProductNone, 2,
         1},
        {"wrong dishes are refused", kProductSnack, kProductDessert, false, kProductSnack, kProductDessert, 3, 0},
        {"coffee is welcome though not ordered", kProductCoffee, kProductNone, true, kProductNone, kProductNone, 3, 1},
    };
    auto dish = [](eProduct product) { return product == kProductNone ? TLRDish() : DishOf({product}); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenWindow(R"(order_1="11" order_2="14" order_3="2")");
        DriveToWindow();
        Hold(dish(c.right), dish(c.left));
        // Queued as a tap queues it, so that the open orders' change refreshes the look-ahead
        // (which tidies the hands) in the middle of the visit.
        Ketta().AddObject(mWindow.get());
        EXPECT_EQ(c.answer, Ketta().ProcessObject(mWindow.get(), false));
        EXPECT_TRUE(Ketta().GetHand(R).Compare(dish(c.rightAfter)));
        EXPECT_TRUE(Ketta().GetHand(L).Compare(dish(c.leftAfter)));
        EXPECT_EQ(c.ordersLeft, Car()->GetOrders().size());
        EXPECT_EQ(c.slot, Car()->GetDeliverySlot());
        Ketta().DropChain();
    }
}

TEST_F(KettaCar, HerArrivalServesTheCarAndTheLastOrderSendsItOffHappy)
{
    OpenWindow(R"(order_1="11" order_2="14")");
    DriveToWindow();
    Hold(DishOf({kProductMeat}), DishOf({kProductPotato}));
    Ketta().AddObject(mWindow.get());
    StepUntilIdle(50, 20);
    EXPECT_TRUE(Ketta().GetHand(R).empty());
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    EXPECT_TRUE(Car()->GetOrders().empty());
    EXPECT_EQ(kLeavingHappy, Car()->GetState());
    EXPECT_TRUE(mCooking->GetOrders().empty());
}

TEST_F(KettaCar, AWindowWithoutACarOrADryRunServesNothing)
{
    OpenWindow(R"(order_1="11")");
    Hold(DishOf({kProductPotato}));
    ASSERT_EQ(nullptr, Car());
    EXPECT_FALSE(Ketta().ProcessObject(mWindow.get(), false)) << "no car yet";
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductPotato})));

    DriveToWindow();
    Ketta().UpdateOrdersBlink(); // the planned hands are copies of the hands
    EXPECT_FALSE(Ketta().ProcessObject(mWindow.get(), true));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductPotato})));
    EXPECT_TRUE(Ketta().GetPlannedHand(R).Compare(DishOf({kProductPotato})));
    EXPECT_TRUE(Ordered(kProductPotato));
    EXPECT_EQ(kAtWindow, Car()->GetState());
}

// A dish the car refuses says why on the refusal sign's note, as a seated guest does: a dish on
// its way to one of the car's orders is not finished yet and names what it lacks, any other is not
// what it ordered; with a leftover she is told what to bring.
TEST_F(KettaCar, ARefusedDishSaysWhatItLacksAtTheCar)
{
    const str meatWithSauce = LocalString("refusal_and", LocalString("food_meat"), LocalString("food_souse_white"));
    const struct
    {
        eProduct held;
        str said;
    } cases[] = {
        {kProductMeat, LocalString("refusal_not_finished", LocalString("food_souse_white"))},
        {kProductSnack, LocalString("refusal_not_ordered", meatWithSauce)},
        {kProductDirtyPlate, LocalString("refusal_bring", meatWithSauce)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.said.get_utf8());
        OpenWindow(R"(order_1="15" order_2="11")"); // meat with white sauce, potato
        DriveToWindow();
        Hold(DishOf({c.held}));
        Ketta().AddObject(mWindow.get());
        StepUntilIdle(50, 20);
        EXPECT_EQ(2u, Car()->GetOrders().size()) << "nothing served";
        ASSERT_TRUE(Ketta().GetRefusalSign().IsVisible());
        EXPECT_EQ(c.said, Ketta().GetRefusalSign().GetNote());
    }
}

TEST_F(KettaCar, TheCarsBubbleBlinksWhileSheCarriesOneOfItsOrders)
{
    OpenWindow(R"(order_1="11" order_2="14")");
    DriveToWindow();
    Hold(DishOf({kProductSnack}));
    Ketta().UpdateOrdersBlink();
    EXPECT_FALSE(Car()->IsOrderBlinking());
    Hold(DishOf({kProductSnack}), DishOf({kProductMeat}));
    Ketta().UpdateOrdersBlink();
    EXPECT_TRUE(Car()->IsOrderBlinking()) << "the left hand counts too";
    Ketta().ResetOrdersBlink();
    EXPECT_FALSE(Car()->IsOrderBlinking());

    // Served, the bubble stops; the order left is one she does not carry.
    Hold(DishOf({kProductMeat}));
    Ketta().UpdateOrdersBlink();
    ASSERT_TRUE(Ketta().ProcessObject(mWindow.get(), false));
    Ketta().UpdateOrdersBlink();
    EXPECT_FALSE(Car()->IsOrderBlinking());
    EXPECT_TRUE(Ordered(kProductPotato));
}

} // namespace
