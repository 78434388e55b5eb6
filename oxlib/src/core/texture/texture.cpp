/*
 * Finds or makes textures by name and turns a draw spec into the corners and texture coordinates
 * of a sprite's quad. Lookups try the asset manager's live textures first and pass to
 * TSurfaceTexture when that finds none. The quick DrawSprite packs its arguments into a TDrawSpec
 * for the overload that takes one, while GetRenderVerts works out the geometry in local space and
 * applies the spec's matrix last.
 */
#include "ox/texture.h"

#include "core/texture/texture_switches.h"
#include "gles/renderer_impl.h"
#include "ox/assetmanager.h"
#include "ox/drawspec.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"

#include <utility>

namespace VT51 {

std::atomic<int32_t> TTexture::mMaxTextureSize{-1};
std::atomic<bool> TTexture::mLegacyFlip{false};

int TTexture::GetMaxTextureSize()
{
    int32_t size = mMaxTextureSize.load(std::memory_order_acquire);
    // -1 means not asked yet. Threads that meet it together may each query the renderer, which
    // needs no lock as each stores what it was told.
    if (size == -1)
    {
        size = TRendererImpl::GetMaxTextureSize();
        mMaxTextureSize.store(size, std::memory_order_release);
    }
    return size;
}

TTexturePtr TTexture::Get(const str& name)
{
    if (TTexturePtr live = InternalGet(name))
        return live;
    return TSurfaceTexture::Get(name, false);
}

TTexturePtr TTexture::InternalGet(const str& name)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return nullptr;
    TAssetPtr asset = manager->GetAsset(name);
    return asset ? asset->GetCast<TTexture>() : nullptr;
}

TTexturePtr TTexture::GetMerged(const str& name, const str& maskName)
{
    // The key joins both names with a dot: "a.png" and "b.png" are looked up as "a.png.b.png".
    if (TTexturePtr live = InternalGet(name + "." + maskName))
        return live;
    return TSurfaceTexture::GetMerged(name, maskName, false);
}

TTexturePtr TTexture::Create(uint32_t width, uint32_t height, bool hasAlpha, ETextureTypes type, const str& name)
{
    return TSurfaceTexture::Create(width, height, hasAlpha, type, false, true, name);
}

void TTexture::DrawSprite(float x, float y, float alpha, float scale, float rotation, unsigned flags)
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || !renderer->In2d())
        return;
    TDrawSpec spec(TVec2(x, y), alpha, scale, flags);
    if (oxTextureSwitches::FixDrawSprite())
        spec.mBlendMode = 0;
    spec.mMatrix.Rotate(rotation);
    DrawSprite(spec);
}

void TTexture::GetRenderVerts(const TDrawSpec& spec, TVec2 corners[4], TVec2 uv[2])
{
    const uint32_t flags = spec.mFlags;
    const bool rotated = (flags & TDrawSpec::kRotated) != 0;
    int32_t left = 0, top = 0, right, bottom;
    float w, h;
    if (flags & TDrawSpec::kSourceRect)
    {
        left = spec.mSrcRect.left;
        top = spec.mSrcRect.top;
        right = spec.mSrcRect.right;
        bottom = spec.mSrcRect.bottom;
        // A rotated source swaps its sides: a stored rectangle 30 wide and 10 high gives a quad 10
        // wide and 30 high.
        w = float(rotated ? bottom - top : right - left);
        h = float(rotated ? right - left : bottom - top);
    }
    else
    {
        right = int32_t(GetWidth());
        bottom = int32_t(GetHeight());
        w = float(right);
        h = float(bottom);
    }

    // The quad is placed so that the spec's centre, or else its middle, falls on the origin, the
    // point the matrix turns and scales about.
    const TVec2 c = (flags & TDrawSpec::kCenterGiven) ? -spec.mCenter : TVec2(-w / 2.0f, -h / 2.0f);
    const TVec2 quad[4] = {c, TVec2(c.x + w, c.y), TVec2(c.x + w, c.y + h), TVec2(c.x, c.y + h)};
    // A rotated source starts one corner later, so the stored rectangle turns onto the quad.
    const int first = rotated ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        corners[i] = quad[(first + i) % 4];

    if ((flags & TDrawSpec::kMirrorInPlace) || GetLegacyFlip())
    {
        if (flags & TDrawSpec::kMirrorVertical)
        {
            // Corners 0 and 2 are diagonal, as are 1 and 3, so swapping a coordinate flips the
            // picture while the quad covers the same area.
            std::swap(corners[0].y, corners[2].y);
            std::swap(corners[1].y, corners[3].y);
        }
        if (flags & TDrawSpec::kMirrorHorizontal)
        {
            std::swap(corners[0].x, corners[2].x);
            std::swap(corners[1].x, corners[3].x);
        }
    }
    else
    {
        // Here the flip is about the origin, so an off-centre quad moves: x from 0 to 10 becomes
        // -10 to 0.
        for (int i = 0; i < 4; ++i)
        {
            if (flags & TDrawSpec::kMirrorVertical)
                corners[i].y = -corners[i].y;
            if (flags & TDrawSpec::kMirrorHorizontal)
                corners[i].x = -corners[i].x;
        }
    }

    // After mirroring, so that the flip follows the sprite's own axes and not those of the rotated
    // result.
    for (int i = 0; i < 4; ++i)
        corners[i] = corners[i] * spec.mMatrix;

    if (uv)
    {
        // A texture of no size has no coordinates to speak of (it draws nothing).
        const float W = float(GetWidth()), H = float(GetHeight());
        auto ratio = [](int32_t v, float size) { return size > 0.0f ? float(v) / size : 0.0f; };
        // Only the source's top-left and bottom-right are given; rotation and mirroring are
        // already in the order and positions of the corners.
        uv[0] = TVec2(ratio(left, W), ratio(top, H));
        uv[1] = TVec2(ratio(right, W), ratio(bottom, H));
    }
}

TTexturePtr GetInvalidTexture()
{
    // Made on the first call, kept until the process ends.
    static const TTexturePtr sInvalid = std::make_shared<TNullTexture>();
    return sInvalid;
}

} // namespace VT51
