// Integer points and rectangles: screen points and cursors (TPoint), viewports and window
// rectangles (TRect), clip and fill rectangles (TURect). Right and bottom are exclusive edges.
#pragma once

#include <algorithm>
#include <cstdint>

namespace VT51 {

struct TPoint
{
    std::int32_t x, y;

    constexpr TPoint() : x(0), y(0) {}
    constexpr TPoint(std::int32_t ax, std::int32_t ay) : x(ax), y(ay) {}
};

constexpr TPoint operator+(const TPoint& a, const TPoint& b)
{
    return TPoint(a.x + b.x, a.y + b.y);
}
constexpr TPoint operator-(const TPoint& a, const TPoint& b)
{
    return TPoint(a.x - b.x, a.y - b.y);
}
constexpr bool operator==(const TPoint& a, const TPoint& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const TPoint& a, const TPoint& b)
{
    return !(a == b);
}

struct TRect
{
    std::int32_t left, top, right, bottom;

    constexpr TRect() : left(0), top(0), right(0), bottom(0) {}
    constexpr TRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b)
    {
    }

    constexpr std::int32_t Width() const { return right - left; }
    constexpr std::int32_t Height() const { return bottom - top; }

    // this := the smallest rectangle holding both.
    constexpr void Union(const TRect& a, const TRect& b)
    {
        *this = TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
    }
    // this := the overlap of both. When they do not overlap the result is left inverted
    // (right < left or bottom < top); callers test for that.
    constexpr void Intersect(const TRect& a, const TRect& b)
    {
        *this = TRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
    }
};

constexpr bool operator==(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
constexpr bool operator!=(const TRect& a, const TRect& b)
{
    return !(a == b);
}

// Clip and fill rectangle: the same fields and layout as TRect.
struct TURect
{
    std::int32_t left, top, right, bottom;

    constexpr TURect() : left(0), top(0), right(0), bottom(0) {}
    constexpr TURect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b)
    {
    }

    // Validation hook that callers run after building a rectangle; every rectangle is accepted
    // as it is.
    constexpr void Check() {}
};

constexpr bool operator==(const TURect& a, const TURect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
constexpr bool operator!=(const TURect& a, const TURect& b)
{
    return !(a == b);
}

static_assert(sizeof(TPoint) == 8 && sizeof(TRect) == 16 && sizeof(TURect) == 16);

} // namespace VT51
