/*
 * Checks the 3x3 and 4x4 matrix classes by sending points with known images through them. Points
 * are row vectors on the left of the matrix, so a translation stands in the last row and the left
 * factor of a product acts first; the tests pin this down with hand-worked numbers. Small builders
 * assemble matrices from raw elements, and the tests feed these to products, inverses and the
 * projection. Results of sines and cosines are compared within a tolerance, while rows that must
 * be kept or copied are compared exactly.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "ox/matrix.h"

using namespace VT51;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance is absolute. It is needed because the cosine of a float quarter turn is a tiny
// non-zero number, so a turned point misses its whole-number target slightly.
void ExpectNear(const TVec2& actual, const TVec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

void ExpectNear(const TVec4& actual, const TVec4& expected, float tolerance = 1e-5f)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

void ExpectNear(const TMat4& actual, const TMat4& expected, float tolerance = 1e-5f)
{
    for (std::size_t r = 0; r < 4; ++r)
    {
        // The vector overload reports only the component, so the row has to be added to the
        // failure message here.
        SCOPED_TRACE(testing::Message() << "row " << r);
        ExpectNear(actual[r], expected[r], tolerance);
    }
}

// The offset fills row 2 because (px, py, 1) * M adds that row once: (1, 0) with x = 10 gives (11,
// 0).
TMat3 Translation3(float x, float y)
{
    return TMat3(1, 0, 0, 0, 1, 0, x, y, 1);
}
TMat4 Translation4(float x, float y, float z)
{
    return TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}
// Row 0 is the image of the x axis, (cos a, sin a), so a positive angle turns x towards y, the
// same way as TMat3::GetRotation.
TMat4 RotationZ4(float a)
{
    return TMat4(std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// ---------------------------------------------------------------- TMat3

TEST(Mat3, ScaleAndRotateKeepTheTranslation)
{
    // Scale and Rotate act on the two linear rows only, as if applied before the move. A full
    // product with a quarter turn would also turn the offset (5, 7) into (-7, 5).
    TMat3 m = Translation3(5, 7);
    m.Scale(2, 3);
    ExpectNear(TVec2(1, 1) * m, TVec2(7, 10));
    EXPECT_EQ(m[2], TVec3(5, 7, 1));

    m.Rotate(kPi / 2);
    // (1, 0) scaled to (2, 0), turned to (0, 2), moved by (5, 7).
    ExpectNear(TVec2(1, 0) * m, TVec2(5, 9));
    EXPECT_EQ(m[2], TVec3(5, 7, 1));

    // A new TMat3 starts as the identity, so the one-argument Scale multiplies both axes by 4 and
    // adds no offset.
    TMat3 u;
    u.Scale(4);
    ExpectNear(TVec2(1, -2) * u, TVec2(4, -8));
}

TEST(Mat3, ScaleAndRotateClearColumnTwoOfTheLinearRows)
{
    // The 9s make column 2 of the linear rows visible: Scale must write zeros there, not 18s, and
    // must leave row 2 alone.
    TMat3 m(1, 0, 9, 0, 1, 9, 3, 4, 1);
    m.Scale(2);
    EXPECT_EQ(m[0], TVec3(2, 0, 0));
    EXPECT_EQ(m[1], TVec3(0, 2, 0));
    EXPECT_EQ(m[2], TVec3(3, 4, 1));
}

TEST(Mat3, RotationTurnsXTowardsY)
{
    const TMat3 r = TMat3::GetRotation(kPi / 2);
    ExpectNear(TVec2(1, 0) * r, TVec2(0, 1));
    ExpectNear(TVec2(0, 1) * r, TVec2(-1, 0));
    // The column-vector product turns the other way.
    ExpectNear(r * TVec2(1, 0), TVec2(0, -1));
}

TEST(Mat3, ProductAppliesTheLeftMatrixFirst)
{
    const TMat3 move = Translation3(10, 0);
    const TMat3 turn = TMat3::GetRotation(kPi / 2);
    // Move then turn: (1, 0) -> (11, 0) -> (0, 11).
    ExpectNear(TVec2(1, 0) * (move * turn), TVec2(0, 11));
    // Turn then move: (1, 0) -> (0, 1) -> (10, 1).
    ExpectNear(TVec2(1, 0) * (turn * move), TVec2(10, 1));
    // The compound form multiplies on the right, so the new matrix acts after what m already did.
    TMat3 m = move;
    m *= turn;
    ExpectNear(TVec2(1, 0) * m, TVec2(0, 11));
}

TEST(Mat3, Multiply2x2KeepsTheFirstTranslation)
{
    // Only the upper-left 2x2 blocks are multiplied: row 0 gives 1*2 + 2*1 = 4 and 1*0 + 2*1 = 2.
    // The 7s and 9s must not leak into the result, and row 2 comes from the first operand whole,
    // its 8 included.
    const TMat3 a(1, 2, 7, 3, 4, 7, 5, 6, 8);
    const TMat3 b(2, 0, 9, 1, 1, 9, 9, 9, 9);
    const TMat3 c = TMat3::Multiply2x2(a, b);
    EXPECT_EQ(c[0], TVec3(4, 2, 0));
    EXPECT_EQ(c[1], TVec3(10, 4, 0));
    EXPECT_EQ(c[2], TVec3(5, 6, 8));
}

TEST(Mat3, IdentityResets)
{
    TMat3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    m.Identity();
    for (std::size_t r = 0; r < 3; ++r)
        EXPECT_EQ(m[r], TMat3::IDENTITY[r]);
    EXPECT_EQ(TMat3()[1], TVec3(0, 1, 0));
}

// ---------------------------------------------------------------- TMat4

TEST(Mat4, OrthogonalMapsTheScreenToClipSpace)
{
    // The arguments run left, right, bottom, top, near, far. With bottom 480 above top 0 in value,
    // y is flipped: y = 0 maps to 1 and y = 480 to -1, while depth runs from 0 to 1 and not from
    // -1.
    TMat4 ortho;
    ASSERT_TRUE(ortho.Orthogonal(0, 320, 480, 0, 0, 1));
    struct Case
    {
        TVec4 in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, {-1, 1, 0, 1}},     // top-left, near
        {{320, 480, 1, 1}, {1, -1, 1, 1}}, // bottom-right, far
        {{160, 240, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {{320, 0, 0, 1}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(c.in * ortho, c.expected);
    }

    // A near plane other than 0 shows that depth is shifted as well as scaled: z = 10 gives 0 and
    // z = 20 gives 1.
    TMat4 depth;
    ASSERT_TRUE(depth.Orthogonal(-1, 1, -1, 1, 10, 20));
    EXPECT_NEAR((TVec3(0, 0, 10) * depth).z, 0, 1e-6f);
    EXPECT_NEAR((TVec3(0, 0, 20) * depth).z, 1, 1e-6f);

    TMat4 fromRect;
    // Matrix equality is bitwise, so the rectangle form must produce exactly the same floats as
    // the six-number form.
    ASSERT_TRUE(fromRect.Orthogonal(TRect(0, 0, 320, 480), 0, 1));
    EXPECT_EQ(fromRect, ortho);
}

TEST(Mat4, OrthogonalRefusesAnEmptyVolume)
{
    // A rotation is used as the old content so that a refused call which reset the matrix to the
    // identity would be noticed.
    const TMat4 before = RotationZ4(0.3f);
    for (const TRect& r : {TRect(0, 0, 0, 480), TRect(0, 5, 320, 5)})
    {
        TMat4 m = before;
        EXPECT_FALSE(m.Orthogonal(r, 0, 1));
        EXPECT_EQ(m, before);
    }
    TMat4 m = before;
    // Equal near and far planes leave no depth to divide by, so this is refused like a rectangle
    // without width or height.
    EXPECT_FALSE(m.Orthogonal(0, 320, 480, 0, 1, 1));
    EXPECT_EQ(m, before);
}

TEST(Mat4, InverseUndoesARegularMatrix)
{
    TMat4 scale;
    scale[0].x = 2;
    scale[1].y = 0.5f;
    scale[2].z = 4;
    const TMat4 cases[] = {
        TMat4(),
        Translation4(3, -4, 5),
        scale * RotationZ4(0.7f) * Translation4(10, 20, 30),
        TMat4(1, 2, 3, 4, 0, 1, 5, 2, 3, 0, 1, 1, 2, 2, 0, 7),
    };
    for (const TMat4& m : cases)
    {
        // Starting from all zeros proves that Inverse fills the output. Both product orders are
        // then checked against the identity.
        TMat4 inv(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.Inverse(inv));
        ExpectNear(m * inv, TMat4::IDENTITY, 1e-4f);
        ExpectNear(inv * m, TMat4::IDENTITY, 1e-4f);
    }
    TMat4 inv;
    ASSERT_TRUE(Translation4(3, -4, 5).Inverse(inv));
    ExpectNear(TVec4(TVec3(3, -4, 5) * inv, 1), TVec4(0, 0, 0, 1));
}

TEST(Mat4, InverseOfASingularMatrixIsReportedAndGivesTheIdentity)
{
    TMat4 flatZ;
    flatZ[2].z = 0; // projects everything onto z = 0
    const float third = 1.0f / 3.0f;
    // Each matrix here has dependent rows. In the last one row 2 is row 0 plus row 1, for instance
    // 0.7 + 0.3 = 1.0 in the third column.
    const TMat4 cases[] = {
        TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
        flatZ,
        TMat4(1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1), // two equal rows
        // Rank 3 with values float cannot hold exactly: the determinant is rounding noise,
        // not zero, and dividing by it would give garbage.
        TMat4(third, 0.1f, 0.7f, 0, 0.2f, third, 0.3f, 0, third + 0.2f, 0.1f + third, 1.0f, 0, 0, 0, 0, 1),
    };
    for (const TMat4& m : cases)
    {
        // The output starts as a translation, so the identity found afterwards must have been
        // written by the failing call. This differs from Orthogonal, which leaves its matrix
        // untouched on failure.
        TMat4 inv = Translation4(1, 2, 3);
        EXPECT_FALSE(m.Inverse(inv));
        EXPECT_EQ(inv, TMat4::IDENTITY);
    }
}

TEST(Mat4, DeterminantAndAdjoint)
{
    const TMat4 m(1, 2, 3, 4, 0, 1, 5, 2, 3, 0, 1, 1, 2, 2, 0, 7);
    EXPECT_FLOAT_EQ(m.Determinant(), 62); // computed independently by cofactor expansion
    // The offsets in row 3 do not count: the determinant is the diagonal product 2 * 3 * 4 * 1 =
    // 24.
    const TMat4 scaleAndMove(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 9, 9, 9, 1);
    EXPECT_FLOAT_EQ(scaleAndMove.Determinant(), 24);
    // adjoint^T / det is the inverse, so m * adjoint^T = det * I.
    ExpectNear(m * m.Adjoint().Transpose(), TMat4(62, 0, 0, 0, 0, 62, 0, 0, 0, 0, 62, 0, 0, 0, 0, 62), 1e-3f);
}

TEST(Mat4, ProductAppliesTheLeftMatrixFirst)
{
    const TMat4 move = Translation4(10, 0, 0);
    const TMat4 turn = RotationZ4(kPi / 2);
    ExpectNear(TVec4(1, 0, 0, 1) * (move * turn), TVec4(0, 11, 0, 1));
    ExpectNear(TVec4(1, 0, 0, 1) * (turn * move), TVec4(10, 1, 0, 1));
    // A three-component point is multiplied as if its w were 1, so it picks up the translation
    // too.
    const TVec3 p = TVec3(1, 0, 0) * (move * turn);
    ExpectNear(TVec4(p, 1), TVec4(0, 11, 0, 1));
}

TEST(Mat4, PointProductsAddTheTranslationRowOrColumn)
{
    const TMat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Row vector (1, 1, 1, 1): column sums; nothing is divided by w.
    EXPECT_EQ(TVec3(1, 1, 1) * m, TVec3(28, 32, 36));
    // Column vector (1, 1, 1, 1): row sums of rows 0 to 2; row 3 is ignored.
    EXPECT_EQ(m * TVec3(1, 1, 1), TVec3(10, 26, 42));
    // With w = 0 the last row drops out and row 0 comes back alone; with w = 2 and the rest 0 the
    // result is twice row 3.
    EXPECT_EQ(TVec4(1, 0, 0, 0) * m, TVec4(1, 2, 3, 4));
    EXPECT_EQ(TVec4(0, 0, 0, 2) * m, TVec4(26, 28, 30, 32));
}

TEST(Mat4, TransposeAndDivide)
{
    // Transpose returns a new matrix and leaves m as it was: the division below still finds 13 to
    // 16 in row 3.
    TMat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.Transpose(), TMat4(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    EXPECT_EQ(m.Transpose().Transpose(), m);
    m /= 2;
    EXPECT_EQ(m[3], TVec4(6.5f, 7, 7.5f, 8));
}

TEST(Mat4, EqualityIsBitwise)
{
    const TMat4 a(TVec4(1, 0, 0, 0), TVec4(0, 1, 0, 0), TVec4(0, 0, 1, 0), TVec4(0, 0, 0, 1));
    EXPECT_EQ(a, TMat4::IDENTITY);
    TMat4 negativeZero = a;
    // As floats, -0 and 0 compare equal, but their sign bits differ, so the matrices count as
    // different. A computed matrix can therefore fail an exact comparison over the sign of a zero.
    negativeZero[0].y = -0.0f;
    EXPECT_NE(negativeZero, a);
    TMat4 tiny = a;
    tiny[3].x = std::nextafter(0.0f, 1.0f);
    EXPECT_NE(tiny, a);
}

} // namespace
