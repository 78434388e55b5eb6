// Colours: TColor, four floats used for tints, clear and fill colours; TColor32, the packed
// 0xAARRGGBB word of vertex colours and locked texture pixels.
#pragma once

#include <cstdint>

namespace VT51 {

struct TColor32;

// Float colour, each channel 0 to 1 by convention; values outside that range are kept as they are.
struct TColor
{
    float r, g, b, a;

    constexpr TColor() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    constexpr TColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

    // Channels given as 0 to 255, each divided by 255.
    void Init(unsigned red, unsigned green, unsigned blue, unsigned alpha);
    // The four bytes of a packed colour, each divided by 255.
    void Init(const TColor32& c);
    // Hue, saturation and lightness (each 0 to 1) to red, green and blue; alpha is copied.
    void FromHSL(float hue, float saturation, float lightness, float alpha);
};

constexpr bool operator==(const TColor& x, const TColor& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const TColor& x, const TColor& y)
{
    return !(x == y);
}

// A float channel as a byte: times 255, truncated, held to 0..255 so that an over-bright or
// negative channel saturates instead of spilling into its neighbour (NaN gives 0).
constexpr std::uint32_t ColorChannelToByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<std::uint32_t>(scaled);
}

// Packed colour word 0xAARRGGBB: alpha in the high byte, then red, green, blue.
struct TColor32
{
    std::uint32_t value;

    constexpr TColor32() : value(0) {}
    constexpr TColor32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : value(std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue)
    {
    }
    // Each channel saturated to 0..255 (see ColorChannelToByte).
    constexpr explicit TColor32(const TColor& c)
        : value(ColorChannelToByte(c.a) << 24 | ColorChannelToByte(c.r) << 16 | ColorChannelToByte(c.g) << 8 |
                ColorChannelToByte(c.b))
    {
    }

    constexpr std::uint8_t Alpha() const { return std::uint8_t(value >> 24); }
    constexpr std::uint8_t Red() const { return std::uint8_t(value >> 16); }
    constexpr std::uint8_t Green() const { return std::uint8_t(value >> 8); }
    constexpr std::uint8_t Blue() const { return std::uint8_t(value); }
    constexpr void SetAlpha(std::uint8_t alpha) { value = (value & 0x00FFFFFFu) | std::uint32_t(alpha) << 24; }
};

constexpr bool operator==(const TColor32& x, const TColor32& y)
{
    return x.value == y.value;
}
constexpr bool operator!=(const TColor32& x, const TColor32& y)
{
    return x.value != y.value;
}

static_assert(sizeof(TColor) == 16 && sizeof(TColor32) == 4, "colour layouts are read by the device renderer");

} // namespace VT51
