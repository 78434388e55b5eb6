/*
 * Fills a colour's float channels from integers, where 255 becomes 1.0, or from hue, saturation
 * and lightness given as fractions of one.
 */
#include "ox/color.h"

namespace VT51 {

namespace {

// One channel of the HSL conversion; t is the hue shifted for that channel.
float HueToChannel(float m1, float m2, float t)
{
    // One turn added or removed is enough for a hue of 0 to 1, which is shifted by at most a
    // third.
    if (t < 0.0f)
        t += 1.0f;
    else if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return m1 + (m2 - m1) * 6.0f * t;
    if (t < 0.5f)
        return m2;
    if (t < 2.0f / 3.0f)
        return m1 + (m2 - m1) * 6.0f * (2.0f / 3.0f - t);
    return m1;
}

} // namespace

void TColor::Init(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    r = float(red) / 255.0f;
    g = float(green) / 255.0f;
    b = float(blue) / 255.0f;
    a = float(alpha) / 255.0f;
}

void TColor::Init(const TColor32& c)
{
    Init(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

void TColor::FromHSL(float hue, float saturation, float lightness, float alpha)
{
    const float m2 =
        lightness < 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    // For hue 0, saturation 1 and lightness 0.5, m2 is 1 and m1 is 0, giving red 1, green 0 and
    // blue 0.
    const float m1 = 2.0f * lightness - m2;
    r = HueToChannel(m1, m2, hue + 1.0f / 3.0f);
    g = HueToChannel(m1, m2, hue);
    b = HueToChannel(m1, m2, hue - 1.0f / 3.0f);
    a = alpha;
}

} // namespace VT51
