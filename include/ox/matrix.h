// Matrices of the row-vector convention: a point is a row vector multiplied on the left of the
// matrix, so A * B applies A first, and the translation sits in the last row.
//   TMat3: 2D affine transform of sprites and draw specs (TDrawSpec); rows 0 and 1 hold the linear
//          part (scale, rotation), row 2 the translation; column 2 is (0, 0, 1).
//   TMat4: world, view and projection transforms of the renderer; translation in row 3. The
//          sixteen floats are laid out row by row, which is the device's column-major order.
// Indexing is m[row][column].
#pragma once

#include "ox/rect.h"
#include "ox/vectors.h"

namespace VT51 {

struct TMat3
{
    TVec3 m[3];

    static const TMat3 IDENTITY;

    constexpr TMat3() : m{TVec3(1, 0, 0), TVec3(0, 1, 0), TVec3(0, 0, 1)} {}
    constexpr TMat3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
        : m{TVec3(m00, m01, m02), TVec3(m10, m11, m12), TVec3(m20, m21, m22)}
    {
    }
    constexpr TMat3(const TMat3&) = default;
    constexpr TMat3& operator=(const TMat3&) = default;

    constexpr TVec3& operator[](std::size_t row) { return m[row]; }
    constexpr const TVec3& operator[](std::size_t row) const { return m[row]; }

    // Resets to the identity.
    void Identity() { *this = TMat3(); }

    // Rotation by an angle in radians; row vector (1, 0) turns towards (0, 1).
    static TMat3 GetRotation(float radians);

    // Rows 0 and 1: the 2x2 product of a's and b's linear parts, column 2 zero; row 2: a's row 2.
    static TMat3 Multiply2x2(const TMat3& a, const TMat3& b);

    // Turn or scale the linear part in place (applied before it, i.e. in the local frame);
    // the translation row is kept.
    void Rotate(float radians);
    void Scale(float factor);
    void Scale(float sx, float sy);

    TMat3& operator*=(const TMat3& b);
};

inline constexpr TMat3 TMat3::IDENTITY{};

// Full 3x3 product: c[i][j] = sum over k of a[i][k] * b[k][j].
TMat3 operator*(const TMat3& a, const TMat3& b);
// Row vector (x, y, 1) times the matrix: the transform of a point.
TVec2 operator*(const TVec2& v, const TMat3& m);
// The matrix times the column vector (x, y, 1).
TVec2 operator*(const TMat3& m, const TVec2& v);

struct TMat4
{
    TVec4 m[4];

    static const TMat4 IDENTITY;

    constexpr TMat4() : m{TVec4(1, 0, 0, 0), TVec4(0, 1, 0, 0), TVec4(0, 0, 1, 0), TVec4(0, 0, 0, 1)} {}
    constexpr TMat4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                    float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{TVec4(m00, m01, m02, m03), TVec4(m10, m11, m12, m13), TVec4(m20, m21, m22, m23), TVec4(m30, m31, m32, m33)}
    {
    }
    constexpr TMat4(const TVec4& r0, const TVec4& r1, const TVec4& r2, const TVec4& r3) : m{r0, r1, r2, r3} {}
    constexpr TMat4(const TMat4&) = default;
    constexpr TMat4& operator=(const TMat4&) = default;

    constexpr TVec4& operator[](std::size_t row) { return m[row]; }
    constexpr const TVec4& operator[](std::size_t row) const { return m[row]; }

    TMat4 Transpose() const;
    float Determinant() const;
    // Rows: cross(r1, r2, r3), -cross(r0, r2, r3), cross(r0, r1, r3), -cross(r0, r1, r2).
    TMat4 Adjoint() const;
    // Writes the inverse into result and answers true. A singular matrix (its determinant is
    // zero, or negligible against the size of its rows so the inverse would be numeric noise)
    // has none: result becomes the identity, a debug line is written and the answer is false.
    bool Inverse(TMat4& result) const;

    // Orthographic projection: x from left..right and y from bottom..top to -1..1, depth from
    // near..far to 0..1. Bottom = height and top = 0 make y grow downward (2D drawing).
    // A degenerate volume (left == right, bottom == top or near == far) would divide by zero:
    // the matrix is left unchanged, a debug line is written and the answer is false.
    bool Orthogonal(float left, float right, float bottom, float top, float zNear, float zFar);
    // The same over a pixel rectangle: its left, right, bottom and top in that order.
    bool Orthogonal(const TRect& rect, float zNear, float zFar);

    TMat4& operator/=(float s);
};

inline constexpr TMat4 TMat4::IDENTITY{};

TMat4 operator*(const TMat4& a, const TMat4& b);
// Exact: all sixteen elements bitwise identical (so -0 differs from 0).
bool operator==(const TMat4& a, const TMat4& b);
inline bool operator!=(const TMat4& a, const TMat4& b)
{
    return !(a == b);
}
// Row vector times matrix.
TVec4 operator*(const TVec4& v, const TMat4& m);
// Point (x, y, z, 1) as a row vector: the translation row is added; nothing is divided.
TVec3 operator*(const TVec3& v, const TMat4& m);
// The matrix times the column vector (x, y, z, 1): the fourth column is added, row 3 ignored.
TVec3 operator*(const TMat4& m, const TVec3& v);

static_assert(sizeof(TMat3) == 9 * sizeof(float) && sizeof(TMat4) == 16 * sizeof(float),
              "matrices are handed to the device as packed floats");

} // namespace VT51
