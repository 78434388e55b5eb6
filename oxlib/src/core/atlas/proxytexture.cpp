#include "ox/proxytexture.h"

#include "ox/assetmanager.h"
#include "ox/drawspec.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"

#include <algorithm>
#include <utility>

namespace VT51 {
namespace {

bool HasNoRotateFlag(const str& name)
{
    const int flags = name.find(str("?"));
    return flags >= 0 && name.find(str("norotate"), str::StrFlag(), flags) >= 0;
}

} // namespace

TProxyTexturePtr TProxyTexture::Create(const str& name, const TRect& rect, const TTexturePtr& backing, bool rotated)
{
    if (!backing)
        return nullptr;

    TTexturePtr page = backing;
    TRect stored = rect;
    // A proxy of an unturned proxy is a rectangle of the same page: point at the page itself,
    // so drawing and batching see one backing texture.
    if (TProxyTexturePtr outer = oxClassCast<TProxyTexture>(backing)) {
        if (outer->mRotated) {
            oxWriteDbg(str::getFormatted("TProxyTexture::Create: [%s] cannot stand for a part of the turned proxy [%s]",
                                         name, outer->mName));
            return nullptr;
        }
        page = outer->mBacking;
        stored = TRect(rect.left + outer->mRect.left, rect.top + outer->mRect.top, rect.right + outer->mRect.left,
                       rect.bottom + outer->mRect.top);
    }
    TSurfaceTexturePtr surface = oxClassCast<TSurfaceTexture>(page);
    if (!surface) {
        oxWriteDbg(str::getFormatted("TProxyTexture::Create: the backing texture of [%s] is not a surface texture", name));
        return nullptr;
    }

    auto proxy = std::make_shared<TProxyTexture>();
    proxy->mNoRotate = HasNoRotateFlag(name);
    proxy->mBacking = page;
    const TPoint internal = surface->GetInternalSize();
    if (internal.x > 0 && internal.y > 0) {
        const float iw = float(internal.x), ih = float(internal.y);
        proxy->mUV[0] = float(stored.left) / iw;
        proxy->mUV[1] = float(stored.top) / ih;
        proxy->mUV[2] = float(stored.right - stored.left) / iw;
        proxy->mUV[3] = float(stored.bottom - stored.top) / ih;
    }
    proxy->mRect = stored;
    proxy->mVisibleRect = stored;
    proxy->mRotated = rotated;
    proxy->mName = name;
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(name, proxy, true);
    proxy->SetStatus(eLoaded);
    return proxy;
}

TTexturePtr TProxyTexture::Get(const str& name)
{
    return TTexture::InternalGet(name);
}

uint32_t TProxyTexture::GetWidth()
{
    return uint32_t(mRotated ? mRect.bottom - mRect.top : mRect.right - mRect.left);
}

uint32_t TProxyTexture::GetHeight()
{
    return uint32_t(mRotated ? mRect.right - mRect.left : mRect.bottom - mRect.top);
}

bool TProxyTexture::IsSlow()
{
    return mBacking->IsSlow();
}

bool TProxyTexture::IsRenderTarget()
{
    return mBacking->IsRenderTarget();
}

bool TProxyTexture::HasAlpha()
{
    return mBacking->HasAlpha();
}

bool TProxyTexture::GetUV(float uv[4], bool& rotated)
{
    for (int i = 0; i < 4; ++i)
        uv[i] = mUV[i];
    rotated = mRotated;
    return true;
}

TTextureData* TProxyTexture::GetDeviceData()
{
    return mBacking->GetDeviceData();
}

TRect TProxyTexture::ToBacking(const TRect& shown) const
{
    TRect r = shown;
    if (mRotated) {
        // A turned image shows stored row y as column (shown width - 1 - y), so a shown
        // rectangle comes from the stored rows counted back from the shown right edge.
        const int32_t shownWidth = mRect.bottom - mRect.top;
        r = TRect(shown.top, shownWidth - shown.right, shown.bottom, shownWidth - shown.left);
    }
    return TRect(r.left + mRect.left, r.top + mRect.top, r.right + mRect.left, r.bottom + mRect.top);
}

void TProxyTexture::SetVisibleRect(const TRect& visible)
{
    mVisibleRect = TRect(std::max(visible.left, mRect.left), std::max(visible.top, mRect.top),
                         std::min(visible.right, mRect.right), std::min(visible.bottom, mRect.bottom));
    mPartlyVisible = mVisibleRect != mRect;
    // In the coordinates the backing texture's quads carry: pixels over its width and height.
    const float w = float(mBacking->GetWidth()), h = float(mBacking->GetHeight());
    if (w <= 0.0f || h <= 0.0f) {
        mPartlyVisible = false;
        return;
    }
    mVisibleUV[0] = float(mVisibleRect.left) / w;
    mVisibleUV[1] = float(mVisibleRect.top) / h;
    mVisibleUV[2] = float(mVisibleRect.right) / w;
    mVisibleUV[3] = float(mVisibleRect.bottom) / h;
}

void TProxyTexture::DrawSprite(const TDrawSpec& spec)
{
    TDrawSpec copy(spec);
    copy.mSrcRect = (spec.mFlags & TDrawSpec::kSourceRect) ? ToBacking(spec.mSrcRect) : mRect;
    copy.mFlags |= TDrawSpec::kSourceRect;
    if (mRotated)
        copy.mFlags |= TDrawSpec::kRotated;
    // The backing texture is a surface texture (Create sees to it); the quad goes with the part
    // of the picture that shows anything.
    static_cast<TSurfaceTexture&>(*mBacking).DrawSprite(copy, mPartlyVisible ? mVisibleUV : nullptr);
}

void TProxyTexture::GetRenderVerts(const TDrawSpec& spec, TVec2 corners[4], TVec2 uv[2])
{
    if (!mRotated) {
        TTexture::GetRenderVerts(spec, corners, uv);
        return;
    }
    TDrawSpec copy(spec);
    copy.mFlags |= TDrawSpec::kRotated;
    if (spec.mFlags & TDrawSpec::kSourceRect) {
        // The same rectangle DrawSprite takes, relative to the proxy, so that the quad has the
        // extent that is drawn.
        const TRect backing = ToBacking(spec.mSrcRect);
        copy.mSrcRect = TRect(backing.left - mRect.left, backing.top - mRect.top, backing.right - mRect.left,
                              backing.bottom - mRect.top);
    }
    TTexture::GetRenderVerts(copy, corners, uv);
}

} // namespace VT51
