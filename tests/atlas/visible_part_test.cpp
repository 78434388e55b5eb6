// The part of an atlas image that a draw can show: what batching may leave out of a quad.
#include "atlas_fixture.h"

#include "core/atlas/atlas_pixels.h"
#include "ox/textureatlas.h"

namespace VT51::test {
namespace {

// Checks the smallest rectangle of an atlas image that a draw can show, first on hand-made pages
// and then through a built atlas. The table tests VisiblePart directly: opaque texels are set in
// an empty 8 x 8 page and the four edges are compared. The fixture test writes two images, builds
// an atlas of them and reads the result back from the proxies.
struct TVisiblePartCase
{
    const char* name;
    TRect rect;                              // the image's rectangle in an 8 x 8 page
    std::vector<std::pair<int, int>> opaque; // texels of alpha above 0
    TRect visible;
};

// An opaque texel reaches one texel each way, and the result is clipped to the image. Texel (5, 5)
// spans 4 to 7 and is cut to 6; the neighbour's (1, 3) spans 0 to 3 across and leaves only column
// 2. When nothing is reached, the result is an empty rectangle at the image's top left corner.
const TVisiblePartCase kVisibleParts[] = {
    {"one texel inside, grown by a texel each way", TRect(2, 2, 6, 6), {{3, 3}}, TRect(2, 2, 5, 5)},
    {"one texel at the far corner", TRect(2, 2, 6, 6), {{5, 5}}, TRect(4, 4, 6, 6)},
    {"a neighbour's edge texel beside it, which filtering reaches", TRect(2, 2, 6, 6), {{1, 3}}, TRect(2, 2, 3, 5)},
    {"a neighbour's texel across the corner", TRect(2, 2, 6, 6), {{6, 6}}, TRect(5, 5, 6, 6)},
    {"texels two apart from it are not reached", TRect(2, 2, 6, 6), {{0, 0}, {7, 3}}, TRect(2, 2, 2, 2)},
    {"nothing shows", TRect(2, 2, 6, 6), {}, TRect(2, 2, 2, 2)},
    {"at the page's edge", TRect(0, 0, 4, 4), {{0, 0}}, TRect(0, 0, 2, 2)},
};

} // namespace

TEST(VisiblePart, IsTheExtentOfTheTexelsADrawCanSample)
{
    for (const TVisiblePartCase& c : kVisibleParts)
    {
        SCOPED_TRACE(c.name);
        TPageImage page(8, 8);
        for (const auto& [x, y] : c.opaque)
            page.pixels[size_t(y) * 8 + size_t(x)] = TColor32(255, 255, 255, 255);
        const TRect visible = VisiblePart(page, c.rect);
        EXPECT_EQ(visible.left, c.visible.left);
        EXPECT_EQ(visible.top, c.visible.top);
        EXPECT_EQ(visible.right, c.visible.right);
        EXPECT_EQ(visible.bottom, c.visible.bottom);
    }
}

TEST_F(AtlasTest, AProxyKnowsThePartOfItsImageThatShows)
{
    // 16 x 16 with a transparent margin of 4 texels all round.
    std::vector<uint32_t> framed(16 * 16, 0x00000000u);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            framed[size_t(y) * 16 + size_t(x)] = 0xFF80FF40u;
    WritePng("framed.png", 16, 16, framed);
    TTextureAtlasPtr atlas = TTextureAtlas::Create("framed");
    atlas->Add(Name("framed.png"));
    atlas->Add(WriteImage("solid.png", 16, 16, 1));
    atlas->BuildAtlas(true);
    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);

    TProxyTexturePtr proxy = ProxyNamed(Name("framed.png"));
    ASSERT_TRUE(proxy);
    // The packer chooses the position, so the edges are checked relative to the image's own
    // corner.
    const TRect r = proxy->GetRect();
    const TRect visible = proxy->GetVisibleRect();
    // The opaque block covers 4 to 12, and one texel of reach each way makes it 3 to 13. The
    // margin is equal on the four sides, so a turn in the atlas would not change these numbers.
    EXPECT_EQ(visible.left - r.left, 3);
    EXPECT_EQ(visible.top - r.top, 3);
    EXPECT_EQ(visible.right - r.left, 13);
    EXPECT_EQ(visible.bottom - r.top, 13);
    TProxyTexturePtr solid = ProxyNamed(Name("solid.png"));
    ASSERT_TRUE(solid);
    // With no transparent margin, the extra texel of reach is clipped away and the whole rectangle
    // remains.
    EXPECT_TRUE(solid->GetVisibleRect() == solid->GetRect());
}

} // namespace VT51::test
