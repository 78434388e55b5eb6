// TGLESTextureData: the OpenGL ES side of a surface texture: its GL texture object, the cache
// of its texture parameters and its place in the most-recently-used list. This class is
// extended by the device texture module (creation, upload, locks, copies); the state cache,
// the frame buffer and the device renderer rely on the members below.
#pragma once

#include "core/texture/texturedata.h"
#include "ox/color.h"
#include "ox/rect.h"

#include <GLES/gl.h>

#include <cstdint>

namespace VT51 {

class TGLESTextureData : public TTextureData {
public:
    // Indices of the cached texture parameters.
    enum ETexParam : int32_t { kMagFilter = 0, kMinFilter = 1, kWrapS = 2, kWrapT = 3, kTexParamCount = 4 };
    // A parameter value not known yet.
    static constexpr GLint kUnknownParam = GLint(0xEEEEEEEE);

    TGLESTextureData();
    ~TGLESTextureData() override;

    GLuint GetGLName() const { return mGLName; }
    void SetGLName(GLuint name) { mGLName = name; }

    // Stores the wanted value of GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER,
    // GL_TEXTURE_WRAP_S or GL_TEXTURE_WRAP_T; it reaches the device when the texture is bound.
    void SetTexParameter(GLenum name, GLint value);
    GLint GetWantedParameter(ETexParam param) const { return mWanted[param]; }
    GLint GetAppliedParameter(ETexParam param) const { return mApplied[param]; }
    // Effect filtering mode: 0 nearest, 1 linear; others change nothing.
    void SetFilteringMode(int mode);
    // Effect map mode per axis: 0 clamp to edge, 1 repeat, 2 mirrored repeat; others change nothing.
    void SetTextureMapMode(int modeU, int modeV);
    // Applies the wanted parameters that differ from the applied ones to the bound texture.
    void UpdateTextureSettings();

    // Binds the GL texture; enables 2D texturing first when it was off.
    void ActivateTexture(bool enableTexturing);
    // Binds no texture and disables 2D texturing.
    static void DeactivateTexture();

    // Fills the rectangle {left, top, right, bottom} (right and bottom exclusive, clipped to the
    // image) with the colour: in memory for a slow texture, by drawing into it otherwise. A
    // texture without alpha is filled opaque.
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const TColor& color);
    void FillRectWithColor(const TRect& rect, const TColor& color);

    // The most-recently-used list of device textures (main thread only).
    void SetMostRecentTexture();
    void RemoveFromLRUCache();
    static TGLESTextureData* GetMostRecentTexture() { return msMostRecentTexture; }
    static TGLESTextureData* GetOldestTexture() { return msOldestTexture; }
    TGLESTextureData* GetNextOlder() const { return mNextOlder; }

    // The whole memory image of a slow texture (internal width x internal height pixels, rows
    // top first); null for device textures. Owned by whoever made the texture's surface.
    TColor32* mSlowPixels = nullptr;

private:
    GLuint mGLName = 0;
    GLint mWanted[kTexParamCount];
    GLint mApplied[kTexParamCount];
    TGLESTextureData* mNextMoreRecent = nullptr;
    TGLESTextureData* mNextOlder = nullptr;
    bool mInLRU = false;

    static TGLESTextureData* msOldestTexture;
    static TGLESTextureData* msMostRecentTexture;
};

} // namespace VT51
