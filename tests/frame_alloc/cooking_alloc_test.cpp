// Whether a product may go into a held dish is asked on every frame the apprentice plans and on
// every click of the heroine: the replay of the dish against the recipes must not touch the heap,
// nor do the tries on copies of the hands that the planning makes before it acts.
#include <gtest/gtest.h>

#include <vector>

#include "ox/xml.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "support/alloc_counter.h"

namespace {

using VT51::test::TAllocationCount;

// A two-stage sandwich (bread, then ham and lettuce in either order) and a one-stage coffee.
constexpr const char* kRecipes = "<recipes>"
                                 "<recipe><stage product='white_bread'/>"
                                 "<stage product1='ham' product2='lettuce'/></recipe>"
                                 "<recipe><stage product='coffee'/></recipe>"
                                 "</recipes>";

TEST(CookingAllocations, AskingWhetherARecipePermitsAProductAllocatesNothing)
{
    VT51::TiXmlDocument document;
    ASSERT_TRUE(document.Parse(kRecipes));
    TLRCookingManager manager;
    manager.Init(document.RootElement());
    TLRDish nothing, bread, breadAndHam;
    bread.AddToOrder(kProductWhiteBread);
    breadAndHam.AddToOrder(kProductWhiteBread);
    breadAndHam.AddToOrder(kProductHam);
    const TLRCookingManager::TRecipes& recipes = manager.GetRecipes();

    const struct
    {
        const TLRDish& dish;
        eProduct product;
        bool permitted;
    } kCases[] = {
        {bread, kProductHam, true},           // the second stage opens
        {breadAndHam, kProductLettuce, true}, // and finishes
        {breadAndHam, kProductHam, false},    // already held
        {nothing, kProductHam, false},        // a later stage waits
        {bread, kProductCoffee, false},       // no recipe holds both
    };
    bool answers[std::size(kCases)] = {};
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int round = 0; round < 100; ++round)
            for (size_t i = 0; i < std::size(kCases); ++i)
                answers[i] = manager.Permit(kCases[i].dish, kCases[i].product, recipes);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(answers[i], kCases[i].permitted) << "case " << i;
}

// Which hand a taken product prefers asks whether the dish with it would be an open order.
TEST(CookingAllocations, AskingWhetherADishWithAProductIsAnOrderAllocatesNothing)
{
    TLRCookingManager manager;
    manager.Init(nullptr);
    manager.AddOrder(TLROrder(kProductWhiteBread, kProductHam));
    TLRDish bread;
    bread.AddToOrder(kProductWhiteBread);
    bool withHam = false, withCoffee = true;
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int round = 0; round < 100; ++round)
        {
            withHam = manager.IsOrder(bread, kProductHam);
            withCoffee = manager.IsOrder(bread, kProductCoffee);
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(withHam);
    EXPECT_FALSE(withCoffee);
}

// The planning tries a product on copies of both hands (a sandwich begun in one, the other
// empty), merges a held dish into them and keeps the copies that took it.
TEST(CookingAllocations, TryingProductsOnCopiesOfTheHandsAllocatesNothing)
{
    VT51::TiXmlDocument document;
    ASSERT_TRUE(document.Parse(kRecipes));
    TLRCookingManager manager;
    manager.Init(document.RootElement());
    manager.AddOrder(TLROrder(kProductWhiteBread, kProductHam, kProductLettuce));
    TLRDish hands[2];
    hands[0].AddToOrder(kProductWhiteBread);
    TLRDish held;
    held.AddToOrder(kProductLettuce);
    bool tookHam = false, tookHeld = false;
    TLRDish kept[2];
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int round = 0; round < 100; ++round)
        {
            TLRDish first = hands[0], second = hands[1];
            tookHam = manager.PerformAction(first, second, kProductHam, false);
            tookHeld = manager.PerformAction(first, second, held);
            kept[0] = first;
            kept[1] = second;
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(tookHam);
    EXPECT_TRUE(tookHeld);
    const std::vector<eProduct> sandwich{kProductWhiteBread, kProductHam, kProductLettuce};
    EXPECT_EQ(kept[0].GetAdditionOrder(), sandwich);
    EXPECT_TRUE(kept[1].empty());
}

} // namespace
