#include "ox/proxytexture.h"

#include "core/asset/asset_table_lock.h"
#include "core/loader/held_mutex.h"
#include "core/render/drawwatch_scope.h"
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
    TProxyTexturePtr proxy = Make(name, rect, backing, rotated);
    if (proxy)
        proxy->Publish();
    return proxy;
}

TProxyTexturePtr TProxyTexture::Make(const str& name, const TRect& rect, const TTexturePtr& backing, bool rotated)
{
    if (!backing)
        return nullptr;

    TTexturePtr page = backing;
    TRect stored = rect;
    // A proxy of an unturned proxy is a rectangle of the same page: point at the page itself,
    // so drawing and batching see one backing texture.
    if (TProxyTexturePtr outer = oxClassCast<TProxyTexture>(backing))
    {
        if (outer->mRotated)
        {
            oxWriteDbg(str::getFormatted("TProxyTexture::Create: [%s] cannot stand for a part of the turned proxy [%s]",
                                         name, outer->mName));
            return nullptr;
        }
        page = outer->mBacking;
        stored = TRect(rect.left + outer->mRect.left, rect.top + outer->mRect.top, rect.right + outer->mRect.left,
                       rect.bottom + outer->mRect.top);
    }
    TSurfaceTexturePtr surface = oxClassCast<TSurfaceTexture>(page);
    if (!surface)
    {
        oxWriteDbg(
            str::getFormatted("TProxyTexture::Create: the backing texture of [%s] is not a surface texture", name));
        return nullptr;
    }

    auto proxy = std::make_shared<TProxyTexture>();
    proxy->mNoRotate = HasNoRotateFlag(name);
    proxy->mBacking = page;
    const TPoint internal = surface->GetInternalSize();
    if (internal.x > 0 && internal.y > 0)
    {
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
    proxy->SetStatus(kLoaded);
    return proxy;
}

void TProxyTexture::Publish()
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return;
    const TAssetPtr self = shared_from_this();
    // Under the table lock, so that the holders looked at are the ones replaced, and a proxy
    // published meanwhile on another thread reads this one's earlier holders whole.
    THeldMutex table(AssetMapMutex());
    for (const str& each : TAssetManager::NamesFor(mName, true))
    {
        const TAssetPtr holder = manager->GetAsset(each);
        if (!holder || holder == self)
            continue;
        mDisplaced.push_back({each, holder});
        // The proxy replaced may itself stand before an earlier holder (a third atlas of a name).
        if (const TProxyTexture* earlier = oxClassCast<TProxyTexture>(holder.get()))
            for (const TDisplaced& older : earlier->mDisplaced)
                if (older.name == each && !older.holder.expired())
                    mDisplaced.push_back(older);
    }
    manager->AddAsset(mName, self, true);
}

TProxyTexture::~TProxyTexture()
{
    TAssetManager* manager = mDisplaced.empty() ? nullptr : TAssetManager::GetInstance();
    if (!manager)
        return;
    // Each name goes back to its most recent holder still alive, unless a live asset holds it.
    std::vector<str> settled;
    for (const TDisplaced& displaced : mDisplaced)
    {
        if (std::find(settled.begin(), settled.end(), displaced.name) != settled.end())
            continue;
        if (const TAssetPtr holder = displaced.holder.lock())
        {
            manager->AddAssetIfVacant(displaced.name, holder);
            settled.push_back(displaced.name);
        }
    }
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
    if (mRotated)
    {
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
    // In the coordinates the backing texture's quads carry: pixels over its width and height.
    // The part is in place before the flag says that there is one.
    const float w = float(mBacking->GetWidth()), h = float(mBacking->GetHeight());
    if (w <= 0.0f || h <= 0.0f)
    {
        mPartlyVisible = false;
        return;
    }
    mVisibleUV[0] = float(mVisibleRect.left) / w;
    mVisibleUV[1] = float(mVisibleRect.top) / h;
    mVisibleUV[2] = float(mVisibleRect.right) / w;
    mVisibleUV[3] = float(mVisibleRect.bottom) / h;
    mPartlyVisible = mVisibleRect != mRect;
}

void TProxyTexture::DrawSprite(const TDrawSpec& spec)
{
    const oxDrawWatch::TPictureScope watched(*this, spec);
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
    if (!mRotated)
    {
        TTexture::GetRenderVerts(spec, corners, uv);
        return;
    }
    TDrawSpec copy(spec);
    copy.mFlags |= TDrawSpec::kRotated;
    if (spec.mFlags & TDrawSpec::kSourceRect)
    {
        // The same rectangle DrawSprite takes, relative to the proxy, so that the quad has the
        // extent that is drawn.
        const TRect backing = ToBacking(spec.mSrcRect);
        copy.mSrcRect = TRect(backing.left - mRect.left, backing.top - mRect.top, backing.right - mRect.left,
                              backing.bottom - mRect.top);
    }
    TTexture::GetRenderVerts(copy, corners, uv);
}

} // namespace VT51
