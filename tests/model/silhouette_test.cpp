// Silhouette edges: where a triangle's facing values change side, the band drawn along the
// crossing, whole triangles only, the colour of each band, and buffers that stop growing.
// The silhouettes here see model space as viewport pixels (identity world and view, a pixel
// orthographic projection), with the eye at the origin.
#include "core/platform/subsystem_links.h"
#include "ox/effect3d.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace VT51::test {
namespace {

constexpr int kViewport = 256;
const TColor kRedBand(1, 0, 0, 1);
const TColor kBlueBand(0, 0, 1, 1);

TMat4 PixelProjection()
{
    TMat4 m;
    m.Orthogonal(TRect(0, 0, kViewport, kViewport), 0.0f, 1.0f);
    return m;
}

TSilhouette PixelSilhouette(float width, const TColor& color, const TMat4& worldView = TMat4())
{
    return TSilhouette(width, color, worldView, PixelProjection(), TRect(0, 0, kViewport, kViewport));
}

// A vertex whose facing value, seen from the origin, is `facing`: its normal is the direction
// from the eye scaled by that value.
TVert Facing(const TVec3& position, float facing)
{
    TVec3 direction = position;
    direction.Normalize();
    return TVert{position, direction * facing, TVec2(0, 0)};
}

// The corner at (20, 10) has the first value; the midpoints of its edges are (10, 20), (30, 20).
std::vector<TVert> Triangle(float a, float b, float c, float z = 0.5f)
{
    return {Facing(TVec3(20, 10, z), a), Facing(TVec3(0, 30, z), b), Facing(TVec3(40, 30, z), c)};
}

::testing::AssertionResult At(const TTransformedLitVert& v, float x, float y)
{
    if (std::fabs(v.position.x - x) <= 1e-3f && std::fabs(v.position.y - y) <= 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.position.x << ", " << v.position.y << ") expected (" << x << ", "
                                         << y << ")";
}

TTransformedLitVert Halfway(const TTransformedLitVert& a, const TTransformedLitVert& b)
{
    TTransformedLitVert v = a;
    v.position = (a.position + b.position) * 0.5f;
    return v;
}

TEST(Silhouette, OneNegativeCornerGivesABandBetweenItsEdgeMidpoints)
{
    const std::vector<TVert> triangle = Triangle(-0.5f, 0.5f, 0.5f);
    uint32_t count = 99;
    const TTransformedLitVert* band = PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
    ASSERT_EQ(count, 6u);
    // The segment (10, 20)-(30, 20), widened by 1.5 on each side, as two triangles.
    EXPECT_TRUE(At(band[0], 10, 18.5f));
    EXPECT_TRUE(At(band[1], 10, 21.5f));
    EXPECT_TRUE(At(band[2], 30, 21.5f));
    EXPECT_TRUE(At(band[3], 30, 21.5f));
    EXPECT_TRUE(At(band[4], 30, 18.5f));
    EXPECT_TRUE(At(band[5], 10, 18.5f));
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(band[i].position.z, 0.5f) << "depth passes through";
        EXPECT_EQ(band[i].color, TColor32(kRedBand)) << i;
    }
}

TEST(Silhouette, OnlyTrianglesWithCornersOnBothSidesGiveBands)
{
    struct Case
    {
        float a, b, c;
        uint32_t vertices;
    };
    const Case cases[] = {
        {-0.5f, -0.2f, -0.9f, 0}, // all facing the eye
        {0.5f, 0.2f, 0.9f, 0},    // all facing away
        {0.0f, 0.5f, 0.5f, 0},    // zero faces away
        {-0.5f, 0.0f, 0.0f, 6},   {0.5f, -0.5f, -0.5f, 6},
    };
    for (const Case& c : cases)
    {
        const std::vector<TVert> triangle = Triangle(c.a, c.b, c.c);
        uint32_t count = 99;
        PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
        EXPECT_EQ(count, c.vertices) << c.a << ", " << c.b << ", " << c.c;
    }
}

TEST(Silhouette, AZeroCornerIsWhereTheSilhouetteCrosses)
{
    const std::vector<TVert> triangle = Triangle(-0.5f, 0.0f, 0.5f);
    uint32_t count = 0;
    const TTransformedLitVert* band = PixelSilhouette(2.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
    ASSERT_EQ(count, 6u);
    // From the zero corner (0, 30) to the middle of the edge (40, 30)-(20, 10): each end of the
    // segment is halfway across the band.
    EXPECT_TRUE(At(Halfway(band[0], band[1]), 0, 30));
    EXPECT_TRUE(At(Halfway(band[2], band[4]), 30, 20));
}

TEST(Silhouette, ADiagonalBandHasTheSameWidth)
{
    // Corners chosen so that the segment runs from (10, 10) to (40, 50).
    const std::vector<TVert> triangle = {Facing(TVec3(0, 20, 0.5f), -0.5f), Facing(TVec3(20, 0, 0.5f), 0.5f),
                                         Facing(TVec3(80, 80, 0.5f), 0.5f)};
    uint32_t count = 0;
    const TTransformedLitVert* band = PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
    ASSERT_EQ(count, 6u);
    const TVec3 across = band[1].position - band[0].position;
    const TVec3 along = band[2].position - band[1].position;
    EXPECT_NEAR(across.Length(), 3.0f, 1e-3f);
    EXPECT_NEAR(across.x * along.x + across.y * along.y, 0.0f, 1e-3f);
    EXPECT_NEAR(along.Length(), 50.0f, 1e-3f);
}

TEST(Silhouette, TheEyeIsTheOriginBeforeWorldAndView)
{
    // Normals along x: seen from the origin the left corner faces the eye, the others do not;
    // moved left by the world and view, the eye sits right of all three and they all face it.
    const std::vector<TVert> triangle = {TVert{TVec3(-1, 0, 0), TVec3(1, 0, 0), TVec2()},
                                         TVert{TVec3(1, 0, 0), TVec3(1, 0, 0), TVec2()},
                                         TVert{TVec3(1, 1, 0), TVec3(1, 0, 0), TVec2()}};
    uint32_t count = 0;
    PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
    EXPECT_EQ(count, 6u);
    const TMat4 moveLeft(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -5, 0, 0, 1);
    PixelSilhouette(3.0f, kRedBand, moveLeft).Build(triangle.data(), 3, nullptr, 0, count);
    EXPECT_EQ(count, 0u);
}

TEST(Silhouette, ReadsWholeTrianglesOnly)
{
    // Two crossing triangles and one index left over: nothing past the seventh index is read.
    std::vector<TVert> vertices = Triangle(-0.5f, 0.5f, 0.5f);
    const std::vector<uint16_t> indices = {0, 1, 2, 2, 1, 0, 0};
    uint32_t count = 0;
    PixelSilhouette(3.0f, kRedBand).Build(vertices.data(), 3, indices.data(), uint32_t(indices.size()), count);
    EXPECT_EQ(count, 12u);

    // The same without indices: seven vertices are two triangles.
    const std::vector<TVert> more = Triangle(0.5f, 0.5f, 0.5f);
    vertices.insert(vertices.end(), more.begin(), more.end());
    vertices.push_back(Facing(TVec3(1, 1, 1), -0.5f));
    PixelSilhouette(3.0f, kRedBand).Build(vertices.data(), 7, nullptr, 0, count);
    EXPECT_EQ(count, 6u);
}

TEST(Silhouette, TrianglesNamingMissingVerticesAreSkipped)
{
    const std::vector<TVert> triangle = Triangle(-0.5f, 0.5f, 0.5f);
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 1, 3};
    Testing::TDebugCapture debug;
    uint32_t count = 0;
    PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, indices.data(), 6, count);
    EXPECT_EQ(count, 6u);
    EXPECT_TRUE(debug.Contains("TSilhouette::Build"));
}

TEST(Silhouette, NothingToOutlineGivesNoOutput)
{
    uint32_t count = 99;
    PixelSilhouette(3.0f, kRedBand).Build(nullptr, 0, nullptr, 0, count);
    EXPECT_EQ(count, 0u);
    const std::vector<TVert> triangle = Triangle(0.5f, 0.5f, 0.5f);
    const std::vector<uint16_t> indices = {0, 1, 2};
    count = 99;
    PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, indices.data(), 0, count);
    EXPECT_EQ(count, 0u) << "no indices";
}

TEST(Silhouette, EachBandHasItsOwnSilhouettesColour)
{
    const std::vector<TVert> triangle = Triangle(-0.5f, 0.5f, 0.5f);
    uint32_t count = 0;
    PixelSilhouette(3.0f, kRedBand).Build(triangle.data(), 3, nullptr, 0, count);
    const TTransformedLitVert* band = PixelSilhouette(3.0f, kBlueBand).Build(triangle.data(), 3, nullptr, 0, count);
    ASSERT_EQ(count, 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(band[i].color, TColor32(kBlueBand)) << i;
}

TEST(Silhouette, BuffersGrowByHalfAgainAndThenStay)
{
    TSilhouette::ReleaseStaticBuffers();
    ASSERT_EQ(TSilhouette::GetOutputCapacity(), 0u);
    // Nine crossing triangles: the ninth band needs vertices 48..53 of the first 50.
    const std::vector<TVert> triangle = Triangle(-0.5f, 0.5f, 0.5f);
    std::vector<TVert> vertices;
    for (int i = 0; i < 9; ++i)
        vertices.insert(vertices.end(), triangle.begin(), triangle.end());
    uint32_t count = 0;
    const TTransformedLitVert* first =
        PixelSilhouette(3.0f, kRedBand).Build(vertices.data(), uint32_t(vertices.size()), nullptr, 0, count);
    EXPECT_EQ(count, 54u);
    EXPECT_EQ(TSilhouette::GetOutputCapacity(), 81u);
    EXPECT_EQ(TSilhouette::GetFacingCapacity(), 40u);

    const TTransformedLitVert* again =
        PixelSilhouette(3.0f, kRedBand).Build(vertices.data(), uint32_t(vertices.size()), nullptr, 0, count);
    EXPECT_EQ(again, first) << "warm buffers are reused";
    EXPECT_EQ(TSilhouette::GetOutputCapacity(), 81u);
    EXPECT_EQ(TSilhouette::GetFacingCapacity(), 40u);

    // The platform frees them when it shuts down.
    oxStartup::ReleaseSilhouetteBuffers();
    EXPECT_EQ(TSilhouette::GetOutputCapacity(), 0u);
    EXPECT_EQ(TSilhouette::GetFacingCapacity(), 0u);
}

} // namespace
} // namespace VT51::test
