// TGlStateCache: a per-thread shadow of the OpenGL ES fixed-function state. The device
// renderer, the device textures and the GL utilities write wanted values here; just before
// each device draw or clear, SynchronizeVtAndGlStates sends exactly the values that differ
// from what the device already holds. Each drawing thread has its own cache.
#pragma once

#include "gles/draw_state_mix.h"
#include "gles/frame_buffer.h"
#include "ox/color.h"
#include "ox/matrix.h"
#include "ox/rect.h"

#include <GLES/gl.h>

#include <cstdint>
#include <vector>

namespace VT51 {

class TGLESTextureData;

class TGlStateCache
{
public:
    static constexpr int kAttribCount = 23;
    // Indices 0 to 3 are client-state arrays, the rest capabilities.
    static constexpr int kClientStateCount = 4;

    // The calling thread's cache, made on the thread's first use (a GL context must be current).
    // Inline: every device state setter asks for it, several times for every sprite drawn.
    static TGlStateCache& GetInstance() { return sInstance ? *sInstance : MakeInstance(); }
    // The calling thread's cache when it has one; null otherwise.
    static TGlStateCache* GetExistingInstance() { return sInstance; }
    // Deletes the calling thread's cache (when its context goes away: a thread that ends, a
    // display that is rebuilt). The next GetInstance reads the device afresh.
    static void DeleteInstance();

    // Index of a capability in the list of 23, or -1 with a debug line.
    static int GlenumToAttribIdx(GLenum capability);

    void SetAttribute(GLenum capability, bool enabled);
    bool IsEnabled(GLenum capability) const;

    // The standard orthographic projection matrix, in the device's layout.
    static TMat4 GetGlOrthoMat(float left, float right, float bottom, float top, float zNear, float zFar);
    // Replaces the top of the projection stack with, or pushes, an orthographic projection.
    void SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    void PushOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Sends every wanted value that differs from the device's.
    void SynchronizeVtAndGlStates();
    // SynchronizeVtAndGlStates for a draw: a pending depth clear is done first when the draw
    // tests or writes depth. Every device draw goes through here.
    void PrepareDraw();

    // Depth writes on or off; sent at once when changed.
    void SetDepthWrite(bool on);
    bool GetDepthWrite() const { return mDepthWrite; }
    // Asks for the current target's depth buffer to be cleared, within the scissor box wanted
    // now. The clear is done just before the first draw that tests or writes depth, or before
    // another target is bound; a frame that never uses depth (all 2D) never clears it, and
    // nothing that draws can tell the difference.
    void ClearDepthWhenNeeded();
    bool IsDepthClearPending() const { return mDepthClearPending; }

    void UpdateTexture();
    void UpdateRenderTarget();
    void UpdateColor();
    void UpdateColorAndAlphaWrite();
    void UpdateAlphaTest();
    // The viewport first: a wanted viewport the device's may stand for (gles/viewport_fold.h)
    // is folded into the projection sent after it.
    void UpdateViewport();
    void UpdateProjection();
    void UpdateModelview();
    void UpdateScissor();
    void UpdateBlendFunc();
    // Sent only while a texture is bound: the mode means nothing to an untextured draw.
    void UpdateTexEnvMode();

    // A texture data is going away: the cache stops naming it (unbinding it when bound).
    void ForgetTexture(TGLESTextureData* data);

    int GetOwningThread() const { return mOwningThread; }
    TFrameBuffer& GetFrameBuffer() { return mFrameBuffer; }
    TGLESTextureData* GetAppliedTexture() const { return mAppliedTexture; }
    TGLESTextureData* GetAppliedRenderTarget() const { return mAppliedRenderTarget; }
    bool IsApplied(int attribIdx) const { return attribIdx >= 0 && attribIdx < kAttribCount && mApplied[attribIdx]; }
    GLenum GetAppliedBlendSrc() const { return mAppliedBlendSrc; }
    GLenum GetAppliedBlendDst() const { return mAppliedBlendDst; }
    GLint GetAppliedTexEnvMode() const { return mAppliedTexEnvMode; }
    // The state mixes this thread's draws were made under.
    TDrawStateMixes& GetDrawStateMixes() { return mDrawStateMixes; }
    const TDrawStateMixes& GetDrawStateMixes() const { return mDrawStateMixes; }

    // Wanted values, written directly by the device side. Rectangles are {left, top, right,
    // bottom} in device pixels, sent as x = left, y = top, width, height.
    TColor32 mWantedColor;
    std::vector<TMat4> mProjectionStack;
    std::vector<TMat4> mModelviewStack;
    std::vector<TRect> mViewportStack;
    std::vector<TRect> mScissorStack;
    TGLESTextureData* mWantedTexture = nullptr;
    // Bottom entry null: the display.
    std::vector<TGLESTextureData*> mRenderTargetStack;
    GLenum mWantedBlendSrc = GL_ONE;
    GLenum mWantedBlendDst = GL_ZERO;
    bool mWantedColorWrite = true;
    bool mWantedAlphaWrite = true;
    GLenum mWantedAlphaFunc = GL_GEQUAL;
    float mWantedAlphaRef = 0.0f;
    // How a texel meets the fragment's colour: GL_MODULATE, or GL_REPLACE for a draw whose
    // colours are all opaque white. Both give the same pixels then (a texel times one is the
    // texel, in every texture format), but the driver's fragment code for GL_REPLACE neither
    // interpolates the colour nor multiplies by it: less work for every pixel a software
    // rasteriser draws. A draw that wants GL_REPLACE asks for it and puts GL_MODULATE back.
    GLint mWantedTexEnvMode = GL_MODULATE;
    // The device pixels the next draw can touch, when the drawing side knows them
    // (gles/draw_bounds.h): a scissor box change that cuts none of them is not sent.
    bool mHasDrawBounds = false;
    TRect mDrawBounds;

    TGlStateCache();
    ~TGlStateCache();
    TGlStateCache(const TGlStateCache&) = delete;
    TGlStateCache& operator=(const TGlStateCache&) = delete;

private:
    static TGlStateCache& MakeInstance();
    // The calling thread's cache (a thread-local pointer: one load to read).
    static thread_local TGlStateCache* sInstance;
    // The pending depth clear, with the scissor state it was asked under; the device is left
    // as the cache holds it.
    void DoPendingDepthClear();

    bool mApplied[kAttribCount];
    bool mWanted[kAttribCount];
    TColor32 mAppliedColor;
    TMat4 mAppliedProjection;
    TMat4 mAppliedModelview;
    TRect mAppliedViewport;
    TRect mAppliedScissor;
    TGLESTextureData* mAppliedTexture = nullptr;
    TGLESTextureData* mAppliedRenderTarget = nullptr;
    GLenum mAppliedBlendSrc = GL_ONE;
    GLenum mAppliedBlendDst = GL_ZERO;
    bool mAppliedColorWrite = true;
    bool mAppliedAlphaWrite = true;
    GLenum mAppliedAlphaFunc = GL_GEQUAL;
    float mAppliedAlphaRef = 0.0f;
    GLint mAppliedTexEnvMode = GL_MODULATE;
    int mOwningThread = 0;
    TFrameBuffer mFrameBuffer;
    bool mDepthWrite = true;
    bool mDepthClearPending = false;
    bool mDepthClearScissoring = false;
    TRect mDepthClearScissor;
    TDrawStateMixes mDrawStateMixes;
};

} // namespace VT51
