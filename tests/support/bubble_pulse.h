// The order bubbles' pulse at its largest, for the checks of what bubbles cover: a bubble pulses
// while the heroine carries what its guest ordered, growing by the curve "scale" of the pulse
// file from its size at rest. A check sets each bubble to the curve's greatest value (SetScale,
// as the pulse does every frame) and reads the rectangle its picture is drawn at.
//
//   cloud.SetScale(VT51::Testing::LargestPulse(VT51::Testing::kOrderBubblePulseFile));
#pragma once

#include <algorithm>
#include <memory>

#include "toolkit/bezierunion.h"
#include "toolkit/fxsupport.h"

namespace VT51::Testing {

// The pulse every order bubble plays, in every world.
inline constexpr const char* kOrderBubblePulseFile = "config/curves/fx_blink.xml";

// The curve's greatest value over its whole run, read at every step of a 120 Hz frame.
inline float LargestPulse(const char* curveFile)
{
    const std::unique_ptr<TBezierFunctionUnion> pulse = fx::StartCurves(curveFile);
    float largest = pulse->getValue("scale", 0.0f);
    for (int step = 0; step < 120 * 10 && !pulse->IsComplete(); ++step)
    {
        pulse->Advance(1.0f / 120.0f);
        largest = std::max(largest, pulse->getValue("scale", 0.0f));
    }
    return largest;
}

} // namespace VT51::Testing
