// TFrameBuffer: the framebuffer object through which a device texture becomes the target of
// drawing. Each thread's GL state cache owns one and points it at the render target during
// its synchronisation.
#pragma once

#include <GLES/gl.h>

namespace VT51 {

class TGLESTextureData;

class TFrameBuffer
{
public:
    // Remembers the framebuffer bound now as the display's and makes one framebuffer object.
    TFrameBuffer();
    // Deletes the framebuffer object while a context is current.
    ~TFrameBuffer();
    TFrameBuffer(const TFrameBuffer&) = delete;
    TFrameBuffer& operator=(const TFrameBuffer&) = delete;

    // Switches drawing to the texture, or back to the display for null: the framebuffer that
    // was bound when the texture was attached. A slow texture or an incomplete attachment is
    // reported and changes nothing more.
    void SetRenderTarget(TGLESTextureData* data);

    bool IsAttached() const { return mAttached; }
    TGLESTextureData* GetTarget() const { return mTarget; }
    GLuint GetDisplayFramebuffer() const { return mDisplayFramebuffer; }

private:
    GLuint mFramebuffer = 0;
    bool mAttached = false;
    GLuint mDisplayFramebuffer = 0;
    TGLESTextureData* mTarget = nullptr;
};

} // namespace VT51
