// What the restaurant benchmarks share (run from the asset folder, as `make bench` does): a
// world's configuration (the log ride's, the pirate ship's) loaded for the life of a benchmark,
// and a headless 1024 x 768 screen with the renderer, the asset manager and the overlay.
#pragma once

#include <memory>

#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/renderer.h"
#include "ox/xml.h"
#include "progress/statistics.h"
#include "progress/userdata.h"
#include "support/gl_test_context.h"
#include "toolkit/curveeffects.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

namespace restaurant_bench {

constexpr int kLogRide = 2;

constexpr int kPirateShip = 1;

// A world's configuration loaded for the life of one benchmark.
class TWorldConfig
{
public:
    explicit TWorldConfig(int world)
    {
        VT51::TFile::ScanFolderForResources(VT51::str("."), VT51::str("."));
        GetShellLink().currentWorld = world;
        TResourceManager::Create(true);
        TResourceManager* manager = TResourceManager::GetInstance();
        manager->EnqueueDirectory("config/{world}", true);
        manager->EnqueueDirectory("config/curves", true);
        manager->EnqueueFile("config/c_customers_boxes.xml");
        for (int slice = 0; !manager->GetLoadQueue().empty() && slice < 100; ++slice)
            manager->LoadConfig();
    }
    ~TWorldConfig()
    {
        TResourceManager::Delete();
        GetShellLink() = TShellLink();
        VT51::TFile::ShutDownFileSystem();
    }
    TWorldConfig(const TWorldConfig&) = delete;
    TWorldConfig& operator=(const TWorldConfig&) = delete;
};

// The log ride's configuration loaded for the life of one benchmark.
class TLogRide : public TWorldConfig
{
public:
    TLogRide() : TWorldConfig(kLogRide) {}
};

// The progress singleton with a level element, parsed from text, as the current level of the
// world, with level time left, for the life of one benchmark.
class TCurrentLevel
{
public:
    TCurrentLevel(const char* level, int world)
    {
        mLevel.Parse(VT51::str(level));
        TUserData::Create(nullptr, nullptr);
        GetShellLink().currentWorld = world; // the progress sets its own
        TUserData* progress = TUserData::GetInstance();
        progress->mWorld = world;
        progress->mLevelElement = mLevel.RootElement();
        progress->mLevelTimeLeft = 300.0f;
    }
    ~TCurrentLevel()
    {
        TUserData::Delete();
        TStatistics::Delete();
    }
    TCurrentLevel(const TCurrentLevel&) = delete;
    TCurrentLevel& operator=(const TCurrentLevel&) = delete;

private:
    VT51::TiXmlDocument mLevel;
};

// A headless screen with the renderer, the asset manager and the overlay.
class TScreen
{
public:
    TScreen() : mGl(1024, 768)
    {
        VT51::TRenderer* renderer = VT51::TRenderer::GetInstance();
        renderer->SetOption("width", "1024");
        renderer->SetOption("height", "768");
        TSpriteHolder::Create();
    }
    ~TScreen()
    {
        TStorage<TFxQuality>::DestroyAll();
        TStorage<TVLFXParticle>::DestroyAll();
        TSpriteHolder::Delete();
        mAssets.reset();
        VT51::TRenderer::ShutDown();
    }
    bool Valid() const { return mGl.Valid(); }
    void Frame()
    {
        VT51::TRenderer* renderer = VT51::TRenderer::GetInstance();
        if (!renderer->BeginDraw())
            return;
        renderer->PushViewport(VT51::TRect(0, 0, 1024, 768));
        renderer->Begin2d();
        TSpriteHolder::GetInstance()->Draw();
        renderer->End2d();
        renderer->PopViewport();
        renderer->EndDraw(true);
    }

private:
    VT51::test::GlTestContext mGl;
    std::unique_ptr<VT51::TAssetManager> mAssets = std::make_unique<VT51::TAssetManager>();
};

} // namespace restaurant_bench
