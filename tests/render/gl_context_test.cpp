/*
 * Checks the GL test context itself, on which picture tests depend. One test clears two areas in
 * different colours and reads them back, which settles the row order and the byte order of the
 * results. The other takes a snapshot of a new context's state, changes as much of it as it can,
 * lets the context go and asks for another of the same size. The same context must come back with
 * a state equal to the snapshot, so that one test cannot influence the next.
 */
#include "support/gl_test_context.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace VT51::test {

TEST(GlTestContext, ClearsAndReadsBackAndSavesPicture)
{
    GlTestContext gl(64, 32);
    ASSERT_TRUE(gl.Valid());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A green square in the top-left corner shows that rows come back top first.
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom, so in a picture 32 high the top eight rows start at
    // y = 24.
    glScissor(0, 32 - 8, 8, 8);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // PixelAt packs a pixel as alpha, red, green, blue from the high byte down, whereas
    // ReadPixelsRGBA gives bytes in red, green, blue, alpha order, so index 1 below is the first
    // pixel's green.
    EXPECT_EQ(gl.PixelAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(gl.PixelAt(63, 31), 0xFFFF0000u);
    auto pixels = gl.ReadPixelsRGBA();
    EXPECT_EQ(pixels[1], 255); // top-left green
    EXPECT_TRUE(SavePng(TestOutputDir() + "/gl_context_clear.png", pixels, 64, 32));
}

namespace {

// The state a test can leave behind, as numbers.
std::vector<float> StateOfTheCurrentContext()
{
    std::vector<float> state;
    for (GLenum capability : {GL_BLEND, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_DITHER})
        state.push_back(glIsEnabled(capability));
    for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        state.push_back(glIsEnabled(array));
    for (GLenum query : {GL_TEXTURE_BINDING_2D, GL_ARRAY_BUFFER_BINDING, GL_BLEND_SRC, GL_BLEND_DST, GL_ALPHA_TEST_FUNC,
                         GL_MATRIX_MODE, GL_MODELVIEW_STACK_DEPTH, GL_ACTIVE_TEXTURE, GL_CLIENT_ACTIVE_TEXTURE,
                         GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT, GL_VIEWPORT, GL_SCISSOR_BOX})
    {
        // Most of these queries fill one value and only the boxes fill four. The unused places
        // keep their -1, so each query adds four comparable numbers.
        GLint values[4] = {-1, -1, -1, -1};
        glGetIntegerv(query, values);
        state.insert(state.end(), values, values + 4);
    }
    for (GLenum query : {GL_CURRENT_COLOR, GL_COLOR_CLEAR_VALUE, GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX})
    {
        GLfloat values[16] = {};
        glGetFloatv(query, values);
        state.insert(state.end(), values, values + 16);
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    state.push_back(float(mode));
    // Reading the error also clears it, so an error left pending by an earlier user shows up here
    // as a difference in the snapshot.
    state.push_back(float(glGetError()));
    return state;
}

} // namespace

// A finished context serves the next test of its size, which must find it as a new one.
TEST(GlTestContext, TheNextContextOfTheSameSizeStartsAsANewOne)
{
    void* first = nullptr;
    std::vector<float> fresh;
    {
        GlTestContext gl(37, 23); // a size no other test uses: the context is new
        ASSERT_TRUE(gl.Valid());
        first = gl.Context();
        // The snapshot must be taken before anything below is changed, as it is the standard the
        // reused context is held to.
        fresh = StateOfTheCurrentContext();
        for (GLenum capability : {GL_BLEND, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_DEPTH_TEST})
            glEnable(capability);
        glDisable(GL_DITHER);
        for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
            glEnableClientState(array);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glAlphaFunc(GL_GREATER, 0.5f);
        glMatrixMode(GL_MODELVIEW);
        // The push has no matching pop, which leaves the modelview stack one level deeper than in
        // a new context.
        glPushMatrix();
        glTranslatef(3, 4, 0);
        glMatrixMode(GL_PROJECTION);
        glOrthof(0, 37, 23, 0, -1, 1);
        // From here texture calls go to unit 1, so the environment mode below changes there, while
        // the texture bound above belongs to unit 0.
        glActiveTexture(GL_TEXTURE1);
        glClientActiveTexture(GL_TEXTURE1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glViewport(1, 2, 3, 4);
        glScissor(5, 6, 7, 8);
        glColor4f(0.5f, 0.25f, 1, 0.75f);
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        // This is an error code and not a capability, so GL refuses it and records an error.
        glEnable(GL_INVALID_ENUM); // leaves an error pending
    }
    GlTestContext again(37, 23);
    ASSERT_TRUE(again.Valid());
    // Without this check the comparison of states could pass simply because a brand-new context
    // was made.
    EXPECT_EQ(first, again.Context()) << "the finished context is used again";
    EXPECT_EQ(fresh, StateOfTheCurrentContext());
    EXPECT_EQ(0x00000000u, again.PixelAt(18, 11)) << "what the last test drew is cleared to transparent black";
}

} // namespace VT51::test
