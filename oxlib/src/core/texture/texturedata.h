// TTextureData: the record behind every surface texture - its names, sizes, texture-coordinate
// transform and flags - and the device operations a platform implements for it (creation,
// upload, locks, copies, clearing). Loading an image file into it (LoadFile) is common to all
// platforms. On this platform every texture data is a TGLESTextureData (gles/).
#pragma once

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/texture.h"

#include <cstdint>

namespace VT51 {

class TDecodedImage;
class TTextureData;

// Hears of a device texture before its pixels, storage or device name change (an upload, a
// clear, drawing into it, new storage, the texture made again or deleted) or before its pixels
// are read back, on the main thread: the draw cache draws what it still holds of that texture
// first.
class TTextureChangeListener
{
public:
    enum EAccess
    {
        kChanging,
        kReading
    };
    virtual void OnTextureAccess(const TTextureData& data, EAccess access) = 0;

protected:
    ~TTextureChangeListener() = default;
};

class TTextureData
{
public:
    // First flag byte.
    enum EFlags : uint8_t
    {
        kPartial = 1, // the image fills only part of the device texture
        kRenderTarget = 2,
        kHasAlpha = 4,
        kAlphaFromImage = 8,
        kMipmap = 16,
        kSlow = 32,       // kept in memory only, never a device texture
        kFlag64 = 64,     // device mark of texture types 2 and 5; nothing here reads it
        kNoRestore = 128, // not reloaded from its file on restore
    };
    // Second flag byte.
    enum EFlags2 : uint8_t
    {
        kLocked = 2,
        kNoRotate = 4,
    };

    TTextureData() = default;
    virtual ~TTextureData() = default;
    TTextureData(const TTextureData&) = delete;
    TTextureData& operator=(const TTextureData&) = delete;

    // Device operations.
    virtual void Release() {}
    virtual void Restore() {}
    // Copies width x height pixels (rows top first) into the top-left of the surface.
    virtual bool FillSurface(uint32_t width, uint32_t height, const TColor32* pixels) = 0;
    // Makes the surface for an image of that size (a memory surface when slow or too large).
    virtual bool CreateTexture(uint32_t width, uint32_t height, bool clear) = 0;
    // Copies the rectangle (null: the whole image) to (x, y) of the destination's surface, or
    // of the display without a destination.
    virtual void CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination) = 0;
    virtual void Clear() = 0;
    virtual bool Lock(TColor32** pixels, uint32_t* pitch, TTexture::ELockModes mode) = 0;
    virtual void Unlock() = 0;
    // Sends width x height pixels (rows top first, no gaps between rows) into the device texture
    // at (x, y), inside a frame too; false when there is no device texture or the rectangle
    // leaves it.
    virtual bool UploadRect(int32_t, int32_t, uint32_t, uint32_t, const TColor32*) { return false; }
    // Gives the device texture new storage of the same size and format, its pixels undefined, so
    // that the pixels sent next never wait for drawing still queued from the old ones (a texture
    // rewritten every frame). False, nothing changed, when there is no device texture or it
    // cannot take other storage (a render target, a compressed image).
    virtual bool RenewStorage() { return false; }
    // A memory texture takes the decoded image's pixels as its own (the image keeps none)
    // instead of copying them. False, the image left as it was, when the texture is not a
    // memory one.
    virtual bool TakeMemoryImage(TDecodedImage& /*image*/) { return false; }
    virtual void PreLoad() {}
    // Takes over a compressed PVR/PVZ image; a platform without compressed textures refuses.
    virtual bool PvrLoadImage(const str& fileName, const str& maskName);

    // Loads an image file by name (flags after "?" included) with an optional mask image whose
    // red channel becomes the alpha: resolves the names, decodes, merges, makes the surface and
    // fills it. False when any step fails.
    bool LoadFile(const str& nameWithFlags, const str& maskName);

    TPoint InternalSize() const { return TPoint(int32_t(mInternalWidth), int32_t(mInternalHeight)); }
    bool IsSlow() const { return (mFlags & kSlow) != 0; }
    bool IsRenderTarget() const { return (mFlags & kRenderTarget) != 0; }
    bool HasAlpha() const { return (mFlags & kHasAlpha) != 0; }
    bool IsPartial() const { return (mFlags & kPartial) != 0; }
    bool IsLocked() const { return (mFlags2 & kLocked) != 0; }
    bool IsNoRotate() const { return (mFlags2 & kNoRotate) != 0; }
    void SetFlag(uint8_t flag, bool on) { mFlags = on ? uint8_t(mFlags | flag) : uint8_t(mFlags & ~flag); }
    void SetFlag2(uint8_t flag, bool on) { mFlags2 = on ? uint8_t(mFlags2 | flag) : uint8_t(mFlags2 & ~flag); }

    // The asset key of an unnamed texture: its address in full-width hexadecimal + ":tex:r".
    static str RawTextureHandle(const TTexture* texture);

    // The listeners to texture changes: each draw cache adds itself while it lives, and removes
    // only itself, so that another renderer's cache keeps hearing.
    static void AddChangeListener(TTextureChangeListener* listener);
    static void RemoveChangeListener(TTextureChangeListener* listener);
    // Tell the listener of a change of this texture's pixels, storage or device name (or of its
    // going), or of a read-back of its pixels, about to happen. The platform tells it of those
    // made on the thread that draws; other threads change textures nothing draws yet.
    virtual void WillChange() const {}
    virtual void WillBeRead() const {}

    str mName;                        // the texture's full name with its flags; empty for unnamed textures
    str mMaskName;                    // the resolved file name of the mask image; empty when none
    uint32_t mWidth = 0, mHeight = 0; // image size
    uint32_t mInternalWidth = 0, mInternalHeight = 0; // device texture size
    float mUV[4] = {0.0f, 0.0f, 1.0f, 1.0f};          // u offset, v offset, u scale, v scale
    uint8_t mFlags = 0;
    uint8_t mFlags2 = 0;

protected:
    // Tells every listener (for WillChange and WillBeRead).
    void TellListener(TTextureChangeListener::EAccess access) const;
};

// The platform's texture data for a new surface texture (a TGLESTextureData here).
TTextureData* NewTextureData();
// Deletes a surface texture's data: at once on the main thread; from any other thread (the
// loader's) the data is handed to the main thread, whose drawing keeps lists of the device's
// textures, and deleted there by DeleteHandedBackTextureData.
void DeleteTextureData(TTextureData* data);
// On the main thread: deletes the texture data other threads handed back. Called once per frame
// and whenever the main thread takes back what the loader thread let go.
void DeleteHandedBackTextureData();
// Sends the calling thread's device commands (its uploads) to the device. A texture changed in
// one context is only guaranteed to show the change in another context after this, so the
// loader thread calls it before it tells the main thread of a texture it wrote.
void FlushDeviceCommands();

} // namespace VT51
