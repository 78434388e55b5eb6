// The order hints: which tables' order bubbles blink for what the heroine holds now and will hold
// after her planned visits.
#include <gtest/gtest.h>

#include "ketta_fixture.h"
#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/queue.h"
#include "progress/userdata.h"

namespace {

using ps_test::PSKettaTest;
using ps_test::TCurrentLevel;
using psitems::kColaIce;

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
    // Order numbers 6 and 2 of the level file: a dish (1100100) and a cola (5).
    VT51::TiXmlDocument level;
    level.Parse(VT51::str("<level1><line7><customer1 type=\"1\" color=\"1\" time=\"0.1\" abs_time=\"0\" "
                          "order_1=\"6\" order_2=\"2\"/></line7></level1>"));
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(7);
    progress->mLevelTimeLeft = 300.0f;
    const TCurrentLevel current(level);
    {
        TPSCustomerQueue queue;
        TPSCarPlace window(&queue);
        for (int frame = 0; frame < 500 && !(window.GetCar() && window.GetCar()->GetState() == 1); ++frame)
            Frame(20, [&](float dt) {
                queue.Update(dt);
                window.Update(dt);
            });
        ASSERT_TRUE(window.GetCar());
        Ketta().AddCustomerPlace(&window);
        Ketta().SetCarWindow(&window);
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
}

} // namespace
