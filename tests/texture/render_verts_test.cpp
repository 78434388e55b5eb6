// The corners and texture coordinates of a texture quad for every placement flag.
#include "ox/drawspec.h"
#include "ox/surfacetexture.h"

#include <gtest/gtest.h>

#include <memory>

namespace VT51 {
namespace {

// A texture of a fixed size and nothing else.
class TSizedTexture : public TNullTexture
{
public:
    uint32_t GetWidth() override { return 100; }
    uint32_t GetHeight() override { return 50; }
};

// One row of the table: the inputs that go into a TDrawSpec, the legacy flip switch, and the quad
// they must give.
struct VertsCase
{
    const char* label;
    uint32_t flags;
    TRect source;
    TVec2 centre;
    bool legacyFlip;
    // The order follows the picture, not the screen: its top-left corner comes first, then
    // top-right, bottom-right and bottom-left. A mirror therefore shows up as the same points in
    // another order, while uvMin and uvMax stay as they were.
    TVec2 corners[4];
    TVec2 uvMin, uvMax;
};

TEST(RenderVerts, CornersAndTextureCoordinatesFollowTheFlags)
{
    const TRect noSource;
    // Left, top, right, bottom: a part 40 wide and 20 high. Divided by the 100 x 50 texture, its
    // edges give 0.1, 0.4, 0.5 and 0.8, the coordinates the flag 4 rows expect.
    const TRect source(10, 20, 50, 40);
    // The quarter turn of flag 32 takes (x, y) to (-y, x), so the source part's first corner (-20,
    // -10) lands on (10, -20). With flag 8 the given centre is subtracted from corners measured
    // from the top-left: 0 - 5 = -5, 100 - 5 = 95, 50 - 5 = 45.
    const VertsCase cases[] = {
        {"centred on the origin", 0, noSource, {}, false, {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}}, {0, 0}, {1, 1}},
        {"both mirrors about the origin make a half turn",
         1 | 2,
         noSource,
         {},
         false,
         {{50, 25}, {-50, 25}, {-50, -25}, {50, -25}},
         {0, 0},
         {1, 1}},
        {"mirrored in place keeps the bounding box",
         1 | 16,
         noSource,
         {},
         false,
         {{50, -25}, {-50, -25}, {-50, 25}, {50, 25}},
         {0, 0},
         {1, 1}},
        {"legacy flip mirrors in place without flag 16",
         1,
         noSource,
         {},
         true,
         {{50, -25}, {-50, -25}, {-50, 25}, {50, 25}},
         {0, 0},
         {1, 1}},
        {"vertical mirror in place",
         2 | 16,
         noSource,
         {},
         false,
         {{-50, 25}, {50, 25}, {50, -25}, {-50, -25}},
         {0, 0},
         {1, 1}},
        {"source rectangle gives its own size",
         4,
         source,
         {},
         false,
         {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}},
         {0.1f, 0.4f},
         {0.5f, 0.8f}},
        {"rotated source swaps the sides and starts one corner later",
         4 | 32,
         source,
         {},
         false,
         {{10, -20}, {10, 20}, {-10, 20}, {-10, -20}},
         {0.1f, 0.4f},
         {0.5f, 0.8f}},
        {"centre point at the origin",
         8,
         noSource,
         {5, 5},
         false,
         {{-5, -5}, {95, -5}, {95, 45}, {-5, 45}},
         {0, 0},
         {1, 1}},
    };
    auto texture = std::make_shared<TSizedTexture>();
    for (const VertsCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The switch is static, so it is set for each row, false included; otherwise the rows
        // after the legacy one would inherit its flip.
        TTexture::SetLegacyFlip(c.legacyFlip);
        TDrawSpec spec(TVec2(), 1.0f, 1.0f, c.flags);
        spec.mSrcRect = c.source;
        spec.mCenter = c.centre;
        TVec2 corners[4];
        TVec2 uv[2];
        texture->GetRenderVerts(spec, corners, uv);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners[i], c.corners[i]) << "corner " << i;
        EXPECT_EQ(uv[0], c.uvMin);
        EXPECT_EQ(uv[1], c.uvMax);
    }
    // Puts the static switch back for later tests in the same process. The checks above are
    // EXPECTs, which do not return early, so a failed row still gets here.
    TTexture::SetLegacyFlip(false);
}

TEST(RenderVerts, TransformAppliesAfterPlacement)
{
    auto texture = std::make_shared<TSizedTexture>();
    // The scale applies about the quad's centre before the position is added: the first corner is
    // (-50 * 2 + 100, -25 * 2 + 60) = (0, 10) and the third (50 * 2 + 100, 25 * 2 + 60) = (200,
    // 110).
    TDrawSpec spec(TVec2(100, 60), 1.0f, 2.0f, 0);
    TVec2 corners[4];
    // A caller that needs no texture coordinates may pass null for them.
    texture->GetRenderVerts(spec, corners, nullptr);
    EXPECT_EQ(corners[0], TVec2(0, 10));
    EXPECT_EQ(corners[2], TVec2(200, 110));
}

TEST(NullTexture, IsTheOneInvalidTextureAndDoesNothing)
{
    const TTexturePtr invalid = GetInvalidTexture();
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid, GetInvalidTexture());
    EXPECT_STREQ(invalid->GetTypeName(), "TNullTexture");
    EXPECT_EQ(invalid->GetWidth(), 0u);
    EXPECT_TRUE(invalid->GetName().empty());
    EXPECT_TRUE(invalid->IsNoRotate());
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    EXPECT_FALSE(invalid->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    EXPECT_FALSE(invalid->Save("user:never.png", 1.0f));
    // Drawing it draws nothing (and needs no renderer).
    invalid->DrawSprite(10, 10);
}

} // namespace
} // namespace VT51
