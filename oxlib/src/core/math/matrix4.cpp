/*
 * Provides 4x4 matrix algebra: products, inverse, orthographic projection and an exact comparison.
 * The inverse and the determinant both rest on the four-dimensional cross product of three rows.
 * Vector-first products read the translation from the last row, which is where the projection puts
 * it.
 */
#include "ox/matrix.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "ox/oxos.h"

namespace VT51 {

namespace {

// A matrix whose determinant is this small against the product of its row lengths (at most 1,
// by Hadamard's inequality) has rows that are parallel to float precision: its inverse would be
// rounding noise, so it counts as singular.
constexpr double kSingularRatio = 1e-6;

double RowLength(const TVec4& r)
{
    return std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z + double(r.w) * r.w);
}

float Dot(const TVec4& a, const TVec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

} // namespace

TMat4 TMat4::Transpose() const
{
    TMat4 t;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            t.m[i][j] = m[j][i];
    return t;
}

float TMat4::Determinant() const
{
    return Dot(m[0], CrossProduct(m[1], m[2], m[3]));
}

// Row i is the signed cross product of the other three rows, that is, the cofactors of row i.
// Inverse does the transposing that turns this into the classical adjugate.
TMat4 TMat4::Adjoint() const
{
    return TMat4(CrossProduct(m[1], m[2], m[3]), -CrossProduct(m[0], m[2], m[3]), CrossProduct(m[0], m[1], m[3]),
                 -CrossProduct(m[0], m[1], m[2]));
}

bool TMat4::Inverse(TMat4& result) const
{
    const TMat4 adj = Adjoint();
    // The first cofactor row dotted with the first row is the determinant, so the cross products
    // are not computed again.
    const float det = Dot(adj.m[0], m[0]);
    const double rowScale = RowLength(m[0]) * RowLength(m[1]) * RowLength(m[2]) * RowLength(m[3]);
    // The test is relative, so small scales still invert: rows of length 0.001, 0.001, 0.001 and 1
    // at right angles give a determinant and a row product of 1e-9, a ratio of 1. The negated
    // comparison also sends an all-zero matrix, where 0 > 0 is false, to the singular branch.
    if (!std::isfinite(det) || !(std::fabs(double(det)) > kSingularRatio * rowScale))
    {
        oxWriteDbg("Warning: TMat4::Inverse of a singular matrix; using the identity");
        result = TMat4();
        return false;
    }
    result = adj.Transpose();
    result /= det;
    return true;
}

// Maps left..right and bottom..top to -1..1 and zNear..zFar to 0..1. With left 0 and right 800, x
// = 800 gives 800 * 2/800 - 1 = 1. Swapped bounds are accepted and mirror the axis.
bool TMat4::Orthogonal(float left, float right, float bottom, float top, float zNear, float zFar)
{
    if (left == right || bottom == top || zNear == zFar)
    {
        oxWriteDbg("Warning: TMat4::Orthogonal with an empty view volume; matrix left unchanged");
        return false;
    }
    *this = TMat4(2.0f / (right - left), 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (top - bottom), 0.0f, 0.0f, 0.0f, 0.0f,
                  1.0f / (zFar - zNear), 0.0f, (left + right) / (left - right), (top + bottom) / (bottom - top),
                  zNear / (zNear - zFar), 1.0f);
    return true;
}

bool TMat4::Orthogonal(const TRect& rect, float zNear, float zFar)
{
    return Orthogonal(float(rect.left), float(rect.right), float(rect.bottom), float(rect.top), zNear, zFar);
}

TMat4& TMat4::operator/=(float s)
{
    for (TVec4& row : m)
        row /= s;
    return *this;
}

TMat4 operator*(const TMat4& a, const TMat4& b)
{
    TMat4 c;
    for (std::size_t i = 0; i < 4; ++i)
        c.m[i] = a.m[i] * b;
    return c;
}

// Compares bit patterns, so 0.0 and -0.0 differ while a NaN equals an identical NaN.
bool operator==(const TMat4& a, const TMat4& b)
{
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            if (std::bit_cast<std::uint32_t>(a.m[i][j]) != std::bit_cast<std::uint32_t>(b.m[i][j]))
                return false;
    return true;
}

TVec4 operator*(const TVec4& v, const TMat4& m)
{
    return v.x * m.m[0] + v.y * m.m[1] + v.z * m.m[2] + v.w * m.m[3];
}

// Treats v as a point with w = 1 and drops the resulting w without dividing by it.
TVec3 operator*(const TVec3& v, const TMat4& m)
{
    return TVec3(v.x * m.m[0].x + v.y * m.m[1].x + v.z * m.m[2].x + m.m[3].x,
                 v.x * m.m[0].y + v.y * m.m[1].y + v.z * m.m[2].y + m.m[3].y,
                 v.x * m.m[0].z + v.y * m.m[1].z + v.z * m.m[2].z + m.m[3].z);
}

TVec3 operator*(const TMat4& m, const TVec3& v)
{
    return TVec3(m.m[0].x * v.x + m.m[0].y * v.y + m.m[0].z * v.z + m.m[0].w,
                 m.m[1].x * v.x + m.m[1].y * v.y + m.m[1].z * v.z + m.m[1].w,
                 m.m[2].x * v.x + m.m[2].y * v.y + m.m[2].z * v.z + m.m[2].w);
}

} // namespace VT51
