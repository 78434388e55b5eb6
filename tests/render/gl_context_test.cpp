#include "support/gl_test_context.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace VT51::test {

TEST(GlTestContext, ClearsAndReadsBackAndSavesPicture)
{
    GlTestContext gl(64, 32);
    ASSERT_TRUE(gl.Valid());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A green square in the top-left corner shows that rows come back top first.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 32 - 8, 8, 8);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    EXPECT_EQ(gl.PixelAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(gl.PixelAt(63, 31), 0xFFFF0000u);
    auto pixels = gl.ReadPixelsRGBA();
    EXPECT_EQ(pixels[1], 255); // top-left green
    EXPECT_TRUE(SavePng(TestOutputDir() + "/gl_context_clear.png", pixels, 64, 32));
}

} // namespace VT51::test
