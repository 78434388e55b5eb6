#include "ox/quat.h"

#include <algorithm>
#include <cmath>

namespace VT51 {

void TQuat::ToMatrix(TMat4& out) const
{
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float xw = x * w, yw = y * w, zw = z * w;
    out = TMat4(1 - 2 * yy - 2 * zz, 2 * xy + 2 * zw, 2 * xz - 2 * yw, 0, 2 * xy - 2 * zw, 1 - 2 * xx - 2 * zz,
                2 * yz + 2 * xw, 0, 2 * xz + 2 * yw, 2 * yz - 2 * xw, 1 - 2 * xx - 2 * yy, 0, 0, 0, 0, 1);
}

namespace {

TVec3 Normalized(TVec3 v)
{
    v.Normalize();
    return v;
}

// Rebuilds the rotation rows of a scaled or sheared matrix as an orthonormal frame that keeps
// row 0's direction and the plane of rows 0 and 1.
void Orthonormalise(TMat4& a)
{
    const TVec3 r0 = Normalized(TVec3(a[0]));
    const TVec3 r2 = Normalized(CrossProduct(r0, TVec3(a[1])));
    const TVec3 r1 = CrossProduct(r2, r0);
    a[0] = TVec4(r0, a[0].w);
    a[1] = TVec4(r1, a[1].w);
    a[2] = TVec4(r2, a[2].w);
}

} // namespace

void TQuat::FromMatrix(const TMat4& m)
{
    TMat4 a = m;
    a[0].w = a[1].w = a[2].w = 0.0f;
    const float det = a.Determinant();
    if (std::fabs(det - 1.0f) > 0.01f) // false for a determinant that is not a number
        Orthonormalise(a);

    const float trace = a[0][0] + a[1][1] + a[2][2];
    if (trace > 0.0f)
    {
        const float s = 2.0f * std::sqrt(trace + 1.0f), inv = 1.0f / s;
        w = s * 0.25f;
        x = (a[1][2] - a[2][1]) * inv;
        y = (a[2][0] - a[0][2]) * inv;
        z = (a[0][1] - a[1][0]) * inv;
    }
    else if (a[0][0] > a[1][1] && a[0][0] > a[2][2])
    {
        const float s = 2.0f * std::sqrt(a[0][0] + 1.0f - a[1][1] - a[2][2]), inv = 1.0f / s;
        x = s * 0.25f;
        w = (a[1][2] - a[2][1]) * inv;
        y = (a[0][1] + a[1][0]) * inv;
        z = (a[0][2] + a[2][0]) * inv;
    }
    else if (a[1][1] > a[2][2])
    {
        const float s = 2.0f * std::sqrt(a[1][1] + 1.0f - a[0][0] - a[2][2]), inv = 1.0f / s;
        y = s * 0.25f;
        w = (a[2][0] - a[0][2]) * inv;
        x = (a[0][1] + a[1][0]) * inv;
        z = (a[1][2] + a[2][1]) * inv;
    }
    else
    {
        const float s = 2.0f * std::sqrt(a[2][2] + 1.0f - a[0][0] - a[1][1]), inv = 1.0f / s;
        z = s * 0.25f;
        w = (a[0][1] - a[1][0]) * inv;
        x = (a[0][2] + a[2][0]) * inv;
        y = (a[1][2] + a[2][1]) * inv;
    }
}

TQuat TQuat::Slerp(const TQuat& a, const TQuat& b, float t)
{
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    d = std::clamp(d, -1.0f, 1.0f); // a NaN stays NaN
    float sign = 1.0f;
    if (d < 0.0f)
    {
        sign = -1.0f;
        d = -d;
    }
    if (d < 0.99f)
    {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        const float wa = std::sin((1.0f - t) * theta) / sinTheta;
        const float wb = sign * std::sin(t * theta) / sinTheta;
        return TQuat(wa * a + wb * b);
    }
    // Nearly parallel (or not a number): the arc is too short to divide by its sine.
    TVec4 blend = (1.0f - t) * a + (sign * t) * b;
    blend.Normalize();
    return TQuat(blend);
}

} // namespace VT51
