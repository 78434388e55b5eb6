// TTexture: the abstract shared texture asset every 2D draw goes through. This class is
// extended by the texture module (drawing by spec, pixel copies, locks, saving, the static
// look-ups); the renderer relies on the members below.
#pragma once

#include "ox/asset.h"
#include "ox/str.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace VT51 {

class TTextureData;
class TTexture;
using TTexturePtr = std::shared_ptr<TTexture>;

class TTexture : public TAsset {
    OX_CLASS(TTexture, TAsset)

    // Image size in pixels, as shown.
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual str GetName() = 0;
    // Kept in memory only, never drawn.
    virtual bool IsSlow() = 0;
    virtual bool IsRenderTarget() = 0;
    virtual bool HasAlpha() = 0;
    // The transform {u offset, v offset, u scale, v scale} that places texture coordinates 0..1
    // of this image inside its device texture, and whether the image is stored turned; false
    // (nothing written) when the image fills its device texture.
    virtual bool GetUV(float uv[4], bool& rotated) = 0;

    // Kinds of texture the renderer must see through. The texture module's surface, proxy and
    // animated textures override them.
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

    // The largest texture side the device takes, asked of the device renderer once per
    // process (and capped there by the configuration value "maxtexturesize").
    static int GetMaxTextureSize();

private:
    static std::atomic<int32_t> mMaxTextureSize;
};

} // namespace VT51
