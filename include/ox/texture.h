// TTexture: the abstract shared texture asset every 2D draw, pixel copy, pixel lock and image
// save goes through. Its kinds: TSurfaceTexture (an image file or a blank texture over device
// texture data), proxy textures (a rectangle of another texture), animated textures and
// TNullTexture (the invalid texture). Textures are asked for by name with Get; the name may
// carry flags after "?" (see ox/surfacetexture.h).
//
// Pixels are TColor32 words 0xAARRGGBB, so the bytes in memory are blue, green, red, alpha; a
// locked surface is rows of `pitch` words, the top row first.
#pragma once

#include "ox/asset.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace VT51 {

class TTextureData;
class TDrawSpec;
struct TColor32;
class TTexture;
using TTexturePtr = std::shared_ptr<TTexture>;

class TTexture : public TAsset
{
    OX_CLASS(TTexture, TAsset)

    enum ELockModes : int32_t
    {
        kLockReadWrite = 0, // the pixels are read into the lock buffer; Unlock writes them back
        kLockReadOnly = 1,  // Unlock writes nothing back (Save uses it)
        kLockWriteOnly = 2, // the pixels are not read; Unlock writes the buffer back
    };
    // Kinds of blank texture made by Create.
    enum ETextureTypes : int32_t
    {
        kTexturePlain = 0,
        kTextureRenderTarget = 1,
        kTextureMarked = 2,    // carries a device mark that this platform does not read
        kTextureSlow = 3,      // kept in memory only, never a device texture
        kTextureNoRestore = 4, // not reloaded from its file on Restore
        kTextureMarkedNoRestore = 5,
    };

    // Draws the texture centred at (x, y) (or with its centre point there, see TDrawSpec) with
    // the alpha, a uniform scale, a rotation in radians and TDrawSpec flag bits. Nothing
    // happens outside 2D drawing. With the configuration switch "fixdrawsprite" the quad is
    // drawn with alpha blending; otherwise with the shared 2D effect's blend mode.
    virtual void DrawSprite(float x, float y, float alpha = 1.0f, float scale = 1.0f, float rotation = 0.0f,
                            unsigned flags = 0);
    virtual void DrawSprite(const TDrawSpec& spec) = 0;
    // Copies a rectangle of this texture (null: all of it) to (x, y) of the destination, or of
    // the display when there is no destination.
    virtual void CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination) = 0;
    // Hands out the pixels and the row pitch (in pixels) and holds the renderer lock until
    // Unlock; false when the texture cannot be locked (nothing is held then).
    virtual bool Lock(TColor32** pixels, uint32_t* pitch, ELockModes mode) = 0;
    virtual void Unlock() = 0;
    virtual bool IsLocked() { return false; }
    // Image size in pixels, as shown.
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual str GetName() = 0;
    // Kept in memory only, never drawn.
    virtual bool IsSlow() = 0;
    virtual bool IsRenderTarget() = 0;
    virtual bool HasAlpha() = 0;
    // Makes every pixel transparent black.
    virtual void Clear() = 0;
    // Writes the image as ".png" or ".jpg" (quality 0 to 1 for JPEG).
    virtual bool Save(const str& fileName, float quality) = 0;
    // The four corners of the quad that draws the spec (in corner order, ready for a triangle
    // fan) and, when uv is given, its texture-coordinate rectangle {min, max} in 0..1 of the
    // image.
    virtual void GetRenderVerts(const TDrawSpec& spec, TVec2 corners[4], TVec2 uv[2]);
    virtual bool IsRotated() { return false; }
    virtual bool IsNoRotate() { return false; }
    // The transform {u offset, v offset, u scale, v scale} that places texture coordinates 0..1
    // of this image inside its device texture, and whether the image is stored turned; false
    // (nothing written) when the image fills its device texture.
    virtual bool GetUV(float uv[4], bool& rotated) = 0;

    // Kinds of texture the renderer must see through.
    //
    // The device data behind the texture: a surface texture's own (loading it first when
    // needed), a proxy's backing texture's; null for a texture with nothing on the device.
    virtual TTextureData* GetDeviceData() { return nullptr; }
    // A proxy texture's backing texture (the page it is a rectangle of); null for any texture
    // that is not a proxy.
    virtual TTexturePtr GetBackingTexture() { return nullptr; }
    // True for an animated texture, whose frame on show is GetCurrentFrame (null when none).
    virtual bool IsAnimated() { return false; }
    virtual TTexturePtr GetCurrentFrame() { return nullptr; }

    // The live texture registered under exactly this name, else a surface texture for the file
    // the name resolves to (queued to load); null when no file matches.
    static TTexturePtr Get(const str& name);
    // The live asset of exactly this name as a texture; null when there is none.
    static TTexturePtr InternalGet(const str& name);
    // The image of the first file with its alpha taken from the red channel of the second.
    static TTexturePtr GetMerged(const str& name, const str& maskName);
    // A blank texture of the given type, registered and cleared; null when it cannot be made.
    static TTexturePtr Create(uint32_t width, uint32_t height, bool hasAlpha, ETextureTypes type, const str& name);

    // The largest texture side the device takes, asked of the device renderer once per
    // process (and capped there by the configuration value "maxtexturesize").
    static int GetMaxTextureSize();
    // Mirror bits mirror every quad within its own rectangle ("noflipcenter" at start-up).
    static void SetLegacyFlip(bool legacy = true) { mLegacyFlip.store(legacy, std::memory_order_relaxed); }
    static bool GetLegacyFlip() { return mLegacyFlip.load(std::memory_order_relaxed); }

private:
    static std::atomic<int32_t> mMaxTextureSize;
    static std::atomic<bool> mLegacyFlip;
};

// The one shared invalid texture (a TNullTexture), made on the first call and kept for the
// life of the process.
TTexturePtr GetInvalidTexture();

} // namespace VT51
