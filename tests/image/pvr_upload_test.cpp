// PVR levels uploaded to a real (software) GL ES 1.1 context, drawn and read back.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <gtest/gtest.h>

#include "core/pvr/pvr_image.h"
#include "core/pvr/pvrtc_decode.h"
#include "gles/pvr_texture.h"
#include "gles/pvr_upload.h"
#include "support/image_fixtures.h"
#include "support/gl_test_context.h"

namespace VT51::test {
namespace {

// Draws the texture over the whole context, texel for pixel, and reads it back (0xAARRGGBB,
// rows top first = the texture's first row first).
std::vector<uint32_t> DrawTexture(const GlTestContext& gl, GLuint texture)
{
    const int w = gl.Width(), h = gl.Height();
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is h and top is 0, so y grows downward: vertex row 0 is the top of the window and,
    // with t = 0 there, shows the texture's first row.
    glOrthof(0, GLfloat(w), GLfloat(h), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With blending off here and GL_REPLACE below, an RGBA texel reaches the framebuffer
    // unchanged, alpha included, so the readback can be compared with decoded values.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter reads mipmaps. GL_NEAREST samples level 0 only and never
    // averages neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Corners run top left, top right, bottom right, bottom left, the order a fan needs to cover
    // the rectangle with two triangles. The coordinates below pair with them one by one.
    const GLfloat vertices[] = {0, 0, GLfloat(w), 0, GLfloat(w), GLfloat(h), 0, GLfloat(h)};
    const GLfloat coords[] = {0, 0, 1, 0, 1, 1, 0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    // Clearing to zero makes a pixel the quad missed read as 0 instead of leftovers from an
    // earlier draw.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(gl.PixelAt(x, y));
    return pixels;
}

// Compares colour (and alpha where the framebuffer keeps it) within one step of rounding.
void ExpectSamePixels(const std::vector<uint32_t>& drawn, const std::vector<TColor32>& expected, bool compareAlpha)
{
    // ASSERT_* needs a void function and returns only from this helper; the calling test carries
    // on. The size check also keeps the indexing below in range.
    ASSERT_EQ(drawn.size(), expected.size());
    // Shifts 0, 8 and 16 cover blue, green and red; 24, alpha, is reached only when compareAlpha
    // is set.
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int shift = 0; shift < (compareAlpha ? 32 : 24); shift += 8)
        {
            const int a = int((drawn[i] >> shift) & 0xFF), e = int((expected[i].value >> shift) & 0xFF);
            ASSERT_LE(std::abs(a - e), 1)
                << "pixel " << i << std::hex << " drawn " << drawn[i] << " expected " << expected[i].value;
        }
}

bool FramebufferHasAlpha()
{
    GLint bits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &bits);
    return bits > 0;
}

// An 8 x 8 image of each pixel type with every level, pixels varied so a swapped channel or a
// misplaced row shows.
TPvrImage MakeImage(uint8_t type, bool alpha)
{
    TPvrFixture fixture;
    fixture.pixelType = type;
    fixture.width = fixture.height = 8;
    fixture.alphaMask = alpha ? 0xFF000000u : 0;
    size_t total = 0;
    // Sides run 8, 4, 2, 1; then 1 / 2 gives 0 and the loop ends. Each level's size is asked for
    // because compressed levels don't shrink with their area: a 4 x 4 PVRTC image still takes 2 x
    // 2 blocks.
    for (uint32_t side = 8; side >= 1; side /= 2)
        total += PvrLevelBytes(type, side, side);
    fixture.data.resize(total);
    // 37 is odd, so the byte values repeat only after 256 steps: 11, 48, 85 and so on, wrapping at
    // i = 7 from 270 to 14.
    for (size_t i = 0; i < total; ++i)
        fixture.data[i] = uint8_t(i * 37 + 11);
    TPvrImage image;
    // EXPECT, not ASSERT, because this function returns a value. After a failed parse the image is
    // still returned, and the caller's check of the level count has to stop the test.
    EXPECT_TRUE(ParsePvrImage(BuildPvr(fixture), "fixture.pvr", &image));
    return image;
}

TEST(PvrUpload, EveryPixelTypeDrawsAsItsDecodedLevelZero)
{
    // The context has to exist before any gl call, and its 8 x 8 size matches the images so that
    // one texel lands on one pixel.
    GlTestContext gl(8, 8);
    ASSERT_TRUE(gl.Valid());
    const bool alphaKept = FramebufferHasAlpha();
    const struct
    {
        const char* label;
        uint8_t type;
        bool alpha;
    } cases[] = {{"RGBA4444", kPvrRGBA4444, true},  {"RGBA5551", kPvrRGBA5551, true},
                 {"RGBA8888", kPvrRGBA8888, true},  {"RGB565", kPvrRGB565, false},
                 {"PVRTC 4 bpp", kPvrPVRTC4, true}, {"PVRTC 2 bpp", kPvrPVRTC2, false}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.label);
        const TPvrImage image = MakeImage(item.type, item.alpha);
        ASSERT_EQ(image.levels.size(), 4u);
        GLuint name = 0;
        ASSERT_TRUE(UploadPvrLevels(image, &name));
        EXPECT_NE(name, 0u);
        // Starts at -1 so that a query that writes nothing can't pass for the expected 0, which
        // means the upload left no texture bound.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        std::vector<TColor32> expected(64);
        // The expected pixels come from the software converter, so GL's own reading of the
        // uploaded data is checked against it.
        ConvertPvrLevel(image, 0, expected.data());
        ExpectSamePixels(DrawTexture(gl, name), expected, alphaKept);
        glDeleteTextures(1, &name);
    }
    // GL keeps an error flag until it is read, so one check here covers the calls of all the
    // cases.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(PvrUpload, LoadFromFileUploadsAndReportsTheFilesFormat)
{
    GlTestContext gl(8, 8);
    ASSERT_TRUE(gl.Valid());
    TScratchFolder folder;
    TPvrFixture fixture;
    fixture.pixelType = kPvrPVRTC4;
    fixture.width = fixture.height = 8;
    fixture.alphaMask = 1;
    // Just one level, without mipmaps: 8 x 8 pixels at 4 bits are 32 bytes.
    fixture.data.assign(PvrLevelBytes(kPvrPVRTC4, 8, 8), 0xA5);
    fixture.trailer = true;
    // The trailer's 7 x 3 differs from the 8 x 8 of the pixel data, so the checks below can tell
    // the image width (7) from the texture width (8).
    fixture.trailerWidth = 7;
    fixture.trailerHeight = 3;
    ASSERT_TRUE(WriteBytes(folder.Path("t.pvr"), BuildPvr(fixture)));
    auto texture = TPVRTexture::LoadFromFile("user:t.pvr", "", false, 1024);
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->GetGLName(), 0u);
    EXPECT_EQ(texture->GetMemoryPixels(), nullptr);
    EXPECT_EQ(texture->GetGLFormat(), uint32_t(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG));
    EXPECT_EQ(texture->GetGLType(), 0u);
    EXPECT_TRUE(texture->HasAlpha());
    EXPECT_EQ(texture->GetImageWidth(), 7u);
    EXPECT_EQ(texture->GetTextureWidth(), 8u);

    std::vector<TColor32> expected(64);
    // Decodes the fixture's raw bytes directly, so the expected pixels don't depend on the file
    // parsing under test.
    DecodePvrtc(fixture.data.data(), 8, 8, false, expected.data());
    ExpectSamePixels(DrawTexture(gl, texture->GetGLName()), expected, FramebufferHasAlpha());
    const GLuint name = texture->GetGLName();
    glDeleteTextures(1, &name);
}

} // namespace
} // namespace VT51::test
