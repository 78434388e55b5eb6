// TQuat: a rotation quaternion (x, y, z, w with the scalar part in w) for bone poses and the
// rotation keys of skeletal animations.
//
// The matrices here are in the column-vector form of the bone code (translation in the fourth
// column, a point p becomes M * p); transpose one before it meets the renderer's world matrix.
#pragma once

#include "ox/matrix.h"
#include "ox/vectors.h"

namespace VT51 {

struct TQuat : public TVec4
{
    static const TQuat IDENTITY;
    static const TQuat ZERO;
    // All four components the lowest finite float: marks a bone pose that is not set.
    static const TQuat INVALID;

    constexpr TQuat() = default;
    constexpr TQuat(float ax, float ay, float az, float aw) : TVec4(ax, ay, az, aw) {}
    constexpr explicit TQuat(const TVec4& v) : TVec4(v) {}

    TQuat& operator+=(const TQuat& q)
    {
        TVec4::operator+=(q);
        return *this;
    }

    // Writes all sixteen elements: the rotation in the upper 3x3, no translation.
    void ToMatrix(TMat4& out) const;
    // The rotation of m's upper 3x3 (m's translation column is ignored). A matrix whose
    // determinant is off 1 by more than 0.01 (a scaled rotation) is re-orthonormalised first.
    void FromMatrix(const TMat4& m);

    // Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc; nearly
    // parallel inputs fall back to a normalised linear blend. t is not clamped.
    static TQuat Slerp(const TQuat& a, const TQuat& b, float t);
};

static_assert(sizeof(TQuat) == sizeof(TVec4), "a quaternion is read wherever a TVec4 is");

inline constexpr TQuat TQuat::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr TQuat TQuat::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr TQuat TQuat::INVALID{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f, -3.4028235e38f};

inline TQuat operator*(float s, const TQuat& q)
{
    return TQuat(q.x * s, q.y * s, q.z * s, q.w * s);
}

} // namespace VT51
