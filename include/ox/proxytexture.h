// TProxyTexture: a texture that stands for a rectangle of another texture (its backing
// texture), possibly stored turned by a quarter turn. Texture atlases hand out their images as
// proxies of their pages; animated textures cut frames out of a sheet with them.
//
// A proxy owns no pixels: it draws by drawing its backing texture with a source rectangle, so
// every proxy of one page batches with the others into one device draw. Pixel operations
// (locks, copies, saves) answer nothing. Its size is that of the image as shown: a turned
// proxy stored as 32 x 128 in its page measures 128 x 32.
#pragma once

#include "ox/texture.h"

#include <vector>

namespace VT51 {

class TProxyTexture;
using TProxyTexturePtr = std::shared_ptr<TProxyTexture>;

class TProxyTexture : public TTexture
{
    OX_CLASS(TProxyTexture, TTexture)

    // Use Create.
    TProxyTexture() = default;

    // A proxy for the rectangle (pixels of the backing texture, as stored there) registered
    // with the asset manager under the name and under its short names (without flags, without
    // extension); "norotate" among the name's flags marks it no-rotate. The backing texture
    // must be a surface texture, or an unturned proxy (whose page then backs the new proxy
    // directly). Null, registering nothing, for a missing or unsuitable backing texture.
    static TProxyTexturePtr Create(const str& name, const TRect& rect, const TTexturePtr& backing, bool rotated);
    // The same proxy, not registered yet: a maker that has more to set (the visible part)
    // publishes it once it is whole, as another thread may draw it as soon as it finds it.
    static TProxyTexturePtr Make(const str& name, const TRect& rect, const TTexturePtr& backing, bool rotated);
    // Registers the proxy under its names. The live assets it takes a name from get the name back
    // when the proxy goes while they live (the most recent of them first), so that letting go of
    // one atlas never leaves a name unanswered that another live atlas holds.
    void Publish();
    ~TProxyTexture() override;
    // The live asset of that name as a texture, or null.
    static TTexturePtr Get(const str& name);

    // The rectangle in the backing texture, as stored there.
    const TRect& GetRect() const { return mRect; }
    // The part of the rectangle (backing pixels) outside of which drawing the proxy shows
    // nothing: every texel a draw can sample there, the neighbours' edge texels included, has
    // alpha 0. The whole rectangle until set; the atlas sets it from its page's pixels. Draws
    // hand it to the renderer, whose batching counts only this part of a quad.
    void SetVisibleRect(const TRect& visible);
    const TRect& GetVisibleRect() const { return mVisibleRect; }

    // TAsset: a proxy is complete when made and holds nothing on the device.
    void Release() override {}
    void Restore() override {}

    // TTexture
    using TTexture::DrawSprite;
    // Draws the backing texture's rectangle. A source rectangle in the spec is taken in the
    // proxy's own (shown) pixels.
    void DrawSprite(const TDrawSpec& spec) override;
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    str GetName() override { return mName; }
    bool IsSlow() override;
    bool IsRenderTarget() override;
    bool HasAlpha() override;
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    void GetRenderVerts(const TDrawSpec& spec, TVec2 corners[4], TVec2 uv[2]) override;
    bool IsRotated() override { return mRotated; }
    bool IsNoRotate() override { return mNoRotate; }
    // The rectangle's place within the backing device texture, and the turned flag.
    bool GetUV(float uv[4], bool& rotated) override;
    TTextureData* GetDeviceData() override;
    TTexturePtr GetBackingTexture() override { return mBacking; }

    TPoint GetInternalSize() { return TPoint(0, 0); }
    void MarkMemoryUsed() {}

private:
    // A rectangle in the proxy's shown pixels as a rectangle of the backing texture.
    TRect ToBacking(const TRect& shown) const;

    // A name this proxy took from a live asset when it was published, and that asset.
    struct TDisplaced
    {
        str name;
        TAssetWeakPtr holder;
    };

    TTexturePtr mBacking;
    float mUV[4] = {0, 0, 0, 0}; // u offset, v offset, u scale, v scale
    TRect mRect;
    TRect mVisibleRect;
    // The visible rectangle in the backing texture's texture coordinates {left, top, right,
    // bottom}, while it is smaller than the rectangle.
    float mVisibleUV[4] = {0, 0, 0, 0};
    bool mPartlyVisible = false;
    bool mRotated = false;
    bool mNoRotate = false;
    str mName;
    // The names' earlier holders, the most recent first, each name's own in order.
    std::vector<TDisplaced> mDisplaced;
};

} // namespace VT51
