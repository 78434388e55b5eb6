// A stove and the turn it asks for stand in one place: the heroine standing in front of a stove
// covers its trigger, so a tap on her there lands on the turn. Visiting the turn of a stove whose
// product is done answers the turn and takes the product along, as a tap on the stove would: a
// finished cutlet is never left to burn behind a turn answered.
#include <gtest/gtest.h>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr const char* kOneStove = R"(<level1 level_time="300" goal="100" expert="200">
  <places><a x="12" y="22" type="2"/></places></level1>)";

class StoveTaps : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Record().mUpgMeatSt1 = 1;
        Build(kOneStove);
        mStove = static_cast<TLRStove*>(Find(kObjStove));
        ASSERT_NE(nullptr, mStove);
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    // A cutlet done on the stove, its turn asked for.
    void CutletDoneAndATurnAsked()
    {
        mStove->Run(kProductCutletRaw);
        for (int frame = 0; frame < 400 && mStove->GetState() != TLRHeatStation::kStateCooked; ++frame)
            Run(0.05f);
        ASSERT_EQ(TLRHeatStation::kStateCooked, mStove->GetState());
        mStove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        ASSERT_TRUE(mStove->GetQualityTrigger()->Active());
    }

    TLRStove* mStove = nullptr;
};

TEST_F(StoveTaps, TheTurnOfAStoveWithItsProductDoneTakesTheProductAlong)
{
    CutletDoneAndATurnAsked();
    TLRKetta& heroine = *Level().GetKetta();
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductBreadForMeat); // the bun the cutlet goes in
    const TPoint turn = mStove->GetQualityTrigger()->GetTouchCentre();
    Level().OnMouseDown(turn);
    Level().OnMouseUp(turn);
    ASSERT_EQ(mStove->GetQualityTrigger(), Level().GetHoverObject()) << "the tap lands on the turn";
    for (int frame = 0;
         frame < 200 && (heroine.GetTarget() || !heroine.GetPath().empty() || !heroine.GetQueue().empty()); ++frame)
        Run(0.05f);
    EXPECT_TRUE(heroine.GetHand(TLRKetta::kRight).Compare(TLROrder(kProductBreadForMeat, kProductCutlet)))
        << "the cutlet came along";
    EXPECT_GT(heroine.GetHand(TLRKetta::kRight).mQuality, 0) << "with the turn's quality";
    EXPECT_TRUE(mStove->IsEmpty());
    EXPECT_NE(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
}

TEST_F(StoveTaps, TheTurnOfAStoveStillCookingOnlyAnswersTheTurn)
{
    mStove->Run(kProductCutletRaw);
    Run(0.5f);
    ASSERT_EQ(TLRHeatStation::kStateCooking, mStove->GetState());
    mStove->SetQualityRequestState(TLRHeatStation::kRequestOpen);
    const TPoint turn = mStove->GetQualityTrigger()->GetTouchCentre();
    Level().OnMouseDown(turn);
    Level().OnMouseUp(turn);
    TLRKetta& heroine = *Level().GetKetta();
    for (int frame = 0;
         frame < 200 && (heroine.GetTarget() || !heroine.GetPath().empty() || !heroine.GetQueue().empty()); ++frame)
        Run(0.05f);
    EXPECT_TRUE(heroine.GetHand(TLRKetta::kRight).empty());
    EXPECT_EQ(TLRHeatStation::kStateCooking, mStove->GetState());
    EXPECT_NE(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
}

} // namespace
} // namespace restaurant_test
