// Pixel work on surface textures: copies, locks, clearing and saving. Each holds the renderer
// lock so that no frame is drawn while pixels are read or written.
#include "core/texture/texturedata.h"
#include "ox/imagefile.h"
#include "ox/mutex.h"
#include "ox/oxos.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"

#include <algorithm>
#include <utility>

namespace VT51 {
namespace {

// The renderer's lock for the life of the object, when there is a renderer (without one no
// frame can be drawn, so there is nothing to keep out).
class TRendererLockHolder
{
public:
    TRendererLockHolder()
    {
        if (TRenderer* renderer = TRenderer::GetExistingInstance())
        {
            mLock = &renderer->GetLock();
            mLock->Lock(-1);
        }
    }
    ~TRendererLockHolder()
    {
        if (mLock)
            mLock->Unlock();
    }
    TRendererLockHolder(const TRendererLockHolder&) = delete;
    TRendererLockHolder& operator=(const TRendererLockHolder&) = delete;

    // Keeps the lock held beyond this object; the caller unlocks it.
    TMutex* Release() { return std::exchange(mLock, nullptr); }

private:
    TMutex* mLock = nullptr;
};

} // namespace

void TSurfaceTexture::CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination)
{
    LoadIfNotLoaded();
    if (!mData)
        return;
    TRendererLockHolder lock;

    TSurfaceTexturePtr target;
    if (destination)
    {
        target = FromTexture(destination);
        if (!target || !target->GetDeviceData())
            return;
    }
    const TRenderer* renderer = TRenderer::GetExistingInstance();
    if (renderer && renderer->InDraw() && oxThreadId() == 0)
        return;

    const int32_t width = int32_t(GetWidth()), height = int32_t(GetHeight());
    TRect rect(0, 0, width, height);
    if (source)
    {
        rect = TRect(std::max(source->left, 0), std::max(source->top, 0), std::min(source->right, width),
                     std::min(source->bottom, height));
    }
    if (x < 0)
    {
        rect.left -= x;
        x = 0;
    }
    if (y < 0)
    {
        rect.top -= y;
        y = 0;
    }
    if (target)
    {
        rect.right = std::min(rect.right, int32_t(target->GetWidth()) - x + rect.left);
        rect.bottom = std::min(rect.bottom, int32_t(target->GetHeight()) - y + rect.top);
    }
    // Clipping may leave nothing, or a rectangle turned inside out: nothing is copied then.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    mData->CopyPixels(x, y, &rect, target);
}

bool TSurfaceTexture::Lock(TColor32** pixels, uint32_t* pitch, ELockModes mode)
{
    if (IsLocked())
        return false;
    if (oxThreadId() == 0)
        LoadIfNotLoaded();
    if (!mData || (mData->IsRenderTarget() && mode != kLockReadOnly))
        return false;
    TRendererLockHolder lock;
    if (!mData->Lock(pixels, pitch, mode))
        return false;
    mData->SetFlag2(TTextureData::kLocked, true);
    mHeldRendererLock = lock.Release();
    return true;
}

void TSurfaceTexture::Unlock()
{
    if (!IsLocked())
        return;
    mData->SetFlag2(TTextureData::kLocked, false);
    mData->Unlock();
    if (TMutex* held = std::exchange(mHeldRendererLock, nullptr))
        held->Unlock();
}

void TSurfaceTexture::Clear()
{
    LoadIfNotLoaded();
    if (!mData)
        return;
    TRenderer* renderer = TRenderer::GetExistingInstance();
    // Inside a frame the renderer cannot switch to another target; the device clears directly.
    if (mData->IsRenderTarget() && renderer && !renderer->InDraw())
    {
        renderer->FillRect(TURect(0, 0, int32_t(mData->mInternalWidth), int32_t(mData->mInternalHeight)),
                           TColor(0.0f, 0.0f, 0.0f, 0.0f), GetRef());
        return;
    }
    mData->Clear();
}

bool TSurfaceTexture::Save(const str& fileName, float quality)
{
    TRendererLockHolder lock;
    LoadIfNotLoaded();
    const bool jpeg = fileName.find(str(".jpg")) >= 0;
    if (!jpeg && fileName.find(str(".png")) < 0)
    {
        oxWriteDbg("TSurfaceTexture::Save only supports .jpg and .png files");
        return false;
    }
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    if (!Lock(&pixels, &pitch, kLockReadOnly))
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
    const int32_t width = int32_t(GetWidth()), height = int32_t(GetHeight()), rowBytes = int32_t(pitch * 4);
    const bool saved = jpeg ? EzJpegSaveImage(fileName, quality, width, height, rowBytes, bytes)
                            : EzPngSaveImage(fileName, quality, width, height, rowBytes, bytes);
    Unlock();
    return saved;
}

} // namespace VT51
