// The order hints: which tables' order bubbles blink for what the heroine holds now and will hold
// after her planned visits.
#include <gtest/gtest.h>

#include "ketta_fixture.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/itemcodes.h"

namespace {

using ps_test::PSKettaTest;
using psitems::kColaIce;

// Each test sets up tables and orders, puts codes into the heroine's hands with Hold, may queue
// visits with AddObject, then calls SetOrdersBlink and reads the bubbles. SetOrdersBlink is called
// again after each change of hands or plan, before the bubbles are read.
constexpr int kDish = 1011100;

TEST_F(PSKettaTest, IdleWithAnOrderedDishInHandItsTableBlinks)
{
    Deck(2);
    Order(1, kDish);
    Order(2, kColaIce);
    Hold(kDish, 0);
    Ketta().SetOrdersBlink();
    EXPECT_TRUE(Blinks(1));
    EXPECT_FALSE(Blinks(2));

    Hold(0, 0);
    Ketta().SetOrdersBlink();
    EXPECT_FALSE(Blinks(1)) << "empty hands, nothing planned: no hint";
}

TEST_F(PSKettaTest, APlannedTrashVisitStopsTheHint)
{
    Deck(1);
    Order(1, kDish);
    ps_test::TBin bin;
    Hold(kDish, 0);
    // By the end of this plan the bin has taken the dish, so nothing is left to serve.
    Ketta().AddObject(&bin);
    Ketta().SetOrdersBlink();
    EXPECT_FALSE(Blinks(1));
    EXPECT_TRUE(bin.received.empty()) << "the plan is played on copies";
}

TEST_F(PSKettaTest, ServingTheTableBeforeTheBinKeepsTheHint)
{
    Deck(1);
    Order(1, kDish);
    ps_test::TBin bin;
    Hold(kDish, 0);
    // Queue order decides here: the table comes first and gets the dish before the bin can.
    Ketta().AddObject(&Table(1));
    Ketta().AddObject(&bin);
    Ketta().SetOrdersBlink();
    EXPECT_TRUE(Blinks(1));
}

TEST_F(PSKettaTest, APlannedVisitThatCompletesTheDishLightsItsTable)
{
    Deck(1);
    Order(1, 11100);
    ps_test::TOfferPlace rightPart;
    // The place offers 10000; joined to the 1100 in hand it makes 11100, the code table 1 ordered.
    rightPart.SetItem(TPSItemInfo{0, 0, 10000, 0, 0});
    Hold(1100, 0);
    Ketta().SetOrdersBlink();
    EXPECT_FALSE(Blinks(1));
    Ketta().AddObject(&rightPart);
    Ketta().SetOrdersBlink();
    EXPECT_TRUE(Blinks(1));
    EXPECT_EQ(1100, Right()) << "nothing taken yet";
    EXPECT_EQ(10000, rightPart.GetItem().code);
}

TEST_F(PSKettaTest, ACarWithTwoOrdersBlinksTheWindowForEither)
{
    TPSCarPlace& window = CarWithTwoOrdersAtTheWindow();
    ASSERT_TRUE(window.GetCar());
    // Emptying the hands after each code makes the second pass start from a dark bubble.
    for (const int code : {1100100, 5})
    {
        Hold(code, 0);
        Ketta().SetOrdersBlink();
        EXPECT_TRUE(window.GetCar()->IsOrderBlinking()) << code;
        Hold(0, 0);
        Ketta().SetOrdersBlink();
        EXPECT_FALSE(window.GetCar()->IsOrderBlinking()) << code;
    }
}

} // namespace
