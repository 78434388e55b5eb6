// One 2D frame for drawing tests: the whole screen of the given size filled white, alpha
// blending on, the caller's drawing, then the frame ended and shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "ox/effect.h"
#include "ox/renderer.h"

namespace VT51::test {

inline void DrawWhiteFrame(TRenderer& renderer, int width, int height, const std::function<void()>& draw)
{
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.ClearZBuffer(1.0f);
    renderer.PushClippingRectangle(TURect(0, 0, width, height));
    renderer.PushViewport(TRect(0, 0, width, height));
    ASSERT_TRUE(renderer.Begin2d());
    renderer.FillRect(TURect(0, 0, width - 1, height - 1), TColor(1, 1, 1, 1));
    renderer.GetDefault2dEffect()->SetBlendMode(TEffect::kBlendAlpha);
    draw();
    renderer.End2d();
    renderer.PopViewport();
    renderer.PopClippingRectangle();
    renderer.EndDraw(true);
}

} // namespace VT51::test
