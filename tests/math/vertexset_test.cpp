/*
 * Checks the vertex set, a typed view of a vertex array, and the two functions that turn a
 * four-cornered shape into screen vertices. A set holds the caller's pointer with a type, a count
 * and a stride, and does not copy the vertices. The rectangle functions write four vertices in fan
 * order with a packed colour; one of them first runs the corners through a matrix and gives them
 * back changed.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "ox/vertexset.h"

using namespace VT51;

namespace {

TEST(VertexSet, EachLayoutConstructorSetsItsType)
{
    // The sets point into these arrays, so the arrays have to live as long as the sets do.
    TVert plain[3];
    TLitVert lit[2];
    TTransformedLitVert screen[4];
    TPreScaledTransformedLitVert scaled[5];
    struct Case
    {
        TVertexSet set;
        TVertexSet::EVertexType type;
        const void* data;
        std::uint32_t count, stride;
    };
    // The stride follows from the type and not from the pointer: the same plain array gives 32
    // bytes as kVert and 0 as kNoType.
    const Case cases[] = {
        {TVertexSet(plain, 3), TVertexSet::kVert, plain, 3, 32},
        {TVertexSet(lit, 2), TVertexSet::kLitVert, lit, 2, 24},
        {TVertexSet(screen, 4), TVertexSet::kTransformedLitVert, screen, 4, 24},
        {TVertexSet(scaled, 5), TVertexSet::kPreScaledTransformedLitVert, scaled, 5, 28},
        {TVertexSet(TVertexSet::kNoType, plain, 1), TVertexSet::kNoType, plain, 1, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.set.GetType(), c.type);
        EXPECT_EQ(c.set.GetVertices(), c.data);
        EXPECT_EQ(c.set.GetCount(), c.count);
        EXPECT_EQ(c.set.GetStride(), c.stride);
    }
}

TEST(VertexSet, SetOverNewVerticesKeepsTypeAndCount)
{
    TPreScaledTransformedLitVert first[6], second[6];
    TVertexSet a(first, 6);
    // The count is lowered first, so the new set must take over the present 4 and not the 6 it was
    // built with.
    a.SetCount(4);
    const TVertexSet b(a, second);
    EXPECT_EQ(b.GetType(), TVertexSet::kPreScaledTransformedLitVert);
    EXPECT_EQ(b.GetCount(), 4u);
    EXPECT_EQ(b.GetVertices(), second);
    EXPECT_EQ(a.GetVertices(), first);
}

// The corners go round the rectangle, so a fan of triangles 0-1-2 and 0-2-3 covers it without
// crossing.
const TVec2 kCorners[4] = {{10, 20}, {30, 20}, {30, 60}, {10, 60}};
const TVec2 kUvMin(0.25f, 0.5f);
const TVec2 kUvMax(0.75f, 1.0f);

TEST(CreateVertsFromRect, PlacesCornersAndTextureCornersInFanOrder)
{
    TTransformedLitVert v[4];
    CreateVertsFromRect(v, kCorners, kUvMin, kUvMax, 1, TColor(1, 1, 1, 1));
    // Texture corners follow the same round: corner 1 takes the maximum u with the minimum v,
    // corner 3 the reverse.
    const TVec2 expectedUv[4] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1.0f}, {0.25f, 1.0f}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].position, TVec3(kCorners[i], 0.1f));
        EXPECT_EQ(v[i].uv, expectedUv[i]);
        EXPECT_EQ(v[i].color.value, 0xFFFFFFFFu);
    }
}

// Vertex colour: the tint's red, green and blue with the alpha argument; every channel saturated.
TEST(CreateVertsFromRect, ColourTakesAlphaArgumentAndSaturates)
{
    struct Case
    {
        float alpha;
        TColor tint;
        std::uint32_t expected;
    };
    // The packed value is alpha, red, green, blue from the top byte down. Fractions are cut, not
    // rounded: 0.5 * 255 = 127.5 becomes 0x7F. Values outside 0 to 1 are clamped, so an alpha of
    // -1 gives 00 and not a wrapped byte.
    const Case cases[] = {
        {1.5f, {1, 1, 1, 1}, 0xFFFFFFFFu},     {-1, {1, 1, 1, 1}, 0x00FFFFFFu},
        {0.5f, {1, 0, 0, 0}, 0x7FFF0000u}, // the tint's own alpha is not used
        {1, {1.2f, 0, 0, 1}, 0xFFFF0000u}, // over-bright red saturates at 255
        {1, {0, -0.3f, 0.5f, 1}, 0xFF00007Fu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " red " << c.tint.r);
        TTransformedLitVert v[4];
        CreateVertsFromRect(v, kCorners, kUvMin, kUvMax, c.alpha, c.tint);
        for (const TTransformedLitVert& vert : v)
            EXPECT_EQ(vert.color.value, c.expected) << std::hex << vert.color.value;
    }
}

TEST(CreateVertsFromRect, MatrixFormTransformsCornersThenAddsTheOffset)
{
    TVec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    TMat3 transform;
    transform.Scale(2, 3);
    // Row 2 is the offset, so corner (-1, -1) is scaled to (-2, -3) and moved to (3, -3).
    transform[2] = TVec3(5, 0, 1);
    TTransformedLitVert v[4];
    // The corners are overwritten with the transformed quad, so passing the same array again would
    // transform it twice. The offset (100, 200) goes only into the vertices: the first one lands
    // at (103, 197).
    CreateVertsFromRect(TVec2(100, 200), v, corners, kUvMin, kUvMax, transform, 1, TColor(1, 1, 1, 1));
    const TVec2 transformed[4] = {{3, -3}, {7, -3}, {7, 3}, {3, 3}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(corners[i], transformed[i]); // the caller gets the transformed quad back
        EXPECT_EQ(v[i].position, TVec3(transformed[i] + TVec2(100, 200), 0.1f));
    }
    EXPECT_EQ(v[2].uv, kUvMax);
}

} // namespace
