// TTextureData: the record behind every surface texture, the part a device keeps of it. This
// record is extended by the texture module (loading files, locks, copies); the device side
// (TGLESTextureData) and the renderer rely on the members below.
#pragma once

#include "ox/str.h"

#include <cstdint>

namespace VT51 {

class TTextureData {
public:
    // First flag byte.
    enum EFlags : uint8_t {
        kPartial = 1,      // the image fills only part of the device texture
        kRenderTarget = 2,
        kHasAlpha = 4,
        kAlphaFromImage = 8,
        kMipmap = 16,
        kSlow = 32,        // kept in memory only, never a device texture
        kFlag64 = 64,
        kNoRestore = 128,  // not reloaded from its file on restore
    };

    TTextureData() = default;
    virtual ~TTextureData() = default;
    TTextureData(const TTextureData&) = delete;
    TTextureData& operator=(const TTextureData&) = delete;

    bool IsSlow() const { return (mFlags & kSlow) != 0; }
    bool IsRenderTarget() const { return (mFlags & kRenderTarget) != 0; }
    bool HasAlpha() const { return (mFlags & kHasAlpha) != 0; }

    str mName;       // the texture's full name with its flags; empty for unnamed textures
    str mMaskName;
    uint32_t mWidth = 0, mHeight = 0;                  // image size
    uint32_t mInternalWidth = 0, mInternalHeight = 0;  // device texture size
    float mUV[4] = {0.0f, 0.0f, 1.0f, 1.0f};           // u offset, v offset, u scale, v scale
    uint8_t mFlags = 0;
    uint8_t mFlags2 = 0;
};

} // namespace VT51
