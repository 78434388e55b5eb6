// Pixel work on textures: locks and write-back, copies between device textures, memory
// textures and the display, saving, and the device texture's parameters.
#include "texture_fixture.h"

#include "gles/glestexturedata.h"
#include "ox/mutex.h"
#include "support/debug_capture.h"

#include <GLES/glext.h>

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

class TexturePixelTest : public TextureTest
{
protected:
    void SetUp() override
    {
        // The fixture's own set-up runs first, then each test of this class finds quad.png on
        // disk.
        TextureTest::SetUp();
        WritePng("quad.png", 2, 2, kQuad);
    }

    // An 8 x 8 blank texture with alpha, cleared to transparent black, not registered.
    static TSurfaceTexturePtr Blank(TTexture::ETextureTypes type)
    {
        return TSurfaceTexture::Create(8, 8, true, type, true, true, str());
    }

    // The 8 x 8 pixels expected after the 2 x 2 picture landed at (x, y) of a blank texture.
    static std::vector<uint32_t> Landed(int x, int y, int sourceLeft = 0)
    {
        // Starts from the transparent black of a blank texture, so the comparison also catches
        // pixels written outside the picture.
        std::vector<uint32_t> pixels(64, 0u);
        for (int j = 0; j < 2; ++j)
            for (int i = sourceLeft; i < 2; ++i)
            {
                // A cut at the left is given by sourceLeft, not by a negative x. Landed(0, 0, 1)
                // puts kQuad[1] at index 0 and kQuad[3] at index 8.
                const int dx = x + i - sourceLeft, dy = y + j;
                // Cuts at the right and bottom edges alone: Landed(7, 7) keeps one pixel, kQuad[0]
                // at index 63. A negative x or y would index outside the picture.
                if (dx < 8 && dy < 8)
                    pixels[size_t(dy * 8 + dx)] = kQuad[size_t(j * 2 + i)];
            }
        return pixels;
    }
};

TEST_F(TexturePixelTest, ReadWriteLockKeepsEveryChannelInPlace)
{
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("quad.png"), true);
    ASSERT_TRUE(texture);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(texture->Lock(&pixels, &pitch, TTexture::kLockReadWrite));
    // The pitch counts pixels, not bytes; in bytes this row would be 8.
    EXPECT_EQ(pitch, 2u);
    EXPECT_EQ(pixels[0].value, kQuad[0]);
    // Adding the pitch moves down one row, so this is the left pixel of the second row.
    EXPECT_EQ(pixels[pitch].value, kQuad[2]);
    // One pixel changes and three do not, which checks that the write-back keeps what was read.
    // Its four channels all differ, so a swap of two would show.
    pixels[1].value = 0xC0123456u;
    texture->Unlock();

    EXPECT_EQ(LockedPixels(texture), (std::vector<uint32_t>{kQuad[0], 0xC0123456u, kQuad[2], kQuad[3]}));
    // Written back and drawn, red stays red and blue stays blue.
    DrawOnBlack(texture, TopLeftAt(0, 0, 8.0f));
    EXPECT_TRUE(ColorNear(Pixel(4, 4), 0xFF0000u));
    // At scale 8 the texel (1, 0) covers x 8 to 15 and is sampled near its middle.
    EXPECT_TRUE(ColorNear(Pixel(12, 4), 0x123456u));
    EXPECT_TRUE(ColorNear(Pixel(4, 12), 0x0000FFu));
}

TEST_F(TexturePixelTest, WriteOnlyLockReplacesThePixels)
{
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("quad.png"), true);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(texture->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    // The whole 2 x 2 area is written, as a write-only lock has to be filled by its user. The
    // picture had four different pixels, so a leftover would show.
    for (int i = 0; i < 4; ++i)
        pixels[i].value = 0x80204060u;
    texture->Unlock();
    EXPECT_EQ(LockedPixels(texture), std::vector<uint32_t>(4, 0x80204060u));
}

// Small locks share one block of memory; textures locked at the same time, or one after
// another while a third stays locked, must each keep their own pixels.
TEST_F(TexturePixelTest, TexturesLockedTogetherKeepTheirOwnPixels)
{
    const uint32_t colors[3] = {0x80102030u, 0xFF405060u, 0x20708090u};
    TSurfaceTexturePtr textures[3] = {Blank(TTexture::kTexturePlain), Blank(TTexture::kTexturePlain),
                                      Blank(TTexture::kTexturePlain)};
    // The pointers outlive the calls that fetched them, because the fills come after two textures
    // are locked.
    TColor32* pixels[3] = {};
    uint32_t pitch = 0;
    auto fill = [&](int t) {
        for (int i = 0; i < 64; ++i)
            pixels[t][i].value = colors[t];
    };
    ASSERT_TRUE(textures[0]->Lock(&pixels[0], &pitch, TTexture::kLockWriteOnly));
    ASSERT_TRUE(textures[1]->Lock(&pixels[1], &pitch, TTexture::kLockWriteOnly));
    EXPECT_NE(pixels[0], pixels[1]);
    // Both are filled after both are locked. If the two areas overlapped, the second fill would
    // spoil the first and the read-back at the end would show it.
    fill(0);
    fill(1);
    textures[0]->Unlock();
    // Texture 0 has given its memory back while texture 1 is still locked and already filled. The
    // new lock may reuse the first area but must not touch the second.
    ASSERT_TRUE(textures[2]->Lock(&pixels[2], &pitch, TTexture::kLockWriteOnly));
    EXPECT_NE(pixels[2], pixels[1]);
    fill(2);
    textures[2]->Unlock();
    // Texture 1 is unlocked last though it was locked before texture 2, so the order of unlocking
    // is not the reverse of locking.
    textures[1]->Unlock();
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(LockedPixels(textures[t]), std::vector<uint32_t>(64, colors[t])) << "texture " << t;
}

TEST_F(TexturePixelTest, LockIsRefusedWhereItCannotBeHeld)
{
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("quad.png"), true);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    {
        TDebugCapture capture;
        EXPECT_FALSE(texture->Lock(nullptr, &pitch, TTexture::kLockReadOnly));
        EXPECT_TRUE(capture.Contains("ERROR: Called Lock() with NULL data or pitch.")) << capture.Text();
    }
    // A refused call must not leave the texture marked as locked, or the valid lock below would
    // fail.
    EXPECT_FALSE(texture->IsLocked());

    ASSERT_TRUE(texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    EXPECT_TRUE(texture->IsLocked());
    // Locks do not nest, not even for reading on the same thread.
    EXPECT_FALSE(texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    // The renderer's lock is held while the texture is locked, and only then.
    EXPECT_TRUE(mRenderer->GetLock().IsLockedByCallingThread());
    texture->Unlock();
    // One Unlock frees the renderer's lock. The refused second call must therefore not have left a
    // hold of its own on it.
    EXPECT_FALSE(mRenderer->GetLock().IsLockedByCallingThread());
    EXPECT_FALSE(texture->IsLocked());

    TSurfaceTexturePtr target = Blank(TTexture::kTextureRenderTarget);
    // A render target can be locked for reading and not for writing. Both write modes are tried,
    // since each could slip through alone.
    EXPECT_FALSE(target->Lock(&pixels, &pitch, TTexture::kLockReadWrite));
    EXPECT_FALSE(target->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    // The refusals must also leave the renderer's lock free, or other threads would wait for it.
    EXPECT_FALSE(mRenderer->GetLock().IsLockedByCallingThread());
    ASSERT_TRUE(target->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    target->Unlock();
}

TEST_F(TexturePixelTest, UnlockingATextureWithoutAlphaMakesEveryPixelOpaque)
{
    // 3 x 3 lives in a 4 x 4 device texture: the padding becomes opaque too.
    TSurfaceTexturePtr texture = TSurfaceTexture::Create(3, 3, false, TTexture::kTexturePlain, true, true, str());
    ASSERT_TRUE(texture);
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(texture->Lock(&pixels, &pitch, TTexture::kLockWriteOnly));
    // Rows are 4 apart though the image is 3 wide, so the full area is 16 pixels, 7 of them
    // padding.
    ASSERT_EQ(pitch, 4u);
    for (int i = 0; i < 16; ++i)
        pixels[i].value = 0x00ABCDEFu;
    texture->Unlock();
    // Locked by hand and not through LockedPixels, which answers the image's own pixels and would
    // hide the padding.
    ASSERT_TRUE(texture->Lock(&pixels, &pitch, TTexture::kLockReadOnly));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pixels[i].value, 0xFFABCDEFu) << "pixel " << i;
    texture->Unlock();
}

TEST_F(TexturePixelTest, CopiesBetweenDeviceAndMemoryTextures)
{
    struct
    {
        const char* label;
        const char* source;
        // The type of the receiving texture. With the two kinds of source this covers the four
        // directions a copy can take.
        TTexture::ETextureTypes destination;
    } const cases[] = {
        {"device to device", "quad.png", TTexture::kTexturePlain},
        {"device to memory", "quad.png", TTexture::kTextureSlow},
        {"memory to device", "quad.png?slow", TTexture::kTexturePlain},
        {"memory to memory", "quad.png?slow", TTexture::kTextureSlow},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TSurfaceTexturePtr source = TSurfaceTexture::Get(Name(c.source), true);
        ASSERT_TRUE(source);
        // Each copy gets a fresh destination, so pixels from one cannot hide a fault in the next.
        TSurfaceTexturePtr whole = Blank(c.destination), shifted = Blank(c.destination), corner = Blank(c.destination),
                           empty = Blank(c.destination);
        // A null rectangle stands for the whole source, here 2 x 2.
        source->CopyPixels(3, 4, nullptr, whole);
        EXPECT_EQ(LockedPixels(whole), Landed(3, 4));
        // Left of the destination: the source's left column is cut off.
        source->CopyPixels(-1, 0, nullptr, shifted);
        EXPECT_EQ(LockedPixels(shifted), Landed(0, 0, 1));
        // Only what fits the destination is copied.
        source->CopyPixels(7, 7, nullptr, corner);
        EXPECT_EQ(LockedPixels(corner), Landed(7, 7));
        // Rectangles clipped to nothing, or inside out, copy nothing.
        source->CopyPixels(-5, 0, nullptr, empty);
        // This rectangle lies beyond the 2 x 2 source. Clipped to it, its left edge of 5 passes
        // its right edge of 2, so the size turns negative and must be treated as empty.
        const TRect outside(5, 5, 9, 9);
        source->CopyPixels(0, 0, &outside, empty);
        source->CopyPixels(9, 9, nullptr, empty);
        EXPECT_EQ(LockedPixels(empty), std::vector<uint32_t>(64, 0u));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(TexturePixelTest, AMemoryTextureHoldsItsFilesPixelsThroughAReload)
{
    // Each reader's image loaded as a memory texture reads as the same file loaded to the
    // device; loading it again replaces the pixels it held, freed as their reader made them.
    WriteJpeg("quad.jpg", 2, 2, kQuad);
    // One file for each of two readers, since the memory texture keeps the buffer its reader made.
    for (const std::string file : {"quad.png", "quad.jpg"})
    {
        SCOPED_TRACE(file);
        TSurfaceTexturePtr device = TSurfaceTexture::Get(Name(file), true);
        // The flag makes this another name, so both textures exist side by side.
        TSurfaceTexturePtr memory = TSurfaceTexture::Get(Name(file + "?slow"), true);
        ASSERT_TRUE(device && memory);
        ASSERT_TRUE(memory->IsSlow());
        // The device's pixels are the measure and not kQuad, because the JPEG does not keep the
        // four colours exactly.
        const std::vector<uint32_t> expected = LockedPixels(device);
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_EQ(LockedPixels(memory), expected);
        // Process loads the file again into a texture that already holds pixels.
        ASSERT_TRUE(memory->Process());
        EXPECT_EQ(LockedPixels(memory), expected);
    }
}

TEST_F(TexturePixelTest, CopiesToTheDisplay)
{
    for (const char* name : {"quad.png", "quad.png?slow"})
    {
        SCOPED_TRACE(name);
        TSurfaceTexturePtr source = TSurfaceTexture::Get(Name(name), true);
        // Cleared for each source; otherwise the second could pass on what the first left on the
        // screen.
        ClearScreen(0, 0, 0);
        // A null destination means the display.
        source->CopyPixels(10, 20, nullptr, nullptr);
        // The right and bottom edges are exclusive here: 1 to 2 across and 0 to 2 down is one
        // column of two pixels.
        const TRect right(1, 0, 2, 2);
        source->CopyPixels(30, 20, &right, nullptr);
        EXPECT_TRUE(ColorNear(Pixel(10, 20), kQuad[0]));
        EXPECT_TRUE(ColorNear(Pixel(11, 20), kQuad[1]));
        EXPECT_TRUE(ColorNear(Pixel(10, 21), kQuad[2]));
        EXPECT_TRUE(ColorNear(Pixel(11, 21), kQuad[3]));
        EXPECT_TRUE(ColorNear(Pixel(12, 20), 0u));
        // The rectangle's own corner lands at x 30, not the source's. Its pixel (1, 0) therefore
        // shows at (30, 20), and x 31 stays black.
        EXPECT_TRUE(ColorNear(Pixel(30, 20), kQuad[1]));
        EXPECT_TRUE(ColorNear(Pixel(30, 21), kQuad[3]));
        EXPECT_TRUE(ColorNear(Pixel(31, 20), 0u));
    }
}

TEST_F(TexturePixelTest, NothingIsCopiedWhileAFrameIsDrawnOnTheMainThread)
{
    TSurfaceTexturePtr source = TSurfaceTexture::Get(Name("quad.png"), true);
    TSurfaceTexturePtr destination = Blank(TTexture::kTexturePlain);
    BeginFrame();
    // Refused without a message to the caller: CopyPixels inside a frame on this thread leaves the
    // destination as it was.
    source->CopyPixels(0, 0, nullptr, destination);
    EndFrame();
    // Read after EndFrame, so the lock itself does not fall inside the frame.
    EXPECT_EQ(LockedPixels(destination), std::vector<uint32_t>(64, 0u));
}

TEST_F(TexturePixelTest, MemoryCopyWritesOnlyTheChannelsBeingWritten)
{
    TSurfaceTexturePtr source = TSurfaceTexture::Get(Name("quad.png?slow"), true);
    TSurfaceTexturePtr destination = Blank(TTexture::kTextureSlow);
    TGlStateCache& cache = TGlStateCache::GetInstance();
    // With colour writing off, alpha is the one channel left to write. No device takes part in a
    // copy between memory textures, so the copy has to follow this setting itself.
    cache.mWantedColorWrite = false;
    source->CopyPixels(0, 0, nullptr, destination);
    // The state cache is a shared instance, so the setting is put back before anything else draws
    // or copies.
    cache.mWantedColorWrite = true;
    std::vector<uint32_t> expected(64, 0u);
    // The alpha arrives over zero colour: green at alpha 0x80 gives 0x80000000. Index 8 is the
    // start of the second row.
    expected[0] = kQuad[0] & 0xFF000000u, expected[1] = kQuad[1] & 0xFF000000u;
    expected[8] = kQuad[2] & 0xFF000000u, expected[9] = kQuad[3] & 0xFF000000u;
    EXPECT_EQ(LockedPixels(destination), expected);
}

// Needs no renderer or window: BlitMemory is static and works on plain arrays.
TEST(MemoryBlit, SourcePixelsOutsideTheSourceLeaveTheDestination)
{
    // The four channels of a pixel are equal, so the channel order plays no part in the result.
    const TColor32 source[4] = {TColor32(1, 1, 1, 1), TColor32(2, 2, 2, 2), TColor32(3, 3, 3, 3), TColor32(4, 4, 4, 4)};
    std::vector<TColor32> dest(16, TColor32(9, 9, 9, 9));
    // A rectangle one pixel larger than the 2 x 2 source on every side.
    TGLESTextureData::BlitMemory(0, 0, TRect(-1, -1, 3, 3), source, 2, 2, dest.data(), 4, 4, false);
    const TColor32 keep(9, 9, 9, 9);
    // The rectangle's corner (-1, -1) lands at (0, 0), so source pixel (0, 0) lands at (1, 1),
    // index 5, and source pixel (1, 1) at index 10. The ring around them has no source and keeps
    // its nines.
    const TColor32 expected[16] = {keep, keep,      keep,      keep, keep, source[0], source[1], keep,
                                   keep, source[2], source[3], keep, keep, keep,      keep,      keep};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dest[size_t(i)], expected[i]) << "pixel " << i;
}

TEST_F(TexturePixelTest, SavedPicturesKeepTheirChannels)
{
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("quad.png"), true);
    ASSERT_TRUE(texture->Save(Name("copy.png"), 1.0f));
    TSurfaceTexturePtr reread = TSurfaceTexture::Get(Name("copy.png"), true);
    ASSERT_TRUE(reread);
    // PNG is lossless, so alpha and colour must match exactly.
    EXPECT_EQ(LockedPixels(reread), kQuad);

    WritePng("red.png", 8, 8, std::vector<uint32_t>(64, 0xFFE01010u));
    TSurfaceTexturePtr red = TSurfaceTexture::Get(Name("red.png"), true);
    ASSERT_TRUE(red->Save(Name("red_copy.jpg"), 0.9f));
    TSurfaceTexturePtr jpeg = TSurfaceTexture::Get(Name("red_copy.jpg"), true);
    ASSERT_TRUE(jpeg);
    // Index 27 is column 3 of row 3, inside the flat area. Red is far stronger than blue, so
    // swapped channels would miss by much more than the tolerance of 6.
    EXPECT_TRUE(ColorNear(LockedPixels(jpeg)[27], 0xE01010u, 6));
    // Saving must not leave the renderer's lock held once it is done.
    EXPECT_FALSE(mRenderer->GetLock().IsLockedByCallingThread());

    TDebugCapture capture;
    EXPECT_FALSE(texture->Save(Name("copy.bmp"), 1.0f));
    EXPECT_TRUE(capture.Contains("TSurfaceTexture::Save only supports .jpg and .png files"));
    // The lock must be free after the refused extension too, a path that leaves Save early.
    EXPECT_FALSE(mRenderer->GetLock().IsLockedByCallingThread());
}

TEST_F(TexturePixelTest, RenderTargetIsClearedAndSaved)
{
    TSurfaceTexturePtr target = Blank(TTexture::kTextureRenderTarget);
    ASSERT_TRUE(target->IsRenderTarget());
    // The edges are inclusive, so 0 to 7 covers the 64 pixels.
    mRenderer->FillRect(TURect(0, 0, 7, 7), TColor(0, 0, 1, 1), target);
    EXPECT_EQ(LockedPixels(target), std::vector<uint32_t>(64, 0xFF0000FFu));
    // Saved before the clear; the file must hold the blue picture.
    ASSERT_TRUE(target->Save(Name("target.png"), 1.0f));
    target->Clear();
    EXPECT_EQ(LockedPixels(target), std::vector<uint32_t>(64, 0u));
    TSurfaceTexturePtr saved = TSurfaceTexture::Get(Name("target.png"), true);
    ASSERT_TRUE(saved);
    // Loaded after the target was cleared, so the blue can come from the file alone.
    EXPECT_EQ(LockedPixels(saved), std::vector<uint32_t>(64, 0xFF0000FFu));
}

TEST_F(TexturePixelTest, DeviceParametersReachTheDeviceOnlyWhenBound)
{
    TSurfaceTexturePtr texture = TSurfaceTexture::Get(Name("quad.png"), true);
    auto* data = static_cast<TGLESTextureData*>(texture->GetDeviceData());
    {
        TDebugCapture capture;
        // Remembered so that the refused call can be shown to have changed nothing here.
        const GLint before = data->GetWantedParameter(TGLESTextureData::kWrapS);
        // The environment mode belongs to GL's texture environment and is not a parameter of a
        // texture object. It must be turned down with a message and not stored as some other
        // parameter.
        data->SetTexParameter(GL_TEXTURE_ENV_MODE, GL_REPLACE);
        EXPECT_TRUE(capture.Contains("Illegal enum")) << capture.Text();
        EXPECT_EQ(data->GetWantedParameter(TGLESTextureData::kWrapS), before);
    }
    // Mirrored wrapping asks the device for mirrored repeat, which it takes.
    data->SetTextureMapMode(2, 2);
    // This is the wanted value kept on the program's side; the device has not been asked yet.
    EXPECT_EQ(data->GetWantedParameter(TGLESTextureData::kWrapS), GL_MIRRORED_REPEAT_OES);
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.mWantedTexture = data;
    // Binds the wanted texture and sends its pending parameters. The query below reads whichever
    // texture is bound, so it has to come after this.
    cache.SynchronizeVtAndGlStates();
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_MIRRORED_REPEAT_OES);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The cache outlives this test while the data belongs to the texture, so the pointer is taken
    // back before the texture goes.
    cache.mWantedTexture = nullptr;
}

TEST_F(TexturePixelTest, RenewedStorageTakesNewPixelsUnderANewDeviceNameAndKeepsTheParameters)
{
    TSurfaceTexturePtr texture = Blank(TTexture::kTexturePlain);
    ASSERT_TRUE(texture);
    auto* data = static_cast<TGLESTextureData*>(texture->GetDeviceData());
    const std::vector<TColor32> first = {TColor32(255, 0, 0, 255), TColor32(0, 255, 0, 255), TColor32(0, 0, 255, 255),
                                         TColor32(255, 255, 255, 255)};
    // Fills the top left 2 x 2 of the 8 x 8 texture; the rest is not looked at.
    ASSERT_TRUE(data->UploadRect(0, 0, 2, 2, first.data()));
    DrawOnBlack(texture, TopLeftAt(0, 0, 16));
    // At scale 16 the texel (0, 0) covers 0 to 15 both ways, so (8, 8) is its middle.
    EXPECT_TRUE(ColorNear(Pixel(8, 8), 0xFFFF0000u));
    const GLuint before = data->GetGLName();

    ASSERT_TRUE(data->RenewStorage());
    EXPECT_NE(before, data->GetGLName());
    // The storage is new but the size must be the old one, as the upload below relies on it.
    EXPECT_EQ(8u, texture->GetWidth());
    EXPECT_EQ(8u, texture->GetHeight());
    // The new storage holds what is sent next, drawn with the texture's parameters (the device's
    // defaults would ask for mipmaps the texture does not have, and it would draw black).
    const std::vector<TColor32> second(4, TColor32(10, 200, 30, 255));
    ASSERT_TRUE(data->UploadRect(0, 0, 2, 2, second.data()));
    DrawOnBlack(texture, TopLeftAt(0, 0, 16));
    EXPECT_TRUE(ColorNear(Pixel(8, 8), 0xFF0AC81Eu));
    // This is texel (1, 1), white before the renewal. Both samples together show that the new
    // pixels were sent and not the old ones kept. The colour is 10, 200, 30 in hexadecimal.
    EXPECT_TRUE(ColorNear(Pixel(24, 24), 0xFF0AC81Eu));
    GLint minFilter = 0;
    // Asks the device for the filter of the bound texture, to compare it with the value the
    // program wants. A new GL texture starts with a mipmap filter, so the wanted one must have
    // been sent again.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(data->GetWantedParameter(TGLESTextureData::kMinFilter), minFilter);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A memory texture has no device storage to renew, and a render target's stays attached to
    // its framebuffer.
    for (TTexture::ETextureTypes type : {TTexture::kTextureSlow, TTexture::kTextureRenderTarget})
    {
        TSurfaceTexturePtr other = Blank(type);
        ASSERT_TRUE(other);
        auto* otherData = static_cast<TGLESTextureData*>(other->GetData());
        const GLuint name = otherData->GetGLName();
        // A refusal must leave the device name alone, since a render target's framebuffer refers
        // to its texture by that name.
        EXPECT_FALSE(otherData->RenewStorage()) << type;
        EXPECT_EQ(name, otherData->GetGLName()) << type;
    }
}

} // namespace
} // namespace VT51::test
