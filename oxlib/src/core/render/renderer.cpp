/*
 * Runs a frame from BeginDraw to EndDraw and hands state changes and drawing to the device,
 * keeping vertices back in a draw cache on the way. Held drawing belongs to the state it was made
 * under, so matrix, viewport, clip, projection and effect changes send it out first; some of them
 * spare drawing held in the target's pixels. BeginDraw and BeginRenderTarget take the renderer
 * lock when they succeed, and their matching ends give it back. Begin2d and End2d go inside such a
 * block, and draws go between those two. Flags in the shared data record whether the 2D projection
 * and the identity matrices still stand, which decides what Begin2d sets again and whether
 * TargetOrigin can answer.
 */
#include "ox/renderer.h"

#include "core/render/drawwatch_scope.h"
#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "core/render/texturetracker.h"
#include "core/text/glyphatlas.h"
#include "core/text/textcachepages.h"
#include "gles/renderer_impl.h"
#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/platform.h"

#include <algorithm>
#include <atomic>

namespace VT51 {
namespace {

// Null before the first GetInstance and after ShutDown, which deletes it.
TRenderer* sRenderer = nullptr;
// Atomic, so one thread may replace the hook while another reads it. Only the pointer is kept:
// nothing here deletes the hook.
std::atomic<TPresentHook*> sPresentHook{nullptr};
// Frames counted while texture-switch tracing is on.
int32_t sTracedFrames = 0;
// Platform time of the last frame-rate report.
uint32_t sLastReportTime = 0;

} // namespace

void oxSetPresentHook(TPresentHook* hook)
{
    sPresentHook.store(hook);
}

TPresentHook* oxGetPresentHook()
{
    return sPresentHook.load();
}

// ---- life ----

TRenderer* TRenderer::GetInstance()
{
    // Also makes a new renderer when called after ShutDown. GetExistingInstance is the way to ask
    // without creating one.
    if (!sRenderer)
        sRenderer = new TRenderer();
    return sRenderer;
}

TRenderer* TRenderer::GetExistingInstance()
{
    return sRenderer;
}

void TRenderer::ShutDown()
{
    delete sRenderer;
    // Cleared after the delete, so a new GetInstance starts afresh; while the destructor runs,
    // GetExistingInstance still answers the renderer being destroyed.
    sRenderer = nullptr;
}

TRenderer::TRenderer() : mData(new TRendererData()), mDevice(new TRendererImpl())
{
    // The cache draws through the device, so it is made in the body, once both members exist.
    mData->mDrawCache = new TDrawCache(mDevice);
    mData->mDefault2dEffect = T2dEffect::Create();
}

TRenderer::~TRenderer()
{
    TTextureTracker::GetInstance()->Release();
    // The glyph atlas and the text pages kept for later texts go with the device they were
    // made on.
    TGlyphAtlas::GetInstance().Clear();
    TTextCachePages::GetInstance().DropEmptyPages();
    // A frame left open gives its lock back, so the lock is not destroyed while held.
    while (mData->mLock.IsLockedByCallingThread() && mData->mLock.GetLockDepth() > 0)
        mData->mLock.Unlock();
    delete mDevice;
    delete mData;
}

TMutex& TRenderer::GetLock()
{
    return mData->mLock;
}

void TRenderer::Flush()
{
    mData->mDrawCache->Flush();
}

// For changes of viewport, clip or projection and for End2d. Drawing held in the target's pixels
// no longer depends on these; all other held drawing must go out while the old values are in
// force.
void TRenderer::FlushUnlessHeldInTargetPixels()
{
    if (!mData->mDrawCache->HeldInTargetPixels())
        Flush();
}

// Answers where the viewport's corner lies in the target, or null when positions cannot be read as
// pixels. A viewport at left 100, top 50 gives the origin (100, 50). The result points at the
// caller's own origin, so it lives as long as that variable.
const TVec2* TRenderer::TargetOrigin(TVec2& origin) const
{
    const TRendererData& d = *mData;
    // Positions map to the viewport's pixels one to one only in 2D under the viewport's own
    // projection and no world or view matrix; a render target keeps its drawing apart.
    if (!d.mIn2d || !d.m2dProjectionSet || !d.mWorldIsIdentity || !d.mViewIsIdentity || d.mInRenderTarget)
        return nullptr;
    const TRect viewport = mDevice->GetViewport();
    origin = TVec2(float(viewport.left), float(viewport.top));
    return &origin;
}

bool TRenderer::WarmUpDrawStates(double budgetMs)
{
    Flush();
    return mDevice->WarmUpDrawStates(budgetMs);
}

uint32_t TRenderer::GetLateDrawStateMixes() const
{
    return mDevice->GetLateDrawStateMixes();
}

// ---- frame and modes ----

bool TRenderer::BeginDraw()
{
    // Frames do not nest, and a render target block counts as one.
    if (mData->mInDraw || mData->mInRenderTarget)
    {
        oxWriteDbg("ERROR: BeginDraw called inside a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    TTextureTracker::GetInstance()->StartFrame();
    mData->mLock.Lock(-1);
    mData->mInDraw = mDevice->BeginDraw();
    // The lock stays held only when the device began the frame. After a false answer the caller
    // owes no EndDraw, which would refuse anyway.
    if (!mData->mInDraw)
        mData->mLock.Unlock();
    if (mData->mTraceTextureSwitches)
        oxWriteDbg(str::getFormatted("NEW FRAME: %d", sTracedFrames++));
    if (mData->mInDraw && oxDrawWatch::gWatch)
        oxDrawWatch::gWatch->FrameBegins();
    return mData->mInDraw;
}

void TRenderer::EndDraw(bool present)
{
    // A render target sets mInDraw as well, so the second test keeps EndDraw from closing a block
    // that only EndRenderTarget may close.
    if (!mData->mInDraw || mData->mInRenderTarget)
    {
        oxWriteDbg("ERROR: EndDraw called outside of a BeginDraw block!");
        return;
    }
    // Held drawing belongs to this frame and must reach the device before the frame ends.
    Flush();
    TRendererData& d = *mData;
    const uint32_t now = oxGetMsSinceStart();
    // Measures from the previous frame's stamp. At index 0 that is slot (0 + 59) % 60 = 59; adding
    // the ring size first keeps the index from going negative.
    d.mLastFrameDuration =
        now - d.mFrameTimeRing[(d.mRingIndex + TRendererData::kRingSize - 1) % TRendererData::kRingSize];
    d.mFrameTimeRing[d.mRingIndex] = now;
    d.mThrashRing[d.mRingIndex] = TTextureTracker::GetInstance()->GetFrameThrash();
    d.mRingIndex = (d.mRingIndex + 1) % TRendererData::kRingSize;
    // True once in sixty frames, when slots 0 to 59 have all been rewritten and slot 0 holds the
    // oldest stamp. The rate and the thrash figures change only here.
    if (d.mRingIndex == 0)
    {
        // Sixty frames within one millisecond give no rate (and no division by zero).
        if (const uint32_t elapsed = now - d.mFrameTimeRing[0])
            d.mFramesPerSecond = 60000.0f / float(elapsed);
        // Unsigned subtraction stays right when the millisecond counter wraps round. The thrash
        // figures are renewed only when more than a second has passed, even if the ring fills
        // sooner.
        if (now - sLastReportTime > 1000)
        {
            // Sixty 32-bit values can exceed 32 bits: sixty frames of 100,000,000 bytes make
            // 6,000,000,000.
            uint64_t sum = 0;
            uint32_t maximum = 0;
            for (uint32_t thrash : d.mThrashRing)
            {
                sum += thrash;
                maximum = std::max(maximum, thrash);
            }
            d.mMaxThrash = maximum;
            d.mAverageThrash = float(double(sum) / 60.0);
            // The configuration is read only for the line: a lookup by name costs strings.
            if (d.mReportFrameRate)
            {
                const int vram = TPlatform::GetConfig(TPlatform::kVirtualVRAM, "").to_int();
                oxWriteDbg(str::getFormatted(
                    "fps: %5.2f | avg thrash: %9.1fkB  max thrash: %dkB @ virtual VRAM capacity %dMb",
                    d.mFramesPerSecond, d.mAverageThrash / 1024.0f, int(d.mMaxThrash >> 10), vram / 1048576));
            }
            sLastReportTime = now;
        }
    }
    mDevice->EndDraw(present);
    d.mInDraw = false;
    // The frame is sent and shown under the lock too: no other thread's context may use the
    // device while it is.
    mDevice->PostEndDraw(present);
    d.mLock.Unlock();
}

bool TRenderer::Begin2d()
{
    TRendererData& d = *mData;
    if (d.mIn2d)
    {
        oxWriteDbg("Begin2d called when already in Begin2d state");
        return false;
    }
    if (d.mIn3d)
    {
        oxWriteDbg("Begin2d called when already in Begin3d state");
        return false;
    }
    if (!d.mInDraw && !d.mInRenderTarget)
    {
        oxWriteDbg("ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    // Must come before mIn2d is set, because SetEffect does nothing in 2D. That rule also keeps
    // the default effect in place for the whole block.
    SetEffect(d.mDefault2dEffect);
    T2dEffect& e = *d.mDefault2dEffect;
    // The default effect is shared and can be reached through GetDefault2dEffect, so each block
    // puts these settings back rather than inherit what the last user left.
    e.SetColorWrite(true);
    e.SetAlphaWrite(true);
    e.SetTextureMapMode(TBasicEffect::kMapClamp, TBasicEffect::kMapClamp);
    e.SetBlendMode(TEffect::kBlendAlpha);
    e.SetFilteringMode(TBasicEffect::kFilterLinear);
    e.SetDepthTest(false);
    e.SetDepthWrite(false);
    e.SetCullMode(TEffect::kCullNone);
    if (!d.mViewIsIdentity)
    {
        SetViewMatrix(TMat4());
        // Set after the call, since SetViewMatrix clears the flag. The world matrix and the
        // projection below follow the same order.
        d.mViewIsIdentity = true;
    }
    if (!d.mWorldIsIdentity)
    {
        SetWorldMatrix(TMat4());
        d.mWorldIsIdentity = true;
    }
    if (!d.mDeviceIn2d)
        d.mDeviceIn2d = mDevice->Begin2d();
    d.mIn2d = d.mDeviceIn2d;
    if (!d.m2dProjectionSet)
    {
        SetOrthogonalProjection(0.0f, 1.0f);
        d.m2dProjectionSet = true;
    }
    return d.mIn2d;
}

void TRenderer::End2d()
{
    TRendererData& d = *mData;
    if (!d.mIn2d)
    {
        oxWriteDbg("End2d called when not in Begin2d state");
        return;
    }
    // Only reported: the 2D state is still closed, so that a later Begin2d is not refused.
    if (!d.mInDraw && !d.mInRenderTarget)
        oxWriteDbg("ERROR: Calling End2d after EndDraw or EndRenderTarget!");
    // What was drawn in 2D reaches the device before 2D ends, unless it is held in the
    // target's pixels: then the next window's 2D drawing joins it.
    FlushUnlessHeldInTargetPixels();
    mDevice->End2d();
    if (!d.mViewIsIdentity)
        SetViewMatrix(TMat4());
    if (!d.mWorldIsIdentity)
        SetWorldMatrix(TMat4());
    d.mIn2d = false;
}

bool TRenderer::In2d() const
{
    return mData->mIn2d;
}

// True inside a render target block too, not only in a screen frame.
bool TRenderer::InDraw() const
{
    return mData->mInDraw || mData->mInRenderTarget;
}

bool TRenderer::BeginRenderTarget(const std::shared_ptr<TTexture>& target)
{
    Flush();
    TRendererData& d = *mData;
    // A target can be begun only outside a frame and outside another target.
    if (d.mInDraw || d.mInRenderTarget)
        return false;
    d.mLock.Lock(-1);
    d.mInRenderTarget = true;
    // Noted before anything inside the block can push a rectangle, so that EndRenderTarget can
    // tell the block's own entries from the caller's.
    d.mTargetFromNoViewport = d.mViewportStack.empty();
    d.mTargetFromNoClip = d.mClipStack.empty();
    const bool ok = mDevice->BeginRenderTarget(target);
    d.mInRenderTarget = d.mInDraw = ok;
    // A failed begin leaves both flags false and the lock released, so EndRenderTarget must not
    // follow it.
    if (!ok)
        d.mLock.Unlock();
    // The 2D projection depends on the target (a render target keeps image row order).
    d.m2dProjectionSet = false;
    ClearZBuffer(1.0f);
    return d.mInRenderTarget;
}

void TRenderer::EndRenderTarget()
{
    TRendererData& d = *mData;
    if (!d.mInRenderTarget)
    {
        oxWriteDbg("ERROR: EndRenderTarget called outside of a BeginRenderTarget block!");
        return;
    }
    // The held drawing is meant for this target and must go out before the device leaves it.
    Flush();
    mDevice->EndRenderTarget();
    ForgetRectangles(d.mTargetFromNoViewport, d.mTargetFromNoClip);
    d.mInRenderTarget = false;
    d.mInDraw = false;
    d.m2dProjectionSet = false;
    d.mLock.Unlock();
}

bool TRenderer::RenderTargetIsScreen() const
{
    // Also true between frames, when nothing is being drawn.
    return !mData->mInRenderTarget;
}

// ---- drawing ----

void TRenderer::SetEffect(const std::shared_ptr<TEffect>& effect)
{
    // Ignored in 2D, where Begin2d has chosen the effect.
    if (mData->mIn2d)
        return;
    // Held vertices were committed under the old effect. Setting the same effect again costs no
    // flush.
    if (effect != mData->mCurrentEffect)
        Flush();
    mData->mCurrentEffect = effect;
}

std::shared_ptr<TEffect> TRenderer::GetEffect() const
{
    return mData->mCurrentEffect;
}

const std::shared_ptr<T2dEffect>& TRenderer::GetDefault2dEffect() const
{
    return mData->mDefault2dEffect;
}

void TRenderer::DrawVertices(EDrawType type, const TVertexSet& set, const float* visiblePart)
{
    Draw(type, set, nullptr, 0, visiblePart);
}

void TRenderer::DrawIndexedVertices(EDrawType type, const TVertexSet& set, const uint16_t* indices, int count)
{
    Draw(type, set, indices, count, nullptr);
}

// Draws the set once for each effect in the chain that starts at the current one. Null indices
// select the plain path, whatever the count.
void TRenderer::Draw(EDrawType type, const TVertexSet& set, const uint16_t* indices, int count,
                     const float* visiblePart)
{
    TRendererData& d = *mData;
    if (!d.mIn3d && !d.mIn2d)
    {
        oxWriteDbg(indices ? "DrawIndexedVertices called when not in Begin2d or Begin3d state"
                           : "DrawVertices called when not in Begin2d or Begin3d state");
        return;
    }
    TEffect* effect = d.mCurrentEffect.get();
    if (!effect)
        return;
    // Changed effect settings must not reach vertices already held, so those go out before Commit
    // passes the new settings on.
    if (effect->CheckDirty())
        Flush();
    TVec2 origin;
    while (effect)
    {
        // The inner SetTexture loads the texture if needed and picks an animation's current frame.
        // Its answer is valid only until the next such call, so it is handed straight to the
        // device.
        mDevice->SetTexture(d.SetTexture(effect->GetTexture()));
        // Commit answers whether the cache should draw the vertices; on false the effect draws
        // them itself.
        if (effect->Commit(mDevice, mData))
        {
            if (indices)
                d.mDrawCache->DrawIndexedVertices(type, set, indices, count);
            else
                // Texels of alpha 0 still write depth.
                d.mDrawCache->DrawVertices(type, set, effect->GetDepthWrite() ? nullptr : visiblePart,
                                           TargetOrigin(origin));
        }
        else
        {
            // The effect draws on its own, after what is pending.
            d.mDrawCache->Flush();
            effect->Draw(mData, type, set, indices, indices ? count : 0);
        }
        effect = effect->GetNext().get();
        // The next pass commits other state, so this pass's vertices go out first. The last pass
        // stays in the cache, where later draws may join it.
        if (effect)
            Flush();
    }
}

void TRenderer::FillRect(const TURect& rect, const TColor& color, const std::shared_ptr<TTexture>& target)
{
    // Earlier drawing must lie beneath the fill, which goes to the device directly and not through
    // the cache.
    Flush();
    if (!target)
    {
        FillCurrentTarget(rect, color);
        return;
    }
    const int32_t w = int32_t(target->GetWidth()), h = int32_t(target->GetHeight());
    if (target->IsRenderTarget())
    {
        // Noted before the pushes below. BeginRenderTarget would find the stacks already filled,
        // so its own record cannot serve here.
        const bool noViewport = mData->mViewportStack.empty(), noClip = mData->mClipStack.empty();
        PushViewport(TRect(0, 0, w, h));
        PushClippingRectangle(TURect(0, 0, w, h));
        if (BeginRenderTarget(target))
        {
            FillCurrentTarget(rect, color);
            EndRenderTarget();
        }
        else
        {
            // This happens, among other cases, inside an open frame, where BeginRenderTarget
            // always refuses.
            oxWriteDbg("Attempt to draw to a render target texture with FillRect, and BeginRenderTarget() failed");
        }
        PopClippingRectangle();
        PopViewport();
        // The pops leave the last entry on each stack, so stacks that were empty before are
        // emptied here.
        ForgetRectangles(noViewport, noClip);
        return;
    }
    // Checked before the casts below, which would turn a negative right or bottom into a huge
    // unsigned number.
    if (rect.left > w || rect.top > h || rect.right < 0 || rect.bottom < 0)
        return;
    // Cuts the rectangle to the texture: (-5, 2, 300, 40) on a 256 by 32 texture fills (0, 2, 256,
    // 32).
    mDevice->FillRect(uint32_t(std::max(rect.left, 0)), uint32_t(std::max(rect.top, 0)),
                      uint32_t(std::min(rect.right, w)), uint32_t(std::min(rect.bottom, h)), color, target);
    // A device fill leaves the 2D projection counted as unset: the next Begin2d sets it again, and
    // until then TargetOrigin answers null.
    mData->m2dProjectionSet = false;
}

// The rectangle is relative to the viewport. With a viewport of (100, 50, 300, 250), the rectangle
// (-10, 0, 50, 20) moves to (90, 50, 150, 70) and is cut to (100, 50, 150, 70).
void TRenderer::FillCurrentTarget(TURect rect, const TColor& color)
{
    const TRect viewport = mDevice->GetViewport();
    const TRect moved(rect.left + viewport.left, rect.top + viewport.top, rect.right + viewport.left,
                      rect.bottom + viewport.top);
    TRect r;
    r.Intersect(moved, viewport);
    if (r.right < r.left || r.bottom < r.top)
        return;
    uint32_t tw = 0, th = 0;
    mDevice->GetRenderTargetDims(tw, th);
    const int32_t w = int32_t(tw), h = int32_t(th);
    // The viewport may reach beyond the target, so the result is cut a second time, to the
    // target's size.
    if (r.left > w || r.top > h || r.right < 0 || r.bottom < 0)
        return;
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, w);
    r.bottom = std::min(r.bottom, h);
    mDevice->FillRect(uint32_t(r.left), uint32_t(r.top), uint32_t(r.right), uint32_t(r.bottom), color, nullptr);
    mData->m2dProjectionSet = false;
}

void TRenderer::ClearZBuffer(float depth)
{
    // Held drawing must still be tested against the old depth values.
    Flush();
    mDevice->ClearZBuffer(depth);
}

std::shared_ptr<TTexture> TRenderer::GetCaptureTexture() const
{
    return mData->mCaptureTexture;
}

void TRenderer::SetCaptureTexture(const std::shared_ptr<TTexture>& texture)
{
    if (!texture)
    {
        mData->mCaptureTexture = nullptr;
        return;
    }
    // Only a device texture of the screen's size can hold a copy of the screen.
    uint32_t w = 0, h = 0;
    mDevice->GetDisplaySize(w, h);
    // A texture that does not fit is ignored, and the earlier capture texture stays.
    if (texture->GetWidth() == w && texture->GetHeight() == h && texture->GetDeviceData())
        mData->mCaptureTexture = texture;
}

// ---- matrices ----

void TRenderer::SetViewMatrix(const TMat4& m)
{
    // A full flush, even for drawing held in the target's pixels. The same holds for the world and
    // projection matrices.
    Flush();
    mData->mViewIsIdentity = false;
    mDevice->SetViewMatrix(m);
}

void TRenderer::SetWorldMatrix(const TMat4& m)
{
    Flush();
    mData->mWorldIsIdentity = false;
    mDevice->SetWorldMatrix(m);
}

void TRenderer::SetProjectionMatrix(const TMat4& m)
{
    Flush();
    mData->m2dProjectionSet = false;
    mDevice->SetProjectionMatrix(m);
}

void TRenderer::GetViewMatrix(TMat4& m) const
{
    mDevice->GetViewMatrix(m);
}

void TRenderer::GetWorldMatrix(TMat4& m) const
{
    mDevice->GetWorldMatrix(m);
}

void TRenderer::GetProjectionMatrix(TMat4& m) const
{
    mDevice->GetProjectionMatrix(m);
}

void TRenderer::SetOrthogonalProjection(float zNear, float zFar)
{
    FlushUnlessHeldInTargetPixels();
    // Cleared for any caller's depth range; Begin2d sets the flag again after its own call.
    mData->m2dProjectionSet = false;
    mDevice->SetOrthogonalProjection(zNear, zFar);
}

TColor TRenderer::GetAmbientColor() const
{
    return mData->mAmbientColor;
}

// ---- viewport and clipping ----

void TRenderer::SetViewport(const TRect& r)
{
    auto& stack = mData->mViewportStack;
    if (stack.empty())
    {
        stack.push_back(r);
        mData->m2dProjectionSet = false;
        FlushUnlessHeldInTargetPixels();
    }
    else if (stack.back() != r)
    {
        mData->m2dProjectionSet = false;
        FlushUnlessHeldInTargetPixels();
        // The top entry mirrors the current viewport, so a change replaces it instead of adding
        // one. The flush above comes before the device changes.
        stack.back() = r;
    }
    mDevice->SetViewport(r.left, r.top, r.right, r.bottom);
}

void TRenderer::PushViewport(const TRect& r)
{
    // Pushes a copy of the current viewport, which SetViewport then overwrites with r. On an empty
    // stack this leaves r alone, with no entry for the viewport before it.
    mData->mViewportStack.push_back(mDevice->GetViewport());
    SetViewport(r);
}

void TRenderer::PopViewport()
{
    auto& stack = mData->mViewportStack;
    // The last entry is never popped; ForgetRectangles removes it and resets the device.
    if (stack.size() < 2)
        return;
    // Writes the entry below over the top one while restoring it, so the two are equal and
    // dropping the top loses nothing. From [A, B] the stack becomes [A, A], then [A].
    SetViewport(stack[stack.size() - 2]);
    stack.pop_back();
}

TRect TRenderer::GetViewport() const
{
    return mDevice->GetViewport();
}

void TRenderer::PushClippingRectangle(const TURect& r)
{
    FlushUnlessHeldInTargetPixels();
    mData->mClipStack.push_back(r);
    mDevice->SetClipRectangle(r);
}

void TRenderer::PopClippingRectangle()
{
    auto& stack = mData->mClipStack;
    if (stack.size() < 2)
        return;
    FlushUnlessHeldInTargetPixels();
    stack.pop_back();
    TURect top = stack.back();
    // Works on a copy, so the stack keeps the rectangle as it was pushed.
    top.Check();
    mDevice->SetClipRectangle(top);
}

TURect TRenderer::GetClippingRectangle() const
{
    // With nothing pushed, the device's own rectangle is the answer.
    return mData->mClipStack.empty() ? mDevice->GetClipRectangle() : mData->mClipStack.back();
}

// Empties the stacks named by the flags and puts the device back to its defaults. Callers pass
// true only for a stack that was empty when their work began, so rectangles set earlier survive.
void TRenderer::ForgetRectangles(bool viewport, bool clip)
{
    TRendererData& d = *mData;
    if (viewport && !d.mViewportStack.empty())
    {
        Flush();
        d.mViewportStack.clear();
        d.m2dProjectionSet = false;
        mDevice->ResetViewport();
    }
    if (clip && !d.mClipStack.empty())
    {
        Flush();
        d.mClipStack.clear();
        mDevice->ResetClipRectangle();
    }
}

// ---- options ----

void TRenderer::SetOption(const str& name, const str& value)
{
    const int v = value.to_int();
    if (name == "fps")
        mData->mReportFrameRate = v != 0;
    else if (name == "textureswitches")
        mData->mTraceTextureSwitches = v != 0;
    else if (name == "initcache")
    {
        // This option and "reorder" concern the draw cache alone and return at once; the others go
        // on to the device, even those also recorded here.
        mData->mDrawCache->CheckBuffer();
        return;
    }
    else if (name == "reorder")
    {
        mData->mDrawCache->SetReordering(v != 0);
        return;
    }
    else if (name == "width")
        mData->mWidth = v;
    else if (name == "height")
        mData->mHeight = v;
    mDevice->SetOption(name, value);
}

str TRenderer::GetOption(const str& name) const
{
    return mDevice->GetOption(name);
}

} // namespace VT51
