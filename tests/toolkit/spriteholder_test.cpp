// The overlay draws its sprites in layer order (stable within a layer) after the graphics-sync
// objects, read back from a headless GL context; a synchronised sprite shows its leader's frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ox/animatedtexture.h"
#include "support/fake_time.h"
#include "texture/texture_fixture.h"
#include "toolkit/spriteholder.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;

namespace {

// Notes its name into a shared list whenever it is drawn.
class TRecordingSprite : public TSprite
{
public:
    // The list is borrowed, not owned, and has to outlive the sprite.
    TRecordingSprite(int layer, std::string name, std::vector<std::string>* log)
        : TSprite(layer), mName(std::move(name)), mLog(log)
    {
    }
    // The name is noted before the base class draws, so the list shows the order of the calls even
    // for sprites without a texture.
    void Draw(const TDrawSpec& parentSpec, int depth) override
    {
        mLog->push_back(mName);
        TSprite::Draw(parentSpec, depth);
    }

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

// Writes into the same list as the sprites, so that a test can see whether the sync call came
// before or after them.
struct TSyncRecorder final : TGraphSyncObject
{
    explicit TSyncRecorder(std::vector<std::string>* log) : mLog(log) {}
    void GraphicsSync() override { mLog->push_back("sync"); }
    std::vector<std::string>* mLog;
};

// Gives each test a fresh overlay on top of the texture fixture, plus one shared list of draw
// calls. Tests check the order through that list and the visible result through pixels.
class SpriteHolderTest : public test::TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        TSpriteHolder::Create();
    }
    // The reverse of SetUp: the overlay and the sprites it holds go before the base fixture takes
    // down what they were built on.
    void TearDown() override
    {
        TSpriteHolder::Delete();
        TextureTest::TearDown();
    }
    // 256 is 16 * 16, one value for each pixel. The colour is packed as alpha, red, green, blue
    // from the top byte down.
    TTexturePtr Solid(const std::string& file, uint32_t argb)
    {
        WritePng(file, 16, 16, std::vector<uint32_t>(256, argb));
        return TTexture::Get(Name(file));
    }
    // The x is the centre of the sprite, and y is 64 for all, so a test can probe a single row of
    // pixels.
    std::shared_ptr<TRecordingSprite> Recording(int layer, const std::string& name, const TTexturePtr& texture, float x)
    {
        auto sprite = std::make_shared<TRecordingSprite>(layer, name, &mLog);
        sprite->SetTexture(texture);
        sprite->mDrawSpec = TDrawSpec(TVec2(x, 64));
        return sprite;
    }
    // Clears to black first, so a sprite that was not drawn cannot be mistaken for one left from
    // an earlier frame.
    void DrawHolder()
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        TSpriteHolder::GetInstance()->Draw();
        EndFrame();
    }

    std::vector<std::string> mLog;
};

TEST_F(SpriteHolderTest, DrawsByLayerKeepingTheAddingOrderWithinALayer)
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    // 16-pixel squares 8 pixels apart: each one covers the right half of the one drawn before.
    auto a = Recording(5, "a5", Solid("red.png", 0xFFFF0000u), 80);
    auto b = Recording(1, "b1", Solid("green.png", 0xFF00FF00u), 64);
    auto c = Recording(5, "c5", Solid("blue.png", 0xFF0000FFu), 88);
    auto d = Recording(3, "d3", Solid("white.png", 0xFFFFFFFFu), 72);
    for (const auto& sprite : {a, b, c, d})
        holder->AddChild(sprite);
    TSyncRecorder sync(&mLog);
    holder->mGraphSync.push_back(&sync);

    DrawHolder();
    // The adding order was a, b, c, d. Sorting gives layers 1, 3, 5, 5, and within layer 5 a stays
    // before c because it was added first. The sync object comes first although it was registered
    // last.
    EXPECT_EQ((std::vector<std::string>{"sync", "b1", "d3", "a5", "c5"}), mLog);
    // Centred squares: b spans 56..72, d 64..80, a 72..88, c 80..96.
    EXPECT_TRUE(test::ColorNear(Pixel(60, 64), 0xFF00FF00u));
    // x = 68 lies in both b and d; white shows that layer 3 was drawn over layer 1.
    EXPECT_TRUE(test::ColorNear(Pixel(68, 64), 0xFFFFFFFFu));
    EXPECT_TRUE(test::ColorNear(Pixel(76, 64), 0xFFFF0000u));
    // x = 84 lies in both a and c, which share layer 5, so blue shows that the one added later is
    // on top.
    EXPECT_TRUE(test::ColorNear(Pixel(84, 64), 0xFF0000FFu));
    EXPECT_EQ(0, a->mDrawSpec.mBlendMode) << "an inheriting sprite gets alpha blending";
}

TEST_F(SpriteHolderTest, RemovingAndForgettingSprites)
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    // No texture is needed, since this test looks only at the list of calls and not at pixels.
    auto a = Recording(2, "a", nullptr, 0);
    auto b = Recording(1, "b", nullptr, 0);
    holder->AddChild(a);
    holder->AddChild(b);
    holder->RemoveChild(TSprite::Create(0));
    EXPECT_EQ(2u, holder->GetSprites().size()) << "a sprite never added changes nothing";
    holder->RemoveChild(a);
    DrawHolder();
    EXPECT_EQ((std::vector<std::string>{"b"}), mLog);

    // A graphics-sync object gone before the draw is no longer called.
    auto sync = std::make_unique<TSyncRecorder>(&mLog);
    holder->mGraphSync.push_back(sync.get());
    // The list holds plain pointers, so the entry is taken out before the object is destroyed.
    holder->mGraphSync.pop_back();
    sync.reset();
    // Takes out the remaining sprite b, so that any entry in the list after the next draw would
    // have to come from the sync object.
    holder->RemoveChildren();
    mLog.clear();
    DrawHolder();
    EXPECT_TRUE(mLog.empty());
}

TEST_F(SpriteHolderTest, ChangedLayersResortOnlyWhenAsked)
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    auto a = Recording(1, "a", nullptr, 0);
    auto b = Recording(2, "b", nullptr, 0);
    holder->AddChild(a);
    holder->AddChild(b);
    DrawHolder();
    // Changing the layer on the sprite does not reach the overlay, which keeps the order it
    // already has.
    a->SetLayer(3);
    mLog.clear();
    DrawHolder();
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), mLog);
    // Whoever changes the layer of a sprite already added has to ask for this; only then does the
    // next draw put a, now on layer 3, after b on layer 2.
    holder->SetResort();
    mLog.clear();
    DrawHolder();
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), mLog);
}

TEST_F(SpriteHolderTest, SynchronisedSpriteShowsItsLeadersFrame)
{
    // Eight 8 x 8 frames, frame i in grey level 30 i.
    std::vector<uint32_t> sheet(64 * 8);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y)
        {
            // The integer division turns the column into the frame index: columns 56 to 63 are
            // frame 7, grey 30 * 7 = 210.
            const uint32_t grey = uint32_t(30 * (x / 8));
            sheet[size_t(y) * 64 + size_t(x)] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    // The folder has to exist before the sheet and its XML are written into it.
    std::filesystem::create_directories(Path("anims"));
    WritePng("anims/eight.png", 64, 8, sheet);
    std::string xml = "<sequence name='eight'><img name='eight.png' w='64' h='8'/><framelist>";
    // Each frame is 8 columns further right, with its registration point at (4, 4), the middle, so
    // the sprite is centred on its position.
    for (int i = 0; i < 8; ++i)
        xml += "<frame x='" + std::to_string(8 * i) + "' y='0' w='8' h='8' regx='4' regy='4'/>";
    xml += "</framelist><timeline name='main' frametime='100'><keyframe frame='1'/><keyframe frame='2'/>"
           "</timeline></sequence>";
    std::ofstream(Path("anims/eight.xml")) << xml;
    TAnimatedTexturePtr texture = TAnimatedTexture::Get(Name("anims/eight"), true);
    ASSERT_TRUE(texture);
    ASSERT_EQ(TAsset::kLoaded, texture->GetStatus());
    ASSERT_EQ(8, texture->GetNumFrames());

    Testing::TFakeTime time(0);
    TClockPtr clock = TClock::Create();
    clock->Start();
    auto leader = TAnimatedSprite::Create(0);
    leader->SetTexture(texture);
    // Frame 7 is not on the timeline, whose keyframes cover only the first two frames, so the
    // follower can get it from nowhere but the leader.
    leader->SetCurrentFrame(7);
    auto follower = TSynchroAnimatedSprite::Create(0);
    follower->SetTexture(texture);
    follower->SetClock(clock);
    follower->Play("main"); // its own clock would show frame 0 or 1
    follower->mLeader = leader;
    // At scale 4 the 8-pixel frame covers 48 to 80 in both directions, so the probed pixel (64,
    // 64) is well away from the edges.
    follower->mDrawSpec = TDrawSpec(TVec2(64, 64), 1.0f, 4.0f);
    // Only the follower is added. The leader is never drawn, so its frame is read from it
    // directly.
    TSpriteHolder::GetInstance()->AddChild(follower);

    DrawHolder();
    EXPECT_EQ(7, follower->GetCurrentFrame());
    // 0xD2 is 210, the grey of frame 7.
    EXPECT_TRUE(test::ColorNear(Pixel(64, 64), 0xFFD2D2D2u));
    EXPECT_STREQ("TSynchroAnimatedSprite", follower->GetTypeName());
    EXPECT_TRUE(follower->IsKindOf(TAnimatedSprite::ClassId()));
}

} // namespace
