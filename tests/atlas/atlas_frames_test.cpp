// What an atlas hands out stays drawable while anything holds it: an animation built into an
// atlas keeps its frames however the atlases of it come and go, and an image's name answers a
// live atlas that holds it when a later atlas of the same image is let go.
#include "atlas_fixture.h"

#include "ox/animatedtexture.h"
#include "ox/oxos.h"
#include "ox/textureatlas.h"

namespace VT51::test {
namespace {

// Waits (a few seconds at most) for the loader thread to finish the atlas.
bool WaitForBuild(const TTextureAtlasPtr& atlas)
{
    for (int waited = 0; atlas->GetStatus() == TAsset::kNotLoaded && waited < 20000; waited += 5)
        oxSleep(5);
    return atlas->GetStatus() == TAsset::kLoaded;
}

TTextureAtlasPtr AtlasOf(const str& image)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create(str());
    atlas->Add(image);
    return atlas;
}

// Builds the atlas on the loader thread; the caller waits for it.
bool BuiltOnTheLoaderThread(const TTextureAtlasPtr& atlas)
{
    atlas->BuildAtlas(false);
    return WaitForBuild(atlas);
}

struct TLetGoCase
{
    const char* what;
    const char* stem;
    bool secondAtlas; // a second atlas of the animation is built, and it is the one let go
};

const TLetGoCase kLetGoCases[] = {
    {"its atlas let go", "walk_alone", false},
    {"a second atlas of it let go", "walk_twice", true},
};

TEST_F(AtlasTest, AnAnimationKeepsItsFramesWhenAnAtlasOfItIsLetGoBeforeTheMainThreadTakesThem)
{
    WithLoaderThread([&] {
        for (const TLetGoCase& c : kLetGoCases)
        {
            SCOPED_TRACE(c.what);
            const str name = WriteWalk(c.stem);
            TTextureAtlasPtr first = AtlasOf(name);
            // A screen shows the atlas's animation: it holds it, and nothing else of the atlases.
            TAnimatedTexturePtr shown = TAnimatedTexture::Get(name, true);
            ASSERT_TRUE(shown);
            ASSERT_TRUE(BuiltOnTheLoaderThread(first));
            TTextureAtlasPtr second;
            if (c.secondAtlas)
            {
                TTextureAtlas::TakeBuiltFrames(); // the first atlas's frames are shown
                second = AtlasOf(name);
                ASSERT_TRUE(BuiltOnTheLoaderThread(second));
            }
            // The main thread's upkeep drops the loader's references first, then the atlas goes;
            // only then does it take the frames the build made.
            mManager->Idle();
            (c.secondAtlas ? second : first).reset();
            TTextureAtlas::TakeBuiltFrames();

            for (int frame = 0; frame < 3; ++frame)
            {
                SCOPED_TRACE(frame);
                shown->SetCurrentFrame(frame);
                const TProxyTexturePtr proxy = oxClassCast<TProxyTexture>(shown->GetCurrentFrameTexture());
                ASSERT_TRUE(proxy) << "the frame has no picture";
                EXPECT_TRUE(DrawsAs(shown, WalkFrame(c.stem, frame % 2), 16, 16));
            }
            if (c.secondAtlas)
            {
                // The frame names still answer a picture of the frame.
                const TProxyTexturePtr named = ProxyNamed(TAsset::BaseName(name) + "[1]");
                ASSERT_TRUE(named);
                EXPECT_TRUE(DrawsAs(named, WalkFrame(c.stem, 1), 16, 16));
            }
            shown.reset();
            first.reset();
            TTextureAtlas::DumpFreedTextures();
            mManager->Idle();
        }
    });
}

TEST_F(AtlasTest, AnImagesNameAnswersTheMostRecentLiveAtlasThatHoldsIt)
{
    const str image = WriteImage("held.png", 12, 12, 2);
    const str shortName = Name("held"); // without the extension
    TTextureAtlasPtr atlases[3];
    for (TTextureAtlasPtr& atlas : atlases)
    {
        atlas = TTextureAtlas::Create(str());
        atlas->Add(image);
        atlas->BuildAtlas(true);
        ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    }
    auto heldBy = [&](const str& name) -> int {
        const TProxyTexturePtr proxy = ProxyNamed(name);
        for (int i = 0; i < 3; ++i)
            if (proxy && atlases[i] && proxy->GetBackingTexture() == atlases[i]->GetPage(0))
                return i;
        return proxy ? -2 : -1;
    };
    EXPECT_EQ(heldBy(image), 2);

    atlases[1].reset(); // not the holder: nothing changes
    EXPECT_EQ(heldBy(image), 2);
    atlases[2].reset(); // the holder: the name goes back to the first, which still holds it
    EXPECT_EQ(heldBy(image), 0);
    EXPECT_EQ(heldBy(shortName), 0);
    EXPECT_TRUE(DrawsAs(TTexture::Get(image), mImages["held.png"], 12, 12));
    atlases[0].reset();
    EXPECT_EQ(heldBy(image), -1) << "no atlas holds it any more";
}

} // namespace
} // namespace VT51::test
