// The heroine at a guest's seat: the orders she carries or will carry blink, she serves, takes the
// payment, clears the dirty plate (or sends it flying to the bin once upgraded), hands over a
// dessert, and her hearts power-up cheers the seated guests up.
#include <gtest/gtest.h>

#include <memory>

#include "play/ketta_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/placeholder.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/trashbin.h"
#include "toolkit/flights.h"
#include "toolkit/localstring.h"
#include "toolkit/storage.h"

using namespace VT51;
using kitchen_test::DishOf;
using play_test::KettaTest;

namespace {

constexpr int kWaitsForFood = 11, kWaitsToPay = 25, kPaid = 26;

class KettaServing : public KettaTest
{
protected:
    void SetUp() override
    {
        KettaTest::SetUp();
        TUserData::GetInstance()->mLevelData.mUpgKetta = mUpgrade;
        MakeKetta({"."}, TPoint(23, 15));
        mSeat = std::make_unique<TLRCustomerPlace>();
        mSeat->SetColor(kColorRed);
        mSeat->SetControlPoint(TPoint(23, 15));
        mSeat->SetNumber(1);
        mSeat->Init(1, 1);
        TLRPlaceHolder::Create();
        TLRPlaceHolder::mInstance->AddPlace(mSeat.get());
        Ketta().AddCustomerPlace(mSeat.get());
        Ketta().AddCustomerPlace(nullptr); // ignored
        mBin = std::make_unique<TLRTrashbin>();
        kitchen_test::Build(*mBin, "o_trashbin");
        Ketta().SetTrashbin(mBin.get());
    }
    void TearDown() override
    {
        mHolder.reset();
        mKetta.reset();
        mSeat.reset();
        mBin.reset();
        TLRPlaceHolder::Delete();
        KettaTest::TearDown();
    }
    // A guest ordering a cola sits down and waits for it, its bubble shown.
    // The guest served its cola, paid, and gone from the seat, the dirty glass left on the table.
    void ColaServedPaidAndItsGlassLeft()
    {
        SeatedGuestWantingCola();
        Hold(DishOf({kProductCola}));
        ASSERT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
        ASSERT_TRUE(RunSeatUntil(kWaitsToPay));
        ASSERT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
        ASSERT_TRUE(mSeat->HaveDirtyItem());
    }

    TLRCustomer* SeatedGuestWantingCola(bool dessert = false)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(0);
        guest->SetColor(kColorRed);
        guest->SetOrder(TLROrder(kProductCola));
        guest->SetWantsDessert(dessert);
        guest->Init();
        guest->SetState(0);
        for (int frame = 0; frame < 20 && guest->GetState() == 0; ++frame)
            Frame(50, [&](float dt) { guest->Update(dt); });
        mSeat->SetCustomer(guest);
        TLRPlaceHolder::mInstance->UpdateCustomerLinks();
        EXPECT_TRUE(RunSeatUntil(kWaitsForFood));
        RunSeat(0.3f);
        return guest;
    }
    bool RunSeatUntil(int state, float seconds = 20.0f)
    {
        for (float t = 0; t < seconds && mSeat->GetCustomer()->GetState() != state; t += 0.05f)
            Frame(50, [this](float dt) { mSeat->Update(dt); });
        return mSeat->GetCustomer()->GetState() == state;
    }
    void RunSeat(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.05f)
            Frame(50, [this](float dt) { mSeat->Update(dt); });
    }
    bool Blinking(const TLRCustomer* guest) const { return guest->GetCloud().IsBlinking(); }

    int mUpgrade = 1;
    std::unique_ptr<TLRCustomerPlace> mSeat;
    std::unique_ptr<TLRTrashbin> mBin;
    std::unique_ptr<TLRHolder> mHolder;
};

TEST_F(KettaServing, TheOrderSheCarriesOrWillCarryBlinksAndServingEndsIt)
{
    TLRCustomer* guest = SeatedGuestWantingCola();
    Hold(DishOf({kProductMeat}));
    Ketta().UpdateOrdersBlink();
    EXPECT_FALSE(Blinking(guest));
    Hold(DishOf({kProductCola}));
    Ketta().UpdateOrdersBlink();
    EXPECT_TRUE(Blinking(guest));

    // Empty hands, but the queued holder will give her the cola: foreseen by a dry run.
    Hold(TLRDish());
    mHolder = std::make_unique<TLRHolder>();
    kitchen_test::Build(*mHolder, "o_food_holder_1");
    mHolder->PutItem(DishOf({kProductCola}));
    Ketta().UpdateOrdersBlink();
    EXPECT_FALSE(Blinking(guest));
    Ketta().AddObject(mHolder.get());
    EXPECT_TRUE(Blinking(guest));
    EXPECT_FALSE(mHolder->IsEmpty()) << "foreseen, not taken";
    EXPECT_TRUE(Ketta().GetHand(R).empty());

    // She walks nowhere (all on her cell): takes the cola, then serves it.
    Ketta().AddObject(mSeat.get());
    StepUntilIdle(50, 20);
    EXPECT_NE(kWaitsForFood, guest->GetState());
    EXPECT_TRUE(mCooking->GetOrders().empty()) << "served";
    EXPECT_TRUE(Ketta().GetHand(R).empty());
    EXPECT_FALSE(Blinking(guest));
}

TEST_F(KettaServing, AGuestWaitingForFoodRefusesTheWrongDishAndTheVisitFails)
{
    TLRCustomer* guest = SeatedGuestWantingCola();
    Hold(DishOf({kProductMeat}), DishOf({kProductDessert}));
    EXPECT_FALSE(Ketta().ProcessCustomer(mSeat.get(), false));
    EXPECT_EQ(kWaitsForFood, guest->GetState());
    EXPECT_FALSE(Ketta().GetHand(R).empty());
    // The left hand is offered too.
    Hold(DishOf({kProductMeat}), DishOf({kProductCola}));
    EXPECT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
}

// A refused dish says why on the refusal sign's note where the table was tapped: a dish on its way to
// the order is not finished yet and names what it lacks, any other is not what the guest ordered
// and names the order; a leftover or empty hands name what to bring.
TEST_F(KettaServing, ARefusedDishSaysWhatItLacks)
{
    auto* guest = new TLRCustomer();
    guest->SetCustomerType(0);
    guest->SetColor(kColorRed);
    guest->SetOrder(TLROrder(kProductMeatballs, kProductBrownEyes));
    guest->Init();
    guest->SetState(0);
    for (int frame = 0; frame < 20 && guest->GetState() == 0; ++frame)
        Frame(50, [&](float dt) { guest->Update(dt); });
    mSeat->SetCustomer(guest);
    TLRPlaceHolder::mInstance->UpdateCustomerLinks();
    ASSERT_TRUE(RunSeatUntil(kWaitsForFood));
    const str order = LocalString("refusal_and", LocalString("food_meatballs"), LocalString("food_brown_eyes"));
    const struct
    {
        TLRDish held;
        str said;
    } cases[] = {
        {DishOf({kProductBrownEyes}), LocalString("refusal_not_finished", LocalString("food_meatballs"))},
        {DishOf({kProductSpaghetti}), LocalString("refusal_not_ordered", order)},
        {DishOf({kProductDirtyPlate}), LocalString("refusal_bring", order)},
        {TLRDish(), LocalString("refusal_bring", order)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.said.get_utf8());
        Hold(c.held);
        Ketta().AddObject(mSeat.get());
        StepUntilIdle(50, 20);
        EXPECT_EQ(kWaitsForFood, guest->GetState());
        const TRefusalSign& sign = Ketta().GetRefusalSign();
        ASSERT_TRUE(sign.IsVisible());
        EXPECT_EQ(c.said, sign.GetNote());
        EXPECT_TRUE(sign.GetNotePlate()->IsVisible());
    }
}

TEST_F(KettaServing, SheTakesThePaymentThenTheDirtyPlateGoesToTheFirstEmptyHand)
{
    TLRCustomer* guest = SeatedGuestWantingCola();
    Hold(DishOf({kProductCola}));
    ASSERT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
    ASSERT_TRUE(RunSeatUntil(kWaitsToPay));
    Hold(DishOf({kProductMeat}));
    EXPECT_TRUE(Ketta().ProcessObject(mSeat.get(), false));
    EXPECT_EQ(kPaid, guest->GetState());
    ASSERT_TRUE(mSeat->HaveDirtyItem());
    EXPECT_TRUE(Ketta().ProcessObject(mSeat.get(), false));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_TRUE(Ketta().GetHand(L).FindProduct(kProductDirtyPlate) ||
                Ketta().GetHand(L).FindProduct(kProductDirtyGlass));
    EXPECT_TRUE(Ketta().HaveDirtyItems());
}

// A table clear queued while the dirty dish stands there is planned as the visit will go: the
// dish in the first empty hand, so what she is asked to take after it is judged on full hands
// (a product planned into the hand the plate will take would land on the dish in the other).
TEST_F(KettaServing, AQueuedTableClearPlansTheDirtyDishInTheFirstEmptyHand)
{
    ASSERT_NO_FATAL_FAILURE(ColaServedPaidAndItsGlassLeft());
    Hold(DishOf({kProductMeat}));
    Ketta().UpdateOrdersBlink(); // the planned hands are copies of the hands
    EXPECT_TRUE(Ketta().ProcessObject(mSeat.get(), true));
    EXPECT_TRUE(mSeat->HaveDirtyItem()) << "a plan takes nothing from the table";
    EXPECT_TRUE(Ketta().GetPlannedHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_TRUE(Ketta().GetPlannedHand(L).FindProduct(kProductDirtyPlate) ||
                Ketta().GetPlannedHand(L).FindProduct(kProductDirtyGlass));
    EXPECT_TRUE(Ketta().GetHand(L).empty()) << "the real hands wait for the visit";
}

class KettaServingUpgraded : public KettaServing
{
protected:
    KettaServingUpgraded() { mUpgrade = 2; }
};

TEST_F(KettaServingUpgraded, TheDirtyPlateFliesToTheBinAndBothHandsStayAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(ColaServedPaidAndItsGlassLeft());
    Hold(DishOf({kProductMeat}));
    EXPECT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
    EXPECT_TRUE(mSeat->GetDirtyItem().empty()) << "cleared";
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    EXPECT_EQ(1u, TStorage<TFxFlyPlate>::mHolder.size());
}

TEST_F(KettaServing, ADessertIsHandedOverAndTheHandEmptiedWhateverTheGuestAnswers)
{
    TLRCustomer* guest = SeatedGuestWantingCola(true);
    Hold(DishOf({kProductCola}));
    ASSERT_TRUE(Ketta().ProcessCustomer(mSeat.get(), false));
    ASSERT_TRUE(RunSeatUntil(12, 10.0f));
    ASSERT_TRUE(mSeat->IsNeedDessert());
    Hold(DishOf({kProductMeat}), DishOf({kProductDessert}));
    Ketta().UpdateOrdersBlink(); // the planned hands are copies of the hands
    EXPECT_TRUE(Ketta().ProcessCustomer(mSeat.get(), true)) << "foreseen";
    EXPECT_TRUE(Ketta().GetPlannedHand(L).empty());
    EXPECT_FALSE(Ketta().GetHand(L).empty());
    EXPECT_TRUE(Ketta().ProcessObject(mSeat.get(), false));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_NE(12, guest->GetState());
}

TEST_F(KettaServing, HeartsRaiseEverySeatedGuestsMoodByFour)
{
    TLRCustomer* guest = SeatedGuestWantingCola();
    guest->DecreaseMood(6);
    const int mood = guest->GetMood();
    Ketta().HeartUp();
    EXPECT_EQ(mood + 4, guest->GetMood());
}

} // namespace
