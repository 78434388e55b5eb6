// Texture atlases built for real on a headless GL context: page sizes and places from the
// packer, proxies that read back as their sources (turned ones too), one device draw for
// proxies of one page, restoring pages, progress, names, and images no page can hold.
#include "atlas_fixture.h"

#include "core/atlas/atlas_pixels.h"
#include "gles/gl_call_counter.h"
#include "ox/animatedtexture.h"
#include "ox/sprite.h"
#include "ox/textureatlas.h"
#include "ox/loader.h"
#include "ox/oxos.h"
#include "support/debug_capture.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

// Watches the page uploads of a build: at each one, whether the image's name already answers
// a proxy (a draw of it would then read the half-written page).
struct TUploadWatch
{
    static inline str sImage;
    static inline int sUploads = 0;
    static inline int sUploadsWithProxy = 0;
    static inline decltype(gGl.TexSubImage2D) sNext = nullptr;

    static void GL_APIENTRY TexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                          GLenum format, GLenum type, const void* pixels)
    {
        ++sUploads;
        if (ProxyNamed(sImage))
            ++sUploadsWithProxy;
        sNext(target, level, x, y, width, height, format, type, pixels);
    }
};

TEST_F(AtlasTest, APageIsUploadedInBoundedStripsBeforeItsImagesAreRegistered)
{
    // A page sent in one call holds the driver's texture lock for the whole upload, stalling
    // the main thread's draws; and its images must keep drawing from their own files until
    // every row of it is on the device.
    TGlCallCounter counter;
    ASSERT_TRUE(counter.Installed());
    const char* files[] = {"big-a.png", "big-b.png", "big-c.png", "big-d.png"};
    TTextureAtlasPtr atlas = TTextureAtlas::Create("strips");
    for (uint32_t i = 0; i < 4; ++i)
        atlas->Add(WriteImage(files[i], 500, 500, i));
    TUploadWatch::sImage = Name(files[3]);
    TUploadWatch::sNext = gGl.TexSubImage2D;
    gGl.TexSubImage2D = &TUploadWatch::TexSubImage2D;
    counter.Reset();
    atlas->BuildAtlas(true);
    gGl.TexSubImage2D = TUploadWatch::sNext;

    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    ASSERT_EQ(atlas->GetPageCount(), 1u);
    const TTexturePtr page = atlas->GetPage(0);
    const uint32_t width = page->GetWidth(), height = page->GetHeight();
    const auto& uploads = counter.UploadLog();
    EXPECT_GT(uploads.size(), 1u) << width << " x " << height << " page";
    int32_t next = 0;
    for (const TGlCallCounter::TUpload& upload : uploads)
    {
        SCOPED_TRACE(upload.y);
        EXPECT_LE(size_t(upload.width) * size_t(upload.height) * 4, kPageStripBytes);
        EXPECT_EQ(upload.x, 0);
        EXPECT_EQ(uint32_t(upload.width), width);
        EXPECT_EQ(upload.y, next) << "strips follow each other down the page";
        next = upload.y + upload.height;
    }
    EXPECT_EQ(uint32_t(next), height);
    EXPECT_EQ(TUploadWatch::sUploads, int(uploads.size()));
    EXPECT_EQ(TUploadWatch::sUploadsWithProxy, 0);
    // The corner farthest down the image reads back whole, whichever strips it spans.
    const TRect corner(372, 372, 500, 500);
    std::vector<uint32_t> expected;
    for (int32_t y = corner.top; y < corner.bottom; ++y)
        for (int32_t x = corner.left; x < corner.right; ++x)
            expected.push_back(mImages[files[3]][size_t(y) * 500 + size_t(x)]);
    EXPECT_TRUE(DrawsAs(ProxyNamed(Name(files[3])), expected, 128, 128, &corner));
}

TEST_F(AtlasTest, FourSquaresShareOnePageAndReadBackAsTheirSources)
{
    const char* files[] = {"a.png", "b.png", "c.png", "d.png"};
    TTextureAtlasPtr atlas = TTextureAtlas::Create("squares");
    for (uint32_t i = 0; i < 4; ++i)
        atlas->Add(WriteImage(files[i], 64, 64, i));
    EXPECT_EQ(atlas->AmountLoaded(), 0.0f) << "not built yet";

    atlas->BuildAtlas(true);
    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(atlas->AmountLoaded(), 1.0f);
    ASSERT_EQ(atlas->GetPageCount(), 1u);
    TTexturePtr page = atlas->GetPage(0);
    EXPECT_EQ(page->GetWidth(), 136u);
    EXPECT_EQ(page->GetHeight(), 136u);
    EXPECT_EQ(atlas->GetProxyCount(), 4u);

    std::set<std::pair<int, int>> corners;
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        TProxyTexturePtr proxy = ProxyNamed(Name(file));
        ASSERT_TRUE(proxy) << "the image's own name finds its proxy";
        EXPECT_EQ(proxy->GetBackingTexture(), page);
        EXPECT_FALSE(proxy->IsRotated());
        const TRect r = proxy->GetRect();
        EXPECT_EQ(r.right - r.left, 64);
        EXPECT_EQ(r.bottom - r.top, 64);
        corners.insert({r.left, r.top});
        EXPECT_TRUE(DrawsAs(proxy, mImages[file], 64, 64));
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{0, 0}, {0, 65}, {65, 0}, {65, 65}}));
}

TEST_F(AtlasTest, AnImageThePackerTurnsIsStoredTurnedAndShownUpright)
{
    // The tall image's longer side matches the page width, so it is laid along it turned.
    TTextureAtlasPtr atlas = TTextureAtlas::Create("turned");
    atlas->Add(WriteImage("tall.png", 20, 64, 1));
    atlas->Add(WriteImage("wide.png", 30, 10, 2));
    atlas->BuildAtlas(true);
    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    ASSERT_EQ(atlas->GetPageCount(), 1u);
    EXPECT_EQ(atlas->GetPage(0)->GetWidth(), 64u);
    EXPECT_EQ(atlas->GetPage(0)->GetHeight(), 32u);

    TProxyTexturePtr tall = ProxyNamed(Name("tall.png"));
    ASSERT_TRUE(tall);
    EXPECT_TRUE(tall->IsRotated());
    EXPECT_EQ(tall->GetRect(), TRect(0, 0, 64, 20));
    EXPECT_EQ(tall->GetWidth(), 20u);
    EXPECT_EQ(tall->GetHeight(), 64u);
    EXPECT_TRUE(DrawsAs(tall, mImages["tall.png"], 20, 64));

    // The page holds the source's rows as columns, from the bottom up.
    const std::vector<uint32_t> page = LockedPixels(atlas->GetPage(0));
    const std::vector<uint32_t>& source = mImages["tall.png"];
    for (int sy : {0, 7, 19})
        for (int sx : {0, 5, 63 % 20})
        {
            SCOPED_TRACE(testing::Message() << sx << "," << sy);
            const int px = sy, py = 20 - 1 - sx;
            EXPECT_EQ(page[size_t(py) * 64 + size_t(px)] & 0xFFFFFFu, source[size_t(sy) * 20 + size_t(sx)] & 0xFFFFFFu);
        }

    TProxyTexturePtr wide = ProxyNamed(Name("wide.png"));
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->IsRotated());
    EXPECT_TRUE(DrawsAs(wide, mImages["wide.png"], 30, 10));

    // A part of the turned image: the source's columns 5 to 15 of rows 10 to 40.
    const TRect part(5, 10, 15, 40);
    std::vector<uint32_t> expected;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            expected.push_back(source[size_t(y) * 20 + size_t(x)]);
    EXPECT_TRUE(DrawsAs(tall, expected, 10, 30, &part));
}

TEST_F(AtlasTest, ProxiesOfOnePageDrawInOneDeviceDraw)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create("batch");
    atlas->Add(WriteImage("one.png", 16, 16, 1));
    atlas->Add(WriteImage("two.png", 16, 16, 2));
    atlas->BuildAtlas(true);
    TSpritePtr root = TSprite::Create(0);
    root->AddChild(TSprite::Create(0, TTexture::Get(Name("one.png"))));
    root->AddChild(TSprite::Create(1, TTexture::Get(Name("two.png"))));
    for (const TSpritePtr& child : root->GetChildren())
        child->mDrawSpec.mFlags = TDrawSpec::kCenterGiven; // top-left corner at the origin
    root->GetChildren()[1]->mDrawSpec.mMatrix[2] = TVec3(40, 0, 1);

    ClearScreen(0, 0, 0);
    TGlCallCounter counter;
    ASSERT_TRUE(counter.Installed());
    BeginFrame();
    counter.Reset();
    root->Draw(TopLeftAt(10, 10, 1.0f), -1);
    EndFrame();
    EXPECT_EQ(counter.Draws(), 1u);
    EXPECT_TRUE(ColorNear(Pixel(10, 10), mImages["one.png"][0], 0));
    EXPECT_TRUE(ColorNear(Pixel(50, 10), mImages["two.png"][0], 0));
}

TEST_F(AtlasTest, AnimationFramesGetOneRectanglePerDistinctFrameAndAProxyEach)
{
    WriteWalk();
    TTextureAtlasPtr atlas = TTextureAtlas::Create("frames");
    atlas->Add(Name("anims/walk.xml"));
    atlas->BuildAtlas(true);
    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    ASSERT_EQ(atlas->GetPageCount(), 1u);
    EXPECT_EQ(atlas->GetProxyCount(), 3u);

    TProxyTexturePtr frames[3];
    for (int i = 0; i < 3; ++i)
    {
        frames[i] = ProxyNamed(Name("anims/walk.xml") + str::getFormatted("[%d]", i));
        ASSERT_TRUE(frames[i]) << i;
    }
    EXPECT_EQ(frames[0]->GetRect(), frames[2]->GetRect()) << "a repeated frame shares its rectangle";
    EXPECT_NE(frames[0]->GetRect(), frames[1]->GetRect());

    const std::vector<uint32_t>& pixels = mImages["anims/walk.png"];
    std::vector<uint32_t> second;
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            second.push_back(pixels[size_t(y) * 32 + size_t(x)]);
    EXPECT_TRUE(DrawsAs(frames[1], second, 16, 16));

    // The animation now shows its frames from the page.
    TAnimatedTexturePtr walk =
        TAnimatedTexture::InternalGet(Name("anims/walk.xml") + "?alpha,keepsurface,proxyload,slow");
    ASSERT_TRUE(walk);
    walk->SetCurrentFrame(1);
    EXPECT_EQ(walk->GetCurrentFrameTexture(), frames[1]);
}

TEST_F(AtlasTest, AnAnimationOnTheScreenTakesItsPageFramesOnTheMainThread)
{
    // The main thread reads an animation's frame list at every draw: a build on the loader
    // thread must leave the list of an animation already shown alone, and the main thread's
    // per-frame upkeep gives it the page's frames.
    WithLoaderThread([&] {
        WriteWalk();
        const str name = Name("anims/walk.xml");
        TTextureAtlasPtr atlas = TTextureAtlas::Create("shown");
        atlas->Add(name);
        // A screen asks for the animation by its name before the atlas is built: it gets the
        // atlas's animation, loaded on the main thread.
        TAnimatedTexturePtr walk = TAnimatedTexture::Get(name, true);
        ASSERT_TRUE(walk);
        ASSERT_EQ(walk, TAnimatedTexture::InternalGet(name + "?alpha,keepsurface,proxyload,slow"));
        walk->SetCurrentFrame(1);
        const TTexturePtr shown = walk->GetCurrentFrameTexture();

        atlas->BuildAtlas(false);
        for (int waited = 0; atlas->GetStatus() == TAsset::kNotLoaded && waited < 10000; waited += 5)
            oxSleep(5);
        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
        EXPECT_EQ(walk->GetCurrentFrameTexture(), shown) << "the frames changed on the loader thread";

        TTextureAtlas::DumpFreedTextures();
        const TProxyTexturePtr frame = oxClassCast<TProxyTexture>(walk->GetCurrentFrameTexture());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetBackingTexture(), atlas->GetPage(0)) << "frame 1 is a part of the page";
    });
}

TEST_F(AtlasTest, RestoreRefillsPagesFromTheirSavedPixels)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create("restore");
    atlas->Add(WriteImage("r.png", 24, 24, 3));
    atlas->BuildAtlas(true);
    const std::vector<uint32_t> before = LockedPixels(atlas->GetPage(0));
    ASSERT_FALSE(before.empty());

    atlas->Release();
    atlas->Restore();
    EXPECT_EQ(LockedPixels(atlas->GetPage(0)), before);
    EXPECT_TRUE(DrawsAs(TTexture::Get(Name("r.png")), mImages["r.png"], 24, 24));
}

TEST_F(AtlasTest, APageIsTransparentWhereNoImageLiesBuiltAndRestored)
{
    // A 24 x 24 image on a 32 x 32 page: the bands right of and below it are the page's own.
    TTextureAtlasPtr atlas = TTextureAtlas::Create("gaps");
    atlas->Add(WriteImage("g.png", 24, 24, 5));
    atlas->BuildAtlas(true);
    ASSERT_EQ(atlas->GetPageCount(), 1u);
    const TTexturePtr page = atlas->GetPage(0);
    ASSERT_EQ(page->GetWidth(), 32u);
    ASSERT_EQ(page->GetHeight(), 32u);
    auto expectGapsClear = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<uint32_t> pixels = LockedPixels(page);
        ASSERT_EQ(pixels.size(), 32u * 32u);
        int dirty = 0;
        for (size_t y = 0; y < 32; ++y)
            for (size_t x = 0; x < 32; ++x)
                if ((x >= 24 || y >= 24) && pixels[y * 32 + x] != 0u)
                    ++dirty;
        EXPECT_EQ(dirty, 0) << "texels outside the image that are not transparent black";
    };
    expectGapsClear("built");
    atlas->Release();
    atlas->Restore();
    expectGapsClear("restored from the saved copy");
    EXPECT_TRUE(DrawsAs(TTexture::Get(Name("g.png")), mImages["g.png"], 24, 24));
}

TEST_F(AtlasTest, ProxiesCarryTheImageNamesWithoutTheLoadFlags)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create("flags");
    atlas->Add(TAsset::AddFlags(WriteImage("f.png", 8, 8, 4), "alpha"));
    atlas->BuildAtlas(true);
    EXPECT_TRUE(ProxyNamed(Name("f.png") + "?alpha"));
    EXPECT_TRUE(ProxyNamed(Name("f.png"))) << "also under the name without flags";
    EXPECT_FALSE(ProxyNamed(Name("f.png") + "?alpha,proxyload,slow"));
}

TEST_F(AtlasTest, AnUnnamedAtlasIsRegisteredUnderItsAddress)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create(str());
    const str name = str::getFormatted("atlas:%x", uintptr_t(atlas.get()));
    EXPECT_EQ(atlas->GetName(), name);
    EXPECT_EQ(mManager->GetAsset(name), atlas);
    TTextureAtlas::ClassId(); // no factory: the id is the address of ClassId itself
    EXPECT_EQ(TTextureAtlas::ClassId(), reinterpret_cast<TClassId>(&TTextureAtlas::ClassId));
}

TEST_F(AtlasTest, ImagesNoPageCanHoldAreDroppedAndTheRestIsBuilt)
{
    const int max = TTexture::GetMaxTextureSize();
    TDebugCapture capture;
    TTextureAtlasPtr atlas = TTextureAtlas::Create("oversized");
    atlas->Add(WriteImage("huge.png", max + 1, 2, 5));
    atlas->Add(WriteImage("small.png", 8, 8, 6));
    atlas->Add(Name("missing.png")); // names no file: skipped
    atlas->BuildAtlas(true);

    EXPECT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(atlas->GetPageCount(), 1u);
    EXPECT_TRUE(ProxyNamed(Name("small.png")));
    EXPECT_FALSE(ProxyNamed(Name("huge.png")));
    EXPECT_TRUE(capture.Contains("huge.png")) << capture.Text();
    EXPECT_TRUE(capture.Contains("larger than the largest page")) << capture.Text();
}

TEST_F(AtlasTest, TheLoaderThreadBuildsAndTheMainThreadFreesTheSources)
{
    WithLoaderThread([&] {
        TTextureAtlasPtr atlas = TTextureAtlas::Create("threaded");
        atlas->Add(WriteImage("h.png", 8, 8, 7));
        std::weak_ptr<TTexture> source = TTexture::InternalGet(Name("h.png") + "?proxyload,slow");
        ASSERT_FALSE(source.expired());
        atlas->BuildAtlas(true); // waits for the loader thread
        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);

        mManager->Idle(); // the loader's own references go
        EXPECT_FALSE(source.expired()) << "held for the main thread";
        TTextureAtlas::DumpFreedTextures();
        EXPECT_TRUE(source.expired());
        EXPECT_TRUE(DrawsAs(TTexture::Get(Name("h.png")), mImages["h.png"], 8, 8));
    });
}

TEST_F(AtlasTest, TheLoaderThreadComposesPagesWithoutReadingTheDeviceBack)
{
    // A loader thread's context cannot be relied on to read a texture back, so neither the
    // turned copy nor the page's saved copy may need it.
    TGlCallCounter counter;
    ASSERT_TRUE(counter.Installed());
    WithLoaderThread([&] {
        TDebugCapture capture;
        TTextureAtlasPtr atlas = TTextureAtlas::Create("threaded-turned");
        atlas->Add(WriteImage("tall.png", 20, 64, 1));
        atlas->Add(WriteImage("wide.png", 30, 10, 2));
        counter.Reset();
        atlas->BuildAtlas(true); // waits for the loader thread
        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
        EXPECT_EQ(counter.Count(kGlReadPixels), 0u);
        EXPECT_EQ(capture.Text(), "");

        TProxyTexturePtr tall = ProxyNamed(Name("tall.png"));
        ASSERT_TRUE(tall);
        EXPECT_TRUE(tall->IsRotated());
        for (int restored = 0; restored < 2; ++restored)
        {
            SCOPED_TRACE(restored ? "restored from the saved copy" : "as built");
            EXPECT_TRUE(DrawsAs(tall, mImages["tall.png"], 20, 64));
            EXPECT_TRUE(DrawsAs(ProxyNamed(Name("wide.png")), mImages["wide.png"], 30, 10));
            atlas->Release();
            atlas->Restore();
        }
    });
}

} // namespace
} // namespace VT51::test
