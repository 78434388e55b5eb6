#include "core/render/renderer_data.h"

#include "core/render/draw_cache.h"
#include "ox/oxos.h"
#include "ox/str.h"

namespace VT51 {

TRendererData::TRendererData()
{
    mClipStack.reserve(16);
    mViewportStack.reserve(16);
}

TRendererData::~TRendererData()
{
    delete mDrawCache;
}

const TTexturePtr& TRendererData::SetTexture(const TTexturePtr& requested)
{
    bool slow = false;
    if (requested) {
        if (requested->GetStatus() == TAsset::eNotLoaded)
            requested->InternalLoadNow();
        slow = requested->IsSlow();
    }
    // The usual case, the texture of the previous draw, takes no reference.
    if (slow ? !mLastTexture : requested == mLastTexture)
        return mLastTexture;
    TTexturePtr t = slow ? nullptr : requested;
    if (mTraceTextureSwitches && t)
        oxWriteDbg(str::getFormatted("\tTexture switch: %s", t->GetName()));

    TTexturePtr proxy;
    if (t && t->GetBackingTexture()) {
        proxy = t;
    } else if (t && t->IsAnimated()) {
        // The frame on show is drawn: a proxy batches with its page; a frame with pixels of its
        // own is bound like any plain texture.
        t = t->GetCurrentFrame();
        if (t && t->GetBackingTexture())
            proxy = t;
    }
    if (proxy) {
        TTexturePtr backing = proxy->GetBackingTexture();
        if (backing != mLastBackingTexture) {
            mDrawCache->Flush();
            mLastBackingTexture = backing;
        }
    } else {
        mDrawCache->Flush();
        mLastBackingTexture = t;
    }
    mLastTexture = std::move(t);
    return mLastTexture;
}

} // namespace VT51
