// A turn the player taps while a stove asks for it counts however long the heroine takes to get
// there: the stove keeps asking while its turn waits in her queue, and she answers it when she
// arrives. A visit to a turn no longer asked for, with nothing to take along, is refused where
// it was tapped, like any visit she cannot carry out. Played in the kitchen of the game's level
// 13 on its own walk grid, so that her walks take the time they take for the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/level_fixture.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/ketta.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr float kFrameSeconds = 0.05f;

class QueuedTurn : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Record().mUpgMeatSt1 = 1;
        TiXmlElement* pack = PackRoot(PackFolder(2) + "pack2.xml", "levels");
        TiXmlElement* path = PackRoot(PackFolder(2) + "path2.xml", "path");
        ASSERT_NE(nullptr, pack);
        ASSERT_NE(nullptr, path);
        TiXmlElement* level = pack->FirstChildElement("level3");
        ASSERT_NE(nullptr, level);
        Build(level, path, 2, 3);
        mStove = static_cast<TLRStove*>(Find(kObjStove));
        mBin = Find(kObjTrashbin);
        ASSERT_NE(nullptr, mStove);
        ASSERT_NE(nullptr, mBin);
    }

    TLRKetta& Heroine() { return *Level().GetKetta(); }
    bool Busy() { return Heroine().GetTarget() || !Heroine().GetPath().empty() || !Heroine().GetQueue().empty(); }

    void Tap(const TPoint& point)
    {
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
    }

    // Seconds of play until she has done every visit queued (at most a minute).
    float PlayUntilIdle()
    {
        float seconds = 0.0f;
        for (; seconds < 60.0f && Busy(); seconds += kFrameSeconds)
            Frame(50, [&](float dt) { Level().Update(dt); });
        return seconds;
    }

    // A cutlet cooking on the stove, and the stove asking for its turn.
    void ATurnAsked()
    {
        mStove->Run(kProductCutletRaw);
        for (int frame = 0; frame < 400 && mStove->GetRequestState() != TLRHeatStation::kRequestOpen; ++frame)
            Frame(50, [&](float dt) { Level().Update(dt); });
        ASSERT_EQ(TLRHeatStation::kRequestOpen, mStove->GetRequestState());
        ASSERT_EQ(TLRHeatStation::kStateCooking, mStove->GetState());
    }

    TLRStove* mStove = nullptr;
    TLRObject* mBin = nullptr;
};

// The bin across the kitchen first, then the turn: the walk there and back outlasts the stove's
// wait for its turn.
TEST_F(QueuedTurn, ATurnTappedWhileSheWalksIsAnsweredWhenSheGetsThere)
{
    ATurnAsked();
    Tap(Inside(*mBin));
    const TPoint turn = mStove->GetQualityTrigger()->GetTouchCentre();
    Tap(turn);
    ASSERT_EQ(2u, Heroine().GetQueue().size() + (Heroine().GetTarget() ? 1u : 0u)) << "both taps queued";
    const float walked = PlayUntilIdle();
    ASSERT_GT(walked, mStove->GetQualityWait().maximum) << "the walks outlast the stove's wait";
    EXPECT_TRUE(mStove->IsQuality()) << "the turn tapped in time was answered";
    EXPECT_FALSE(Heroine().GetRefusalSign().IsVisible());
}

// The turn answered before she gets there (the stove asked, and then no more): her visit does
// nothing, and says so where the turn was tapped.
TEST_F(QueuedTurn, AVisitToATurnNoLongerAskedForShowsTheRefusalSignWhereItWasTapped)
{
    ATurnAsked();
    Tap(Inside(*mBin));
    const TPoint turn = mStove->GetQualityTrigger()->GetTouchCentre();
    Tap(turn);
    mStove->SetQualityRequestState(TLRHeatStation::kRequestClosed);
    bool signAtTheTurn = false;
    for (float seconds = 0.0f; seconds < 60.0f && Busy() && !signAtTheTurn; seconds += kFrameSeconds)
    {
        Frame(50, [&](float dt) { Level().Update(dt); });
        const TRefusalSign& sign = Heroine().GetRefusalSign();
        signAtTheTurn = sign.IsVisible() && std::abs(sign.GetCentre().x - float(turn.x)) < 1.0f &&
                        std::abs(sign.GetCentre().y - float(turn.y)) < 1.0f;
    }
    EXPECT_TRUE(signAtTheTurn) << "the turn no longer asked for was dropped without a sign";
}

} // namespace
} // namespace restaurant_test
