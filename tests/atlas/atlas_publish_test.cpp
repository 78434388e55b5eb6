// When the loader thread's build of a page lets the main thread see its pictures: only once the
// page's strips have been sent to the device from the loader's context, and each picture whole,
// with the part of it that shows; and a build stopped because the program ends says so plainly.
#include "atlas_fixture.h"

#include "gles/gl_api.h"
#include "ox/oxos.h"
#include "ox/textureatlas.h"
#include "support/debug_capture.h"

#include <map>
#include <string>
#include <vector>

namespace VT51::test {
namespace {

bool OnTheLoaderThread()
{
    const TLoader* loader = TLoader::GetInstance();
    return loader && loader->IsLoaderThread();
}

// Watches the loader thread's device calls during a build: its uploads, and at each flush
// whether the uploads so far are all of the page and whether its picture already answers.
struct TFlushWatch
{
    static inline str sImage;
    static inline int sUploads = 0;
    static inline std::vector<int> sUploadsAtFlush;
    static inline std::vector<bool> sRegisteredAtFlush;
    static inline decltype(gGl.TexSubImage2D) sNextUpload = nullptr;
    static inline decltype(gGl.Flush) sNextFlush = nullptr;

    static void GL_APIENTRY TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                          GLenum format, GLenum type, const void* pixels)
    {
        if (OnTheLoaderThread())
            ++sUploads;
        sNextUpload(target, level, x, y, width, height, format, type, pixels);
    }
    static void GL_APIENTRY Flush()
    {
        if (OnTheLoaderThread())
        {
            sUploadsAtFlush.push_back(sUploads);
            sRegisteredAtFlush.push_back(ProxyNamed(sImage) != nullptr);
        }
        sNextFlush();
    }
};

TEST_F(AtlasTest, TheLoaderSendsAPagesStripsToTheDeviceBeforeItsPicturesAreRegistered)
{
    WithLoaderThread([&] {
        TTextureAtlasPtr atlas = TTextureAtlas::Create("flushed");
        for (uint32_t i = 0; i < 3; ++i)
            atlas->Add(WriteImage("flushed-" + std::to_string(i) + ".png", 400, 400, i));
        TFlushWatch::sImage = Name("flushed-2.png");
        TFlushWatch::sNextUpload = gGl.TexSubImage2D;
        TFlushWatch::sNextFlush = gGl.Flush;
        gGl.TexSubImage2D = &TFlushWatch::TexSubImage2D;
        gGl.Flush = &TFlushWatch::Flush;
        atlas->BuildAtlas(true);
        gGl.TexSubImage2D = TFlushWatch::sNextUpload;
        gGl.Flush = TFlushWatch::sNextFlush;

        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
        ASSERT_EQ(atlas->GetPageCount(), 1u);
        ASSERT_GT(TFlushWatch::sUploads, 1) << "the page goes in strips";
        bool flushedBeforeRegistering = false;
        for (size_t i = 0; i < TFlushWatch::sUploadsAtFlush.size(); ++i)
            if (TFlushWatch::sUploadsAtFlush[i] == TFlushWatch::sUploads && !TFlushWatch::sRegisteredAtFlush[i])
                flushedBeforeRegistering = true;
        EXPECT_TRUE(flushedBeforeRegistering) << TFlushWatch::sUploadsAtFlush.size() << " flushes on the loader thread";
        EXPECT_TRUE(ProxyNamed(TFlushWatch::sImage));
    });
}

// 16 x 16 with a transparent margin: the part that shows is smaller than the picture.
std::vector<uint32_t> FramedPixels()
{
    std::vector<uint32_t> pixels(16 * 16, 0x00000000u);
    for (int y = 5; y < 11; ++y)
        for (int x = 5; x < 11; ++x)
            pixels[size_t(y) * 16 + size_t(x)] = 0xFF3080C0u;
    return pixels;
}

TEST_F(AtlasTest, ADrawThatFindsAPictureOfAPageBeingBuiltFindsItWhole)
{
    // The main thread looks every picture up while the loader thread builds: the first time it
    // finds one, its visible part must already be the final one.
    constexpr int kPictures = 600;
    const std::vector<uint32_t> framed = FramedPixels();
    WithLoaderThread([&] {
        TTextureAtlasPtr atlas = TTextureAtlas::Create("watched");
        std::vector<str> names;
        for (int i = 0; i < kPictures; ++i)
        {
            const std::string file = "watched-" + std::to_string(i) + ".png";
            WritePng(file, 16, 16, framed);
            names.push_back(Name(file));
            atlas->Add(names.back());
        }
        std::map<int, TRect> firstSeen;
        atlas->BuildAtlas(false);
        while (atlas->GetStatus() == TAsset::kNotLoaded)
        {
            for (int i = 0; i < kPictures; ++i)
                if (!firstSeen.count(i))
                    if (const TProxyTexturePtr proxy = ProxyNamed(names[size_t(i)]))
                        firstSeen[i] = proxy->GetVisibleRect();
        }
        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);

        int changed = 0;
        for (const auto& [i, seen] : firstSeen)
        {
            const TProxyTexturePtr proxy = ProxyNamed(names[size_t(i)]);
            ASSERT_TRUE(proxy);
            ASSERT_NE(proxy->GetVisibleRect(), proxy->GetRect()) << "the margin does not show";
            if (seen != proxy->GetVisibleRect())
                ++changed;
        }
        EXPECT_EQ(changed, 0) << "of " << firstSeen.size() << " pictures seen while the page was built";
    });
}

// Stops the loader thread at the build's first upload, as the program's end does.
struct TStopAtUpload
{
    static inline decltype(gGl.TexSubImage2D) sNext = nullptr;

    static void GL_APIENTRY TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                          GLenum format, GLenum type, const void* pixels)
    {
        if (OnTheLoaderThread())
            TLoader::GetInstance()->ExitRequest();
        sNext(target, level, x, y, width, height, format, type, pixels);
    }
};

TEST_F(AtlasTest, ABuildStoppedByTheProgramsEndSaysSoWithoutAnError)
{
    Testing::TDebugCapture capture;
    WithLoaderThread([&] {
        TTextureAtlasPtr atlas = TTextureAtlas::Create("stopped");
        atlas->Add(WriteImage("stopped-a.png", 300, 300, 1));
        atlas->Add(WriteImage("stopped-b.png", 1200, 1200, 2)); // a page of its own, which waits
        TStopAtUpload::sNext = gGl.TexSubImage2D;
        gGl.TexSubImage2D = &TStopAtUpload::TexSubImage2D;
        atlas->BuildAtlas(false);
        for (int waited = 0; atlas->GetStatus() == TAsset::kNotLoaded && waited < 20000; waited += 5)
            oxSleep(5);
        gGl.TexSubImage2D = TStopAtUpload::sNext;
        EXPECT_EQ(atlas->GetStatus(), TAsset::kFailed);
    });
    EXPECT_TRUE(capture.Contains("TTextureAtlas stopped: the loader thread is stopping; the build ends unfinished"))
        << capture.Text();
    EXPECT_FALSE(capture.Contains("Error")) << capture.Text();
}

} // namespace
} // namespace VT51::test
