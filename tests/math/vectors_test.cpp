/*
 * Checks the two-, three- and four-component vectors: normalizing, equality, conversions,
 * arithmetic and both cross products. Equality is exact, so the arithmetic tests use small whole
 * numbers and halves that a float holds without rounding, and results of square roots go through a
 * float comparison with some slack.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ox/vectors.h"

using namespace VT51;

namespace {

TEST(Vectors, NormalizeGivesUnitLengthAndLeavesZeroAlone)
{
    // One four-component table serves all three vector types; the shorter types take the leading
    // components.
    struct Case
    {
        TVec4 in;
        TVec4 expected;
    };
    // In the last row the square of 1e-30 is about 1e-60, below the smallest float, so the
    // computed length is 0 although the vector is not.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},           {{3, 4, 0, 0}, {0.6f, 0.8f, 0, 0}},
        {{0, 0, -5, 0}, {0, 0, -1, 0}},         {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{1e-30f, 0, 0, 0}, {1e-30f, 0, 0, 0}}, // length underflows to 0: left as it is
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z << "," << c.in.w);
        TVec2 v2(c.in.x, c.in.y);
        v2.Normalize();
        // The expected values hold for a shorter vector only if the dropped components are 0. Cut
        // to two components, (1, 1, 1, 1) would normalize to about 0.707 each, not 0.5.
        if (c.in.z == 0 && c.in.w == 0)
        {
            EXPECT_FLOAT_EQ(v2.x, c.expected.x);
            EXPECT_FLOAT_EQ(v2.y, c.expected.y);
        }
        TVec3 v3(c.in);
        v3.Normalize();
        if (c.in.w == 0)
        {
            EXPECT_FLOAT_EQ(v3.x, c.expected.x);
            EXPECT_FLOAT_EQ(v3.y, c.expected.y);
            EXPECT_FLOAT_EQ(v3.z, c.expected.z);
        }
        TVec4 v4 = c.in;
        v4.Normalize();
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(v4[i], c.expected[i]);
        // Dividing by a zero length would give 0 / 0, which is not a number.
        EXPECT_FALSE(std::isnan(v4.x));
    }
}

TEST(Vectors, EqualityIsExact)
{
    EXPECT_TRUE(TVec2(1, 2) == TVec2(1, 2));
    EXPECT_FALSE(TVec2(1, 2) != TVec2(1, 2));
    // The nearest float above 2 must already count as different; equality has no tolerance.
    const float nextTwo = std::nextafter(2.0f, 3.0f);
    EXPECT_FALSE(TVec2(1, 2) == TVec2(1, nextTwo));
    EXPECT_TRUE(TVec3(1, 2, 3) != TVec3(1, 2, std::nextafter(3.0f, 0.0f)));
    EXPECT_FALSE(TVec4(1, 2, 3, 4) == TVec4(std::nextafter(1.0f, 0.0f), 2, 3, 4));
}

TEST(Vectors, ConversionsKeepOrAddComponentsWithoutDividing)
{
    // The w of 2 is simply dropped. A perspective division would have given (1, 2, 3).
    EXPECT_EQ(TVec3(TVec4(2, 4, 6, 2)), TVec3(2, 4, 6));
    EXPECT_EQ(TVec2(TVec3(7, 8, 9)), TVec2(7, 8));
    EXPECT_EQ(TVec3(TVec2(1, 2), 3), TVec3(1, 2, 3));
    EXPECT_EQ(TVec4(TVec3(1, 2, 3), 4), TVec4(1, 2, 3, 4));
    EXPECT_EQ(TVec3(), TVec3::ZERO);
    EXPECT_EQ(TVec4(), TVec4::ZERO);
    EXPECT_EQ(TVec2(), TVec2(0, 0));
}

TEST(Vectors, ArithmeticIsComponentWise)
{
    // The steps build on each other: (1, 2), (4, 6), (3, 5), (6, 10), (1.5, 2.5). A failure in one
    // shows up in those after it.
    TVec2 a(1, 2);
    a += TVec2(3, 4);
    EXPECT_EQ(a, TVec2(4, 6));
    a -= TVec2(1, 1);
    EXPECT_EQ(a, TVec2(3, 5));
    a *= 2;
    EXPECT_EQ(a, TVec2(6, 10));
    a /= 4;
    EXPECT_EQ(a, TVec2(1.5f, 2.5f));
    EXPECT_EQ(-a, TVec2(-1.5f, -2.5f));
    EXPECT_EQ(TVec2(1, 2) + TVec2(3, 4) - TVec2(1, 1), TVec2(3, 5));
    EXPECT_EQ(TVec2(1, 2) * 3 / 2, TVec2(1.5f, 3));

    // Scaling works with the number on either side: (2, 4, 6) + (2, 2, 2) - (4, 6, 8) is zero.
    EXPECT_EQ(2.0f * TVec3(1, 2, 3) + TVec3(1, 1, 1) * 2.0f - TVec3(4, 6, 8), TVec3(0, 0, 0));
    EXPECT_EQ(2.0f * TVec4(1, 2, 3, 4) / 2.0f + -TVec4(1, 1, 1, 1), TVec4(0, 1, 2, 3));

    EXPECT_FLOAT_EQ(TVec2(3, 4).Length(), 5);
    EXPECT_FLOAT_EQ(TVec3(2, 3, 6).LengthSquared(), 49);
    EXPECT_FLOAT_EQ(TVec4(1, 1, 1, 1).Length(), 2);
}

TEST(Vectors, CrossProductOfThreeVectorsFollowsTheRightHandRule)
{
    // Swapping the operands flips the sign, and parallel vectors give zero.
    EXPECT_EQ(CrossProduct(TVec3(1, 0, 0), TVec3(0, 1, 0)), TVec3(0, 0, 1));
    EXPECT_EQ(CrossProduct(TVec3(0, 1, 0), TVec3(1, 0, 0)), TVec3(0, 0, -1));
    EXPECT_EQ(CrossProduct(TVec3(2, 3, 4), TVec3(2, 3, 4)), TVec3(0, 0, 0));
}

float Dot(const TVec4& a, const TVec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

TEST(Vectors, FourDimensionalCrossProductIsOrthogonalToItsInputs)
{
    // fourth . cross(u, v, w) is the determinant of the matrix with rows fourth, u, v, w.
    struct Case
    {
        TVec4 u, v, w, fourth;
        float det;
    };
    // The sign depends on fourth being the top row. In the last case the rows in the order u, v,
    // w, fourth have determinant 62; moving fourth to the top passes three rows and so gives -62.
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, -1},
        {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, 1},
        {{1, 2, 3, 4}, {0, 1, 5, 2}, {3, 0, 1, 1}, {2, 2, 0, 7}, -62},
    };
    for (const Case& c : cases)
    {
        const TVec4 n = CrossProduct(c.u, c.v, c.w);
        // The dot product with an input is a determinant with two equal rows, hence 0. The
        // whole-number inputs keep these sums exact.
        EXPECT_FLOAT_EQ(Dot(n, c.u), 0);
        EXPECT_FLOAT_EQ(Dot(n, c.v), 0);
        EXPECT_FLOAT_EQ(Dot(n, c.w), 0);
        EXPECT_FLOAT_EQ(Dot(c.fourth, n), c.det);
    }
}

} // namespace
