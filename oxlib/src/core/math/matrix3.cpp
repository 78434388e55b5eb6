/*
 * Builds and combines 3x3 matrices for 2D work and applies them to points. With the vector on the
 * left, the third row is the translation; rotating and scaling go through a 2x2 product that
 * leaves that row alone.
 */
#include "ox/matrix.h"

#include <cmath>

namespace VT51 {

TMat3 TMat3::GetRotation(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return TMat3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

TMat3 TMat3::Multiply2x2(const TMat3& a, const TMat3& b)
{
    TMat3 c;
    for (int i = 0; i < 2; ++i)
    {
        c.m[i] = TVec3(a.m[i].x * b.m[0].x + a.m[i].y * b.m[1].x, a.m[i].x * b.m[0].y + a.m[i].y * b.m[1].y, 0.0f);
    }
    // Keeping a's third row means a later Rotate or Scale turns or stretches the axes without
    // moving the origin.
    c.m[2] = a.m[2];
    return c;
}

void TMat3::Rotate(float radians)
{
    *this = Multiply2x2(*this, GetRotation(radians));
}

void TMat3::Scale(float factor)
{
    Scale(factor, factor);
}

void TMat3::Scale(float sx, float sy)
{
    const TMat3 scale(sx, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, 1.0f);
    *this = Multiply2x2(*this, scale);
}

TMat3& TMat3::operator*=(const TMat3& b)
{
    *this = *this * b;
    return *this;
}

TMat3 operator*(const TMat3& a, const TMat3& b)
{
    TMat3 c;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            c.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return c;
}

TVec2 operator*(const TVec2& v, const TMat3& m)
{
    return TVec2(v.x * m.m[0].x + v.y * m.m[1].x + m.m[2].x, v.x * m.m[0].y + v.y * m.m[1].y + m.m[2].y);
}

// Reads the translation from the z column instead of the third row, so it matches the vector-first
// product of the transposed matrix.
TVec2 operator*(const TMat3& m, const TVec2& v)
{
    return TVec2(m.m[0].x * v.x + m.m[0].y * v.y + m.m[0].z, m.m[1].x * v.x + m.m[1].y * v.y + m.m[1].z);
}

} // namespace VT51
