// Each blend mode of the 2D effect, checked by reading the blended pixel back.
#include "render_fixture.h"

#include <algorithm>

namespace VT51::test {

namespace {

// Source texel (red 200, green 100, blue 50, alpha 128) over destination (40, 80, 160).
constexpr int kSrc[3] = {200, 100, 50};
// Just over half of 255, so modes that scale by alpha give results clearly apart from those that
// ignore it.
constexpr int kSrcAlpha = 128;
constexpr int kDst[3] = {40, 80, 160};

struct BlendCase
{
    // Also places the quad: mode m is drawn from x = 30m to 30m + 20.
    int mode;
    const char* name;
    // Works on one channel at a time, both values from 0 to 255.
    int (*blend)(int src, int dst);
};

int Clamp(int v)
{
    return std::clamp(v, 0, 255);
}

// For red, 200 over 40, the rows give in order: 120, 200, 140, 8, 31, 200 and 240. Alpha, for one,
// is (200 x 128 + 40 x 127) / 255 = 120.
const BlendCase kBlendCases[] = {
    {0, "alpha", [](int s, int d) { return Clamp((s * kSrcAlpha + d * (255 - kSrcAlpha)) / 255); }},
    {1, "opaque", [](int s, int) { return s; }},
    {2, "additive alpha", [](int s, int d) { return Clamp(s * kSrcAlpha / 255 + d); }},
    {3, "subtractive", [](int s, int d) { return Clamp(d * (255 - s) / 255); }},
    {4, "multiplicative", [](int s, int d) { return Clamp(d * s / 255); }},
    {5, "copy", [](int s, int) { return s; }},
    {6, "additive", [](int s, int d) { return Clamp(s + d); }},
};

} // namespace

TEST_F(RenderTest, BlendModesCombineSourceAndDestinationAsTabled)
{
    const uint32_t src =
        uint32_t(kSrcAlpha) << 24 | uint32_t(kSrc[0]) << 16 | uint32_t(kSrc[1]) << 8 | uint32_t(kSrc[2]);
    auto texture = TTestTexture::Solid("src", 1, 1, src);
    // ClearScreen takes channels from 0 to 1, hence the division.
    ClearScreen(kDst[0] / 255.0f, kDst[1] / 255.0f, kDst[2] / 255.0f);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    for (const BlendCase& c : kBlendCases)
        DrawQuad(texture, float(c.mode * 30), 0, float(c.mode * 30 + 20), 20, 0xFFFFFFFFu, c.mode);
    mRenderer->End2d();
    EndFrame();
    SavePicture("blend_modes");

    for (const BlendCase& c : kBlendCases)
    {
        const uint32_t expected = uint32_t(c.blend(kSrc[0], kDst[0])) << 16 | uint32_t(c.blend(kSrc[1], kDst[1])) << 8 |
                                  uint32_t(c.blend(kSrc[2], kDst[2]));
        // The tolerance of 3 allows for rounding: the table cuts off fractions at each division,
        // which the device need not do.
        EXPECT_TRUE(RgbNear(Pixel(c.mode * 30 + 10, 10), expected, 3)) << c.mode << " " << c.name;
    }
    // Between the quads the destination is untouched.
    EXPECT_TRUE(RgbNear(Pixel(25, 10), uint32_t(kDst[0]) << 16 | uint32_t(kDst[1]) << 8 | uint32_t(kDst[2])));
}

TEST_F(RenderTest, UnknownBlendModeLeavesTheDeviceBlendAsItWas)
{
    auto texture = TTestTexture::Solid("src", 1, 1, 0x80FFFFFFu);
    ClearScreen(0, 0, 0);
    BeginFrame();
    ASSERT_TRUE(mRenderer->Begin2d());
    // Additive first, then an unknown mode: the additive blend stays in force.
    DrawQuad(texture, 0, 0, 10, 10, 0xFFFFFFFFu, TEffect::kBlendAdditive);
    // Both quads cover the same pixels in one block, so the second meets the blend state and the
    // white that the first left.
    DrawQuad(texture, 0, 0, 10, 10, 0xFFFFFFFFu, 42);
    mRenderer->End2d();
    EndFrame();
    EXPECT_TRUE(RgbNear(Pixel(5, 5), 0xFFFFFF));
}

} // namespace VT51::test
