// TRenderer: the single entry point through which everything on the screen is drawn. It keeps
// the frame / 2D / render-target state machine, the viewport and clip stacks, the current
// effect, the renderer options and the frame statistics, and routes every vertex draw through
// the effect chain into the draw-batching cache and the device renderer.
//
// A frame:   BeginDraw(); Begin2d(); ...draws...; End2d(); EndDraw(true);
// Nothing else is needed: until a viewport is set and a clipping rectangle pushed, the frame draws
// on the whole target (the screen, or the texture of a render target).
//
// Viewports and clipping rectangles are {left, top, right, bottom} in the target's pixels, origin
// top left, and hold their left and top edges but not their right and bottom ones: pixel (x, y)
// lies inside when left <= x < right and top <= y < bottom, so {0, 0, width, height} is the whole
// screen and {0, 0, width - 1, height - 1} leaves its last row and column out. (FillRect's
// rectangle, by contrast, holds its right and bottom edges.)
//
// The renderer lock is held from a successful BeginDraw (or BeginRenderTarget) to the end of
// EndDraw, the frame's presentation included (or EndRenderTarget); all other calls come from the
// thread that holds it. Another thread's device work (the loader thread's uploads) takes it too.
#pragma once

#include "ox/color.h"
#include "ox/matrix.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vertexset.h"

#include <cstdint>
#include <memory>

namespace VT51 {

class TEffect;
class T2dEffect;
class TTexture;
class TMutex;
class TRendererData;
class TRendererImpl;

// Shows a finished frame on the display. The application shell installs one (swapping the
// window's buffers); without one, frames are drawn and not shown (headless use).
class TPresentHook
{
public:
    virtual ~TPresentHook() = default;
    virtual void Present() = 0;
};
// Installs the hook (null removes it); the caller keeps it alive while installed.
void oxSetPresentHook(TPresentHook* hook);
TPresentHook* oxGetPresentHook();

class TRenderer
{
public:
    enum EDrawType : int32_t
    {
        kPointList = 1,
        kLineList = 2,
        kLineStrip = 3,
        kTriangleList = 4,
        kTriangleStrip = 5,
        kTriangleFan = 6,
    };

    // The one renderer, made on first use (a GL context must be current on the calling thread).
    static TRenderer* GetInstance();
    // The renderer when it exists; null otherwise (never creates it).
    static TRenderer* GetExistingInstance();
    static void ShutDown();

    // --- frame and modes ---
    bool BeginDraw();
    void EndDraw(bool present);
    bool Begin2d();
    void End2d();
    bool In2d() const;
    bool InDraw() const;
    bool BeginRenderTarget(const std::shared_ptr<TTexture>& target);
    void EndRenderTarget();
    bool RenderTargetIsScreen() const;

    // --- first draws ---
    // Draws, invisibly, each mix of device state (texture format, filter, texture mode,
    // blending, scissor box) the 2D drawing can select, so that a driver that builds its drawing
    // code the first time it meets a mix (a software rasteriser: tens of milliseconds a mix)
    // does so during a loading screen rather than in the first frames that show a new picture.
    // Works for about budgetMs a call; true once every mix is drawn. On the drawing thread, in a
    // frame or between frames (it draws no pixel and leaves the drawing state as it was).
    bool WarmUpDrawStates(double budgetMs);
    // The mixes of device state first drawn after the warm-up ended (0: it covered them all).
    uint32_t GetLateDrawStateMixes() const;

    // --- drawing ---
    // visiblePart: for a quad, the part of its texture (texture coordinates {left, top, right,
    // bottom}) outside of which it shows nothing, every texel it can sample there having alpha
    // 0 (an atlas picture's transparent border). With blending that weighs by alpha such texels
    // leave the target as it was, so the draw cache lets quads change places when only those
    // parts lie apart. Null: the whole quad counts. Read during the call only.
    void DrawVertices(EDrawType type, const TVertexSet& set, const float* visiblePart = nullptr);
    void DrawIndexedVertices(EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    void SetEffect(const std::shared_ptr<TEffect>& effect);
    std::shared_ptr<TEffect> GetEffect() const;
    const std::shared_ptr<T2dEffect>& GetDefault2dEffect() const;
    // Fills a rectangle (inclusive right and bottom edges) of the screen / current render target
    // (target null), of a render-target texture, or of a memory texture.
    void FillRect(const TURect& rect, const TColor& color, const std::shared_ptr<TTexture>& target = nullptr);
    void ClearZBuffer(float depth);
    std::shared_ptr<TTexture> GetCaptureTexture() const;
    void SetCaptureTexture(const std::shared_ptr<TTexture>& texture);

    // --- matrices ---
    void SetViewMatrix(const TMat4& m);
    void SetWorldMatrix(const TMat4& m);
    void SetProjectionMatrix(const TMat4& m);
    void GetViewMatrix(TMat4& m) const;
    void GetWorldMatrix(TMat4& m) const;
    void GetProjectionMatrix(TMat4& m) const;
    void SetOrthogonalProjection(float zNear, float zFar);
    TColor GetAmbientColor() const;

    // --- viewport and clipping ---
    // Pushes and pops pair up, but the first viewport set or pushed and the first clipping
    // rectangle pushed stay (a pop with one entry left does nothing); a render target's own
    // rectangles are gone again when it ends. Without any, Get answers the whole target.
    void SetViewport(const TRect& r);
    void PushViewport(const TRect& r);
    void PopViewport();
    TRect GetViewport() const;
    void PushClippingRectangle(const TURect& r);
    void PopClippingRectangle();
    TURect GetClippingRectangle() const;

    // --- options: "fps", "textureswitches", "initcache", "reorder", "width", "height" ---
    void SetOption(const str& name, const str& value);
    str GetOption(const str& name) const;

    // The renderer lock (textures take it around pixel work), the internal state and the device.
    TMutex& GetLock();
    TRendererData* GetData() { return mData; }
    TRendererImpl* GetDevice() { return mDevice; }
    // Draws the batches still pending. (A texture's pixels changing draws the batches that use
    // it by itself: the draw cache hears of it from the texture layer.)
    void Flush();

private:
    TRenderer();
    // A change of viewport, projection or clipping rectangle, or the end of 2D, draws what is
    // pending first, unless it comes out the same afterwards (TDrawCache::HeldInTargetPixels).
    void FlushUnlessHeldInTargetPixels();
    // Where 2D drawing lies on the target while it can be held in the target's pixels (origin
    // is set and returned), or null.
    const TVec2* TargetOrigin(TVec2& origin) const;
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // Fills a rectangle of the current target (the screen or the render target).
    void FillCurrentTarget(TURect rect, const TColor& color);
    // Empties the viewport stack / the clip stack again, back to the whole target: after a
    // bracket that pushed its own on empty stacks, whose first entries would otherwise stay.
    void ForgetRectangles(bool viewport, bool clip);
    // Both draws: indices null for DrawVertices.
    void Draw(EDrawType type, const TVertexSet& set, const uint16_t* indices, int count, const float* visiblePart);

    TRendererData* mData;
    TRendererImpl* mDevice;
};

} // namespace VT51
