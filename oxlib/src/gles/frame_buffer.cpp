/*
 * Switches drawing between the display and a texture through one framebuffer object that is reused
 * for each target. The constructor creates it, and SetRenderTarget attaches a texture or, given
 * null, returns to the display's framebuffer. mAttached tells which side drawing is on, and
 * mDisplayFramebuffer holds the way back.
 */
#include "gles/frame_buffer.h"

#include "gles/gl_api.h"
#include "gles/glestexturedata.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include <EGL/egl.h>

namespace VT51 {

TFrameBuffer::TFrameBuffer()
{
    if (!GlLoadExtensions())
    {
        oxWriteDbg("ERROR: The device offers no framebuffer objects; render targets are unavailable.");
        return;
    }
    // The display's framebuffer need not be number 0, so the current binding is read.
    GLint bound = 0;
    gGl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    mDisplayFramebuffer = GLuint(bound);
    gGl.GenFramebuffersOES(1, &mFramebuffer);
}

TFrameBuffer::~TFrameBuffer()
{
    // GL calls need a current context, which may be gone by now; the delete is then skipped.
    if (mFramebuffer != 0 && gGl.DeleteFramebuffersOES && eglGetCurrentContext() != EGL_NO_CONTEXT)
        gGl.DeleteFramebuffersOES(1, &mFramebuffer);
}

void TFrameBuffer::SetRenderTarget(TGLESTextureData* data)
{
    mTarget = data;
    if (!data)
    {
        if (mAttached)
        {
            // This call acts on the bound framebuffer, so the texture is detached before the
            // display's is bound.
            gGl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, mDisplayFramebuffer);
            const GLenum status = gGl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
            if (status != GL_FRAMEBUFFER_COMPLETE_OES)
                oxWriteDbg(str::getFormatted("Failed to connect display framebuffer: 0x%08x", unsigned(status)));
        }
        mAttached = false;
        return;
    }
    // Refused before any GL call, so the framebuffer bound so far stays in use.
    if (data->IsSlow())
    {
        oxWriteDbg(str::getFormatted("ERROR: Attempt to set slow texture (%s) as render target.  Only HW textures "
                                     "can be render targets.  Ignoring request.",
                                     data->mName));
        return;
    }
    if (mFramebuffer == 0)
    {
        oxWriteDbg("ERROR: No framebuffer object to render into.");
        return;
    }
    if (!mAttached)
    {
        // Drawing comes back to the framebuffer it leaves: the display's may change between
        // frames (a window drawn into directly, or the view's framebuffer object).
        GLint bound = 0;
        gGl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        // The object's own framebuffer must not be recorded as the display's, or the way back
        // would lead to itself.
        if (GLuint(bound) != mFramebuffer)
            mDisplayFramebuffer = GLuint(bound);
    }
    // Binding comes first because the attachment goes to the bound framebuffer. A new texture
    // replaces the previous one, so going from texture to texture needs no detaching.
    gGl.BindFramebufferOES(GL_FRAMEBUFFER_OES, mFramebuffer);
    gGl.FramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, data->GetGLName(), 0);
    if (gGl.CheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES)
        mAttached = true;
    else
        oxWriteDbg(str::getFormatted("Failed to connect texture (%s) to frame buffer",
                                     data->mName.empty() ? str("<unnamed>") : data->mName));
}

} // namespace VT51
