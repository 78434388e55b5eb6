// Float vectors of the engine's geometry: TVec2 for every 2D position, size and velocity,
// TVec3 and TVec4 for 3D and homogeneous work. Plain value records; all operations are inline
// and never allocate.
#pragma once

#include <cmath>
#include <cstddef>

namespace VT51 {

// Forward declarations are enough here: the narrowing constructors of TVec2 and TVec3 only name
// the larger type by reference. Their bodies read its members, so they stand further down, after
// all three structs are complete.
struct TVec3;
struct TVec4;

// The floats are the only per-object data and copying is defaulted, so the struct stays trivially
// copyable and can sit directly inside vertex records. A virtual method or a further data member
// would change its size and stop the build at the size assertion below.
struct TVec2
{
    float x, y;

    constexpr TVec2() : x(0.0f), y(0.0f) {}
    constexpr TVec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr TVec2(const TVec2&) = default;
    // Takes x and y; explicit so a 3D vector never silently loses its z.
    constexpr explicit TVec2(const TVec3& v);

    constexpr TVec2& operator=(const TVec2&) = default;
    constexpr TVec2& operator+=(const TVec2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr TVec2& operator-=(const TVec2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // The factor is taken by value, so it may be one of the vector's own components: (2, 3) *= its
    // x gives (4, 6). Through a reference, y would be multiplied by the already changed x and
    // become 12.
    constexpr TVec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // A zero divisor is not caught: the components become infinite, or NaN where they were 0.
    // Normalize tests its length before dividing for this reason.
    constexpr TVec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr TVec2 operator-() const { return TVec2(-x, -y); }

    // Component by index (0 x, 1 y).
    constexpr float& operator[](std::size_t i) { return this->*kComponents[i]; }
    // The const form answers a copy, so a component can't be written through a const vector. The
    // index isn't checked: it must stay below the number of components.
    constexpr float operator[](std::size_t i) const { return this->*kComponents[i]; }

    // Saves the square root when lengths are only compared: (3, 4) gives 25, where Length gives 5.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Scales to unit length; a zero vector stays zero.
    void Normalize()
    {
        // The length is taken once, before any component changes. (3, 4) has length 5 and becomes
        // (0.6, 0.8); measuring again after x was divided would scale y by a different length.
        const float len = Length();
        // Without this test a zero vector would compute 0 / 0 and turn into NaNs, which then
        // spread through all later arithmetic.
        if (len != 0.0f)
        {
            x /= len;
            y /= len;
        }
    }

private:
    // Maps an index to a member, so indexing needs no pointer arithmetic across separate members
    // and also works in constant expressions. The order must match the indices. Being static, the
    // table adds nothing to the size of a vector.
    static constexpr float TVec2::*kComponents[2] = {&TVec2::x, &TVec2::y};
};

struct TVec3
{
    float x, y, z;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // constexpr definition follows the structs.
    static const TVec3 ZERO;

    constexpr TVec3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr TVec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    constexpr TVec3(const TVec3&) = default;
    // Takes x, y and z; w is dropped, not divided by.
    constexpr explicit TVec3(const TVec4& v);
    constexpr TVec3(const TVec2& v, float az) : x(v.x), y(v.y), z(az) {}

    constexpr TVec3& operator=(const TVec3&) = default;
    constexpr TVec3& operator+=(const TVec3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr TVec3& operator-=(const TVec3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr TVec3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr TVec3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr TVec3 operator-() const { return TVec3(-x, -y, -z); }

    // Component by index (0 x, 1 y, 2 z).
    constexpr float& operator[](std::size_t i) { return this->*kComponents[i]; }
    constexpr float operator[](std::size_t i) const { return this->*kComponents[i]; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Scales to unit length; a zero vector stays zero.
    void Normalize()
    {
        const float len = Length();
        if (len != 0.0f)
        {
            x /= len;
            y /= len;
            z /= len;
        }
    }

private:
    static constexpr float TVec3::*kComponents[3] = {&TVec3::x, &TVec3::y, &TVec3::z};
};

// w is treated as an ordinary fourth component throughout: it is added, scaled, measured and
// compared like the others, and nothing here divides by it.
struct TVec4
{
    float x, y, z, w;

    static const TVec4 ZERO;

    constexpr TVec4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr TVec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    // The caller chooses w; by the usual homogeneous convention it is 1 for a point and 0 for a
    // direction.
    constexpr TVec4(const TVec3& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}
    constexpr TVec4(const TVec4&) = default;

    constexpr TVec4& operator=(const TVec4&) = default;
    constexpr TVec4& operator+=(const TVec4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr TVec4& operator-=(const TVec4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    constexpr TVec4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr TVec4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    constexpr TVec4 operator-() const { return TVec4(-x, -y, -z, -w); }

    // Component by index (0 x, 1 y, 2 z, 3 w).
    constexpr float& operator[](std::size_t i) { return this->*kComponents[i]; }
    constexpr float operator[](std::size_t i) const { return this->*kComponents[i]; }

    // w counts towards the length, so Normalize scales it too: (0, 3, 0, 4) has length 5 and
    // becomes (0, 0.6, 0, 0.8).
    constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Scales to unit length; a zero vector stays zero.
    void Normalize()
    {
        const float len = Length();
        if (len != 0.0f)
        {
            x /= len;
            y /= len;
            z /= len;
            w /= len;
        }
    }

private:
    static constexpr float TVec4::*kComponents[4] = {&TVec4::x, &TVec4::y, &TVec4::z, &TVec4::w};
};

static_assert(sizeof(TVec2) == 8 && sizeof(TVec3) == 12 && sizeof(TVec4) == 16,
              "vectors are packed floats: vertex layouts and matrices rely on it");

// Inline lets every source file include this definition and still share one object; constexpr
// fixes the value at compile time, so other static initialisers can read it whatever their order.
inline constexpr TVec3 TVec3::ZERO{};
inline constexpr TVec4 TVec4::ZERO{};

constexpr TVec2::TVec2(const TVec3& v) : x(v.x), y(v.y) {}
constexpr TVec3::TVec3(const TVec4& v) : x(v.x), y(v.y), z(v.z) {}

// --- TVec2 free operators (comparison is exact, component by component)
constexpr TVec2 operator+(const TVec2& a, const TVec2& b)
{
    return TVec2(a.x + b.x, a.y + b.y);
}
constexpr TVec2 operator-(const TVec2& a, const TVec2& b)
{
    return TVec2(a.x - b.x, a.y - b.y);
}
constexpr TVec2 operator*(const TVec2& v, float s)
{
    return TVec2(v.x * s, v.y * s);
}
constexpr TVec2 operator*(float s, const TVec2& v)
{
    return TVec2(v.x * s, v.y * s);
}
constexpr TVec2 operator/(const TVec2& v, float s)
{
    return TVec2(v.x / s, v.y / s);
}
// No tolerance is applied, so results that differ only by rounding are unequal. 0 and -0 compare
// equal, and a vector holding a NaN is unequal even to itself.
constexpr bool operator==(const TVec2& a, const TVec2& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const TVec2& a, const TVec2& b)
{
    return !(a == b);
}

// --- TVec3 free operators
constexpr TVec3 operator+(const TVec3& a, const TVec3& b)
{
    return TVec3(a.x + b.x, a.y + b.y, a.z + b.z);
}
constexpr TVec3 operator-(const TVec3& a, const TVec3& b)
{
    return TVec3(a.x - b.x, a.y - b.y, a.z - b.z);
}
constexpr TVec3 operator*(const TVec3& v, float s)
{
    return TVec3(v.x * s, v.y * s, v.z * s);
}
constexpr TVec3 operator*(float s, const TVec3& v)
{
    return TVec3(v.x * s, v.y * s, v.z * s);
}
constexpr TVec3 operator/(const TVec3& v, float s)
{
    return TVec3(v.x / s, v.y / s, v.z / s);
}
constexpr bool operator==(const TVec3& a, const TVec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const TVec3& a, const TVec3& b)
{
    return !(a == b);
}

// Perpendicular to both arguments, with the order deciding the sign: (1, 0, 0) and (0, 1, 0) give
// (0, 0, 1), swapped they give (0, 0, -1). Parallel or zero arguments give the zero vector, up to
// rounding.
constexpr TVec3 CrossProduct(const TVec3& a, const TVec3& b)
{
    return TVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// --- TVec4 free operators
constexpr TVec4 operator+(const TVec4& a, const TVec4& b)
{
    return TVec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
constexpr TVec4 operator-(const TVec4& a, const TVec4& b)
{
    return TVec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
constexpr TVec4 operator*(const TVec4& v, float s)
{
    return TVec4(v.x * s, v.y * s, v.z * s, v.w * s);
}
constexpr TVec4 operator*(float s, const TVec4& v)
{
    return TVec4(v.x * s, v.y * s, v.z * s, v.w * s);
}
constexpr TVec4 operator/(const TVec4& v, float s)
{
    return TVec4(v.x / s, v.y / s, v.z / s, v.w / s);
}
// Compares the raw components, not the points they stand for: (1, 2, 3, 1) and (2, 4, 6, 2) are
// unequal although dividing by w would make them the same.
constexpr bool operator==(const TVec4& a, const TVec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const TVec4& a, const TVec4& b)
{
    return !(a == b);
}

// The 4-vector orthogonal to u, v and w (the generalised cross product); its dot product with
// a fourth vector is the determinant of the four as rows.
TVec4 CrossProduct(const TVec4& u, const TVec4& v, const TVec4& w);

} // namespace VT51
