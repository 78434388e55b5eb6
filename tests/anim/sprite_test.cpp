// Animated sprites over the sample animation "signal" (four coloured frames) on a headless GL
// context: sprites sharing one texture draw their own frames, timelines advance when drawn,
// and the sprite's frame, clock and playing rules.
#include "ox/animatedsprite.h"
#include "sample_sheet.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "texture/texture_fixture.h"

#include <filesystem>

namespace VT51::test {
namespace {

// Screen pixels per frame pixel: a 16 x 16 frame covers 64 x 64, reaching 32 pixels to each side
// of its registration point (8, 8).
constexpr float kScale = 4.0f;

// Adds a fake time, a clock running on it and the sample texture to the GL fixture. Sprites made
// by Sprite share that texture and clock, so mTime->Set followed by DrawAll moves all the playing
// ones.
class AnimatedSpriteTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        mTime = std::make_unique<Testing::TFakeTime>(0);
        mClock = TClock::Create();
        mClock->Start();
        // The sheet is copied next to the XML, and both have to be there before the texture is
        // loaded.
        std::filesystem::create_directories(Path("anims"));
        for (const char* file : {"signal.xml", "signal.png"})
            std::filesystem::copy_file(std::string(OX_TEST_SOURCE_DIR) + "/samples/assets/anims/" + file,
                                       Path(std::string("anims/") + file));
        // The name has no extension; the asset manager test below expects "user:anims/signal.xml"
        // to give this same object.
        mTexture = TAnimatedTexture::Get("user:anims/signal", true);
        ASSERT_TRUE(mTexture);
        ASSERT_EQ(TAsset::kLoaded, mTexture->GetStatus());
    }
    void TearDown() override
    {
        // The texture is let go while the base fixture is still up, and the clock goes before the
        // time it reads.
        mTexture.reset();
        mClock.reset();
        mTime.reset();
        TextureTest::TearDown();
    }

    // A sprite on the sample texture placed with its frame's registration point at (x, y).
    TAnimatedSpritePtr Sprite(float x, float y)
    {
        auto sprite = TAnimatedSprite::Create(0);
        sprite->SetTexture(mTexture);
        sprite->SetClock(mClock);
        sprite->mDrawSpec = TDrawSpec(TVec2(x, y), 1.0f, kScale);
        return sprite;
    }
    // Drawing is also what advances the timelines, so each call counts as an update at the current
    // fake time.
    void DrawAll(const std::vector<TSpritePtr>& sprites)
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        for (const TSpritePtr& sprite : sprites)
            sprite->Draw(TDrawSpec(), -1);
        EndFrame();
    }
    // The colour a sprite placed at (x, y) shows at its frame's point (11, 11), away from the dot.
    uint32_t BodyColor(int x, int y) const { return Pixel(x + int(3 * kScale) + 1, y + int(3 * kScale) + 1); }

    std::unique_ptr<Testing::TFakeTime> mTime;
    TClockPtr mClock;
    TAnimatedTexturePtr mTexture;
};

TEST_F(AnimatedSpriteTest, TwoSpritesOnOneTextureDrawTheirOwnFrames)
{
    // The sprites cover x from 32 to 96 and from 128 to 192, so neither hides the other.
    auto green = Sprite(64, 64);
    auto yellow = Sprite(160, 64);
    // Both frames are set before anything is drawn. If the frame were kept only in the shared
    // texture, both sprites would show frame 3.
    green->SetCurrentFrame(1);
    yellow->SetCurrentFrame(3);
    DrawAll({green, yellow});
    SavePicture("animated_sprites_two_frames");

    EXPECT_TRUE(ColorNear(BodyColor(64, 64), kFrameColors[1]));
    EXPECT_TRUE(ColorNear(BodyColor(160, 64), kFrameColors[3]));
    // The registration point (8, 8) lies at the sprite's position: frame 1's dot spans the
    // frame's (2..5, 5..8), 24 to 12 pixels left of it and 12 to 0 above.
    EXPECT_TRUE(ColorNear(Pixel(64 - 20, 64 - 8), kDotColor));
    // Frame 3's dot is lower: (2..5, 11..14).
    EXPECT_TRUE(ColorNear(Pixel(160 - 20, 64 + 16), kDotColor));
    // This is the green sprite's own point (3, 12), where frame 3 has its dot but frame 1, whose
    // dot ends at row 8, shows its body colour.
    EXPECT_TRUE(ColorNear(Pixel(64 - 20, 64 + 16), kFrameColors[1]));
}

TEST_F(AnimatedSpriteTest, APlayingSpriteAdvancesWhenDrawn)
{
    auto playing = Sprite(64, 64);
    auto still = Sprite(160, 64);
    still->SetCurrentFrame(2);
    playing->Play("cycle");
    // Each frame of "cycle" lasts 100 ms: 99 is still frame 0, 100 is already frame 1, and 400
    // wraps round to frame 0.
    const struct
    {
        uint32_t time;
        int frame;
    } steps[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {300, 3}, {400, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.time);
        mTime->Set(step.time);
        DrawAll({playing, still});
        EXPECT_EQ(step.frame, playing->GetCurrentFrame());
        EXPECT_TRUE(ColorNear(BodyColor(64, 64), kFrameColors[step.frame]));
        // The still sprite must keep frame 2 although the other one has just drawn a different
        // frame from the same texture.
        EXPECT_TRUE(ColorNear(BodyColor(160, 64), kFrameColors[2]));
    }
    EXPECT_TRUE(playing->IsPlaying(0));
}

TEST_F(AnimatedSpriteTest, FramesTexturesAndTimelines)
{
    // Without a texture a sprite counts as having one frame and plays nothing.
    auto sprite = TAnimatedSprite::Create(0);
    EXPECT_EQ(0, sprite->GetCurrentFrame());
    EXPECT_EQ(1, sprite->GetNumFrames());
    EXPECT_FALSE(sprite->IsPlaying(0));

    sprite->SetTexture(mTexture);
    EXPECT_EQ(4, sprite->GetNumFrames());
    sprite->SetCurrentFrame(2);
    sprite->SetCurrentFrame(-2);
    EXPECT_EQ(2, sprite->GetCurrentFrame()) << "frames below -1 are ignored";
    // The texture has frames 0 to 3. The sprite stores 4 all the same, while the texture stays on
    // 2, the last frame it accepted.
    sprite->SetCurrentFrame(4);
    EXPECT_EQ(4, sprite->GetCurrentFrame());
    EXPECT_EQ(2, mTexture->GetCurrentFrameIndex()) << "a frame the texture lacks is kept but not shown";
    sprite->SetCurrentFrame(-1);
    EXPECT_EQ(-1, mTexture->GetCurrentFrameIndex());

    sprite->Play("cycle");
    EXPECT_TRUE(sprite->IsPlaying(0));
    sprite->Play("no such timeline");
    EXPECT_FALSE(sprite->IsPlaying(0)) << "an unknown name stops the sprite";

    // Replaces the animated texture with the bare sheet picture, so the frame count falls back to
    // 1.
    sprite->SetTexture(TSurfaceTexture::Get(str("user:anims/signal.png"), true));
    EXPECT_EQ(1, sprite->GetNumFrames());
    EXPECT_FALSE(sprite->GetAnimatedTexture());
    sprite->Play("cycle");
    EXPECT_FALSE(sprite->IsPlaying(0)) << "a plain texture has no timelines";
}

TEST_F(AnimatedSpriteTest, PlayingChildrenAreFoundDownToTheDepth)
{
    auto parent = Sprite(64, 64);
    auto child = Sprite(64, 64);
    auto grandchild = Sprite(64, 64);
    parent->AddChild(child);
    child->AddChild(grandchild);
    grandchild->Play("cycle");
    // The argument is how many levels below the sprite are searched: 0 looks at the sprite alone,
    // 1 adds its children and 2 its grandchildren.
    EXPECT_FALSE(parent->IsPlaying(0));
    EXPECT_FALSE(parent->IsPlaying(1));
    EXPECT_TRUE(parent->IsPlaying(2));
    child->Play("cycle");
    EXPECT_TRUE(parent->IsPlaying(1));
}

TEST_F(AnimatedSpriteTest, EndsHiddenProgressAndNewClocks)
{
    auto parent = Sprite(64, 64);
    auto hidden = Sprite(64, 64);
    hidden->SetVisible(false);
    parent->AddChild(hidden);
    hidden->Play("once"); // 60, 60, 60 then 120 ms
    // Only the parent is drawn, so the hidden child can advance only through it. The key frames
    // end at 60, 120, 180 and 300 ms, which leaves 299 as the last millisecond of frame 3.
    for (uint32_t t : {0u, 60u, 120u, 180u, 299u})
        mTime->Set(t), DrawAll({parent});
    EXPECT_TRUE(hidden->IsPlaying(0)) << "a hidden sprite under a drawn parent advances";
    EXPECT_EQ(3, hidden->GetCurrentFrame());
    mTime->Set(300);
    DrawAll({parent});
    EXPECT_FALSE(hidden->IsPlaying(0));
    EXPECT_EQ(3, hidden->GetCurrentFrame()) << "the last frame shown stays";

    // A new clock plays the timeline again from its first key frame, with a note when the
    // animation time was not 0.
    Testing::TDebugCapture capture;
    // The capture above is already running, so it catches the note that SetClock writes.
    auto other = TClock::Create();
    other->Start();
    hidden->SetClock(other);
    EXPECT_TRUE(hidden->IsPlaying(0));
    EXPECT_TRUE(capture.Contains("rewinding"));
    EXPECT_EQ(other, hidden->GetClock());

    hidden->Stop();
    EXPECT_FALSE(hidden->IsPlaying(0));
    // Nothing has been drawn since the clock changed, so frame 3 is still the one last shown.
    EXPECT_EQ(3, hidden->GetCurrentFrame()) << "stopping keeps the frame";
}

TEST_F(AnimatedSpriteTest, TheAssetManagerLoadsAnimationFilesAsAnimatedTextures)
{
    EXPECT_EQ(mTexture, mManager->LoadAsset("user:anims/signal.xml", true));
    EXPECT_EQ(mTexture, TAnimatedTexture::Get("user:anims/Signal.XML", false)) << "names are found without case";
    // The anchor marks the middle of frame 2's dot, which starts at (2, 2 + 3 * 2) = (2, 8) and is
    // 4 wide and high, giving (4, 10).
    int x = 0, y = 0;
    EXPECT_TRUE(mTexture->GetAnchorPoint(2, "dot", &x, &y));
    EXPECT_EQ(4, x);
    EXPECT_EQ(10, y);
    // Anchor names are matched with case, unlike the asset names above.
    EXPECT_FALSE(mTexture->GetAnchorPoint(2, "Dot", nullptr, nullptr));
    // Either output may be null when only the anchor's existence matters.
    EXPECT_TRUE(mTexture->GetAnchorPoint(2, "dot", nullptr, nullptr));
    EXPECT_EQ(TRect(16, 0, 32, 16), mTexture->GetFrameRect(1));
    // Frame 4 is one past the last and gives an empty rectangle.
    EXPECT_EQ(TRect(0, 0, 0, 0), mTexture->GetFrameRect(4));
}

TEST_F(AnimatedSpriteTest, TextureFlagsAndFrameSelection)
{
    EXPECT_FALSE(TAnimatedTexture::Get("user:anims/signal?mask=nothing.png", true)) << "a missing mask image";
    // The failed load must not leave an entry behind in the manager.
    EXPECT_FALSE(mManager->GetAsset("user:anims/signal.xml?mask=nothing.png"));

    std::filesystem::copy_file(Path("anims/signal.png"), Path("anims/other.png"));
    auto other = TAnimatedTexture::Get("user:anims/signal?image=other.png", true);
    ASSERT_TRUE(other);
    EXPECT_EQ(TAsset::kLoaded, other->GetStatus());
    EXPECT_EQ(str("other.png?image=other.png"), other->GetData()->mImageName);

    auto lazy = TAnimatedTexture::Get("user:anims/signal?proxyload", false);
    ASSERT_TRUE(lazy);
    EXPECT_EQ(TAsset::kNotLoaded, lazy->GetStatus()) << "proxyload waits for its first use";
    // Asking for the frame count is a first use, and it already gives all four frames.
    EXPECT_EQ(4, lazy->GetNumFrames());
    EXPECT_FALSE(lazy->GetCurrentFrameTexture()) << "its frames come from an atlas";

    mTexture->SetCurrentFrame(2);
    // Unlike the sprite, the texture does not keep a number it has no frame for. Of the negative
    // numbers tried here, -1 is accepted below and means no frame, with a width of 0.
    for (int ignored : {4, -5})
        mTexture->SetCurrentFrame(ignored);
    EXPECT_EQ(2, mTexture->GetCurrentFrameIndex());
    mTexture->SetCurrentFrame(-1);
    EXPECT_EQ(0u, mTexture->GetWidth());
    ClearScreen(0, 0, 0);
    BeginFrame();
    mTexture->DrawSprite(TDrawSpec(TVec2(64, 64), 1.0f, kScale));
    EndFrame();
    // The screen was cleared to black, so black at the body point means no pixel of the frame
    // arrived there.
    EXPECT_TRUE(ColorNear(BodyColor(64, 64), 0xFF000000u)) << "frame -1 draws nothing";
}

TEST_F(AnimatedSpriteTest, RectsFollowTheFrameRegistrationPoint)
{
    auto sprite = Sprite(64, 64);
    const TRect rect = sprite->GetRect(TDrawSpec(), -1);
    EXPECT_EQ(TRect(64 - 32, 64 - 32, 64 + 32, 64 + 32), rect);
    EXPECT_FALSE(sprite->mDrawSpec.mFlags & TDrawSpec::kCenterGiven) << "the sprite's own spec is left as it was";
    // The rectangle runs from 32 to 96 both ways. Its top left corner counts as a hit, its bottom
    // right corner does not.
    EXPECT_TRUE(sprite->HitTest(TPoint(32, 32), TDrawSpec(), 0, -1));
    EXPECT_FALSE(sprite->HitTest(TPoint(96, 96), TDrawSpec(), 0, -1));
}

} // namespace
} // namespace VT51::test
