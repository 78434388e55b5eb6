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
    if (requested)
    {
        if (requested->GetStatus() == TAsset::kNotLoaded)
            requested->InternalLoadNow();
        slow = requested->IsSlow();
    }
    // The usual case, the texture of the previous draw, takes no reference.
    if (slow ? !mLastTexture : requested == mLastTexture)
        return mLastTexture;
    TTexturePtr t = slow ? nullptr : requested;
    if (mTraceTextureSwitches && t)
        oxWriteDbg(str::getFormatted("\tTexture switch: %s", t->GetName()));

    if (t && !t->GetBackingTexture() && t->IsAnimated())
    {
        // The frame on show is drawn: a proxy batches with its page; a frame with pixels of its
        // own is bound like any plain texture. The draw cache keeps each batch's texture, so a
        // change of texture flushes nothing here.
        t = t->GetCurrentFrame();
    }
    mLastTexture = std::move(t);
    return mLastTexture;
}

} // namespace VT51
