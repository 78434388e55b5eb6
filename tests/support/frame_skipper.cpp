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
int sPass = 0;
bool sDropping = false;
bool sDropped = false;

// A render target's framebuffer object is bound while a pass draws into a texture, so only what
// the pass draws with the window's frame bound is dropped, and only on the installing thread
// (the loader thread's context draws its atlases for real).
bool DropsHere()
{
    if (!sDropping || !pthread_equal(pthread_self(), sInstaller)) return false;
    GLint bound = 0;
    sDriver.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    if (GLuint(bound) != sFrameTarget) return false;
    sDropped = true;
    return true;
}

void GL_APIENTRY SkippingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!DropsHere()) sDriver.DrawArrays(mode, first, count);
}

void GL_APIENTRY SkippingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (!DropsHere()) sDriver.DrawElements(mode, count, type, indices);
}

void GL_APIENTRY SkippingClear(GLbitfield mask)
{
    if (!DropsHere()) sDriver.Clear(mask);
}

}  // namespace

TFrameSkipper::TFrameSkipper()
{
    if (sInstalled || !gGl.DrawArrays || !gGl.DrawElements || !gGl.Clear || !gGl.GetIntegerv) return;
    sDriver = gGl;
    gGl.DrawArrays = &SkippingDrawArrays;
    gGl.DrawElements = &SkippingDrawElements;
    gGl.Clear = &SkippingClear;
    sInstaller = pthread_self();
    sPass = 0;
    sDropping = sDropped = false;
    sInstalled = mInstalled = true;
}

TFrameSkipper::~TFrameSkipper()
{
    if (!mInstalled) return;
    gGl = sDriver;
    sInstalled = sDropping = sDropped = false;
}

void TFrameSkipper::BeginPass(unsigned frameTarget, bool unseen)
{
    if (!mInstalled) return;
    sFrameTarget = GLuint(frameTarget);
    // Every kRasterEvery-th pass is drawn whatever the test looks at, so that the driver keeps
    // drawing the screens a run passes through, not only those a test reads.
    const bool sample = sPass++ % kRasterEvery == 0;
    sDropping = unseen && !sample;
    sDropped = false;
}

bool TFrameSkipper::FrameDropped() const
{
    return mInstalled && sDropped;
}

}  // namespace VT51::Testing
