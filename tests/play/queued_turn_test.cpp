// A turn the player taps while a stove asks for it counts however long the heroine takes to get
// there: the stove keeps asking while its turn waits in her queue, and she answers it when she
// arrives. A visit to a turn no longer asked for, with nothing to take along, is refused where
// it was tapped, like any visit she cannot carry out. Played in the kitchen of the game's level
// 13 on its own walk grid, so that her walks take the time they take for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/level_fixture.h"
#include "play/pack_level_fixture.h"
#include "restaurant/kitchen/granny.h"
#include "restaurant/kitchen/primus.h"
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

// Every level of every restaurant world, both modes: each stove and burner cooks and asks for its
// turn, and every turn sign is tapped in a row, as a player answers three requests at once. Each
// turn is then answered (by the heroine at a stove, by the cook at her burner) or refused with the
// sign where it was tapped: none is lost.
class TurnsTappedInARow : public PackLevelTest
{
protected:
    struct TTurn
    {
        TLRHeatStation* station;
        TLRObject* control; // the stove's trigger or the burner's button
        TPoint tapped;
        eProduct cooking = kProductNone; // on the station at the last frame
        bool answered = false;
        bool refused = false;
    };

    bool HeldWithQuality(eProduct product)
    {
        for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
        {
            const TLRDish& dish = Level().GetKetta()->GetHand(hand);
            if (dish.FindProduct(product) && dish.mQuality > 0)
                return true;
        }
        return false;
    }

    // Her and the cooks' work is done: nobody is on the way to a turn.
    bool Settled()
    {
        const TLRKetta& heroine = *Level().GetKetta();
        if (heroine.GetTarget() || !heroine.GetQueue().empty() || !heroine.GetPath().empty())
            return false;
        for (TLRObject* object : Level().GetObjects())
            if (auto* cook = dynamic_cast<TLRGranny*>(object); cook && cook->GetQualityState() != 0)
                return false;
        return true;
    }
};

TEST_P(TurnsTappedInARow, AreEachAnsweredOrRefused)
{
    // The kitchen with all the stoves and burners the shop sells: the most turns at once.
    BuildRowFullyEquipped(PackLevel(GetParam().level));
    std::vector<TTurn> turns;
    for (TLRObject* object : Level().GetObjects())
    {
        auto* station = dynamic_cast<TLRHeatStation*>(object);
        if (!station || station->GetWorkTable().empty())
            continue;
        TLRObject* control = nullptr;
        if (auto* stove = dynamic_cast<TLRStove*>(station))
            control = stove->GetQualityTrigger();
        else if (auto* burner = dynamic_cast<TLRPrimus*>(station))
            control = burner->GetQualityButton();
        station->Run(station->GetWorkTable().front().raw);
        station->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        turns.push_back({station, control, control->GetTouchCentre()});
    }
    if (turns.size() < 2)
        GTEST_SKIP() << Where() << "fewer than two turns to tap";
    for (const TTurn& turn : turns)
        Tap(turn.tapped);
    const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
    for (float seconds = 0.0f; seconds < 60.0f && !Settled(); seconds += kFrameSeconds)
    {
        Frame(50, [&](float dt) { Level().Update(dt); });
        for (TTurn& turn : turns)
        {
            // Answered: the dish turned quality, on the station or (a stove's turn takes the
            // finished dish along) in her hand.
            turn.answered = turn.answered || turn.station->IsQuality() ||
                            (turn.cooking != kProductNone && turn.station->IsEmpty() && HeldWithQuality(turn.cooking));
            turn.cooking = turn.station->GetProductType();
            turn.refused =
                turn.refused || (sign.IsVisible() && std::abs(sign.GetCentre().x - float(turn.tapped.x)) < 1.0f &&
                                 std::abs(sign.GetCentre().y - float(turn.tapped.y)) < 1.0f);
        }
    }
    EXPECT_TRUE(Settled()) << Where() << "still on the way after a minute";
    for (const TTurn& turn : turns)
        EXPECT_TRUE(turn.answered || turn.refused)
            << Where() << turn.station->GetName().get_utf8() << ": its turn, tapped at (" << turn.tapped.x << ", "
            << turn.tapped.y << "), was neither answered nor refused";
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, TurnsTappedInARow, ::testing::ValuesIn(RestaurantRows()), PackRowName);

} // namespace
} // namespace restaurant_test
