// Pixel copies between device textures, memory (slow) textures and the display.
#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/gl_utils.h"
#include "gles/glestexturedata.h"
#include "gles/renderer_impl.h"
#include "ox/oxos.h"
#include "ox/rawmemorycache.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"

#include <algorithm>
#include <cstring>

namespace VT51 {
namespace {

// The display's size in pixels.
void DisplaySize(uint32_t& width, uint32_t& height)
{
    // Without a device renderer the bottom entry of the viewport stack gives the size. Negative
    // extents become 0 rather than wrapping to huge unsigned values.
    if (TRendererImpl* device = TRendererImpl::GetInstance())
    {
        device->GetDisplaySize(width, height);
        return;
    }
    const TRect& viewport = TGlStateCache::GetInstance().mViewportStack.front();
    width = uint32_t(std::max(viewport.Width(), 0));
    height = uint32_t(std::max(viewport.Height(), 0));
}

// The rectangle of a copy to (x, y) of a surface of the given size: the source rectangle
// shortened so that it fits; false when nothing is left.
bool FitInto(int x, int y, TRect& rect, uint32_t width, uint32_t height)
{
    if (x < 0 || y < 0)
        return false;
    // With a surface 64 wide, x = 50 and a source from 10 to 40, right becomes min(40, 64 - 50 +
    // 10) = 24, leaving 14 columns for 50 to 63. The sums are made in 64 bits so that an x beyond
    // the width gives a negative result instead of wrapping.
    rect.right = std::min<int64_t>(rect.right, int64_t(width) - x + rect.left);
    rect.bottom = std::min<int64_t>(rect.bottom, int64_t(height) - y + rect.top);
    return rect.right > rect.left && rect.bottom > rect.top;
}

// Saves a set of the state cache's switches and puts them back on destruction.
class TSavedAttributes
{
public:
    TSavedAttributes(TGlStateCache& cache, std::initializer_list<GLenum> capabilities) : mCache(cache)
    {
        for (GLenum capability : capabilities)
        {
            // Capabilities past the eighth are neither saved nor restored; the list used in the
            // copy below has exactly eight.
            if (mCount < kMax)
            {
                mCapabilities[mCount] = capability;
                mEnabled[mCount++] = cache.IsEnabled(capability);
            }
        }
    }
    ~TSavedAttributes()
    {
        // This writes wanted values only; the device receives them at the next synchronization.
        for (int i = 0; i < mCount; ++i)
            mCache.SetAttribute(mCapabilities[i], mEnabled[i]);
    }
    TSavedAttributes(const TSavedAttributes&) = delete;
    TSavedAttributes& operator=(const TSavedAttributes&) = delete;

private:
    static constexpr int kMax = 8;
    TGlStateCache& mCache;
    GLenum mCapabilities[kMax] = {};
    bool mEnabled[kMax] = {};
    int mCount = 0;
};

} // namespace

// Offers the rectangle as tightly packed rows, the layout the texture upload below needs. The
// whole image is used in place; a smaller part is gathered into a block of the raw memory cache.
// When there are no slow pixels or the rectangle lies outside them, no pixels are set, so users
// must test mPixels first.
TGLESTextureData::TSlowTextureSubRegion::TSlowTextureSubRegion(const TRect& rect, const TGLESTextureData& data)
{
    const TColor32* slow = data.mSlowPixels;
    const int32_t iw = int32_t(data.mInternalWidth), ih = int32_t(data.mInternalHeight);
    if (!slow)
        return;
    if (rect == TRect(0, 0, iw, ih))
    {
        mPixels = slow;
        mWidth = uint32_t(iw);
        mHeight = uint32_t(ih);
        return;
    }
    if (rect.left < 0 || rect.top < 0 || rect.right > iw || rect.bottom > ih || rect.right <= rect.left ||
        rect.bottom <= rect.top)
    {
        oxWriteDbg("ERROR : TSlowTextureSubRegion() called with source rect outside of slow texture.");
        return;
    }
    mWidth = uint32_t(rect.Width());
    mHeight = uint32_t(rect.Height());
    // The block stays locked until the destructor runs, and mInCache tells the destructor that
    // there is a lock to release.
    uint8_t* block = TRawMemoryCache::GetInstance()->LockCache(mWidth * mHeight * 4);
    mInCache = true;
    // The destination offset counts bytes, the source offset pixels. For the rectangle (2, 3) to
    // (6, 5) of an image 16 wide, row 0 starts at pixel 3 * 16 + 2 = 50 and copies 16 bytes.
    for (uint32_t row = 0; row < mHeight; ++row)
        std::memcpy(block + size_t(row) * mWidth * 4, slow + (size_t(rect.top) + row) * size_t(iw) + size_t(rect.left),
                    size_t(mWidth) * 4);
    mPixels = reinterpret_cast<const TColor32*>(block);
}

TGLESTextureData::TSlowTextureSubRegion::~TSlowTextureSubRegion()
{
    if (mInCache)
        TRawMemoryCache::GetInstance()->UnlockCache();
}

// Copies pixel by pixel between two memory images. The position may be negative and the source
// rectangle may reach outside its image: the destination is clipped before the loops, the source
// is tested inside them.
void TGLESTextureData::BlitMemory(int x, int y, const TRect& source, const TColor32* sourcePixels, uint32_t sourceWidth,
                                  uint32_t sourceHeight, TColor32* destPixels, uint32_t destWidth, uint32_t destHeight,
                                  bool useWriteMasks)
{
    if (!sourcePixels || !destPixels)
        return;
    uint32_t mask = 0xFFFFFFFFu;
    // The mask holds the bits that may change, alpha being the top byte. A thread without a cache
    // has no write switches, so everything is written; asking for the existing instance avoids
    // creating one for a pure memory copy.
    if (useWriteMasks)
    {
        if (const TGlStateCache* cache = TGlStateCache::GetExistingInstance())
            mask = (cache->mWantedColorWrite ? 0x00FFFFFFu : 0u) | (cache->mWantedAlphaWrite ? 0xFF000000u : 0u);
    }
    // The destination rectangle, clipped to the destination.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + source.Width(), destWidth);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + source.Height(), destHeight);
    for (int64_t dy = top; dy < bottom; ++dy)
    {
        const int64_t sy = source.top + (dy - y);
        // Source rows outside the source image leave the destination as it was.
        if (sy < 0 || sy >= int64_t(sourceHeight))
            continue;
        for (int64_t dx = left; dx < right; ++dx)
        {
            // Columns clipped at the left are skipped in the source too: with x = -3 and
            // source.left = 10, dx starts at 0 and reads column 13.
            const int64_t sx = source.left + (dx - x);
            if (sx < 0 || sx >= int64_t(sourceWidth))
                continue;
            TColor32& out = destPixels[size_t(dy) * destWidth + size_t(dx)];
            const uint32_t in = sourcePixels[size_t(sy) * sourceWidth + size_t(sx)].value;
            // With alpha writes off the mask is 0x00FFFFFF, so 0x80112233 over 0xFF000000 gives
            // 0xFF112233.
            out.value = (in & mask) | (out.value & ~mask);
        }
    }
}

// Chooses the copy by where each side keeps its pixels. A null source means the whole image, a
// null destination the display.
void TGLESTextureData::CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination)
{
    TRect rect = source ? *source : TRect(0, 0, int32_t(mWidth), int32_t(mHeight));
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (!destination)
    {
        if (IsSlow())
            CopySlowTextureToDisplay(x, y, rect);
        else
            CopyGpuTextureToDisplay(x, y, rect);
        return;
    }
    const TSurfaceTexturePtr surface = TSurfaceTexture::FromTexture(destination);
    auto* dest = surface ? static_cast<TGLESTextureData*>(surface->GetDeviceData()) : nullptr;
    if (!dest)
        return;
    // Both calls come before the storage tests and before the slow pixel pointers are read, so the
    // choice rests on the state they leave behind.
    WillBeRead();
    dest->WillChange();
    if (!IsSlow() && !dest->IsSlow())
        CopyGpuTextureToGpuTexure(x, y, rect, *dest);
    else if (!IsSlow())
        CopyGpuTextureToSlowTexture(x, y, rect, *dest);
    else if (!dest->IsSlow())
        CopySlowTextureToGpuTexure(x, y, rect, *dest);
    else
        BlitMemory(x, y, rect, mSlowPixels, mInternalWidth, mInternalHeight, dest->mSlowPixels, dest->mInternalWidth,
                   dest->mInternalHeight, true);
}

// Clips to the renderer's clipping rectangle when that is not empty, and otherwise to the whole
// display.
void TGLESTextureData::CopyGpuTextureToDisplay(int x, int y, const TRect& rect)
{
    uint32_t width = 0, height = 0;
    DisplaySize(width, height);
    TRect clip(0, 0, int32_t(width), int32_t(height));
    if (const TRenderer* renderer = TRenderer::GetExistingInstance())
    {
        const TURect r = renderer->GetClippingRectangle();
        if (r.left < r.right && r.top < r.bottom)
            clip = TRect(r.left, r.top, r.right, r.bottom);
    }
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // A null entry names the display; the shared drawing routine also looks at it to decide which
    // way up to draw.
    cache.mRenderTargetStack.push_back(nullptr);
    CopyGpuTextureToCurrentRenderTarget(x, y, rect, width, height, clip);
    cache.mRenderTargetStack.pop_back();
}

void TGLESTextureData::CopySlowTextureToDisplay(int x, int y, const TRect& rect)
{
    // Staged through a device texture as large as the rectangle's far corner.
    TGLESTextureData staging;
    staging.SetFlag(kHasAlpha, HasAlpha());
    // The staging texture shares the source's coordinates, so the same rectangle serves for both
    // steps. A rectangle (100, 50) to (132, 82) asks for a 132 x 82 texture, of which only the 32
    // x 32 part is filled and drawn. If no device texture results, nothing is drawn.
    if (!staging.CreateTexture(uint32_t(rect.right), uint32_t(rect.bottom), false) || staging.IsSlow())
        return;
    CopySlowTextureToGpuTexure(rect.left, rect.top, rect, staging);
    staging.CopyGpuTextureToDisplay(x, y, rect);
}

void TGLESTextureData::CopyGpuTextureToGpuTexure(int x, int y, const TRect& rect, TGLESTextureData& dest)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.mRenderTargetStack.push_back(&dest);
    CopyGpuTextureToCurrentRenderTarget(x, y, rect, dest.mInternalWidth, dest.mInternalHeight,
                                        TRect(0, 0, int32_t(dest.mInternalWidth), int32_t(dest.mInternalHeight)));
    cache.mRenderTargetStack.pop_back();
}

// Draws the rectangle as one textured quad into the target on top of the stack, which the caller
// must have pushed. All early returns come before the first state change, so each push below meets
// its pop at the end.
void TGLESTextureData::CopyGpuTextureToCurrentRenderTarget(int x, int y, const TRect& rect, uint32_t targetWidth,
                                                           uint32_t targetHeight, const TRect& clip)
{
    const TRect moved(x, y, x + rect.Width(), y + rect.Height());
    TRect drawn;
    drawn.Intersect(moved, clip);
    if (drawn.right <= drawn.left || drawn.bottom <= drawn.top || drawn.left < 0 || drawn.top < 0)
        return;
    if (mInternalWidth == 0 || mInternalHeight == 0)
        return;

    TGlStateCache& cache = TGlStateCache::GetInstance();
    // For a display 480 high, drawn rows 10 to 30 become scissor rows 450 to 470, counted from the
    // bottom.
    const bool toDisplay = cache.mRenderTargetStack.back() == nullptr;
    const int32_t tw = int32_t(targetWidth), th = int32_t(targetHeight);
    // Device rows of the display run bottom first; a texture keeps image rows.
    const TRect scissor = toDisplay ? TRect(drawn.left, th - drawn.bottom, drawn.right, th - drawn.top) : drawn;
    // Colour and normal arrays are turned off as well, so the quad takes the constant colour and
    // doesn't read arrays left pointed at by earlier draws. The destructor restores all eight
    // switches on return.
    TSavedAttributes saved(cache, {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_LIGHTING,
                                   GL_COLOR_ARRAY, GL_NORMAL_ARRAY});
    for (GLenum off :
         {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_COLOR_ARRAY, GL_NORMAL_ARRAY})
        cache.SetAttribute(off, false);
    cache.SetAttribute(GL_SCISSOR_TEST, true);
    cache.mViewportStack.push_back(TRect(0, 0, tw, th));
    cache.mScissorStack.push_back(scissor);
    // The display's projection puts y = 0 at the top edge. A texture's puts it at device row 0,
    // which holds the first image row, so the same quad coordinates serve both.
    if (toDisplay)
        cache.PushOrtho(0.0f, float(tw), float(th), 0.0f, -1.0f, 1.0f);
    else
        cache.PushOrtho(0.0f, float(tw), 0.0f, float(th), -1.0f, 1.0f);
    cache.mModelviewStack.push_back(TMat4());
    const bool colorWrite = cache.mWantedColorWrite, alphaWrite = cache.mWantedAlphaWrite;
    // Both write switches go on and the colour is opaque white, so that modulation leaves the
    // texels unchanged.
    cache.mWantedColorWrite = cache.mWantedAlphaWrite = true;
    const TColor32 savedColor = cache.mWantedColor;
    cache.mWantedColor = TColor32(255, 255, 255, 255);
    // Read before the two texture setters, so the caller's value is put back even if they change
    // the wanted texture.
    TGLESTextureData* savedTexture = cache.mWantedTexture;
    // Copies are texel for pixel: nearest filtering and clamping, which stay with the texture.
    SetFilteringMode(0);
    SetTextureMapMode(0, 0);
    cache.mWantedTexture = this;

    // Texture coordinates in the device texture, so a partly filled texture copies its pixels
    // one to one; a rectangle clipped at its left or top starts further into the source.
    const float iw = float(mInternalWidth), ih = float(mInternalHeight);
    // With x = -5, rect.left = 20 and a clip starting at 0, moved.left is -5 and drawn.left is 0,
    // so sampling starts at source column 25.
    const int32_t sourceLeft = rect.left + (drawn.left - moved.left);
    const int32_t sourceTop = rect.top + (drawn.top - moved.top);
    oxGL::DrawTexturedRect(int16_t(drawn.left), int16_t(drawn.top), int16_t(drawn.right), int16_t(drawn.bottom),
                           float(sourceLeft) / iw, float(sourceTop) / ih, float(sourceLeft + drawn.Width()) / iw,
                           float(sourceTop + drawn.Height()) / ih);

    // Only the cache's wanted values are put back; the quad has already been issued, and the
    // device follows at the next synchronization.
    cache.mWantedTexture = savedTexture;
    cache.mWantedColor = savedColor;
    cache.mWantedColorWrite = colorWrite;
    cache.mWantedAlphaWrite = alphaWrite;
    cache.mModelviewStack.pop_back();
    cache.mProjectionStack.pop_back();
    cache.mScissorStack.pop_back();
    cache.mViewportStack.pop_back();
}

// Copies the top left width x height pixels of the display into this device texture. It sets no
// render target itself, so the rows come from the framebuffer bound at the time of the copy.
void TGLESTextureData::CopyFromDisplay(int32_t width, int32_t height, int32_t displayHeight)
{
    if (IsSlow() || mGLName == 0)
        return;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    BindForUpload();
    // The display's rows run bottom first, a texture's top first: copy row by row, turned.
    for (int32_t y = 0; y < height; ++y)
        gGl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, height - 1 - y, 0, displayHeight - height + y, width, 1);
    cache.mWantedTexture = saved;
}

void TGLESTextureData::CopyGpuTextureToSlowTexture(int x, int y, const TRect& rect, TGLESTextureData& dest)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // OpenGL ES cannot read a texture's pixels back directly, so the texture is made the render
    // target and read as a framebuffer.
    cache.mRenderTargetStack.push_back(this);
    CopyCurrentRenderTargetToSlowTexture(x, y, rect, dest);
    cache.mRenderTargetStack.pop_back();
}

void TGLESTextureData::CopyCurrentRenderTargetToSlowTexture(int x, int y, const TRect& rect, TGLESTextureData& dest)
{
    TRect fitted = rect;
    if (!dest.mSlowPixels || !FitInto(x, y, fitted, dest.mInternalWidth, dest.mInternalHeight))
        return;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // The pushed target reaches the device only here. The test after it must follow, since a
    // failed attachment would make the read return another surface's pixels.
    cache.SynchronizeVtAndGlStates();
    if (!cache.GetFrameBuffer().IsAttached() || cache.GetFrameBuffer().GetTarget() != this)
        return;
    // Reading starts at the destination's pixel (x, y) with its full width as the row length, so
    // pixels beside the rectangle are kept. No rows are turned, as both sides hold the top row
    // first.
    TColor32* first = dest.mSlowPixels + size_t(y) * dest.mInternalWidth + size_t(x);
    oxGL::ReadPixelsIntoSubImage(fitted.left, fitted.top, fitted.Width(), fitted.Height(), int(dest.mInternalWidth), 0,
                                 reinterpret_cast<uint8_t*>(first));
}

void TGLESTextureData::CopySlowTextureToGpuTexure(int x, int y, const TRect& rect, TGLESTextureData& dest)
{
    TRect fitted = rect;
    if (dest.mGLName == 0 || !FitInto(x, y, fitted, dest.mInternalWidth, dest.mInternalHeight))
        return;
    // The region may hold the locked cache block, so it has to outlive the upload, which reads the
    // pixels before it returns.
    const TSlowTextureSubRegion region(fitted, *this);
    if (!region.mPixels)
        return;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    dest.BindForUpload();
    gGl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, GLsizei(region.mWidth), GLsizei(region.mHeight), GL_BGRA_EXT,
                      GL_UNSIGNED_BYTE, region.mPixels);
    // The upload needed dest bound; the wanted texture goes back to the caller's, so the next draw
    // doesn't sample dest by accident.
    cache.mWantedTexture = saved;
}

} // namespace VT51
