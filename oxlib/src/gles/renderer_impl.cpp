/*
 * Carries out the front end's drawing and state calls on OpenGL ES 1.1. Most setters only write
 * wanted values into TGlStateCache or the tops of its matrix, viewport and scissor stacks, which
 * are brought to the driver when something is drawn or cleared; lights, materials and shade mode
 * go to the driver at once. Rectangles are kept as the caller gave them, with y growing downward,
 * and DeviceViewport and DeviceClip turn them into device pixels for the current target. The
 * display has its rows bottom first and needs a flip, a render target does not, so mRenderTarget
 * must be right before any rectangle is worked out. Drawing methods change the stack tops for one
 * draw and put them back afterwards.
 */
#include "gles/renderer_impl.h"

#include "core/render/device_turn.h"
#include "gles/draw_bounds.h"
#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/gl_utils.h"
#include "gles/glestexturedata.h"
#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/platform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <atomic>
#include <limits>

namespace VT51 {

TRendererImpl* TRendererImpl::msInstance = nullptr;

namespace {

bool MapDrawType(int32_t type, GLenum& primitive)
{
    switch (type)
    {
    case TRenderer::kPointList: primitive = GL_POINTS; return true;
    case TRenderer::kLineList: primitive = GL_LINES; return true;
    case TRenderer::kLineStrip: primitive = GL_LINE_STRIP; return true;
    case TRenderer::kTriangleList: primitive = GL_TRIANGLES; return true;
    case TRenderer::kTriangleStrip: primitive = GL_TRIANGLE_STRIP; return true;
    case TRenderer::kTriangleFan: primitive = GL_TRIANGLE_FAN; return true;
    default:
        oxWriteDbg(str::getFormatted(
            "Warning: Illegal type(%d) provided for DrawType in DrawVertices. Aborting DrawVertices.\n", int(type)));
        return false;
    }
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi)
{
    return std::min(std::max(v, lo), hi);
}

// Device rectangle coordinates are signed 16-bit in oxGL::DrawRect.
int16_t ToShort(int64_t v)
{
    // Values out of range stick to the nearest limit instead of wrapping: 40000 becomes 32767,
    // where a plain cast would give a negative coordinate.
    return int16_t(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// A rectangle that lies outside the target must not reach the device with a negative size
// (the device would refuse it and keep the previous box): it becomes empty instead.
TRect NonNegative(TRect r)
{
    // Left and top stay where they are: left 10 with right 4 becomes 10 to 10, a width of 0.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

} // namespace

TGLViewport::TGLViewport(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The edges are clamped one by one, so a viewport partly outside loses only that part: left
    // -10 and width 100 on a target 480 wide give 0 to 90. Without a renderer instance the size
    // stays 0 x 0 and the result is empty.
    uint32_t w = 0, h = 0;
    if (TRendererImpl* device = TRendererImpl::GetInstance())
        device->GetRenderTargetDims(w, h);
    rect.left = Clamp(left, 0, int32_t(w));
    rect.top = Clamp(top, 0, int32_t(h));
    rect.right = Clamp(left + width, 0, int32_t(w));
    rect.bottom = Clamp(top + height, 0, int32_t(h));
}

TRendererImpl::TRendererImpl()
{
    msInstance = this;
    TGlStateCache::GetInstance();
    // The display size starts as the viewport the context has at this moment, so the context must
    // be current before the renderer is made. SetOption and SetDisplaySize can replace it later.
    GLint viewport[4] = {0, 0, 0, 0};
    gGl.GetIntegerv(GL_VIEWPORT, viewport);
    mDisplayWidth = uint32_t(std::max(viewport[2], 0));
    mDisplayHeight = uint32_t(std::max(viewport[3], 0));
    GLint frontFace = GL_CCW;
    // SetCullMode compares against mFrontFace to leave out needless driver calls, so it has to
    // start with the driver's real value.
    gGl.GetIntegerv(GL_FRONT_FACE, &frontFace);
    mFrontFace = GLenum(frontFace);
}

TRendererImpl::~TRendererImpl()
{
    // A newer renderer may have taken over msInstance already; the old one must not clear it then.
    if (msInstance == this)
        msInstance = nullptr;
}

// ---- frame and modes ----

bool TRendererImpl::BeginDraw()
{
    // Done when the frame first uses depth: a 2D frame never clears it.
    TGlStateCache::GetInstance().ClearDepthWhenNeeded();
    return true;
}

void TRendererImpl::EndDraw(bool) {}

bool TRendererImpl::Begin2d()
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SetAttribute(GL_LIGHTING, false);
    cache.SetAttribute(GL_CULL_FACE, false);
    return true;
}

void TRendererImpl::End2d() {}

void TRendererImpl::PostEndDraw(bool present)
{
    // Without a present, a capture request stays pending until a frame that is presented.
    if (!present)
        return;
    // The frame goes to the device now, so it is drawn while the next one is built. A driver
    // that queues until asked (a software one among them) otherwise collects frame after frame
    // in fresh memory, and its page faults cost more than the drawing.
    gGl.Flush();
    mPacer.FrameSent();
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
    {
        // The capture has to come before Present, as the back buffer's content need not survive a
        // swap. Setting the capture texture to null makes each request good for one frame.
        if (TTexturePtr capture = renderer->GetCaptureTexture())
        {
            CaptureDisplay(capture);
            renderer->SetCaptureTexture(nullptr);
        }
    }
    if (TPresentHook* hook = oxGetPresentHook())
        hook->Present();
}

void TRendererImpl::CaptureDisplay(const TTexturePtr& capture)
{
    // With a render target set, the pixels at hand would be the target's and not the display's, so
    // nothing is copied. A slow texture has no GL texture to copy into.
    TGLESTextureData* data = GetGLESTextureData(capture);
    if (!data || data->IsSlow() || mRenderTarget)
        return;
    // Only the part both have in common is copied: a 512 x 512 texture on a 480 x 320 display
    // receives 480 x 320 pixels.
    const int32_t width = int32_t(std::min(capture->GetWidth(), mDisplayWidth));
    const int32_t height = int32_t(std::min(capture->GetHeight(), mDisplayHeight));
    data->CopyFromDisplay(width, height, int32_t(mDisplayHeight));
}

bool TRendererImpl::BeginRenderTarget(const TTexturePtr& target)
{
    // Set before the viewport and clipping calls below, because GetRenderTargetDims and the flip
    // in DeviceViewport and DeviceClip depend on it. A null target ends here with the display as
    // the target.
    mRenderTarget = target;
    if (!target)
        return false;
    TGLESTextureData* data = GetGLESTextureData(target);
    if (!data || data->IsSlow())
    {
        oxWriteDbg(
            str::getFormatted("ERROR: Attempt to set slow texture (%s) as render target.  Only HW textures can be "
                              "render targets.  Ignoring request.",
                              target->GetName()));
        mRenderTarget = nullptr;
        return false;
    }
    // From here on the call needs its EndRenderTarget, which pops this entry together with the
    // viewport and clipping rectangle pushed below. The early returns above push nothing.
    TGlStateCache::GetInstance().mRenderTargetStack.push_back(data);
    const int32_t w = int32_t(target->GetWidth()), h = int32_t(target->GetHeight());
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
    {
        renderer->PushViewport(TRect(0, 0, w, h));
        renderer->PushClippingRectangle(TURect(0, 0, w, h));
    }
    else
    {
        SetViewport(0, 0, w, h);
        SetClipRectangle(TURect(0, 0, w, h));
    }
    return true;
}

void TRendererImpl::EndRenderTarget()
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // The bottom entry is never popped, so one EndRenderTarget too many leaves the stack usable.
    if (cache.mRenderTargetStack.size() > 1)
        cache.mRenderTargetStack.pop_back();
    // The display is the target again before the front end's rectangles come back, so that
    // they are placed on the display.
    mRenderTarget = nullptr;
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
    {
        renderer->PopViewport();
        renderer->PopClippingRectangle();
    }
    cache.mWantedColorWrite = true;
}

// ---- drawing ----

void TRendererImpl::DrawVertices(TRenderer::EDrawType type, const TVertexSet& set, bool opaqueWhite)
{
    // Only this entry point checks for an empty set. A null index pointer with count 0 tells the
    // shared code to draw the vertices in their stored order.
    if (set.GetCount() == 0)
        return;
    InternalDrawVertices(type, set, nullptr, 0, opaqueWhite);
}

void TRendererImpl::DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                                        int count, bool opaqueWhite)
{
    InternalDrawVertices(type, set, indices, count, opaqueWhite);
}

void TRendererImpl::InternalDrawVertices(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                                         int count, bool opaqueWhite)
{
    GLenum primitive = GL_TRIANGLES;
    if (!MapDrawType(type, primitive))
        return;
    // The range check relies on kVert being the first and kPreScaledTransformedLitVert the last of
    // the vertex types; a type added outside that range would be dropped here without a message.
    const auto vertexType = set.GetType();
    if (vertexType < TVertexSet::kVert || vertexType > TVertexSet::kPreScaledTransformedLitVert || !set.GetVertices())
        return;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // The lookup may load the texture on its first use, so it comes before any array or matrix
    // state is changed for this draw. A null result means the draw has no texture.
    cache.mWantedTexture = GetGLESTextureData(mCurrentTexture);
    ApplyGeometry();

    const auto* base = static_cast<const uint8_t*>(set.GetVertices());
    const GLsizei stride = GLsizei(set.GetStride());
    const bool preScaled = vertexType == TVertexSet::kPreScaledTransformedLitVert;
    // Either layout may hold the target's own pixels: drawn under the whole target.
    const bool wholeTarget = preScaled || mTargetPixels;
    cache.SetAttribute(GL_VERTEX_ARRAY, true);
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, true);
    gGl.VertexPointer(3, GL_FLOAT, stride, base);
    if (vertexType == TVertexSet::kVert)
    {
        // Lighting is switched on for this vertex type only, as it is the one that brings normals,
        // and is switched off again at the end of the method.
        cache.SetAttribute(GL_NORMAL_ARRAY, true);
        cache.SetAttribute(GL_LIGHTING, true);
        gGl.NormalPointer(GL_FLOAT, stride, base + offsetof(TVert, normal));
        gGl.TexCoordPointer(2, GL_FLOAT, stride, base + offsetof(TVert, uv));
    }
    else
    {
        const size_t colorOffset =
            preScaled ? offsetof(TPreScaledTransformedLitVert, color) : offsetof(TLitVert, color);
        const size_t uvOffset = preScaled ? offsetof(TPreScaledTransformedLitVert, uv) : offsetof(TLitVert, uv);
        cache.SetAttribute(GL_COLOR_ARRAY, true);
        gGl.ColorPointer(4, GL_UNSIGNED_BYTE, stride, base + colorOffset);
        // Lit vertices (above) get their colour from the lights, so only these may skip it.
        if (opaqueWhite)
            cache.mWantedTexEnvMode = GL_REPLACE;
        gGl.TexCoordPointer(2, GL_FLOAT, stride, base + uvOffset);
    }
    // Remembered because the target pixel branch below may change the test, and the value from
    // before the draw has to come back afterwards.
    const bool scissoring = cache.IsEnabled(GL_SCISSOR_TEST);
    if (wholeTarget)
    {
        uint32_t w = 0, h = 0;
        GetRenderTargetDims(w, h);
        // These vertices hold positions in target pixels, so the viewport covers the whole target
        // and the projection maps one unit to one pixel. The world, view and projection matrices
        // set by the caller stay beneath on the stacks.
        cache.mViewportStack.back() = TRect(0, 0, int32_t(w), int32_t(h));
        PushOrthographicProjection(false);
        cache.mModelviewStack.push_back(TMat4());
        if (mTargetPixels)
        {
            TRect box(0, 0, int32_t(w), int32_t(h));
            if (mTargetPixelsClipped)
            {
                // The projection no longer confines the drawing to the caller's viewport, so the
                // scissor box does it, as the common part of clip and viewport. Clip 0 to 200 and
                // viewport 50 to 300 leave 50 to 200.
                box.Intersect(DeviceClip(), DeviceViewport());
                box = NonNegative(box);
            }
            cache.mScissorStack.back() = box;
            // A viewport smaller than the target cuts too, where the clipping rectangle alone
            // would need no scissor test.
            cache.SetAttribute(GL_SCISSOR_TEST, box != TRect(0, 0, int32_t(w), int32_t(h)));
        }
    }

    // Points may be wider than a pixel: their reach is not known.
    const bool lines = primitive == GL_LINES || primitive == GL_LINE_STRIP;
    // The bounds are computed from the stack tops as they stand now, so this must follow the
    // whole-target changes above. They describe this one mesh, which is why mHasDrawBounds is
    // cleared straight after DrawMesh.
    cache.mHasDrawBounds =
        primitive != GL_POINTS &&
        DeviceBoundsOf(base, set.GetCount(), uint32_t(stride), lines, cache.mModelviewStack.back(),
                       cache.mProjectionStack.back(), cache.mViewportStack.back(), cache.mDrawBounds);
    oxGL::DrawMesh(primitive, base, int(set.GetCount()), mCurrentTexture, indices, count);
    cache.mHasDrawBounds = false;

    if (wholeTarget)
    {
        // Undoes the pushes above in reverse and works the viewport and scissor box out again from
        // the caller's rectangles. Leaving one of them behind would shift or cut the next draw.
        PopOrthographicProjection();
        cache.mModelviewStack.pop_back();
        cache.mViewportStack.back() = DeviceViewport();
        cache.mScissorStack.back() = DeviceClip();
        cache.SetAttribute(GL_SCISSOR_TEST, scissoring);
    }
    // The next draw may use another vertex layout. An array left enabled would make the driver
    // read through a pointer into vertices that may be gone by then.
    cache.SetAttribute(GL_VERTEX_ARRAY, false);
    cache.SetAttribute(GL_NORMAL_ARRAY, false);
    cache.SetAttribute(GL_COLOR_ARRAY, false);
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, false);
    cache.SetAttribute(GL_LIGHTING, false);
    cache.mWantedTexture = nullptr;
    cache.mWantedTexEnvMode = GL_MODULATE;
}

void TRendererImpl::FillRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color,
                             const TTexturePtr& texture)
{
    // Fills by clearing the rectangle where ClearDeviceRect allows it and by drawing it otherwise.
    // Blending is off in both cases, so the colour, alpha included, replaces what was there; the
    // caller's setting is put back on both ways out.
    TGlStateCache& cache = TGlStateCache::GetInstance();
    const bool blending = cache.IsEnabled(GL_BLEND);
    cache.SetAttribute(GL_BLEND, false);
    if (texture)
    {
        // Right and bottom are inclusive here too; the texture data takes exclusive edges.
        if (TGLESTextureData* data = GetGLESTextureData(texture))
            data->FillRect(int32_t(left), int32_t(top), int32_t(right) + 1, int32_t(bottom) + 1, color);
        cache.SetAttribute(GL_BLEND, blending);
        return;
    }
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    // Pushed before ApplyGeometry and SetOrtho so that the caller's matrices are kept below;
    // SetOrtho is meant to change only the pushed projection.
    cache.mModelviewStack.push_back(TMat4());
    cache.mProjectionStack.push_back(TMat4());
    ApplyGeometry();
    // Right and bottom are inclusive edges: the rectangle covers rows top to bottom.
    int64_t y0 = top, y1 = int64_t(bottom) + 1;
    if (!mRenderTarget)
    {
        cache.mViewportStack.back() = TRect(0, 0, int32_t(w), int32_t(h));
        // Turned upside down for the display, whose rows run bottom first.
        y0 = int64_t(h) - 1 - bottom;
        // With a height of 320, rows 10 to 19 become 300 to 310 with an exclusive end: 320 - 1 -
        // 19 = 300 and 320 - 10 = 310, still 10 rows.
        y1 = int64_t(h) - top;
    }
    cache.SetOrtho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
    cache.mWantedColor = TColor32(color);
    // The fill must be plain colour, so the wanted texture is taken away for the rectangle and put
    // back after it.
    TGLESTextureData* savedTexture = cache.mWantedTexture;
    cache.mWantedTexture = nullptr;
    // True means that the rectangle is dealt with, also when nothing of it was visible; only false
    // leads to drawing it.
    if (!ClearDeviceRect(TRect(int32_t(left), int32_t(y0), int32_t(int64_t(right) + 1), int32_t(y1)), w, h))
        oxGL::DrawRect(ToShort(left), ToShort(y0), ToShort(int64_t(right) + 1), ToShort(y1));
    cache.mWantedTexture = savedTexture;
    cache.mViewportStack.back() = DeviceViewport();
    cache.mProjectionStack.pop_back();
    cache.mModelviewStack.pop_back();
    cache.SetAttribute(GL_BLEND, blending);
}

bool TRendererImpl::ClearDeviceRect(const TRect& rect, uint32_t width, uint32_t height)
{
    // Answers false, before changing any state, when a clear could give other pixels than a drawn
    // rectangle. Blending is not among the tests because a clear ignores it, and FillRect has
    // switched it off already.
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // A clear skips these tests where a drawn rectangle would pass through them.
    for (GLenum test : {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP})
        if (cache.IsEnabled(test))
            return false;
    const TRect target(0, 0, int32_t(width), int32_t(height));
    // The rectangle's device pixels are only known when the viewport maps the whole target.
    if (cache.mViewportStack.back() != target)
        return false;
    const bool scissoring = cache.IsEnabled(GL_SCISSOR_TEST);
    TRect box;
    box.Intersect(rect, target);
    if (scissoring)
        box.Intersect(box, cache.mScissorStack.back());
    // Wholly clipped away: there is nothing to clear, and true keeps the caller from drawing it
    // for nothing.
    if (box.right <= box.left || box.bottom <= box.top)
        return true;
    const TRect savedScissor = cache.mScissorStack.back();
    // glClear has no rectangle of its own and is confined by the scissor box alone. The test can
    // stay off only when the box is the whole target.
    cache.SetAttribute(GL_SCISSOR_TEST, box != target);
    cache.mScissorStack.back() = box;
    // The clear goes to the driver directly, so the wanted scissor box and colour mask must have
    // reached it first, or the clear would hit the wrong pixels.
    cache.SynchronizeVtAndGlStates();
    // The colour as its packed bytes give it, so the cleared pixels equal drawn ones.
    const TColor32 packed = cache.mWantedColor;
    gGl.ClearColor(float(packed.Red()) / 255.0f, float(packed.Green()) / 255.0f, float(packed.Blue()) / 255.0f,
                   float(packed.Alpha()) / 255.0f);
    gGl.Clear(GL_COLOR_BUFFER_BIT);
    cache.mScissorStack.back() = savedScissor;
    cache.SetAttribute(GL_SCISSOR_TEST, scissoring);
    return true;
}

void TRendererImpl::ClearZBuffer(float)
{
    // The flag must be copied before ResetClipRectangle drops it. Only a rectangle that had been
    // set is put back; otherwise the clip stays unset and keeps following the size of the current
    // target.
    const TURect clip = mClip;
    const bool clipSet = mClipSet;
    ResetClipRectangle();
    TGlStateCache::GetInstance().ClearDepthWhenNeeded();
    if (clipSet)
        SetClipRectangle(clip);
}

// ---- state ----

void TRendererImpl::SetBlendMode(int32_t mode)
{
    mBlendMode = mode;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // A mode not listed below leaves through the default case, so blending keeps its former state
    // while mBlendMode already holds the new number.
    GLenum src = GL_ONE, dst = GL_ZERO;
    switch (mode)
    {
    case TEffect::kBlendAlpha:
        // The source counts by its alpha and the target by the rest: at alpha 0.25 the pixel
        // becomes a quarter source and three quarters target.
        src = GL_SRC_ALPHA;
        dst = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case TEffect::kBlendOpaque: cache.SetAttribute(GL_BLEND, false); return;
    case TEffect::kBlendAdditiveAlpha:
        src = GL_SRC_ALPHA;
        dst = GL_ONE;
        break;
    case TEffect::kBlendSubtractive:
        // The source itself adds nothing; it only darkens the target by its own brightness. A
        // source of 0.25 over 0.8 gives 0.8 x (1 - 0.25) = 0.6.
        src = GL_ZERO;
        dst = GL_ONE_MINUS_SRC_COLOR;
        break;
    case TEffect::kBlendMultiplicative:
        src = GL_ZERO;
        dst = GL_SRC_COLOR;
        break;
    case TEffect::kBlendCopy:
        src = GL_ONE;
        dst = GL_ZERO;
        break;
    case TEffect::kBlendAdditive:
        src = GL_ONE;
        dst = GL_ONE;
        break;
    default: return;
    }
    cache.SetAttribute(GL_BLEND, true);
    cache.mWantedBlendSrc = src;
    cache.mWantedBlendDst = dst;
}

void TRendererImpl::SetCullMode(int32_t mode)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    if (mode == TEffect::kCullNone)
    {
        cache.SetAttribute(GL_CULL_FACE, false);
        return;
    }
    cache.SetAttribute(GL_CULL_FACE, true);
    // The mode is expressed by changing which winding counts as the front, not by changing the
    // culled side. mFrontFace mirrors the driver, so a FrontFace call made past this method would
    // make the comparison below wrong.
    const GLenum face = mode == TEffect::kCullCounterClockwise ? GL_CCW : GL_CW;
    if (face != mFrontFace)
    {
        gGl.FrontFace(face);
        mFrontFace = face;
    }
}

void TRendererImpl::SetColorWrite(bool on)
{
    TGlStateCache::GetInstance().mWantedColorWrite = on;
}

void TRendererImpl::SetAlphaWrite(bool on)
{
    TGlStateCache::GetInstance().mWantedAlphaWrite = on;
}

void TRendererImpl::SetZBufferTest(bool on)
{
    TGlStateCache::GetInstance().SetAttribute(GL_DEPTH_TEST, on);
}

void TRendererImpl::SetZBufferWrite(bool on)
{
    TGlStateCache::GetInstance().SetDepthWrite(on);
}

bool TRendererImpl::GetZBufferWrite() const
{
    return TGlStateCache::GetInstance().GetDepthWrite();
}

void TRendererImpl::SetAlphaTest(uint8_t threshold)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // With the "greater or equal" comparison used below, a threshold of 0 would let every pixel
    // through, so the test is switched off instead.
    if (threshold == 0)
    {
        cache.SetAttribute(GL_ALPHA_TEST, false);
        return;
    }
    // The exchange lets exactly one caller see false, so the warning is written once per process
    // even if two threads get here together.
    static std::atomic<bool> sWarned{false};
    if (!sWarned.exchange(true))
        oxWriteDbg("WARNING: Alpha testing requested.  Alpha testing is slow on older iPhone hardware.");
    cache.SetAttribute(GL_ALPHA_TEST, true);
    cache.mWantedAlphaFunc = GL_GEQUAL;
    // GL compares alpha in the range 0 to 1: a threshold of 128 becomes about 0.502, which a
    // stored alpha of 128 just passes.
    cache.mWantedAlphaRef = float(threshold) / 255.0f;
}

void TRendererImpl::SetFilteringMode(int32_t mode)
{
    // The mode is handed to the current texture's data and not kept in the renderer, so the
    // texture has to be selected first. Without one the call does nothing.
    if (TGLESTextureData* data = GetGLESTextureData(mCurrentTexture))
        data->SetFilteringMode(mode);
}

void TRendererImpl::SetTextureMapMode(int32_t modeU, int32_t modeV, int32_t)
{
    if (TGLESTextureData* data = GetGLESTextureData(mCurrentTexture))
        data->SetTextureMapMode(modeU, modeV);
}

void TRendererImpl::SetShadeMode(int32_t mode)
{
    // Mode 1 is flat; every other value, unknown ones included, gives smooth shading.
    gGl.ShadeModel(mode == 1 ? GL_FLAT : GL_SMOOTH);
}

void TRendererImpl::SetLight(uint32_t index, const TLight* light)
{
    if (index >= kLightSlots)
        return;
    const GLenum id = GL_LIGHT0 + index;
    if (!light || !light->enabled)
    {
        gGl.Disable(id);
        return;
    }
    gGl.Enable(id);
    // The driver reads four floats from each of these addresses, so r must be followed directly by
    // the other three components in the colour type.
    gGl.Lightfv(id, GL_AMBIENT, &light->ambient.r);
    gGl.Lightfv(id, GL_DIFFUSE, &light->diffuse.r);
    gGl.Lightfv(id, GL_SPECULAR, &light->specular.r);
    switch (light->type)
    {
    case TLight::kDirectional: {
        // A last component of 0 tells GL that this is a direction and not a place. GL applies no
        // attenuation to such a light, so none is set.
        const GLfloat position[4] = {light->direction.x, light->direction.y, light->direction.z, 0.0f};
        gGl.Lightfv(id, GL_POSITION, position);
        break;
    }
    case TLight::kSpot: {
        // A spot light also needs a place and attenuation, hence the fall through into the point
        // light case.
        const GLfloat direction[3] = {light->direction.x, light->direction.y, light->direction.z};
        gGl.Lightfv(id, GL_SPOT_DIRECTION, direction);
        [[fallthrough]];
    }
    case TLight::kPoint: {
        // A last component of 1 makes it a place. GL transforms it by the modelview matrix the
        // driver holds at this call, so the order of light and matrix changes matters.
        const GLfloat position[4] = {light->position.x, light->position.y, light->position.z, 1.0f};
        gGl.Lightfv(id, GL_POSITION, position);
        gGl.Lightf(id, GL_CONSTANT_ATTENUATION, light->attenuation0);
        gGl.Lightf(id, GL_LINEAR_ATTENUATION, light->attenuation1);
        gGl.Lightf(id, GL_QUADRATIC_ATTENUATION, light->attenuation2);
        break;
    }
    default:
        oxWriteDbg(str::getFormatted("ERROR: Illegal light type (%d) given to SetLight.", int(light->type)));
        break;
    }
}

void TRendererImpl::SetMaterial(const TMaterial& material)
{
    // OpenGL ES 1.1 accepts no other face value here; front and back cannot have materials of
    // their own.
    gGl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &material.diffuse.r);
    gGl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &material.ambient.r);
    gGl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &material.specular.r);
    gGl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, &material.emissive.r);
    gGl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, material.power);
}

void TRendererImpl::SetAmbientColor(const TColor& color)
{
    gGl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, &color.r);
}

// ---- geometry ----

TRect TRendererImpl::WholeTarget() const
{
    // The size is asked for at each call, so an unset viewport or clip follows a change of render
    // target or display size by itself.
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    return TRect(0, 0, int32_t(w), int32_t(h));
}

TRect TRendererImpl::GetViewport() const
{
    return mViewportSet ? mViewport : WholeTarget();
}

TURect TRendererImpl::GetClipRectangle() const
{
    if (mClipSet)
        return mClip;
    const TRect whole = WholeTarget();
    return TURect(whole.left, whole.top, whole.right, whole.bottom);
}

TRect TRendererImpl::DeviceViewport() const
{
    // TGLViewport clamps to the target first, then the display's rows are flipped. On a display
    // 320 high, a viewport from y 0 to 100 becomes 220 to 320, the top of the screen counted from
    // below.
    const TRect viewport = GetViewport();
    const TRect r =
        TGLViewport(viewport.left, viewport.top, viewport.right - viewport.left, viewport.bottom - viewport.top).rect;
    if (mRenderTarget)
        return r;
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    return TRect(r.left, int32_t(h) - r.bottom, r.right, int32_t(h) - r.top);
}

TRect TRendererImpl::DeviceClip() const
{
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    const TURect clip = GetClipRectangle();
    TRect r(clip.left, clip.top, clip.right, clip.bottom);
    if (!mRenderTarget)
        r = TRect(r.left, int32_t(h) - r.bottom, r.right, int32_t(h) - r.top);
    // The cut to the target follows the flip. On a display 320 high, a clip from y 100 to 400
    // flips to -80 to 220 and is then cut to 0 to 220.
    TRect clipped;
    clipped.Intersect(r, TRect(0, 0, int32_t(w), int32_t(h)));
    return NonNegative(clipped);
}

void TRendererImpl::ApplyGeometry()
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // Worked out anew before drawing, since the target or the display size may have changed after
    // the rectangles were set: SetDisplaySize, for one, does not touch the stacks.
    cache.mViewportStack.back() = DeviceViewport();
    cache.mScissorStack.back() = DeviceClip();
}

void TRendererImpl::SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Takes edges, not a width and height, and stores them unclamped: SetOrthogonalProjection
    // needs to see how far the viewport reaches beyond the target.
    mViewport = TRect(left, top, right, bottom);
    mViewportSet = true;
    TGlStateCache::GetInstance().mViewportStack.back() = DeviceViewport();
}

void TRendererImpl::ResetViewport()
{
    mViewportSet = false;
    TGlStateCache::GetInstance().mViewportStack.back() = DeviceViewport();
}

void TRendererImpl::SetClipRectangle(const TURect& r)
{
    mClip = r;
    mClipSet = true;
    const TRect whole = WholeTarget();
    // Right and bottom are exclusive: {0, 0, width, height} cuts nothing.
    const bool partial = r.left > 0 || r.right < whole.right || r.top > 0 || r.bottom < whole.bottom;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // The test stays off for a rectangle that cuts nothing. FillRect and InternalDrawVertices read
    // this setting back and restore it, so it has to agree with the clip at all times.
    cache.SetAttribute(GL_SCISSOR_TEST, partial);
    cache.mScissorStack.back() = DeviceClip();
}

void TRendererImpl::ResetClipRectangle()
{
    mClipSet = false;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SetAttribute(GL_SCISSOR_TEST, false);
    cache.mScissorStack.back() = DeviceClip();
}

void TRendererImpl::SetWorldMatrix(const TMat4& m)
{
    mWorld = m;
    // Both setters rebuild the product from the two stored matrices, so world and view may be set
    // in either order. Only the stack top is written, which keeps entries below it intact.
    TGlStateCache::GetInstance().mModelviewStack.back() = mWorld * mView;
}

void TRendererImpl::SetViewMatrix(const TMat4& m)
{
    mView = m;
    TGlStateCache::GetInstance().mModelviewStack.back() = mWorld * mView;
}

void TRendererImpl::SetProjectionMatrix(const TMat4& m)
{
    mProjection = m;
    TGlStateCache::GetInstance().mProjectionStack.back() = m;
}

void TRendererImpl::SetOrthogonalProjection(float zNear, float zFar)
{
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    const TRect viewport = GetViewport();
    const int32_t l = viewport.left, t = viewport.top, r = viewport.right, b = viewport.bottom;
    // DeviceViewport cuts off what lies outside the target, so the same part is taken out of the
    // projection; otherwise the picture would be squeezed into what is left. A viewport from -20
    // to 300 on a target 480 wide gives left 20 and right 320: 300 units on 300 pixels.
    float left = 0.0f, top = 0.0f, right = float(r - l), bottom = float(b - t);
    if (l < 0)
        left = float(-l);
    if (t < 0)
        top = float(-t);
    // On the far side, a viewport from 400 to 500 on a target 480 wide ends at 100 - 20 = 80,
    // which again matches the 80 pixels that are left.
    if (r > int32_t(w))
        right = float((r - l) - (r - int32_t(w)));
    if (b > int32_t(h))
        bottom = float((b - t) - (b - int32_t(h)));
    TMat4 projection;
    // On the display y grows downward. A render target keeps its rows in image order (row 0 is
    // the top of the image, as in every texture), so there y grows upward in device terms.
    if (mRenderTarget)
        projection.Orthogonal(left, right, top, bottom, zNear, zFar);
    else
        projection.Orthogonal(left, right, bottom, top, zNear, zFar);
    SetProjectionMatrix(projection);
}

void TRendererImpl::PushOrthographicProjection(bool useViewport)
{
    uint32_t w = 0, h = 0;
    GetRenderTargetDims(w, h);
    if (useViewport)
    {
        const TRect viewport = GetViewport();
        // A viewport with its edges reversed counts as 0; without the max, the cast would turn the
        // negative size into a huge one.
        w = uint32_t(std::max(viewport.right - viewport.left, 0));
        h = uint32_t(std::max(viewport.bottom - viewport.top, 0));
    }
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // Bottom and top are swapped between the two cases for the same reason as in
    // SetOrthogonalProjection. The matrix goes on the stack only and mProjection is untouched, so
    // PopOrthographicProjection brings the former one back.
    if (mRenderTarget)
        cache.PushOrtho(0.0f, float(w), 0.0f, float(h), mOrthoNear, mOrthoFar);
    else
        cache.PushOrtho(0.0f, float(w), float(h), 0.0f, mOrthoNear, mOrthoFar);
}

void TRendererImpl::PopOrthographicProjection()
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // The last entry must stay, because SetProjectionMatrix writes to the stack top without
    // checking for an empty stack.
    if (cache.mProjectionStack.size() > 1)
        cache.mProjectionStack.pop_back();
}

void TRendererImpl::GetRenderTargetDims(uint32_t& width, uint32_t& height) const
{
    if (mRenderTarget)
    {
        width = mRenderTarget->GetWidth();
        height = mRenderTarget->GetHeight();
    }
    else
    {
        width = mDisplayWidth;
        height = mDisplayHeight;
    }
}

int TRendererImpl::GetMaxTextureSize()
{
    // Asked by the loader thread too, before each texture it makes.
    TakeDeviceTurn();
    GLint deviceMax = 0;
    gGl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMax);
    // The smaller of setting and device limit wins: 2048 against a device limit of 4096 gives
    // 2048, against 1024 it gives 1024. A setting of 0 or less leaves the device limit alone, and
    // a device that reports nothing leaves the setting.
    const int cap = TPlatform::GetConfig("maxtexturesize", "2048").to_int();
    return cap > 0 && (deviceMax <= 0 || cap < deviceMax) ? cap : int(deviceMax);
}

// ---- options ----

void TRendererImpl::SetOption(const str& name, const str& value)
{
    // Negative numbers become 0 and names other than these two are ignored. The stacks are not
    // refreshed here; the next draw does that through ApplyGeometry.
    if (name == "width")
        mDisplayWidth = uint32_t(std::max(value.to_int(), 0));
    else if (name == "height")
        mDisplayHeight = uint32_t(std::max(value.to_int(), 0));
}

str TRendererImpl::GetOption(const str&) const
{
    return str();
}

void TRendererImpl::SetDisplaySize(uint32_t width, uint32_t height)
{
    mDisplayWidth = width;
    mDisplayHeight = height;
}

TGLESTextureData* TRendererImpl::GetGLESTextureData(const TTexturePtr& texture)
{
    if (!texture)
        return nullptr;
    // A texture not loaded yet is loaded on the spot, so the first draw or state call that uses it
    // can take as long as the load. The device data may still be null afterwards, which is why
    // callers check the result.
    if (texture->GetStatus() == TAsset::kNotLoaded)
        texture->InternalLoadNow();
    // Every device data on this platform is a TGLESTextureData (the platform makes no other).
    return static_cast<TGLESTextureData*>(texture->GetDeviceData());
}

} // namespace VT51
