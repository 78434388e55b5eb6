// The level's kitchen order list: which parts an order code lists, what serving or dropping it
// takes out again, and the singleton's life.
#include <gtest/gtest.h>

#include <list>

#include "pirateship/sim/kitchenorders.h"

namespace {

class PSKitchenOrders : public ::testing::Test
{
protected:
    void SetUp() override { mList = TPSKitchenProcessor::Create(); }
    void TearDown() override { TPSKitchenProcessor::Destroy(); }

    std::list<int> Listed() const
    {
        std::list<int> codes;
        mList->DumpOrders(codes);
        return codes;
    }

    TPSKitchenProcessor* mList = nullptr;
};

struct OrderCase
{
    int code;
    std::list<int> parts;
};

TEST_F(PSKitchenOrders, AnOrderListsItsCookedPartsCentreRightLeftAndDrinksAsTheyAre)
{
    const OrderCase cases[] = {
        {2021100, {20000, 1000}},
        {1200100, {200000}},
        {111100, {100000, 10000, 1000}},
        {1000100, {}}, // a sauce on an empty plate: nothing to cook
        {100, {}},
        {5, {5}},
        {6, {6}},
        {4, {}},
        {9, {}},
        {7, {}},
        {0, {}},
    };
    for (const OrderCase& c : cases)
    {
        TPSKitchenProcessor::Create();
        mList = TPSKitchenProcessor::GetInstance();
        mList->AddOrder(c.code);
        EXPECT_EQ(c.parts, Listed()) << c.code;
        mList->RemoveOrder(c.code);
        EXPECT_TRUE(Listed().empty()) << c.code << " is taken out whole";
    }
}

TEST_F(PSKitchenOrders, RemovingTakesOneOfEachPartAndLeavesOtherOrdersListed)
{
    mList->AddOrder(5);
    mList->AddOrder(5);
    mList->AddOrder(2021100);
    mList->AddOrder(11100);
    mList->RemoveOrder(5);
    EXPECT_EQ((std::list<int>{5, 20000, 1000, 10000, 1000}), Listed());

    mList->RemoveOrder(2021100);
    EXPECT_EQ((std::list<int>{5, 10000, 1000}), Listed()) << "the first 1000 goes, the other order's stays";

    mList->RemoveOrder(200100); // not listed
    mList->RemoveItem(7);
    EXPECT_EQ((std::list<int>{5, 10000, 1000}), Listed());
}

TEST_F(PSKitchenOrders, DumpAppendsAndIsInListFindsAnEntry)
{
    EXPECT_FALSE(mList->IsInList(0));
    EXPECT_FALSE(mList->IsInList(100000));
    mList->AddOrder(101100);
    EXPECT_TRUE(mList->IsInList(100000));
    EXPECT_TRUE(mList->IsInList(1000));
    EXPECT_FALSE(mList->IsInList(100));

    std::list<int> codes{7};
    mList->DumpOrders(codes);
    EXPECT_EQ((std::list<int>{7, 100000, 1000}), codes);
}

TEST_F(PSKitchenOrders, ADishIsNeededWhenEveryPartItListsIsListed)
{
    mList->AddOrder(2021100); // lists 20000 and 1000
    mList->AddOrder(5);
    const std::pair<int, bool> cases[] = {
        {20100, true},                                        // the right part alone
        {21100, true},                                        // right and left
        {1021100, true},                                      // the sauce is never cooked, so never asked for
        {121100, false},                                      // the centre part is not wanted
        {10100, false},  {5, true}, {6, false}, {100, false}, // an empty plate needs nothing
        {0, false},
    };
    for (auto [dish, needed] : cases)
        EXPECT_EQ(needed, mList->NeedsDish(dish)) << dish;
}

TEST_F(PSKitchenOrders, EveryLevelStartsWithAnEmptyListAndDestroyClearsTheInstance)
{
    mList->AddOrder(5);
    TPSKitchenProcessor* fresh = TPSKitchenProcessor::Create();
    EXPECT_EQ(fresh, TPSKitchenProcessor::GetInstance());
    EXPECT_FALSE(fresh->IsInList(5));
    TPSKitchenProcessor::Destroy();
    EXPECT_EQ(nullptr, TPSKitchenProcessor::GetInstance());
    TPSKitchenProcessor::Destroy(); // twice is harmless
    mList = nullptr;
}

} // namespace
