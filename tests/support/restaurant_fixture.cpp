#include "support/restaurant_fixture.h"

#include <cstring>

#include "gles/gl_state_cache.h"
#include "ox/assetmanager.h"
#include "ox/effect.h"
#include "ox/file.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/renderer.h"
#include "ox/sounddatasource.h"
#include "ox/soundmanager.h"
#include "ox/stringtable.h"
#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/drawn_rect.h"
#include "support/frame_skipper.h"
#include "support/gl_test_context.h"
#include "toolkit/audiomanager.h"
#include "toolkit/curveeffects.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

#include <GLES/gl.h>

#include <algorithm>

using namespace VT51;

namespace restaurant_test {

namespace {

constexpr uint32_t kPlatformSeed = 1234;

constexpr int kLogRide = 2;

} // namespace

// What the tests draw and load on: the drawing context, the renderer, the platform, the files,
// the asset, sound and resource managers with the configuration loaded. Made for one test, or
// kept for the tests of a suite.
class RestaurantTest::TGround
{
public:
    TGround(int world, std::vector<std::string> extraFiles) : mWorld(world), mExtraFiles(std::move(extraFiles)) {}
    ~TGround();

    // False when the drawing context could not be made; then nothing else is.
    bool Make();
    bool Fits(int world, const std::vector<std::string>& extraFiles) const
    {
        return world == mWorld && extraFiles == mExtraFiles;
    }

    std::unique_ptr<test::GlTestContext> mGl;
    std::unique_ptr<TAssetManager> mAssets;
    // What the suite's tests left loaded, kept alive for the next.
    std::vector<TAssetPtr> mLoaded;

private:
    int mWorld;
    std::vector<std::string> mExtraFiles;
    std::unique_ptr<TSoundManager> mSounds;
};

namespace {

// The platform seeds its generator from fresh identifiers; guests, cars, queues and effects seed
// theirs from it. Seeded as the platform is made (or a kept ground is taken up), a test draws the
// same numbers on every run.
void SeedTheRandomNumbers()
{
    TPlatform::GetInstance()->GetPlatformData()->GetRandom().Seed(kPlatformSeed);
}

std::shared_ptr<RestaurantTest::TGround>& KeptGround()
{
    static std::shared_ptr<RestaurantTest::TGround> sGround;
    return sGround;
}

} // namespace

bool RestaurantTest::TGround::Make()
{
    mGl = std::make_unique<test::GlTestContext>(kScreenWidth, kScreenHeight);
    if (!mGl->Valid())
        return false;
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", str::getFormatted("%d", kScreenWidth));
    renderer->SetOption("height", str::getFormatted("%d", kScreenHeight));

    auto* strings = new TStringTable; // the platform owns it
    new TPlatform(new TPlatformData(nullptr, nullptr, strings));
    SeedTheRandomNumbers();
    TFile::ShutDownFileSystem();
    TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/assets"), str("."));
    EXPECT_TRUE(strings->LoadStringTable("strings.xml"));
    mAssets = std::make_unique<TAssetManager>();
    TOggDataSource::Register();
    mSounds = std::make_unique<TSoundManager>();

    GetShellLink().currentWorld = mWorld; // the configuration read is the ground's world's
    TResourceManager::Create(true);
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueDirectory("config/{world}", true);
    resources->EnqueueDirectory("config/curves", true);
    resources->EnqueueFile("config/sounds.xml");
    for (const std::string& file : mExtraFiles)
        resources->EnqueueFile(str(file.c_str()));
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
    return true;
}

RestaurantTest::TGround::~TGround()
{
    TResourceManager::Delete();
    mSounds.reset();
    mLoaded.clear();
    mAssets.reset();
    delete TPlatform::GetInstance(); // with its tasks: the sound table's waits between plays
    TFile::ShutDownFileSystem();
    TRenderer::ShutDown();
    TGlStateCache::DeleteInstance();
    mGl.reset();
}

RestaurantTest::RestaurantTest()
    : RestaurantTest(kLogRide, {"config/c_customers_boxes.xml", "config/levels/version1/tutorial2.xml"})
{
}

RestaurantTest::RestaurantTest(int world, std::vector<std::string> extraFiles)
    : mWorld(world), mExtraFiles(std::move(extraFiles))
{
}

RestaurantTest::~RestaurantTest() = default;

void RestaurantTest::TearDownTestSuite()
{
    KeptGround().reset();
}

void RestaurantTest::SetUp()
{
    std::shared_ptr<TGround>& kept = KeptGround();
    if (kept && !(KeepsGround() && kept->Fits(mWorld, mExtraFiles)))
        kept.reset();
    mGround = kept;
    if (!mGround)
    {
        mGround = std::make_shared<TGround>(mWorld, mExtraFiles);
        ASSERT_TRUE(mGround->Make());
        if (KeepsGround())
            kept = mGround;
    }
    else
        SeedTheRandomNumbers(); // as a fresh ground seeds them
    TUserData::Create(nullptr, nullptr);

    mTimer = std::make_unique<TTimer>();
    GetShellLink().currentWorld = mWorld; // after the progress, which sets its own
    GetShellLink().gameTimer = mTimer.get();
    TSpriteHolder::Create();
    TAudioManager::Create();
    mSkipper = std::make_unique<VT51::Testing::TFrameSkipper>();
}

void RestaurantTest::KeepLoadedAssets()
{
    if (mGround && mGround->mAssets)
        mGround->mLoaded = mGround->mAssets->LiveAssets();
}

void RestaurantTest::TearDown()
{
    TStorage<TFxQuality>::DestroyAll();
    TStorage<TVLFXParticle>::DestroyAll(); // the stoves' and burners' waves
    TAudioManager::Delete();
    TSpriteHolder::Delete();
    TUserData::Delete();
    TStatistics::Delete();
    GetShellLink() = TShellLink();
    mTimer.reset();
    mSkipper.reset(); // the driver's own functions come back before the context goes
    mLastExtra = nullptr;
    mGround.reset(); // the ground itself goes unless the suite keeps it
}

void RestaurantTest::Frame(uint32_t ms, const std::function<void(float)>& update)
{
    mTime.Advance(ms);
    mTimer->Update();
    if (update)
        update(mTimer->GetTickTime());
    Draw();
}

void RestaurantTest::FrameBegin()
{
    TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_TRUE(renderer->BeginDraw());
    renderer->ClearZBuffer(1.0f);
    renderer->PushClippingRectangle(TURect(0, 0, kScreenWidth, kScreenHeight));
    renderer->PushViewport(TRect(0, 0, kScreenWidth, kScreenHeight));
    ASSERT_TRUE(renderer->Begin2d());
    renderer->GetDefault2dEffect()->SetFilteringMode(TBasicEffect::kFilterNearest);
}

void RestaurantTest::FrameEnd()
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->End2d();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    renderer->EndDraw(true);
}

void RestaurantTest::Draw(const std::function<void()>& extra)
{
    // Most frames are never looked at: the pixels wait for a read (FillTheLastFrame).
    mSkipper->BeginPass(0, true);
    mLastExtra = extra;
    DrawFrame(extra);
}

void RestaurantTest::DrawFrame(const std::function<void()>& extra)
{
    FrameBegin();
    TSpriteHolder::GetInstance()->Draw();
    if (extra)
        extra();
    FrameEnd();
}

void RestaurantTest::FillTheLastFrame() const
{
    if (!mSkipper || !mSkipper->FrameDropped())
        return;
    mSkipper->BeginPass(0, false);
    const_cast<RestaurantTest*>(this)->DrawFrame(mLastExtra);
}

uint32_t RestaurantTest::Pixel(int x, int y) const
{
    FillTheLastFrame();
    return mGround->mGl->PixelAt(x, y);
}

// The bounds grown to hold the pixel (the first one makes them).
static void GrowBounds(TRect& bounds, bool& any, int x, int y)
{
    bounds = any ? TRect(std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                         std::max(bounds.bottom, y + 1))
                 : TRect(x, y, x + 1, y + 1);
    any = true;
}

TRect RestaurantTest::PickedBounds(const TRect& area, const std::function<bool(uint32_t)>& picked) const
{
    FillTheLastFrame();
    const std::vector<uint8_t> rgba = mGround->mGl->ReadPixelsRGBA(); // top row first, as the pictures are saved
    bool any = false;
    TRect bounds;
    for (int y = std::max(0, area.top); y < std::min(kScreenHeight, area.bottom); ++y)
        for (int x = std::max(0, area.left); x < std::min(kScreenWidth, area.right); ++x)
        {
            const uint8_t* p = &rgba[(size_t(y) * kScreenWidth + size_t(x)) * 4];
            if (picked(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]))
                GrowBounds(bounds, any, x, y);
        }
    return bounds;
}

TRect RestaurantTest::ChangedBounds(TSprite& sprite)
{
    sprite.SetVisible(false);
    Draw();
    FillTheLastFrame();
    const std::vector<uint8_t> without = mGround->mGl->ReadPixelsRGBA();
    sprite.SetVisible(true);
    Draw();
    FillTheLastFrame();
    const std::vector<uint8_t> with = mGround->mGl->ReadPixelsRGBA();
    TRect bounds;
    bool any = false;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
        {
            const size_t at = (size_t(y) * kScreenWidth + size_t(x)) * 4;
            if (std::memcmp(&with[at], &without[at], 4) != 0)
                GrowBounds(bounds, any, x, y);
        }
    return bounds;
}

void RestaurantTest::ExpectWhiteWordsInTheMiddleOfTheBoard(const TSprite& sign) const
{
    const TRect board = Testing::DrawnRect(sign);
    const TRect words = PickedBounds(board, [](uint32_t colour) {
        return ((colour >> 16) & 0xFF) > 240 && ((colour >> 8) & 0xFF) > 240 && (colour & 0xFF) > 240;
    });
    ASSERT_GT(words.Width(), 0) << "no white words on the sign";
    EXPECT_NEAR((words.left + words.right) / 2, (board.left + board.right) / 2, 4) << "across";
    EXPECT_NEAR((words.top + words.bottom) / 2, (board.top + board.bottom) / 2 + board.Height() / 12, 6) << "down";
}

void RestaurantTest::SavePicture(const std::string& name) const
{
    FillTheLastFrame();
    test::SavePng(test::TestOutputDir() + "/" + name + ".png", mGround->mGl->ReadPixelsRGBA(), kScreenWidth, kScreenHeight);
}

int RestaurantTest::Played(const char* sound) const
{
    // The platform's task list never runs here, so the sound table's waits between plays never
    // end: every play asked for stays counted as pending.
    const TExtendedSound* entry = TAudioManager::GetInstance()->GetSoundPlayer().Find(sound);
    return entry ? entry->GetPendingPlays() : 0;
}

TiXmlElement* RestaurantTest::ObjectRoot(const char* file)
{
    TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(str::getFormatted("config/{world}/%s.xml", file));
    return document ? document->FirstChildElement() : nullptr;
}

TiXmlElement* RestaurantTest::ObjectLevel(const char* file, int level)
{
    TiXmlElement* root = ObjectRoot(file);
    if (!root || level == 0)
        return root;
    return root->FirstChildElement(str::getFormatted("level%d", level));
}

std::string WalkGridXml(const std::vector<std::string>& rows, int originX, int originY)
{
    std::string xml = "<path>";
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            if (rows[y][x] == '.')
                xml += "<c x=\"" + std::to_string(originX + x) + "\" y=\"" + std::to_string(originY + y) + "\"/>";
    return xml + "</path>";
}

} // namespace restaurant_test
