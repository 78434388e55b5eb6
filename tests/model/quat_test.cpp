// Quaternions: matrix conversions and spherical interpolation.
#include "model_fixtures.h"
#include "ox/quat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VT51::test {
namespace {

TEST(Quat, IdentityBothWays)
{
    TMat4 m(2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2);
    TQuat::IDENTITY.ToMatrix(m);
    EXPECT_EQ(m, TMat4::IDENTITY);
    TQuat q(5, 5, 5, 5);
    q.FromMatrix(m);
    EXPECT_TRUE(Vec4Near(q, TQuat::IDENTITY, 0.0f));
}

TEST(Quat, FromMatrixInvertsToMatrix)
{
    const float half = std::sqrt(0.5f);
    // One rotation for each branch of the conversion (trace positive, x, y or z largest).
    for (const TQuat& q : {TQuat(0.1f, 0.2f, 0.3f, std::sqrt(1 - 0.14f)), TQuat(1, 0, 0, 0), TQuat(0, 1, 0, 0),
                           TQuat(0, 0, 1, 0), TQuat(0, half, 0, -half)})
    {
        TMat4 m;
        q.ToMatrix(m);
        m[0].w = 5.0f; // a translation does not disturb the rotation
        TQuat back;
        back.FromMatrix(m);
        const float sign = (back.x * q.x + back.y * q.y + back.z * q.z + back.w * q.w) < 0 ? -1.0f : 1.0f;
        EXPECT_TRUE(Vec4Near(sign * back, q)) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}

TEST(Quat, ScaledRotationIsOrthonormalisedButNearlyUnitIsNot)
{
    const TQuat turn(0.0f, 0.0f, std::sin(0.4f), std::cos(0.4f));
    TMat4 m;
    turn.ToMatrix(m);
    for (int r = 0; r < 3; ++r)
        m[r] = TVec4(TVec3(m[r]) * 2.0f, 0.0f); // determinant 8
    TQuat fromScaled;
    fromScaled.FromMatrix(m);
    EXPECT_TRUE(Vec4Near(fromScaled, turn));

    // Determinant 1.005 lies within the tolerance: the elements are used as they are.
    const TMat4 stretched(1.005f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    TQuat q;
    q.FromMatrix(stretched);
    EXPECT_FLOAT_EQ(q.w, 0.5f * std::sqrt(4.005f));
}

TEST(Quat, Slerp)
{
    // Dot 0.995: nearly parallel, the normalised average.
    const TQuat a(0, 0, 0, 1);
    const float angle = std::acos(0.995f);
    const TQuat b(std::sin(angle), 0, 0, 0.995f);
    TVec4 average = 0.5f * a + 0.5f * b;
    average.Normalize();
    EXPECT_TRUE(Vec4Near(TQuat::Slerp(a, b, 0.5f), average, 1e-6f));

    // Dot -0.5: the shorter arc runs towards -b.
    const TQuat c(std::sin(2.0944f), 0, 0, -0.5f);
    EXPECT_TRUE(Vec4Near(TQuat::Slerp(a, c, 1.0f), -1.0f * c, 1e-5f));
    const TQuat middle = TQuat::Slerp(a, c, 0.5f);
    EXPECT_NEAR(middle.Length(), 1.0f, 1e-5f);
    EXPECT_GT(middle.w, 0.0f);
    EXPECT_LT(middle.x, 0.0f);

    // Dot 1.2 (not unit inputs) is clamped to 1: the linear branch, not a division by sin 0.
    const TQuat big(0, 0, 0, 1.2f);
    EXPECT_TRUE(Vec4Near(TQuat::Slerp(big, a, 0.5f), TQuat(0, 0, 0, 1)));

    // The ends of an ordinary arc.
    const TQuat d(0, std::sin(0.5f), 0, std::cos(0.5f));
    EXPECT_TRUE(Vec4Near(TQuat::Slerp(a, d, 0.0f), a));
    EXPECT_TRUE(Vec4Near(TQuat::Slerp(a, d, 1.0f), d));
}

} // namespace
} // namespace VT51::test
