// TRendererImpl: the device side of the renderer. It turns the front end's state (matrices,
// viewport, clip rectangle, render target, texture, blend, cull, depth and alpha settings,
// lights and material) into OpenGL ES 1.1 fixed-function state, almost all of it through the
// calling thread's GL state cache, and draws vertex sets with it.
#pragma once

#include "gles/frame_pacer.h"
#include "ox/color.h"
#include "ox/lighting.h"
#include "ox/matrix.h"
#include "ox/rect.h"
#include "ox/renderer.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "ox/vectors.h"
#include "ox/vertexset.h"

#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace VT51 {

class TGLESTextureData;

// The device viewport rectangle {left, top, right, bottom} clamped to the current target.
struct TGLViewport
{
    TGLViewport(int32_t left, int32_t top, int32_t width, int32_t height);
    TRect rect;
};

class TRendererImpl
{
public:
    // The fixed-function light slots the lit effects fill (GL_LIGHT0 up).
    static constexpr uint32_t kLightSlots = 4;

    TRendererImpl();
    ~TRendererImpl();
    TRendererImpl(const TRendererImpl&) = delete;
    TRendererImpl& operator=(const TRendererImpl&) = delete;

    // The live device renderer, or null.
    static TRendererImpl* GetInstance() { return msInstance; }

    // --- frame and modes ---
    bool BeginDraw();
    void EndDraw(bool present);
    bool Begin2d();
    void End2d();
    void PostEndDraw(bool present);
    bool BeginRenderTarget(const TTexturePtr& target);
    void EndRenderTarget();
    // The texture drawn into, null while drawing to the screen.
    const TTexturePtr& GetRenderTarget() const { return mRenderTarget; }

    // --- drawing ---
    // The vertices are drawn as they are: their packed colours must already be in the byte
    // order the device reads (red, green, blue, alpha in memory), as the draw cache writes them.
    // opaqueWhite: the caller knows every vertex colour of the set is opaque white, so a
    // texture is drawn with its texels as they are (GL_REPLACE, the same pixels as a
    // modulation by white for less work).
    void DrawVertices(TRenderer::EDrawType type, const TVertexSet& set, bool opaqueWhite = false);
    void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count,
                             bool opaqueWhite = false);
    void InternalDrawVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count,
                              bool opaqueWhite);
    // Right and bottom are inclusive. With a texture, its pixels are filled.
    void FillRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color,
                  const TTexturePtr& texture);
    void ClearZBuffer(float depth);

    // --- first draws ---
    // Draws each mix of state the 2D drawing can select (no texture or each pixel format the
    // device textures take, each filter, texture mode, blend mode, with and without a scissor
    // box) once, as a triangle of no area, so that a driver building code for each new mix
    // does it now and not in a shown frame. Works for about budgetMs a call (at least one
    // mix); true once every mix has been drawn, from then on later first mixes are counted.
    bool WarmUpDrawStates(double budgetMs);
    uint32_t GetLateDrawStateMixes() const;

    // --- state ---
    void SetTexture(const TTexturePtr& texture)
    {
        // Most draws bind the texture already bound: no reference-count traffic for them.
        if (texture != mCurrentTexture)
            mCurrentTexture = texture;
    }
    const TTexturePtr& GetTexture() const { return mCurrentTexture; }
    void SetToonEffectTexture(const TTexturePtr& texture) { mToonTexture = texture; }
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const { return mBlendMode; }
    void SetCullMode(int32_t mode);
    void SetColorWrite(bool on);
    void SetAlphaWrite(bool on);
    void SetZBufferTest(bool on);
    void SetZBufferWrite(bool on);
    bool GetZBufferWrite() const;
    void SetAlphaTest(uint8_t threshold);
    void SetFilteringMode(int32_t mode);
    void SetTextureMapMode(int32_t modeU, int32_t modeV, int32_t unused);
    void SetShadeMode(int32_t mode);
    // Sets slot `index` (below kLightSlots) to the light; null or a switched-off light turns the
    // slot off.
    void SetLight(uint32_t index, const TLight* light);
    void SetMaterial(const TMaterial& material);
    void SetAmbientColor(const TColor& color);

    // --- geometry ---
    // The viewport and the clipping rectangle are the whole current target until they are set,
    // and again after a reset.
    void SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void ResetViewport();
    TRect GetViewport() const;
    void SetClipRectangle(const TURect& r);
    void ResetClipRectangle();
    TURect GetClipRectangle() const;
    // While on, the draws' positions are in the whole target's pixels (as a pre-scaled layout's
    // are) whatever the viewport: the draw cache's 2D quads of several windows drawn at once.
    // Clipped by the viewport and clipping rectangle when asked, else by nothing.
    void DrawInTargetPixels(bool on, bool clipped)
    {
        mTargetPixels = on;
        mTargetPixelsClipped = clipped;
    }
    void SetWorldMatrix(const TMat4& m);
    void SetViewMatrix(const TMat4& m);
    void SetProjectionMatrix(const TMat4& m);
    void GetWorldMatrix(TMat4& m) const { m = mWorld; }
    void GetViewMatrix(TMat4& m) const { m = mView; }
    void GetProjectionMatrix(TMat4& m) const { m = mProjection; }
    void SetOrthogonalProjection(float zNear, float zFar);
    void PushOrthographicProjection(bool useViewport);
    void PopOrthographicProjection();
    void GetRenderTargetDims(uint32_t& width, uint32_t& height) const;
    // The largest texture side: the device's, capped by "maxtexturesize" (default 2048).
    static int GetMaxTextureSize();

    // --- options ---
    // "width" and "height" give the display size (the display mode's); the rest is ignored.
    void SetOption(const str& name, const str& value);
    str GetOption(const str& name) const;
    void SetDisplaySize(uint32_t width, uint32_t height);
    void GetDisplaySize(uint32_t& width, uint32_t& height) const
    {
        width = mDisplayWidth;
        height = mDisplayHeight;
    }

    // What keeps the frames sent to the device and not yet drawn to a few.
    const TFramePacer& GetFramePacer() const { return mPacer; }

    // The device data behind a texture (loading it first when needed); null for none.
    static TGLESTextureData* GetGLESTextureData(const TTexturePtr& texture);

private:
    // The state cache's viewport and scissor box for the current target, from the front end's
    // top-left rectangles: turned upside down for the display, clamped to the target.
    TRect DeviceViewport() const;
    TRect DeviceClip() const;
    void ApplyGeometry();
    // Fills the device rectangle {left, bottom row, right, top row} of a target of the size
    // with the state cache's current colour by a scissored clear, the cheapest fill there is;
    // false (nothing done) when a drawn rectangle could come out differently (per-pixel tests
    // on, or a viewport that is not the whole target).
    bool ClearDeviceRect(const TRect& rect, uint32_t width, uint32_t height);
    void CaptureDisplay(const TTexturePtr& capture);

    // The whole current target, {0, 0, width, height}.
    TRect WholeTarget() const;

    TTexturePtr mToonTexture;
    TURect mClip;
    bool mClipSet = false;
    bool mTargetPixels = false;
    bool mTargetPixelsClipped = false;
    TTexturePtr mRenderTarget;
    TTexturePtr mCurrentTexture;
    int32_t mBlendMode = -1;
    TMat4 mWorld, mView, mProjection;
    TRect mViewport;
    bool mViewportSet = false;
    float mOrthoFar = 1.0f;
    float mOrthoNear = -1.0f;
    // Device state set directly (not through the state cache), kept so that an unchanged value
    // is not sent again.
    GLenum mFrontFace = GL_CCW;
    uint32_t mDisplayWidth = 0, mDisplayHeight = 0;
    // The next mix the warm-up draws, and the small textures it draws from.
    uint32_t mWarmUpNext = 0;
    std::vector<std::unique_ptr<TGLESTextureData>> mWarmUpTextures;
    TFramePacer mPacer{EglFences()};

    static TRendererImpl* msInstance;
};

} // namespace VT51
