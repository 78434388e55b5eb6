// Draw specs: the placing constructor and the composition of a child's spec with its
// parent's.
#include "ox/drawspec.h"

#include <gtest/gtest.h>

namespace VT51 {
namespace {

// Checks the numbers in a draw spec without drawing anything. A spec holds a matrix whose third
// row is the position, together with alpha, flags, tint, source rectangle and blend mode.
// GetRelative() turns a child's spec, given in its parent's space, into one that can be used
// directly: some fields are combined with the parent's and others are kept from the child.
TEST(DrawSpec, PlacingConstructorScalesOnlyWhenAskedAndMovesToThePosition)
{
    const TDrawSpec plain(TVec2(5, 7), 0.5f, 1.0f, 3);
    EXPECT_EQ(plain.mMatrix[0], TVec3(1, 0, 0));
    EXPECT_EQ(plain.mMatrix[1], TVec3(0, 1, 0));
    EXPECT_EQ(plain.mMatrix[2], TVec3(5, 7, 1));
    EXPECT_EQ(plain.mAlpha, 0.5f);
    EXPECT_EQ(plain.mFlags, 3u);
    EXPECT_EQ(plain.mTint, TColor(1, 1, 1, 1));
    EXPECT_EQ(plain.mSrcRect, TRect());
    EXPECT_EQ(plain.mBlendMode, TDrawSpec::kInheritBlend);

    const TDrawSpec scaled(TVec2(5, 7), 1.0f, 2.0f, 0);
    EXPECT_EQ(scaled.mMatrix[0], TVec3(2, 0, 0));
    EXPECT_EQ(scaled.mMatrix[1], TVec3(0, 2, 0));
    // The position is not scaled: it stays (5, 7) at scale 2.
    EXPECT_EQ(scaled.mMatrix[2], TVec3(5, 7, 1));
}

TEST(DrawSpec, ChildPlacedInsideParent)
{
    struct Case
    {
        const char* label;
        // Only the mirror bits 1 and 2 combine, and they toggle: 1 with 1 gives 0, 2 with 1 gives
        // 3. A blend mode of -1 means inherited and gives way to the parent's.
        uint32_t parentFlags, childFlags, expectedFlags;
        int32_t parentBlend, childBlend, expectedBlend;
    };
    const Case cases[] = {
        {"mirrored parent unmirrors a mirrored child", 1, 1, 0, -1, -1, -1},
        {"vertical mirror passes down", 2, 1, 3, -1, -1, -1},
        {"child's own bits stay under any parent", 3, 4 | 8 | 16 | 32, 1 | 2 | 4 | 8 | 16 | 32, -1, -1, -1},
        {"parent's bits 4 to 32 never reach the child", 4 | 8 | 16 | 32, 0, 0, -1, -1, -1},
        {"inherited blend mode taken from the parent", 0, 0, 0, 2, -1, 2},
        {"child's own blend mode kept", 0, 0, 0, 2, 6, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TDrawSpec parent(TVec2(100, 50), 0.5f, 2.0f, c.parentFlags);
        parent.mBlendMode = c.parentBlend;
        parent.mTint = TColor(1, 0, 0, 1);
        TDrawSpec child(TVec2(10, 0), 0.5f, 1.0f, c.childFlags);
        child.mBlendMode = c.childBlend;
        child.mTint = TColor(0, 1, 0, 1);
        child.mCenter = TVec2(3, 4);
        child.mSrcRect = TRect(1, 2, 3, 4);

        const TDrawSpec placed = child.GetRelative(parent);
        EXPECT_EQ(placed.mFlags, c.expectedFlags);
        EXPECT_EQ(placed.mBlendMode, c.expectedBlend);
        EXPECT_EQ(placed.mAlpha, 0.25f);
        // The child's tint replaces the parent's; multiplying green by red would have given black.
        EXPECT_EQ(placed.mTint, TColor(0, 1, 0, 1));
        EXPECT_EQ(placed.mCenter, TVec2(3, 4));
        EXPECT_EQ(placed.mSrcRect, TRect(1, 2, 3, 4));
        // The child's offset is scaled and moved by the parent: (10, 0) * 2 + (100, 50).
        EXPECT_EQ(TVec2(0, 0) * placed.mMatrix, TVec2(120, 50));
        // The parent's scale of 2 reaches the child's own scale of 1 as well as its offset.
        EXPECT_EQ(placed.mMatrix[0], TVec3(2, 0, 0));
    }
}

} // namespace
} // namespace VT51
