// Device-level helpers: sub-image read-back and rectangles.
#include "render_fixture.h"

#include "gles/gl_utils.h"

namespace VT51::test {

// Ten pixels are read into rows sixteen pixels wide. The buffer starts as 0xAB throughout, so a
// write beyond the tenth pixel of a row would show.
TEST_F(RenderTest, ReadIntoAWiderDestinationLeavesTheRestOfEachRowAlone)
{
    ClearScreen(1, 0, 0);
    std::vector<uint8_t> dest(16 * 3 * 4, 0xAB);
    oxGL::ReadPixelsIntoSubImage(0, 0, 10, 3, 16, 0, dest.data());
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t* p = &dest[(size_t(row) * 16 + size_t(x)) * 4];
            if (x < 10)
            {
                // Blue, green, red, alpha.
                EXPECT_EQ(p[0], 0);
                EXPECT_EQ(p[2], 255);
            }
            else
            {
                EXPECT_EQ(p[0], 0xAB);
                EXPECT_EQ(p[2], 0xAB);
            }
        }
}

TEST_F(RenderTest, DrawRectFillsInTheCurrentColour)
{
    ClearScreen(0, 0, 0);
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // No frame is open here, so the projection and viewport that DrawRect draws under are pushed
    // by hand.
    cache.mProjectionStack.push_back(TGlStateCache::GetGlOrthoMat(0, kScreenW, 0, kScreenH, -1, 1));
    cache.mViewportStack.push_back(TRect(0, 0, kScreenW, kScreenH));
    cache.mWantedColor = TColor32(0, 255, 0, 255);
    oxGL::DrawRect(0, 0, 4, 2);
    // The state cache is a shared instance, so both entries are popped again before the picture is
    // read.
    cache.mViewportStack.pop_back();
    cache.mProjectionStack.pop_back();
    // Device rows run bottom first: the rectangle is at the bottom left of the picture.
    EXPECT_TRUE(RgbNear(Pixel(3, kScreenH - 1), 0x00FF00));
    // The rectangle covers columns 0 to 3 and the two lowest rows; column 4 and the third row from
    // the bottom must stay black.
    EXPECT_TRUE(RgbNear(Pixel(3, kScreenH - 2), 0x00FF00));
    EXPECT_TRUE(RgbNear(Pixel(4, kScreenH - 1), 0x000000));
    EXPECT_TRUE(RgbNear(Pixel(3, kScreenH - 3), 0x000000));
}

} // namespace VT51::test
