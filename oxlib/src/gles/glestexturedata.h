// TGLESTextureData: the OpenGL ES side of a surface texture. A texture lives either as a GL
// texture object whose sides are rounded up to powers of two, or (slow textures) as a block of
// 32-bit pixels in memory that is never drawn directly. It owns creation and upload, the cache
// of its texture parameters, its place in the most-recently-used list, locks with read-back and
// write-back, filling and clearing, the pixel copies between device textures, memory textures
// and the display, and the hand-over of compressed PVR images.
//
// Every call needs a current GL context on the calling thread; locks, copies and saves arrive
// with the renderer lock held by the surface texture.
#pragma once

#include "core/texture/texturedata.h"
#include "ox/color.h"
#include "ox/rect.h"

#include <GLES/gl.h>

#include <cstdint>

namespace VT51 {

class TGLESTextureData : public TTextureData
{
public:
    // Pixel format of the device texture (compressed images set it from their GL format).
    enum EPixelFormat : int32_t
    {
        kFormatRGBA4444 = 0,
        kFormatRGBA5551 = 1,
        kFormatRGBA8888 = 2,
        kFormatRGB565 = 3,
        kFormatPVRTC2Alpha = 4,
        kFormatPVRTC2 = 5,
        kFormatPVRTC4Alpha = 6,
        kFormatPVRTC4 = 7,
        kFormatOther = 8,
    };

    // A rectangle of a slow texture as contiguous rows: the slow pixels themselves when the
    // rectangle is the whole image, else a copy in the raw memory cache (held until the view
    // goes). A rectangle outside the image gives no pixels.
    class TSlowTextureSubRegion
    {
    public:
        TSlowTextureSubRegion(const TRect& rect, const TGLESTextureData& data);
        ~TSlowTextureSubRegion();
        TSlowTextureSubRegion(const TSlowTextureSubRegion&) = delete;
        TSlowTextureSubRegion& operator=(const TSlowTextureSubRegion&) = delete;

        const TColor32* mPixels = nullptr;
        uint32_t mWidth = 0;
        uint32_t mHeight = 0;
        bool mInCache = false;
    };

    // Indices of the cached texture parameters.
    enum ETexParam : int32_t
    {
        kMagFilter = 0,
        kMinFilter = 1,
        kWrapS = 2,
        kWrapT = 3,
        kTexParamCount = 4
    };
    // A parameter value not known yet.
    static constexpr GLint kUnknownParam = GLint(0xEEEEEEEE);

    TGLESTextureData();
    ~TGLESTextureData() override;

    // TTextureData
    bool FillSurface(uint32_t width, uint32_t height, const TColor32* pixels) override;
    bool CreateTexture(uint32_t width, uint32_t height, bool clear) override;
    void CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination) override;
    void Clear() override;
    bool Lock(TColor32** pixels, uint32_t* pitch, TTexture::ELockModes mode) override;
    void Unlock() override;
    bool UploadRect(int32_t x, int32_t y, uint32_t width, uint32_t height, const TColor32* pixels) override;
    bool RenewStorage() override;
    bool PvrLoadImage(const str& fileName, const str& maskName) override;
    // On the main thread, the thread that draws.
    void WillChange() const override;
    void WillBeRead() const override;

    // A device texture of powers-of-two sides at least 2 (16-bit 4444 pixels when asked), or
    // a memory texture when slow or larger than the device takes.
    bool CreateTexture(uint32_t width, uint32_t height, bool clear, bool sixteenBitPixels);
    bool CreateSlowTexture(uint32_t width, uint32_t height, bool clear);
    EPixelFormat GetPixelFormat() const { return mPixelFormat; }

    // Copies a rectangle of source pixels (sourceWidth x sourceHeight) to (x, y) of the
    // destination pixels (destWidth x destHeight), clipped to the destination; source pixels
    // outside the source image leave the destination as it was. With write masks only the
    // channels the calling thread's state cache writes are changed (its colour switch for
    // red, green and blue, its alpha switch for alpha).
    static void BlitMemory(int x, int y, const TRect& source, const TColor32* sourcePixels, uint32_t sourceWidth,
                           uint32_t sourceHeight, TColor32* destPixels, uint32_t destWidth, uint32_t destHeight,
                           bool useWriteMasks);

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
    // Copies the bottom width x height pixels of the display (displayHeight rows) into the
    // top-left of this device texture, turned to image row order.
    void CopyFromDisplay(int32_t width, int32_t height, int32_t displayHeight);

    // The most-recently-used list of device textures (main thread only).
    void SetMostRecentTexture();
    void RemoveFromLRUCache();
    static TGLESTextureData* GetMostRecentTexture() { return msMostRecentTexture; }
    static TGLESTextureData* GetOldestTexture() { return msOldestTexture; }
    TGLESTextureData* GetNextOlder() const { return mNextOlder; }

    bool TakeMemoryImage(TDecodedImage& image) override;

    // The whole memory image of a slow texture (internal width x internal height pixels, rows
    // top first); null for device textures. Owned by this data: made with array new, or taken
    // from an image reader and freed by mFreeSlowPixels.
    TColor32* mSlowPixels = nullptr;

private:
    // Frees the slow pixels (a lock of them ends with them).
    void FreeSlowPixels();
    // Reads the device texture into the lock buffer, in blue, green, red, alpha order.
    bool ReadBack();
    // Frees or gives back the lock buffer (a slow texture's own pixels stay).
    void FreeLockBuffer();
    // Makes this texture the bound one of the calling thread's state cache for an upload, after
    // telling of the change; the previous wanted texture is put back by the caller.
    void BindForUpload();
    // Binds the texture and gives it storage of its internal size and pixel format (contents
    // undefined); the caller puts the wanted texture back.
    void AllocateStorage();
    void DeleteGLTexture();

    // The copy family (source this texture; rectangles are clipped already).
    void CopyGpuTextureToDisplay(int x, int y, const TRect& rect);
    void CopySlowTextureToDisplay(int x, int y, const TRect& rect);
    void CopyGpuTextureToGpuTexure(int x, int y, const TRect& rect, TGLESTextureData& dest);
    void CopyGpuTextureToSlowTexture(int x, int y, const TRect& rect, TGLESTextureData& dest);
    void CopySlowTextureToGpuTexure(int x, int y, const TRect& rect, TGLESTextureData& dest);
    // Draws the rectangle of this texture at (x, y) of the render target on top of the state
    // cache's stack (the display when it is null), clipped to the clip rectangle (in the
    // target's pixels, rows top first).
    void CopyGpuTextureToCurrentRenderTarget(int x, int y, const TRect& rect, uint32_t targetWidth,
                                             uint32_t targetHeight, const TRect& clip);
    void CopyCurrentRenderTargetToSlowTexture(int x, int y, const TRect& rect, TGLESTextureData& dest);

    GLuint mGLName = 0;
    GLint mWanted[kTexParamCount];
    GLint mApplied[kTexParamCount];
    TColor32* mLockBuffer = nullptr;
    void (*mFreeSlowPixels)(uint8_t*) = nullptr; // null: array new made them
    TTexture::ELockModes mLockMode = TTexture::kLockReadWrite;
    TGLESTextureData* mNextMoreRecent = nullptr;
    TGLESTextureData* mNextOlder = nullptr;
    bool mInLRU = false;
    EPixelFormat mPixelFormat = kFormatRGBA8888;

    static TGLESTextureData* msOldestTexture;
    static TGLESTextureData* msMostRecentTexture;
};

} // namespace VT51
