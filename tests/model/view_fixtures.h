// The view of the model drawing tests: a perspective looking along +z from the origin, and
// where a model-space point lands on the 256 x 256 test screen under a world matrix.
#pragma once

#include "ox/matrix.h"
#include "render/render_fixture.h"

namespace VT51::test {

// x and y at depth z reach the viewport edges at ±z / 2.
inline TMat4 Perspective(float zNear, float zFar)
{
    const float depth = zFar / (zFar - zNear);
    return TMat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
}

struct TScreenPoint {
    int x, y;
};

inline TScreenPoint OnScreen(const TVec3& p, const TMat4& world)
{
    const TVec4 clip = TVec4(p, 1.0f) * world * Perspective(1.0f, 100.0f);
    return {int((clip.x / clip.w + 1.0f) * 0.5f * kScreenW), int((1.0f - clip.y / clip.w) * 0.5f * kScreenH)};
}

} // namespace VT51::test
