#include "support/gl_fresh_state.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <initializer_list>

#include "gles/gl_api.h"

namespace VT51::test {
namespace {

// Disabled in a new context; GL_DITHER and GL_MULTISAMPLE start enabled.
constexpr GLenum kOffByDefault[] = {
    GL_ALPHA_TEST,
    GL_BLEND,
    GL_COLOR_LOGIC_OP,
    GL_COLOR_MATERIAL,
    GL_CULL_FACE,
    GL_DEPTH_TEST,
    GL_FOG,
    GL_LIGHTING,
    GL_LINE_SMOOTH,
    GL_NORMALIZE,
    GL_POINT_SMOOTH,
    GL_POLYGON_OFFSET_FILL,
    GL_RESCALE_NORMAL,
    GL_SCISSOR_TEST,
    GL_SAMPLE_ALPHA_TO_COVERAGE,
    GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE,
    GL_STENCIL_TEST,
    GL_CLIP_PLANE0,
    GL_LIGHT0,
    GL_POINT_SPRITE_OES,
};

void PopToTheBottom(GLenum mode, GLenum depthQuery)
{
    glMatrixMode(mode);
    GLint depth = 1;
    glGetIntegerv(depthQuery, &depth);
    for (; depth > 1; --depth)
        glPopMatrix();
    glLoadIdentity();
}

void ResetTextureUnit(GLenum unit)
{
    glActiveTexture(unit);
    glClientActiveTexture(unit);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glMultiTexCoord4f(unit, 0, 0, 0, 1);
    PopToTheBottom(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const GLfloat noColour[4] = {0, 0, 0, 0};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, noColour);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    const GLenum sources[3] = {GL_TEXTURE, GL_PREVIOUS, GL_CONSTANT};
    const GLenum rgbOperands[3] = {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA};
    for (int i = 0; i < 3; ++i)
    {
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB + i, GLint(sources[i]));
        glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA + i, GLint(sources[i]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB + i, GLint(rgbOperands[i]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA + i, GL_SRC_ALPHA);
    }
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, 1.0f);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
}

} // namespace

void ResetToFreshContextState(int width, int height)
{
    if (gGl.BindFramebufferOES)
        gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    for (GLenum capability : kOffByDefault)
        glDisable(capability);
    glEnable(GL_DITHER);
    glEnable(GL_MULTISAMPLE);
    for (GLenum array :
         {GLenum(GL_VERTEX_ARRAY), GLenum(GL_NORMAL_ARRAY), GLenum(GL_COLOR_ARRAY), GLenum(GL_POINT_SIZE_ARRAY_OES)})
        glDisableClientState(array);
    GLint units = 2;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (GLint unit = units - 1; unit >= 0; --unit)
        ResetTextureUnit(GLenum(GL_TEXTURE0 + unit));

    PopToTheBottom(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
    PopToTheBottom(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);

    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    glBlendFunc(GL_ONE, GL_ZERO);
    glAlphaFunc(GL_ALWAYS, 0);
    glDepthFunc(GL_LESS);
    glDepthRangef(0, 1);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glShadeModel(GL_SMOOTH);
    glLineWidth(1);
    glPointSize(1);
    glPolygonOffset(0, 0);
    glLogicOp(GL_COPY);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (GLenum hint : {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT, GL_FOG_HINT,
                        GL_GENERATE_MIPMAP_HINT})
        glHint(hint, GL_DONT_CARE);
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);

    // What the last user left in the drawable, with the masks and clear values a new context has.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    for (int pending = 0; pending < 16 && glGetError() != GL_NO_ERROR; ++pending)
    {
    }
}

} // namespace VT51::test
