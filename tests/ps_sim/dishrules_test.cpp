#include <gtest/gtest.h>

#include <list>

#include "pirateship/sim/dishrules.h"
#include "sim_helpers.h"

namespace {

using ps_test::Item;

struct TStackCase
{
    TPSItemInfo held;
    TPSItemInfo added;
    bool fits;
};

TEST(PSDishRules, StackableFollowsThePartsOfAPlate)
{
    const TStackCase cases[] = {
        {Item(0), Item(1000), true},              // anything into an empty hand
        {Item(1100), Item(10000), true},          // left, then right part
        {Item(1100), Item(1000), false},          // one left part only
        {Item(11100), Item(20000), false},        // one right part only
        {Item(100), Item(100000), true},          // the centre part on an empty plate
        {Item(100100), Item(1000), false},        // the centre part excludes a left part
        {Item(100100), Item(10000), false},       // and a right part
        {Item(1100), Item(100000), false},        // the centre part comes first
        {Item(1100), Item(1000000), true},        // a sauce
        {Item(1001100), Item(2000000), false},    // one sauce only
        {Item(1100), Item(1100100), false},       // a sauce dish with a centre part
        {Item(1100), Item(12), false},            // simple items join nothing
        {Item(12), Item(1000), false},            // and take nothing
        {Item(0), Item(0, 0, 1), false},          // a pure chili needs a dish
        {Item(1100), Item(0, 0, 1), true},        // joins a dish without chili
        {Item(1100, 0, 1), Item(0, 0, 1), false}, // but not one with chili
        {Item(1000100), Item(0, 0, 1), false},    // a plain sauce takes no chili
        {Item(0), Item(1100, 0, 1), true},        // a chili dish into an empty hand
        {Item(1100), Item(10000, 0, 2), true},    // a chili part follows the part rule
    };
    for (const TStackCase& c : cases)
        EXPECT_EQ(psdish::Stackable(c.held, c.added), c.fits) << c.held.code << " (chili " << c.held.chili << ") + "
                                                              << c.added.code << " (chili " << c.added.chili << ")";
}

TEST(PSDishRules, APartialDishMatchesTheOrdersItCanGrowInto)
{
    struct
    {
        int order, code;
        bool matches;
    } cases[] = {
        {0, 0, false},
        {0, 1100, false},
        {1100, 1100, true},
        {1011100, 1100, true},
        {1011100, 2100, false},
        {1011100, 1011100, true},
        {1020100, 10100, false},
        // A simple item fits only the order for it: it has no parts to grow by.
        {1011100, 12, false}, // raw food is not a dish (the raw-food rule says what it is cooked into)
        {1011100, 9, false},
        {1011100, 0, false},
        {1100, 100, false},
        {9, 9, true},
        {9, 4, false},
        {9, 1100, false},
        {6, 6, true},
        {5, 6, false},
        {5, 10, false},
        // A cola and a glass of ice are on their way to a cola with ice.
        {6, 5, true},
        {6, 10, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(psdish::MatchesOrder(c.order, c.code), c.matches) << c.order << " / " << c.code;
}

TEST(PSDishRules, OrdersNeedTheRawFoodOfTheirParts)
{
    struct
    {
        int order, raw;
        bool needs;
    } cases[] = {
        {11100, 12, true},   {11100, 15, true}, {21100, 16, true},   {21100, 15, false},
        {100100, 12, false}, {12, 12, false},   {1001100, 12, true}, {2020100, 16, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(psdish::OrderNeedsRaw(c.order, c.raw), c.needs) << c.order << " / " << c.raw;
}

TEST(PSDishRules, DecomposeOrderListsTheParts)
{
    struct
    {
        int code;
        std::list<int> parts;
    } cases[] = {
        {5, {5}}, {6, {6}}, {9, {}}, {100, {}}, {2111100, {2000000, 100000, 10000, 1000}}, {21100, {20000, 1000}},
    };
    for (const auto& c : cases)
    {
        std::list<int> parts{7};
        psdish::DecomposeOrder(parts, c.code);
        std::list<int> expected{7};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << c.code;
    }
}

} // namespace
