// The apprentice on a log ride level: what he chooses to prepare for the open orders, his visits,
// the end of his working time, and what the level's lock does to him.
#include <gtest/gtest.h>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/apprentice.h"
#include "restaurant/play/ketta.h"
#include "toolkit/shelllink.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Builds small log ride levels and checks the apprentice at two depths. Some tests place orders
// and call PrepareQueue directly, then compare his queue with the exact objects he should visit.
// Others step Update until a station works or his time has passed, which includes the walking. The
// record decides what the level contains, so upgrades and dishes of the day are set before Build,
// and orders go to the shared cooking manager after it.
constexpr const char* kLevel = R"(<level1 level_time="300" goal="100" expert="200"><places>
  <p x="20" y="12" type="2"/><p x="30" y="12" type="2"/></places></level1>)";

class Apprentice : public LevelTest
{
protected:
    // The log ride with the coffee machine (no ingredient), the centre stove (meat, potato and
    // cutlet from their raw products) and the raw meat, but no raw potatoes.
    void SetUp() override
    {
        LevelTest::SetUp();
        // These entries go in before Build, because the stations and sources the level gets depend
        // on them.
        Record().mUpgCoffee = 1;
        Record().mUpgMeatSt1 = 1;
        Record().mUpgMeatProd1 = 1;
        Record().mUpgGarnishProd1 = 0;
        Record().mDishDay1Count = 0;
        Build(kLevel);
        // He counts as called from here on; a test that wants him idle switches this off again.
        Record().mApprenticeActive = true;
    }

    TLRApprentice& Him() { return *Level().GetApprentice(); }

    // The first station that can make the product, or null. The object ID is checked before the
    // cast, since the list holds objects of other types too. One stove can be the answer for
    // several products.
    TLRStation* StationMaking(eProduct product)
    {
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjStation) && static_cast<TLRStation*>(object)->IsProductType(product))
                return static_cast<TLRStation*>(object);
        return nullptr;
    }
    // The first source that gives exactly this product, or null, which some tests use to prove
    // that an ingredient is not to be had.
    TLRSource* SourceOf(eProduct product)
    {
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjSource) && static_cast<TLRSource*>(object)->GetProductType() == product)
                return static_cast<TLRSource*>(object);
        return nullptr;
    }
    static void Order(eProduct product) { TLRCookingManager::m_this->AddOrder(TLROrder(product)); }

    // His frames until he stands still with nothing to do (at most the count).
    void Work(float seconds, int frames)
    {
        // Runs the full count of frames without stopping early, so frames x seconds is the time
        // that passes: 600 at 0.05 are 30 seconds.
        for (int frame = 0; frame < frames; ++frame)
            Him().Update(seconds);
    }
    // Returned by value, so a test holds a list that later updates do not change.
    std::list<TLRObject*> Queue() { return Level().GetApprentice()->GetQueue(); }
};

TEST_F(Apprentice, StandsOnHisSpotUntilCalled)
{
    Record().mApprenticeActive = false;
    Order(kProductCoffee);
    Work(0.1f, 10);
    EXPECT_EQ(TWalkGrid::CalcNetToScreen(TLRApprentice::kInactiveCell), Him().GetPosition());
    EXPECT_TRUE(Him().GetQueue().empty());
    // A second has passed with an order open, yet none of his 30 seconds is used: the time runs
    // only once he is called.
    EXPECT_FLOAT_EQ(30.0f, Him().GetWorkingTimeLeft());
}

TEST_F(Apprentice, AnOpenQualityRequestIsAnsweredFirst)
{
    auto* stove = static_cast<TLRStove*>(Find(kObjStove));
    ASSERT_NE(nullptr, stove);
    stove->Run(kProductMeatRaw);
    // Heats the meat for at most 15 seconds. The ASSERT after the loop tells a request that never
    // opened from a wrong choice by the apprentice.
    for (int frame = 0; frame < 300 && stove->GetRequestState() != TLRHeatStation::kRequestOpen; ++frame)
        stove->Update(0.05f);
    ASSERT_EQ(TLRHeatStation::kRequestOpen, stove->GetRequestState());
    Order(kProductCoffee);
    Him().PrepareQueue();
    // The coffee order could be carried out too, but the queue holds the trigger alone.
    EXPECT_EQ(std::list<TLRObject*>{stove->GetQualityTrigger()}, Queue());
}

TEST_F(Apprentice, AStationWithoutIngredientIsStartedWithNothing)
{
    TLRStation* coffee = StationMaking(kProductCoffee);
    ASSERT_NE(nullptr, coffee);
    Order(kProductCoffee);
    Him().PrepareQueue();
    EXPECT_EQ(std::list<TLRObject*>{coffee}, Queue()) << "the station alone";
    // The loop gives him up to 20 seconds to walk there and ends as soon as the machine runs.
    for (int frame = 0; frame < 400 && !coffee->IsWork(); ++frame)
        Him().Update(0.05f);
    EXPECT_TRUE(coffee->IsWork());
    EXPECT_TRUE(Him().GetHand().empty());
}

TEST_F(Apprentice, AProductWhoseIngredientHasNoSourceIsSkipped)
{
    TLRStation* stove = StationMaking(kProductMeat);
    ASSERT_NE(nullptr, stove);
    ASSERT_EQ(nullptr, SourceOf(kProductPotatoRaw));
    // Potatoes come first by number, but nothing gives raw potatoes: the meat is prepared.
    Order(kProductPotato);
    Order(kProductMeat);
    Him().PrepareQueue();
    // The order of the list matters: he has to fetch the raw meat before he visits the stove.
    EXPECT_EQ((std::list<TLRObject*>{SourceOf(kProductMeatRaw), stove}), Queue());

    Him().FalseCheckpoint();
    // Only the potato order is left, and he cannot carry it out. The queue stays empty, and the
    // path shows that he has set off.
    TLRCookingManager::m_this->RemoveOrder(TLROrder(kProductMeat));
    Him().PrepareQueue();
    EXPECT_TRUE(Queue().empty()) << "nothing to do: he goes home";
    EXPECT_FALSE(Him().GetPath().empty());
}

TEST_F(Apprentice, CarriesTheIngredientToTheStationAndStartsIt)
{
    TLRStation* stove = StationMaking(kProductMeat);
    Order(kProductMeat);
    for (int frame = 0; frame < 600 && !stove->IsWork(); ++frame)
        Him().Update(0.05f);
    EXPECT_TRUE(stove->IsWork());
    // An empty hand together with a working stove shows that the ingredient was used up and not
    // just carried along.
    EXPECT_TRUE(Him().GetHand().empty()) << "the raw meat went in";
}

TEST_F(Apprentice, WhatOthersHoldIsNotPreparedAgain)
{
    const struct
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers; what they need
        // comes in as arguments.
        void (*setUp)(TLRLevel& level, TLRStation& coffee);
    } kCases[] = {
        {"the heroine holds it",
         [](TLRLevel& level, TLRStation&) { level.GetKetta()->Hand(0).AddToOrder(kProductCoffee); }},
        {"a station holds it", [](TLRLevel&, TLRStation& coffee) { coffee.SetCurProduct(kProductCoffee); }},
    };
    TLRStation* coffee = StationMaking(kProductCoffee);
    // The order stays open through both cases, so only the product already held can keep the queue
    // empty.
    Order(kProductCoffee);
    for (const auto& c : kCases)
    {
        c.setUp(Level(), *coffee);
        Him().FalseCheckpoint();
        Him().PrepareQueue();
        EXPECT_TRUE(Queue().empty()) << c.name;
        // Both holders are emptied after each case. Otherwise the heroine's coffee would still be
        // there in the second case and hide a fault in the check of the stations.
        Level().GetKetta()->Hand(0) = TLRDish();
        coffee->SetCurProduct(kProductNone);
    }
}

// The granny's clam soup: its order button is the first source of the raw soup.
class ApprenticeAndTheSoup : public LevelTest
{
protected:
    // Hides LevelTest::Build, hence the qualified call inside. The argument is the number of soups
    // already on the counter, and it must be in the record before the level is built.
    TLRApprentice& Build(int dishesOfTheDay)
    {
        Record().mUpgVegetProd1 = 1;
        Record().mDishDay1Type = 1; // bread and clam soup
        Record().mDishDay1Count = dishesOfTheDay;
        LevelTest::Build(kLevel);
        Record().mApprenticeActive = true;
        TLRCookingManager::m_this->AddOrder(TLROrder(kProductSoupClam));
        return *Level().GetApprentice();
    }
};

TEST_F(ApprenticeAndTheSoup, TheGrannysOrderButtonIsPressedForAnOpenOrder)
{
    TLRApprentice& him = Build(0);
    him.PrepareQueue();
    ASSERT_EQ(1u, him.GetQueue().size());
    EXPECT_TRUE(him.GetQueue().front()->IsObjectID(kObjTrigger));
}

TEST_F(ApprenticeAndTheSoup, NotWhileTheGrannyMakesItOrTheCounterHoldsIt)
{
    TLRApprentice& him = Build(1);
    him.PrepareQueue();
    EXPECT_TRUE(him.GetQueue().empty()) << "the counter holds a clam soup";

    // Ends the first level and starts a fresh one within the same test. The reference him belongs
    // to the old level and must not be used after this.
    LevelTest::TearDown();
    LevelTest::SetUp();
    TLRApprentice& again = Build(0);
    again.PrepareQueue();
    ASSERT_EQ(1u, again.GetQueue().size());
    // The cast relies on the queue's only entry being the order button, as the test before this
    // one checks by object ID.
    static_cast<TLRTrigger*>(again.GetQueue().front())->Interact(); // the heroine presses it
    again.FalseCheckpoint();
    again.PrepareQueue();
    EXPECT_TRUE(again.GetQueue().empty()) << "the granny makes it";
}

TEST_F(Apprentice, AStationHoldingAProductCoversItsIngredient)
{
    TLRStation* stove = StationMaking(kProductMeat);
    stove->SetCurProduct(kProductMeat);
    // The stove holds meat, so both the meat and the raw meat needed for it are struck out, and
    // coffee is all that remains.
    TLROrder order(kProductMeat, kProductMeatRaw, kProductCoffee);
    Him().FilterStationProducts(order);
    EXPECT_TRUE(order.Compare(TLROrder(kProductCoffee)));
}

TEST_F(Apprentice, WhenTimeRunsOutHeFinishesHisQueueThenLeaves)
{
    TLRStation* coffee = StationMaking(kProductCoffee);
    Order(kProductCoffee);
    // A very short step: long enough to choose the machine, too short to reach it.
    Him().Update(0.01f); // queues the coffee machine
    ASSERT_FALSE(Queue().empty());
    // One step of 40 seconds takes the 30 he has below zero while the visit is still waiting.
    Him().Update(40.0f); // the time runs out with the visit still queued
    EXPECT_LT(Him().GetWorkingTimeLeft(), 0.0f);
    for (int frame = 0; frame < 400 && !coffee->IsWork(); ++frame)
        Him().Update(0.05f);
    EXPECT_TRUE(coffee->IsWork()) << "the queued visit is still made";
    Work(0.05f, 600);
    // Exactly one, although Update ran for hundreds of frames around the end of his time.
    EXPECT_EQ(1, Played(TLRApprentice::kEndSound));
    EXPECT_EQ(TWalkGrid::CalcNetToScreen(TLRApprentice::kInactiveCell), Him().GetPosition());
    EXPECT_FALSE(Record().mApprenticeActive);
    EXPECT_EQ(0, Record().mApprenticePointsCollected);
    EXPECT_FLOAT_EQ(0.0f, Record().mApprenticeTime);
    // Leaving resets everything for the next call: the flag, the points, the progress and the full
    // 30 seconds.
    EXPECT_FLOAT_EQ(30.0f, Him().GetWorkingTimeLeft()) << "ready for the next call";
}

TEST_F(Apprentice, LockedHeKeepsHisTimeWaitsAtHomeAndTakesNoObjects)
{
    Him().mLocked = true;
    Order(kProductCoffee);
    // 20 seconds pass, enough to use up most of his time if the lock did not stop the clock.
    Work(0.05f, 400);
    EXPECT_FLOAT_EQ(30.0f, Him().GetWorkingTimeLeft());
    // The home cell, not the inactive one: a locked apprentice still counts as called and only
    // waits.
    EXPECT_EQ(TWalkGrid::CalcNetToScreen(TLRApprentice::kHomeCell), Him().GetPosition());
    Him().AddObject(StationMaking(kProductCoffee));
    EXPECT_TRUE(Him().GetQueue().empty());
    EXPECT_FALSE(StationMaking(kProductCoffee)->IsWork());
}

TEST_F(Apprentice, NoWorkingTimeShowsNoProgress)
{
    const auto world = GetShellLink().currentWorld;
    GetShellLink().currentWorld = 3; // no configuration in the asset pack: "apprentice_time" 0
    TLRApprentice idle;
    // The world is put back as soon as he is constructed, so nothing after this line sees world 3,
    // even if a check fails.
    GetShellLink().currentWorld = world;
    EXPECT_FLOAT_EQ(0.0f, idle.GetWorkingTime());
    idle.Update(0.1f);
    // The working time is 0, so a share of it cannot be worked out by division. A NaN would fail
    // this comparison.
    EXPECT_FLOAT_EQ(0.0f, Record().mApprenticeTime);
}

} // namespace
} // namespace restaurant_test
