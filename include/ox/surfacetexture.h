// TSurfaceTexture: the concrete texture of the engine - an image file loaded by name, a colour
// image merged with a mask image, or a blank texture made in code (plain, slow or render
// target) - over device texture data. TNullTexture stands for a missing texture.
//
// Texture names: "tree" is tried as "tree.pvz", "tree.pvr", "tree.jpg", "tree.png", "tree.jp2"
// in that order; a name whose file exists is taken only with one of those extensions. Flags
// follow "?", separated by ",": "slow" or "simple" (memory only, never drawn), "norotate",
// "noalpha", "alpha", "mipmap", "mask=<image>" (its red channel becomes the alpha), "noqueue"
// (neither registered nor queued: loads on first use). A JPEG "photo.jpg" takes its alpha from
// "photo.mask.png" when that file exists.
#pragma once

#include "ox/texture.h"

#include <memory>

namespace VT51 {

class TMutex;
class TSurfaceTexture;
using TSurfaceTexturePtr = std::shared_ptr<TSurfaceTexture>;

class TSurfaceTexture : public TTexture
{
    OX_CLASS(TSurfaceTexture, TTexture)

    // Use Get, GetMerged or Create; a texture made directly is neither named nor registered.
    TSurfaceTexture();
    ~TSurfaceTexture() override;

    // The file name to load for a texture name (flags kept), or an empty text.
    static str Find(const str& name);
    // The texture for a name: a live one of exactly that name, else a new one queued to load
    // (loaded before returning with loadNow). Null when the name resolves to no file (the first
    // time for a name with a debug line naming it; Find looks without one), or when loadNow is
    // set and the load failed.
    static TSurfaceTexturePtr Get(const str& name, bool loadNow);
    // The colour image name with its alpha from the mask image, registered under
    // name + "?mask=" + maskName; loaded on first use (at once with loadNow). Null, with the
    // line of Get, when either name resolves to no file.
    static TSurfaceTexturePtr GetMerged(const str& name, const str& maskName, bool loadNow);
    // A blank texture (loaded, status 1): registered under the name (or its raw handle when the
    // name is empty) unless doNotRegister, cleared when asked. Null when the surface cannot be made.
    static TSurfaceTexturePtr Create(uint32_t width, uint32_t height, bool hasAlpha, ETextureTypes type,
                                     bool doNotRegister, bool clear, const str& name);
    // The surface texture behind any texture: itself, or a proxy's backing texture followed to
    // its surface; null otherwise.
    static TSurfaceTexturePtr FromTexture(const TTexturePtr& texture);
    static TSurfaceTexturePtr InternalNew(const str& name, bool doNotRegister);

    TSurfaceTexturePtr GetRef();
    // Marks the texture loaded without loading anything (its pixels are filled by its owner).
    void NoLoad() { SetStatus(kLoaded); }
    // Forgets the device data.
    void Free();
    // Partial flag and texture-coordinate scale from the image and device sizes.
    void FixUV();
    TTextureData* GetData() const { return mData.get(); }

    // TAsset
    void Release() override;
    void Restore() override;
    bool Process() override;

    // TTexture
    using TTexture::DrawSprite;
    void DrawSprite(const TDrawSpec& spec) override;
    // The same for a quad that shows nothing outside visiblePart of this texture (see
    // TRenderer::DrawVertices): a proxy's picture with a transparent border.
    void DrawSprite(const TDrawSpec& spec, const float* visiblePart);
    void CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination) override;
    bool Lock(TColor32** pixels, uint32_t* pitch, ELockModes mode) override;
    void Unlock() override;
    bool IsLocked() override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    str GetName() override;
    bool IsSlow() override;
    bool IsRenderTarget() override;
    bool HasAlpha() override;
    void Clear() override;
    bool Save(const str& fileName, float quality) override;
    bool IsRotated() override { return false; }
    bool IsNoRotate() override;
    bool GetUV(float uv[4], bool& rotated) override;
    TTextureData* GetDeviceData() override;

    // The device texture's size ((0, 0) without data), loading first when not loaded.
    virtual TPoint GetInternalSize();
    // Memory accounting hook; nothing to account on this platform.
    virtual void MarkMemoryUsed() {}

private:
    void LoadIfNotLoaded();

    // Gives the data to the platform (DeleteTextureData): the main thread's drawing keeps
    // lists of device textures, so one let go on another thread is deleted on the main thread.
    struct TDataRelease
    {
        void operator()(TTextureData* data) const;
    };
    std::unique_ptr<TTextureData, TDataRelease> mData;
    // The renderer lock held from a successful Lock to Unlock.
    TMutex* mHeldRendererLock = nullptr;
};

// The invalid texture: draws nothing, locks and saves nothing, measures 0 x 0.
class TNullTexture : public TTexture
{
    OX_CLASS(TNullTexture, TTexture)

    using TTexture::DrawSprite;
    void DrawSprite(const TDrawSpec&) override {}
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override { return 0; }
    uint32_t GetHeight() override { return 0; }
    str GetName() override { return str(); }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return false; }
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    bool IsRotated() override { return false; }
    bool IsNoRotate() override { return true; }
    bool GetUV(float[4], bool&) override { return false; }
};

} // namespace VT51
