// Textures made on the loader thread, with its own context, are drawn by the main thread.
#include "loader_fixture.h"

#include "gles/gl_api.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/texture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace VT51::test {
namespace {

// A PNG file of one colour (0xAARRGGBB), as bytes.
std::string SolidPng(uint32_t argb, int side)
{
    // One side is widened to size_t first, so the product is not computed in int.
    const std::vector<uint32_t> pixels(size_t(side) * side, argb);
    const std::string path = testing::TempDir() + "loader_texture.png";
    std::ofstream(path).close(); // the file layer names a real path only when the file exists
    // The row stride is given in bytes, four for each pixel: a side of 16 gives 64. A failed save
    // returns an empty string, which the callers assert against.
    if (!EzPngSaveImage(("::" + path).c_str(), 1.0f, side, side, side * 4,
                        reinterpret_cast<const uint8_t*>(pixels.data())))
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

TEST_F(LoaderTest, ATextureLoadedOnTheLoaderThreadIsDrawnByTheMainThread)
{
    // Static, so the bytes stay in place after the test body ends and the pointer given to
    // AddMemoryFile stays valid while the loader thread reads through it.
    static const std::string png = SolidPng(0xFF00C000u, 16);
    ASSERT_FALSE(png.empty());
    TFile::AddMemoryFile("loader/green.png", png.data(), unsigned(png.size()));

    TAssetManager manager;
    manager.Idle();
    TTexturePtr texture = TTexture::Get("loader/green.png");
    ASSERT_NE(texture, nullptr);
    // Waits for the status to leave kNotLoaded, not to reach kLoaded, so a failed load shows up at
    // the next line instead of as a timeout.
    ASSERT_TRUE(WaitUntil([&] { return texture->GetStatus() != TAsset::kNotLoaded; }));
    ASSERT_EQ(texture->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(texture->GetWidth(), 16u);

    // The drawing states are nested and must be closed in the reverse order: 2d mode, viewport,
    // clipping rectangle, then the frame.
    ASSERT_TRUE(mRenderer->BeginDraw());
    mRenderer->PushClippingRectangle(TURect(0, 0, 64, 64));
    mRenderer->PushViewport(TRect(0, 0, 64, 64));
    ASSERT_TRUE(mRenderer->Begin2d());
    texture->DrawSprite(32.0f, 32.0f);
    mRenderer->End2d();
    mRenderer->PopViewport();
    mRenderer->PopClippingRectangle();
    mRenderer->EndDraw(false);

    // Read at the point where the sprite was drawn. The mask drops the top byte, so 0xFF00C000 is
    // compared as 0x00C000 and the alpha of the target does not matter.
    EXPECT_EQ(mGl->PixelAt(32, 32) & 0xFFFFFFu, 0x00C000u);
    // The test gives up its own reference first, then Idle lets the manager drop what it still
    // holds, and only then is the memory file's entry replaced with null.
    texture.reset();
    manager.Idle();
    TFile::AddMemoryFile("loader/green.png", nullptr, 0);
}

// The size asked for at once, while the loader thread may still be making the texture, waits for
// the load instead of reading what the loader is writing.
TEST_F(LoaderTest, TheSizeOfATextureStillLoadingIsReadAfterItsLoad)
{
    static const std::string png = SolidPng(0xFF2040FFu, 24);
    ASSERT_FALSE(png.empty());
    TAssetManager manager;
    manager.Idle();
    // Whether the load is still running when the size is asked for depends on timing, so one round
    // could miss the overlap; twenty give it more chances.
    for (int round = 0; round < 20; ++round)
    {
        // A new name in each round, so that Get cannot answer with a texture from an earlier one.
        const std::string name = "loader/size" + std::to_string(round) + ".png";
        TFile::AddMemoryFile(name.c_str(), png.data(), unsigned(png.size()));
        TTexturePtr texture = TTexture::Get(name.c_str());
        ASSERT_NE(texture, nullptr);
        // There is deliberately no WaitUntil before this: GetWidth itself has to wait, and the
        // status below must already be kLoaded.
        EXPECT_EQ(texture->GetWidth(), 24u) << name;
        EXPECT_EQ(texture->GetHeight(), 24u) << name;
        EXPECT_EQ(texture->GetStatus(), TAsset::kLoaded) << name;
        texture.reset();
        manager.Idle();
        TFile::AddMemoryFile(name.c_str(), nullptr, 0);
    }
}

// Watches the loader thread's flushes: the texture's status at each, and whether it had sent its
// pixels by then.
struct TLoaderFlushWatch
{
    // The state is static because the hooks are plain functions in the GL table and get no object
    // to work on.
    static inline TTexturePtr sTexture;
    static inline int sUploads = 0;
    static inline int sFlushesBeforePublishing = 0;
    // The functions that were in the table before the hooks. Each hook passes its call on to one
    // of these, so real drawing goes on unchanged.
    static inline decltype(gGl.TexImage2D) sNextImage = nullptr;
    static inline decltype(gGl.TexSubImage2D) sNextSubImage = nullptr;
    static inline decltype(gGl.Flush) sNextFlush = nullptr;

    // The table is shared by both threads, so the hooks use this to ignore calls from the main
    // thread. Without a loader the answer is false.
    static bool OnLoaderThread()
    {
        const TLoader* loader = TLoader::GetInstance();
        return loader && loader->IsLoaderThread();
    }
    static void GL_APIENTRY TexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                                       GLint border, GLenum format, GLenum type, const void* pixels)
    {
        // With null pixels, glTexImage2D only reserves storage, so such a call is not counted as
        // an upload.
        if (OnLoaderThread() && pixels)
            ++sUploads;
        sNextImage(target, level, internal, width, height, border, format, type, pixels);
    }
    static void GL_APIENTRY TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                          GLenum format, GLenum type, const void* pixels)
    {
        if (OnLoaderThread())
            ++sUploads;
        sNextSubImage(target, level, x, y, width, height, format, type, pixels);
    }
    static void GL_APIENTRY Flush()
    {
        // Counts a flush only between the two events that matter: after pixels were sent and while
        // the status is still kNotLoaded. Upload, flush, publish gives 1; upload, publish, flush
        // gives 0.
        if (OnLoaderThread() && sUploads > 0 && sTexture && sTexture->GetStatus() == TAsset::kNotLoaded)
            ++sFlushesBeforePublishing;
        sNextFlush();
    }
};

// The main thread's context is only sure to see what the loader's context wrote once the loader
// has sent it to the device.
TEST_F(LoaderTest, ATextureLoadedOnTheLoaderThreadIsSentToTheDeviceBeforeItIsPublished)
{
    static const std::string png = SolidPng(0xFF4080FFu, 16);
    ASSERT_FALSE(png.empty());
    TFile::AddMemoryFile("loader/flushed.png", png.data(), unsigned(png.size()));
    TAssetManager manager;
    manager.Idle();
    // Saved before the table is changed. Saved afterwards, they would point at the hooks, which
    // would then call themselves without end.
    TLoaderFlushWatch::sNextImage = gGl.TexImage2D;
    TLoaderFlushWatch::sNextSubImage = gGl.TexSubImage2D;
    TLoaderFlushWatch::sNextFlush = gGl.Flush;
    gGl.TexImage2D = &TLoaderFlushWatch::TexImage2D;
    gGl.TexSubImage2D = &TLoaderFlushWatch::TexSubImage2D;
    gGl.Flush = &TLoaderFlushWatch::Flush;
    // Requested only once the hooks are in place, so that the whole load is watched.
    TLoaderFlushWatch::sTexture = TTexture::Get("loader/flushed.png");
    ASSERT_NE(TLoaderFlushWatch::sTexture, nullptr);
    const bool loaded = WaitUntil([] { return TLoaderFlushWatch::sTexture->GetStatus() != TAsset::kNotLoaded; });
    // Put back before the result is asserted, so a load that timed out does not leave the hooks in
    // the table for later tests.
    gGl.TexImage2D = TLoaderFlushWatch::sNextImage;
    gGl.TexSubImage2D = TLoaderFlushWatch::sNextSubImage;
    gGl.Flush = TLoaderFlushWatch::sNextFlush;

    ASSERT_TRUE(loaded);
    EXPECT_EQ(TLoaderFlushWatch::sTexture->GetStatus(), TAsset::kLoaded);
    EXPECT_GT(TLoaderFlushWatch::sUploads, 0) << "the pixels were sent from the loader thread";
    EXPECT_GT(TLoaderFlushWatch::sFlushesBeforePublishing, 0);
    // A static reference does not end with the test, so it must be dropped by hand before Idle and
    // before the manager is destroyed.
    TLoaderFlushWatch::sTexture.reset();
    manager.Idle();
    TFile::AddMemoryFile("loader/flushed.png", nullptr, 0);
}

} // namespace
} // namespace VT51::test
