/*
 * Keeps the pixels of a texture either in a GL texture object or, for slow textures, in a plain
 * memory block, and lets callers create, lock, upload, clear and fill them through one interface.
 * Device work goes through the calling thread's state cache: a method sets the wanted texture or
 * pushes a render target, synchronizes, issues its GL calls and then puts the wanted state back.
 * The device itself follows that restored state at a later synchronize. Filter and wrap values are
 * recorded first and sent once the texture is bound. Textures dropped off the main thread are
 * queued until DeleteHandedBackTextureData destroys them, because the recently-used list is shared
 * and unlocked.
 */
#include "gles/glestexturedata.h"

#include "core/render/device_turn.h"
#include "core/texture/decoded_image.h"
#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/gl_utils.h"
#include "gles/lock_scratch.h"
#include "ox/loader.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include "ox/texture.h"

#include <EGL/egl.h>

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace VT51 {

// The two ends of a doubly linked list threaded through mNextOlder and mNextMoreRecent. Both are
// null when the list is empty, and both name the same texture when it has one entry.
TGLESTextureData* TGLESTextureData::msOldestTexture = nullptr;
TGLESTextureData* TGLESTextureData::msMostRecentTexture = nullptr;

namespace {

// The -1 for an unknown name makes SetTexParameter drop the value instead of writing outside
// mWanted.
int32_t GlTexParamToIdx(GLenum name)
{
    switch (name)
    {
    case GL_TEXTURE_MAG_FILTER: return TGLESTextureData::kMagFilter;
    case GL_TEXTURE_MIN_FILTER: return TGLESTextureData::kMinFilter;
    case GL_TEXTURE_WRAP_S: return TGLESTextureData::kWrapS;
    case GL_TEXTURE_WRAP_T: return TGLESTextureData::kWrapT;
    default: oxWriteDbg(str::getFormatted("Illegal enum %d requested in GlTexParamToIdx", int(name))); return -1;
    }
}

// The order must match the ETexParam indices, because UpdateTextureSettings uses one index for
// this table and for mWanted and mApplied.
constexpr GLenum kParamNames[TGLESTextureData::kTexParamCount] = {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER,
                                                                  GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T};

// GL wrap value of an effect map mode, or 0 for a mode that changes nothing.
GLint WrapOfMapMode(int mode)
{
    switch (mode)
    {
    case 0: return GL_CLAMP_TO_EDGE;
    case 1: return GL_REPEAT;
    case 2: return GL_MIRRORED_REPEAT_OES;
    default: return 0;
    }
}

// The smallest power of two that is at least the size, and at least 2.
uint32_t DeviceSide(uint32_t size)
{
    // Doubles from 2 until the size fits: 100 gives 128, 128 stays 128, and 0 or 1 gives 2. The
    // upper bound stops the shift at the top bit; one more doubling would make the side 0 and the
    // loop would never end.
    uint32_t side = 2;
    while (side < size && side < 0x80000000u)
        side <<= 1;
    return side;
}

// Reading back in blue, green, red, alpha order needs GL_EXT_read_format_bgra; without it the
// pixels are read as red, green, blue, alpha and their red and blue bytes exchanged.
bool CanReadBgra()
{
    // glGetString gives null when no context is current, which counts here as the extension being
    // absent.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_EXT_read_format_bgra");
}

void SwapRedAndBlue(TColor32* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t v = pixels[i].value;
        // Alpha and green stay in place while the two other bytes trade positions: 0x11223344
        // keeps 0x11003300, gains 0x22 at the bottom and 0x00440000 above, and becomes 0x11443322.
        pixels[i].value = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
    }
}

} // namespace

TTextureData* NewTextureData()
{
    return new TGLESTextureData();
}

namespace {

// Guards sHandedBack, which other threads append to and DeleteHandedBackTextureData empties.
std::mutex sHandedBackLock;
std::vector<TTextureData*> sHandedBack;

} // namespace

// Null is accepted and ignored. Off the main thread the object outlives this call: its memory and
// GL name are released when the queue is next emptied, so the caller must not use the pointer
// again although it is still valid for the queue.
void DeleteTextureData(TTextureData* data)
{
    if (!data)
        return;
    if (TLoader::IsMainThread())
    {
        delete data;
        return;
    }
    // The main thread's recently-used list and its state cache may point at this texture: they
    // let go of it on the main thread. This thread's own state cache lets go of it now.
    if (TGlStateCache* cache = TGlStateCache::GetExistingInstance())
    {
        TakeDeviceTurn();
        // The cast relies on the object being a TGLESTextureData, the type NewTextureData makes.
        cache->ForgetTexture(static_cast<TGLESTextureData*>(data));
    }
    std::lock_guard<std::mutex> guard(sHandedBackLock);
    sHandedBack.push_back(data);
}

// Belongs on the main thread, since each destructor unlinks its texture from the recently-used
// list, which has no lock.
void DeleteHandedBackTextureData()
{
    std::vector<TTextureData*> handedBack;
    {
        std::lock_guard<std::mutex> guard(sHandedBackLock);
        // The swap empties the queue under the lock, and the deletes run after it is released.
        // Other threads can thus hand back textures while the destructors do their slower device
        // work.
        handedBack.swap(sHandedBack);
    }
    for (TTextureData* data : handedBack)
        delete data;
}

// The context is asked for first, so a thread without one never reaches the call that takes a
// turn. The turn is ended in either case.
void FlushDeviceCommands()
{
    // A load that used no device (no picture in it) has nothing to send and waits for no turn.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT && TakeDeviceTurnIfUsed())
        gGl.Flush();
    // Sent: the main thread may use the device again.
    EndDeviceTurn();
}

TGLESTextureData::TGLESTextureData()
{
    // With both lists unknown nothing is sent to the device, and a parameter keeps GL's default
    // until a value is set for it.
    for (int i = 0; i < kTexParamCount; ++i)
        mWanted[i] = mApplied[i] = kUnknownParam;
}

TGLESTextureData::~TGLESTextureData()
{
    // Quads still waiting to be drawn from it are drawn while it is whole.
    WillChange();
    RemoveFromLRUCache();
    FreeLockBuffer();
    FreeSlowPixels();
    DeleteGLTexture();
}

void TGLESTextureData::FreeSlowPixels()
{
    // A lock of a slow texture is the same pointer as its pixels. Left set, it would no longer
    // equal mSlowPixels once that is null, and FreeLockBuffer would free the block a second time.
    if (mLockBuffer == mSlowPixels)
        mLockBuffer = nullptr;
    // The block must go back the way it came: a reader's image through the function it supplied,
    // our own through array delete.
    if (mFreeSlowPixels)
        mFreeSlowPixels(reinterpret_cast<uint8_t*>(mSlowPixels));
    else
        delete[] mSlowPixels;
    mSlowPixels = nullptr;
    mFreeSlowPixels = nullptr;
}

// On other threads this tells nobody, so upload and delete paths can call it wherever they run.
void TGLESTextureData::WillChange() const
{
    if (TLoader::IsMainThread())
        TellListener(TTextureChangeListener::kChanging);
}

void TGLESTextureData::WillBeRead() const
{
    if (TLoader::IsMainThread())
        TellListener(TTextureChangeListener::kReading);
}

void TGLESTextureData::DeleteGLTexture()
{
    TakeDeviceTurn();
    WillChange();
    // Only a thread with a current context can reach the device; without one the context that
    // owned the texture is gone and took the texture with it.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
    {
        // The cache lets go before the name is deleted, because GL may give the same number to the
        // next texture generated, and a remembered binding would then seem to match it.
        if (TGlStateCache* cache = TGlStateCache::GetExistingInstance())
            cache->ForgetTexture(this);
        if (mGLName != 0)
            gGl.DeleteTextures(1, &mGLName);
    }
    mGLName = 0;
    // The wanted values are reset along with the applied ones, so whoever makes a new device
    // texture must set filtering and wrapping after this call, not before.
    for (int i = 0; i < kTexParamCount; ++i)
        mWanted[i] = mApplied[i] = kUnknownParam;
}

// GL uploads act on the bound texture, so the wanted texture is set and synchronized before the
// caller issues one. It stays set on return: callers save mWantedTexture beforehand and restore it
// after their upload.
void TGLESTextureData::BindForUpload()
{
    TakeDeviceTurn();
    WillChange();
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.mWantedTexture = this;
    cache.SynchronizeVtAndGlStates();
    gGl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool TGLESTextureData::CreateTexture(uint32_t width, uint32_t height, bool clear)
{
    return CreateTexture(width, height, clear, false);
}

bool TGLESTextureData::CreateTexture(uint32_t width, uint32_t height, bool clear, bool sixteenBitPixels)
{
    mWidth = width;
    mHeight = height;
    const int maxSize = TTexture::GetMaxTextureSize();
    // A limit of 0 or less skips the test. With a limit of 1024, a 1025 x 16 request becomes a
    // memory texture. The slow flag is not cleared here, so making the texture again at a smaller
    // size still gives a memory texture.
    if (maxSize > 0 && (width > uint32_t(maxSize) || height > uint32_t(maxSize)))
        SetFlag(kSlow, true);
    if (IsSlow())
        return CreateSlowTexture(width, height, clear);

    // A texture made again (reloaded after a restore) replaces its old device texture.
    DeleteGLTexture();
    gGl.GenTextures(1, &mGLName);
    // Set after DeleteGLTexture, which forgets the wanted values. Linear filtering needs no
    // mip-maps, and only level 0 is given storage.
    SetFilteringMode(1);
    SetTextureMapMode(0, 0);
    mInternalWidth = DeviceSide(width);
    mInternalHeight = DeviceSide(height);
    mPixelFormat = sixteenBitPixels ? kFormatRGBA4444 : kFormatRGBA8888;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    AllocateStorage();
    cache.mWantedTexture = saved;
    if (clear)
        Clear();
    return true;
}

void TGLESTextureData::AllocateStorage()
{
    BindForUpload();
    // 16-bit pixels have no blue-first form on the device: they are given in red-first order.
    if (mPixelFormat == kFormatRGBA4444)
        gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(mInternalWidth), GLsizei(mInternalHeight), 0, GL_RGBA,
                       GL_UNSIGNED_SHORT_4_4_4_4, nullptr);
    else
        gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(mInternalWidth), GLsizei(mInternalHeight), 0, GL_BGRA_EXT,
                       GL_UNSIGNED_BYTE, nullptr);
}

// On success the contents are undefined and the caller must supply the pixels again; on false the
// texture is unchanged. The wanted filter and wrap values survive, unlike in DeleteGLTexture.
bool TGLESTextureData::RenewStorage()
{
    TakeDeviceTurn();
    // A render target's storage is attached to its framebuffer, a compressed image has no
    // uncompressed storage to take instead.
    if (IsSlow() || IsRenderTarget() || mGLName == 0 ||
        (mPixelFormat != kFormatRGBA8888 && mPixelFormat != kFormatRGBA4444))
        return false;
    // Quads still waiting to be drawn from the old storage are drawn before it goes.
    WillChange();
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    // A new texture object: the old one's storage goes when the drawing that reads it is done,
    // and nothing waits for that. Its parameters are sent again when it is next bound.
    cache.ForgetTexture(this);
    gGl.DeleteTextures(1, &mGLName);
    gGl.GenTextures(1, &mGLName);
    for (GLint& applied : mApplied)
        applied = kUnknownParam;
    AllocateStorage();
    cache.mWantedTexture = saved;
    return true;
}

// Memory textures are not rounded up: a 100 x 60 image has internal sides of 100 x 60. If the
// allocation fails, mSlowPixels stays null, which the methods that touch the pixels test for.
bool TGLESTextureData::CreateSlowTexture(uint32_t width, uint32_t height, bool clear)
{
    mWidth = mInternalWidth = width;
    mHeight = mInternalHeight = height;
    FreeSlowPixels();
    // Zeroed: a memory texture never shows what its memory held before.
    mSlowPixels = new (std::nothrow) TColor32[size_t(width) * size_t(height)];
    if (!mSlowPixels)
    {
        oxWriteDbg(str::getFormatted("Texture %s: no memory for %ux%u pixels", mName, width, height));
        return false;
    }
    SetFlag(kSlow, true);
    if (clear)
        Clear();
    return true;
}

bool TGLESTextureData::TakeMemoryImage(TDecodedImage& image)
{
    if (!IsSlow() || !image.Pixels() || image.Width() <= 0 || image.Height() <= 0)
        return false;
    WillChange();
    // The old block is freed before Release stores the new image's free function in
    // mFreeSlowPixels; the other way round, the old pixels would be freed by the wrong function.
    FreeSlowPixels();
    mWidth = mInternalWidth = uint32_t(image.Width());
    mHeight = mInternalHeight = uint32_t(image.Height());
    mSlowPixels = reinterpret_cast<TColor32*>(image.Release(&mFreeSlowPixels));
    return true;
}

// The pixels are rows of exactly width entries without gaps. Storage beyond them keeps what it
// held: 100 x 60 pixels in a 128 x 64 texture leave columns 100 to 127 and rows 60 to 63 alone.
bool TGLESTextureData::FillSurface(uint32_t width, uint32_t height, const TColor32* pixels)
{
    if (!pixels)
        return false;
    if (IsSlow())
    {
        if (!mSlowPixels)
            return false;
        // The final false ignores the state cache's write masks, so all four channels are
        // replaced.
        BlitMemory(0, 0, TRect(0, 0, int32_t(width), int32_t(height)), pixels, width, height, mSlowPixels,
                   mInternalWidth, mInternalHeight, false);
        return true;
    }
    if (mGLName == 0)
        return false;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    BindForUpload();
    gGl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(width), GLsizei(height), GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    cache.mWantedTexture = saved;
    return true;
}

// The pitch counts pixels, not bytes, and is the internal width: a 100 pixel wide device texture
// has a pitch of 128, a slow one of 100. A slow texture lends its own pixels, so writes take
// effect at once; a device texture lends a buffer that Unlock sends.
bool TGLESTextureData::Lock(TColor32** pixels, uint32_t* pitch, TTexture::ELockModes mode)
{
    if (!pixels || !pitch)
    {
        oxWriteDbg("ERROR: Called Lock() with NULL data or pitch.");
        return false;
    }
    mLockMode = mode;
    *pitch = mInternalWidth;
    if (IsSlow())
    {
        if (!mSlowPixels)
            return false;
        mLockBuffer = mSlowPixels;
        *pixels = mLockBuffer;
        return true;
    }
    if (mGLName == 0)
        return false;
    if (!mLockBuffer)
    {
        const size_t count = size_t(mInternalWidth) * size_t(mInternalHeight);
        // Borrow gives null when the request is larger than the shared block or another lock holds
        // it; the heap serves then.
        mLockBuffer = oxLockScratch::Borrow(count);
        if (!mLockBuffer)
            mLockBuffer = new (std::nothrow) TColor32[count];
        if (!mLockBuffer)
            return false;
    }
    // A write-only lock skips the costly read-back, so the buffer holds leftovers of earlier use.
    // Unlock sends the whole buffer, so the writer has to fill all of it.
    if (mode != TTexture::kLockWriteOnly && !ReadBack())
    {
        FreeLockBuffer();
        return false;
    }
    *pixels = mLockBuffer;
    return true;
}

bool TGLESTextureData::ReadBack()
{
    TakeDeviceTurn();
    WillBeRead();
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // Pixels are read from a framebuffer, not from a texture, so this texture is made the render
    // target for the duration.
    cache.mRenderTargetStack.push_back(this);
    cache.SynchronizeVtAndGlStates();
    // If the texture could not be attached, the read would return some other surface's pixels. The
    // false result makes Lock free its buffer and fail.
    const bool attached = cache.GetFrameBuffer().IsAttached() && cache.GetFrameBuffer().GetTarget() == this;
    if (attached)
    {
        // Asked once, at the first read-back with a texture attached, and kept for all later ones.
        static const bool sBgra = CanReadBgra();
        gGl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gGl.ReadPixels(0, 0, GLsizei(mInternalWidth), GLsizei(mInternalHeight), sBgra ? GL_BGRA_EXT : GL_RGBA,
                       GL_UNSIGNED_BYTE, mLockBuffer);
        if (!sBgra)
            SwapRedAndBlue(mLockBuffer, size_t(mInternalWidth) * size_t(mInternalHeight));
    }
    else
    {
        oxWriteDbg(str::getFormatted("Texture %s: its pixels cannot be read back", mName));
    }
    cache.mRenderTargetStack.pop_back();
    return attached;
}

void TGLESTextureData::Unlock()
{
    TakeDeviceTurn();
    if (!mLockBuffer)
        return;
    // A read-only lock changes nothing on the device; its buffer is simply released.
    if (mLockMode != TTexture::kLockReadOnly)
    {
        // Writers may leave any alpha in a texture marked as having none, so it is forced to
        // opaque before the pixels are used. This covers the padding too, and slow textures as
        // well.
        if (!HasAlpha())
        {
            const size_t count = size_t(mInternalWidth) * size_t(mInternalHeight);
            for (size_t i = 0; i < count; ++i)
                mLockBuffer[i].SetAlpha(255);
        }
        if (!IsSlow())
        {
            TGlStateCache& cache = TGlStateCache::GetInstance();
            TGLESTextureData* saved = cache.mWantedTexture;
            BindForUpload();
            gGl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(mInternalWidth), GLsizei(mInternalHeight), GL_BGRA_EXT,
                              GL_UNSIGNED_BYTE, mLockBuffer);
            cache.mWantedTexture = saved;
        }
    }
    FreeLockBuffer();
}

bool TGLESTextureData::UploadRect(int32_t x, int32_t y, uint32_t width, uint32_t height, const TColor32* pixels)
{
    TakeDeviceTurn();
    // The sums are made in 64 bits so that a huge width cannot wrap: 16 + 4294967288 would be 8 in
    // 32 bits and pass. The limits are the internal sides, so the padding right of and below the
    // image may be written.
    if (IsSlow() || mGLName == 0 || !pixels || x < 0 || y < 0 || uint64_t(x) + width > mInternalWidth ||
        uint64_t(y) + height > mInternalHeight)
        return false;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    BindForUpload();
    gGl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, GLsizei(width), GLsizei(height), GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels);
    cache.mWantedTexture = saved;
    return true;
}

void TGLESTextureData::FreeLockBuffer()
{
    // Three owners are told apart: slow pixels stay with the texture, the shared block is given
    // back, and anything else came from the heap. A null buffer is refused by GiveBack, and
    // deleting null does nothing.
    if (mLockBuffer != mSlowPixels && !oxLockScratch::GiveBack(mLockBuffer))
        delete[] mLockBuffer;
    mLockBuffer = nullptr;
}

void TGLESTextureData::Clear()
{
    TakeDeviceTurn();
    WillChange();
    if (IsSlow())
    {
        if (mSlowPixels)
            std::memset(static_cast<void*>(mSlowPixels), 0, size_t(mInternalWidth) * size_t(mInternalHeight) * 4);
        return;
    }
    if (mGLName == 0)
        return;
    TGlStateCache& cache = TGlStateCache::GetInstance();
    const TRect whole(0, 0, int32_t(mInternalWidth), int32_t(mInternalHeight));
    cache.mRenderTargetStack.push_back(this);
    // A GL clear obeys the scissor rectangle and the colour masks, so both are opened up;
    // otherwise parts or channels of the texture would keep their old values.
    cache.mScissorStack.push_back(whole);
    const bool colorWrite = cache.mWantedColorWrite, alphaWrite = cache.mWantedAlphaWrite;
    cache.mWantedColorWrite = cache.mWantedAlphaWrite = true;
    cache.SynchronizeVtAndGlStates();
    // Without the texture attached the clear would hit the display instead.
    if (cache.GetFrameBuffer().IsAttached() && cache.GetFrameBuffer().GetTarget() == this)
    {
        GLfloat savedClear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The clear colour is read from GL itself and put back, so that later clears of other
        // targets keep their colour.
        gGl.GetFloatv(GL_COLOR_CLEAR_VALUE, savedClear);
        gGl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gGl.Clear(GL_COLOR_BUFFER_BIT);
        gGl.ClearColor(savedClear[0], savedClear[1], savedClear[2], savedClear[3]);
    }
    cache.mWantedColorWrite = colorWrite;
    cache.mWantedAlphaWrite = alphaWrite;
    cache.mScissorStack.pop_back();
    cache.mRenderTargetStack.pop_back();
}

void TGLESTextureData::SetTexParameter(GLenum name, GLint value)
{
    const int32_t index = GlTexParamToIdx(name);
    if (index >= 0)
        mWanted[index] = value;
}

void TGLESTextureData::SetFilteringMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const GLint filter = mode == 0 ? GL_NEAREST : GL_LINEAR;
    SetTexParameter(GL_TEXTURE_MIN_FILTER, filter);
    SetTexParameter(GL_TEXTURE_MAG_FILTER, filter);
}

void TGLESTextureData::SetTextureMapMode(int modeU, int modeV)
{
    // A zero means the mode is not a known one, and this axis keeps the wrap it had. The axes are
    // independent.
    if (const GLint wrap = WrapOfMapMode(modeU))
        SetTexParameter(GL_TEXTURE_WRAP_S, wrap);
    if (const GLint wrap = WrapOfMapMode(modeV))
        SetTexParameter(GL_TEXTURE_WRAP_T, wrap);
}

// The texture must be bound already: GL applies parameters to whatever is bound, and mApplied
// would otherwise record values this texture never received.
void TGLESTextureData::UpdateTextureSettings()
{
    TakeDeviceTurn();
    for (int i = 0; i < kTexParamCount; ++i)
    {
        // Unchanged values are skipped to save device calls, and unknown ones because they are
        // only a marker, not a GL value.
        if (mWanted[i] != mApplied[i] && mWanted[i] != kUnknownParam)
        {
            gGl.TexParameteri(GL_TEXTURE_2D, kParamNames[i], mWanted[i]);
            mApplied[i] = mWanted[i];
        }
    }
}

void TGLESTextureData::ActivateTexture(bool enableTexturing)
{
    TakeDeviceTurn();
    if (enableTexturing)
        gGl.Enable(GL_TEXTURE_2D);
    gGl.BindTexture(GL_TEXTURE_2D, mGLName);
}

void TGLESTextureData::DeactivateTexture()
{
    TakeDeviceTurn();
    gGl.BindTexture(GL_TEXTURE_2D, 0);
    gGl.Disable(GL_TEXTURE_2D);
}

void TGLESTextureData::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const TColor& color)
{
    WillChange();
    TRect rect;
    // Clipping is to the image, not to its padded storage: in a 100 x 60 image, (90, 50, 140, 80)
    // becomes (90, 50, 100, 60). An empty or inverted result ends the call below.
    rect.Intersect(TRect(left, top, right, bottom), TRect(0, 0, int32_t(mWidth), int32_t(mHeight)));
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    TColor fill = color;
    if (!HasAlpha())
        fill.a = 1.0f;
    if (IsSlow())
    {
        if (!mSlowPixels)
            return;
        const TColor32 word(fill);
        // Rows are mInternalWidth pixels apart, so pixel (3, 2) of a 100 wide image is entry 203.
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                mSlowPixels[size_t(y) * mInternalWidth + size_t(x)] = word;
        return;
    }
    FillRectWithColor(rect, fill);
}

// Draws one untextured rectangle into the texture, with one unit per pixel of storage. The
// rectangle must already be clipped, as FillRect does, and its coordinates must fit the 16-bit
// values DrawRect is given.
void TGLESTextureData::FillRectWithColor(const TRect& rect, const TColor& color)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    const TRect whole(0, 0, int32_t(mInternalWidth), int32_t(mInternalHeight));
    cache.mRenderTargetStack.push_back(this);
    cache.mViewportStack.push_back(whole);
    cache.mScissorStack.push_back(whole);
    cache.PushOrtho(0.0f, float(mInternalWidth), 0.0f, float(mInternalHeight), -1.0f, 1.0f);
    cache.mModelviewStack.push_back(TMat4());
    const bool colorWrite = cache.mWantedColorWrite, alphaWrite = cache.mWantedAlphaWrite;
    cache.mWantedColorWrite = cache.mWantedAlphaWrite = true;
    const TColor32 savedColor = cache.mWantedColor;
    cache.mWantedColor = TColor32(color);
    TGLESTextureData* savedTexture = cache.mWantedTexture;
    // With no texture wanted, the rectangle takes the plain colour.
    cache.mWantedTexture = nullptr;

    oxGL::DrawRect(int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom));

    // Each value saved and each stack pushed above is undone here, PushOrtho through
    // mProjectionStack. A return added in between would leave later drawing aimed at this texture.
    cache.mWantedTexture = savedTexture;
    cache.mWantedColor = savedColor;
    cache.mWantedColorWrite = colorWrite;
    cache.mWantedAlphaWrite = alphaWrite;
    cache.mModelviewStack.pop_back();
    cache.mProjectionStack.pop_back();
    cache.mScissorStack.pop_back();
    cache.mViewportStack.pop_back();
    cache.mRenderTargetStack.pop_back();
}

// Moves the texture to the recent end, adding it if it is not listed. With A oldest, then B and C,
// using A unlinks it, making B the oldest, and links it after C: B, C, A.
void TGLESTextureData::SetMostRecentTexture()
{
    if (msMostRecentTexture == this)
        return;
    RemoveFromLRUCache();
    mNextOlder = msMostRecentTexture;
    mNextMoreRecent = nullptr;
    if (msMostRecentTexture)
        msMostRecentTexture->mNextMoreRecent = this;
    msMostRecentTexture = this;
    // An empty list has no oldest entry, so its first texture becomes both ends.
    if (!msOldestTexture)
        msOldestTexture = this;
    mInLRU = true;
}

void TGLESTextureData::RemoveFromLRUCache()
{
    // The flag is needed because a texture alone in the list has two null links, just like one
    // that is not listed.
    if (!mInLRU)
        return;
    // The ends move to the neighbours first, while this texture's links are still intact. Then the
    // neighbours are joined: taking B out of A, B, C links A and C directly and leaves both ends
    // alone.
    if (msOldestTexture == this)
        msOldestTexture = mNextMoreRecent;
    if (msMostRecentTexture == this)
        msMostRecentTexture = mNextOlder;
    if (mNextMoreRecent)
        mNextMoreRecent->mNextOlder = mNextOlder;
    if (mNextOlder)
        mNextOlder->mNextMoreRecent = mNextMoreRecent;
    mNextMoreRecent = mNextOlder = nullptr;
    mInLRU = false;
}

} // namespace VT51
