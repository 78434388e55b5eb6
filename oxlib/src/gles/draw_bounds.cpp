#include "gles/draw_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VT51 {

namespace {

// The column-vector product of two matrices in device layout (columns in m[]).
TMat4 Multiply(const TMat4& a, const TMat4& b)
{
    TMat4 product;
    for (int column = 0; column < 4; ++column)
    {
        const TVec4& c = b.m[column];
        for (int row = 0; row < 4; ++row)
        {
            const float* r0 = &a.m[0].x;
            (&product.m[column].x)[row] = r0[row] * c.x + r0[4 + row] * c.y + r0[8 + row] * c.z + r0[12 + row] * c.w;
        }
    }
    return product;
}

} // namespace

bool DeviceBoundsOf(const void* vertices, uint32_t count, uint32_t stride, bool lines, const TMat4& modelview,
                    const TMat4& projection, const TRect& viewport, TRect& bounds)
{
    if (!vertices || count == 0 || stride < 3 * sizeof(float))
        return false;
    const TMat4 m = Multiply(projection, modelview);
    // Only an affine mapping keeps the box of the positions a box of the pixels.
    if (m.m[0].w != 0.0f || m.m[1].w != 0.0f || m.m[2].w != 0.0f || m.m[3].w != 1.0f)
        return false;
    float low[3], high[3];
    const auto* p = static_cast<const uint8_t*>(vertices);
    std::memcpy(low, p, sizeof(low));
    std::memcpy(high, p, sizeof(high));
    for (uint32_t i = 1; i < count; ++i)
    {
        float position[3];
        std::memcpy(position, p + size_t(i) * stride, sizeof(position));
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], position[axis]);
            high[axis] = std::max(high[axis], position[axis]);
        }
    }
    // Each coordinate of the mapped box: the sum of every term's smaller (larger) end.
    float minimum[2], maximum[2];
    for (int axis = 0; axis < 2; ++axis)
    {
        float lo = (&m.m[3].x)[axis], hi = lo;
        for (int term = 0; term < 3; ++term)
        {
            const float factor = (&m.m[term].x)[axis];
            lo += std::min(factor * low[term], factor * high[term]);
            hi += std::max(factor * low[term], factor * high[term]);
        }
        minimum[axis] = lo;
        maximum[axis] = hi;
    }
    if (!std::isfinite(minimum[0]) || !std::isfinite(minimum[1]) || !std::isfinite(maximum[0]) ||
        !std::isfinite(maximum[1]))
        return false;
    // Normalised coordinates to device pixels: left + (ndc + 1) * width / 2.
    const float halfWidth = float(viewport.right - viewport.left) * 0.5f;
    const float halfHeight = float(viewport.bottom - viewport.top) * 0.5f;
    const auto toPixel = [](float origin, float half, float ndc) { return origin + (ndc + 1.0f) * half; };
    const float left = toPixel(float(viewport.left), halfWidth, minimum[0]);
    const float right = toPixel(float(viewport.left), halfWidth, maximum[0]);
    const float bottom = toPixel(float(viewport.top), halfHeight, minimum[1]);
    const float top = toPixel(float(viewport.top), halfHeight, maximum[1]);
    // Far off positions are not worth a box; the limit keeps the conversions defined.
    constexpr float kFar = 1.0e7f;
    if (std::max({std::fabs(left), std::fabs(right), std::fabs(bottom), std::fabs(top)}) > kFar)
        return false;
    if (lines)
    {
        // A line may light the pixels on either side of a pixel edge it runs along.
        bounds = TRect(int32_t(std::floor(std::min(left, right))) - 1, int32_t(std::floor(std::min(bottom, top))) - 1,
                       int32_t(std::ceil(std::max(left, right))) + 1, int32_t(std::ceil(std::max(bottom, top))) + 1);
        return true;
    }
    // A triangle covers the pixels whose centres lie inside it: pixel p when its centre p + 0.5
    // lies between the ends, give or take a little more than the device's sub-pixel rounding.
    constexpr float kSlack = 1.0f / 32.0f;
    const auto first = [](float low) { return int32_t(std::ceil(low - 0.5f - kSlack)); };
    const auto pastLast = [](float high) { return int32_t(std::floor(high - 0.5f + kSlack)) + 1; };
    bounds = TRect(first(std::min(left, right)), first(std::min(bottom, top)), pastLast(std::max(left, right)),
                   pastLast(std::max(bottom, top)));
    return true;
}

} // namespace VT51
