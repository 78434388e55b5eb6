#include "support/frame_skipper.h"

#include <pthread.h>

#include "gles/gl_api.h"

namespace VT51::Testing {
namespace {

// The driver's table while the layer is in, and the pass being drawn.
TGlApi sDriver;
bool sInstalled = false;
pthread_t sInstaller;
GLuint sFrameTarget = 0;
bool sDropping = false;
bool sDropped = false;

// A render target's framebuffer object is bound while a pass draws into a texture, so only what
// the pass draws with the window's frame bound goes unfilled, and only on the installing thread
// (the loader thread's context draws its atlases for real).
bool DropsHere()
{
    if (!sDropping || !pthread_equal(pthread_self(), sInstaller))
        return false;
    GLint bound = 0;
    sDriver.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    if (GLuint(bound) != sFrameTarget)
        return false;
    sDropped = true;
    return true;
}

// The call reaches the driver, which reads its vertices and checks its arguments as ever, with
// the scissor box shrunk to one pixel, so that next to nothing is filled.
template <class TCall>
void OnOnePixel(TCall call)
{
    const GLboolean scissoring = sDriver.IsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {0, 0, 0, 0};
    sDriver.GetIntegerv(GL_SCISSOR_BOX, box);
    if (!scissoring)
        sDriver.Enable(GL_SCISSOR_TEST);
    sDriver.Scissor(0, 0, 1, 1);
    call();
    sDriver.Scissor(box[0], box[1], box[2], box[3]);
    if (!scissoring)
        sDriver.Disable(GL_SCISSOR_TEST);
}

void GL_APIENTRY SkippingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (DropsHere())
        OnOnePixel([&] { sDriver.DrawArrays(mode, first, count); });
    else
        sDriver.DrawArrays(mode, first, count);
}

void GL_APIENTRY SkippingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (DropsHere())
        OnOnePixel([&] { sDriver.DrawElements(mode, count, type, indices); });
    else
        sDriver.DrawElements(mode, count, type, indices);
}

void GL_APIENTRY SkippingClear(GLbitfield mask)
{
    if (DropsHere())
        OnOnePixel([&] { sDriver.Clear(mask); });
    else
        sDriver.Clear(mask);
}

} // namespace

TFrameSkipper::TFrameSkipper()
{
    if (sInstalled || !gGl.DrawArrays || !gGl.DrawElements || !gGl.Clear || !gGl.GetIntegerv)
        return;
    sDriver = gGl;
    gGl.DrawArrays = &SkippingDrawArrays;
    gGl.DrawElements = &SkippingDrawElements;
    gGl.Clear = &SkippingClear;
    sInstaller = pthread_self();
    sDropping = sDropped = false;
    sInstalled = mInstalled = true;
}

TFrameSkipper::~TFrameSkipper()
{
    if (!mInstalled)
        return;
    gGl = sDriver;
    sInstalled = sDropping = sDropped = false;
}

void TFrameSkipper::BeginPass(unsigned frameTarget, bool unseen)
{
    if (!mInstalled)
        return;
    sFrameTarget = GLuint(frameTarget);
    sDropping = unseen;
    sDropped = false;
}

bool TFrameSkipper::FrameDropped() const
{
    return mInstalled && sDropped;
}

} // namespace VT51::Testing
