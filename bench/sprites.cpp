// Sprites and atlases on the headless GL context:
//  - BM_SpriteTreeOneAtlasPage: a frame of 2000 sprites (children of one root) whose textures
//    are proxies of one atlas page; counters: device draws and allocations per frame (the
//    draw path itself allocates nothing; allocations read 0 in sanitizer builds, which keep
//    their own allocator). The time per iteration is the frame time.
//  - BM_AtlasBuild200Images: building an atlas from 200 PNG images of mixed sizes (loading
//    them, packing, copying and making the proxies) on the calling thread.
#include "gles/gl_call_counter.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/renderer.h"
#include "ox/sprite.h"
#include "ox/strformat.h"
#include "ox/textureatlas.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace VT51;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprites = 2000;
constexpr int kImages = 200;

// The GL context, the asset manager (no loader thread: atlases build on the calling thread)
// and 200 PNG images registered as memory files, made once for the whole run.
struct TBenchSetup
{
    bool ready = false;
    std::unique_ptr<TAssetManager> manager;
    std::vector<std::string> files; // the PNG bytes, kept while registered
    std::vector<str> names;
};

// A PNG of the size with a pattern, as bytes.
std::string MakePng(int width, int height, uint32_t seed)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t((i + seed) * 2654435761u >> 8);
    const std::string path = "/tmp/bench_sprites_" + std::to_string(getpid()) + ".png";
    std::ofstream(path).close(); // the file layer names a real path only when the file exists
    std::string bytes;
    if (EzPngSaveImage(("::" + path).c_str(), 1.0f, width, height, width * 4,
                       reinterpret_cast<const uint8_t*>(pixels.data())))
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path.c_str());
    return bytes;
}

TBenchSetup& Setup()
{
    static TBenchSetup sSetup = [] {
        TBenchSetup setup;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return setup;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return setup;
        SDL_GL_MakeCurrent(window, context);
        glViewport(0, 0, kWidth, kHeight);
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetOption("width", str::getFormatted("%d", kWidth));
        renderer->SetOption("height", str::getFormatted("%d", kHeight));
        setup.manager = std::make_unique<TAssetManager>();
        setup.files.reserve(kImages);
        for (int i = 0; i < kImages; ++i)
        {
            // Mixed sizes and shapes, as a game's icons and frames are.
            const int w = 8 + (i * 7) % 41, h = 8 + (i * 13) % 33;
            setup.files.push_back(MakePng(w, h, uint32_t(i)));
            if (setup.files.back().empty())
                return setup;
            setup.names.push_back(str::getFormatted("bench/img%d.png", i));
            TFile::AddMemoryFile(setup.names.back(), setup.files.back().data(), unsigned(setup.files.back().size()));
        }
        setup.ready = true;
        return setup;
    }();
    return sSetup;
}

TTextureAtlasPtr BuildAtlas(const TBenchSetup& setup)
{
    TTextureAtlasPtr atlas = TTextureAtlas::Create(str());
    for (const str& name : setup.names)
        atlas->Add(name);
    atlas->BuildAtlas(true);
    return atlas;
}

void BM_SpriteTreeOneAtlasPage(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    if (!setup.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    TTextureAtlasPtr atlas = BuildAtlas(setup);
    if (atlas->GetStatus() != TAsset::kLoaded || atlas->GetPageCount() != 1)
    {
        state.SkipWithError("the atlas did not build into one page");
        return;
    }
    TSpritePtr root = TSprite::Create(0);
    for (int i = 0; i < kSprites; ++i)
    {
        TSpritePtr sprite = TSprite::Create(i % 3 - 1, TTexture::Get(setup.names[size_t(i % kImages)]));
        sprite->mDrawSpec.mMatrix[2] = TVec3(float(i % 50) * 20.0f + 10.0f, float(i / 50) * 19.0f + 10.0f, 1.0f);
        root->AddChild(sprite, true);
    }
    root->ResortSprites();

    TRenderer* renderer = TRenderer::GetInstance();
    TGlCallCounter counter;
    uint64_t draws = 0, frames = 0;
    long allocations = 0;
    const TDrawSpec rootSpec;
    for (auto _ : state)
    {
        counter.Reset();
        renderer->BeginDraw();
        renderer->ClearZBuffer(1.0f);
        renderer->PushClippingRectangle(TURect(0, 0, kWidth, kHeight));
        renderer->PushViewport(TRect(0, 0, kWidth, kHeight));
        renderer->Begin2d();
        const long before = bench::AllocationCount();
        root->Draw(rootSpec, -1);
        allocations += bench::AllocationCount() - before;
        renderer->End2d();
        renderer->PopViewport();
        renderer->PopClippingRectangle();
        renderer->EndDraw(true);
        glFinish();
        draws += counter.Draws();
        ++frames;
    }
    if (frames)
    {
        state.counters["device_draws_per_frame"] = double(draws) / double(frames);
        state.counters["allocations_per_tree_draw"] = double(allocations) / double(frames);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpriteTreeOneAtlasPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtlasBuild200Images(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    if (!setup.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    size_t pages = 0;
    for (auto _ : state)
    {
        TTextureAtlasPtr atlas = BuildAtlas(setup);
        glFinish();
        pages = atlas->GetPageCount();
        state.PauseTiming();
        atlas.reset();
        TTextureAtlas::DumpFreedTextures();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_AtlasBuild200Images)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
