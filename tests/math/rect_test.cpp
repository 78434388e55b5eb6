/*
 * Checks rectangle union, intersection and equality, and the sum and difference of points.
 * Rectangles are given as left, top, right, bottom with the right and bottom edges exclusive, and
 * an empty or inverted result is kept as it comes out, so callers must test for it.
 */
#include <gtest/gtest.h>

#include "ox/rect.h"

using namespace VT51;

namespace {

TEST(Rect, UnionAndIntersection)
{
    struct Case
    {
        TRect a, b, unionRect, intersection;
    };
    // Union takes the smaller left and top and the larger right and bottom; intersection does the
    // reverse. For the disjoint pair that gives left max(0, 20) = 20 and right min(10, 30) = 10.
    const Case cases[] = {
        // overlapping
        {{0, 0, 10, 10}, {5, 2, 20, 8}, {0, 0, 20, 10}, {5, 2, 10, 8}},
        // one inside the other
        {{-5, -5, 50, 50}, {1, 2, 3, 4}, {-5, -5, 50, 50}, {1, 2, 3, 4}},
        // disjoint: the intersection stays inverted for the caller to test
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 30, 30}, {20, 20, 10, 10}},
        // touching edges (right is exclusive): empty, zero width
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 20, 10}, {10, 0, 10, 10}},
    };
    for (const Case& c : cases)
    {
        // Both orders of the operands must give the same result.
        for (bool swapped : {false, true})
        {
            const TRect& a = swapped ? c.b : c.a;
            const TRect& b = swapped ? c.a : c.b;
            // No case expects four 9s, so a call that wrote nothing would fail.
            TRect u(9, 9, 9, 9), i(9, 9, 9, 9);
            u.Union(a, b);
            i.Intersect(a, b);
            EXPECT_EQ(u, c.unionRect);
            EXPECT_EQ(i, c.intersection);
        }
    }
}

TEST(Rect, IntersectMayWriteIntoAnOperand)
{
    TRect r(0, 0, 100, 50);
    // The destination is also the first operand, so no field may be overwritten while its old
    // value is still needed.
    r.Intersect(r, TRect(10, 10, 200, 200));
    EXPECT_EQ(r, TRect(10, 10, 100, 50));
    EXPECT_EQ(r.Width(), 90);
    EXPECT_EQ(r.Height(), 40);
}

TEST(Rect, EqualityNeedsAllFourFields)
{
    EXPECT_TRUE(TRect(1, 2, 3, 4) == TRect(1, 2, 3, 4));
    EXPECT_FALSE(TRect(1, 2, 3, 4) == TRect(1, 2, 3, 5));
    EXPECT_FALSE(TRect(1, 2, 3, 4) == TRect(0, 2, 3, 4));
}

TEST(Rect, CheckLeavesTheClipRectangleUnchanged)
{
    // The values include a negative one and a second larger than the fourth; Check must neither
    // clamp nor reorder them.
    TURect r(-3, 5, 2, 1);
    r.Check();
    EXPECT_EQ(r, TURect(-3, 5, 2, 1));
}

TEST(Point, AddsAndSubtractsComponentWise)
{
    EXPECT_EQ(TPoint(3, 4) + TPoint(-1, 10), TPoint(2, 14));
    EXPECT_EQ(TPoint(3, 4) - TPoint(-1, 10), TPoint(4, -6));
}

} // namespace
