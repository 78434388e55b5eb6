// Background loader throughput: 200 small PNG images (32 x 32) loaded as surface textures on the
// loader thread, with its own GL context sharing objects with the main one; queued all at once
// and waited for, and asked for one at a time by a caller that waits for each.
#include "support/loader_gl_setup.h"

#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/loader.h"
#include "ox/renderer.h"
#include "ox/str.h"
#include "ox/strformat.h"
#include "ox/texture.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VT51;

constexpr int kImages = 200;
constexpr int kSide = 32;

// The main context and window, a shared context for the loader thread, the renderer, and the
// image files as memory files, made once for the whole run.
struct TBenchSetup
{
    bool ready = false;
    bench::TLoaderGlSetup gl;
    std::unique_ptr<TAssetManager> manager;
    std::string png;
};

bool MakePng(std::string& bytes)
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const std::string path = "/tmp/bench_loader_" + std::to_string(getpid()) + ".png";
    std::ofstream(path).close(); // the file layer names a real path only when the file exists
    if (!EzPngSaveImage(("::" + path).c_str(), 1.0f, kSide, kSide, kSide * 4,
                        reinterpret_cast<const uint8_t*>(pixels.data())))
        return false;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return !bytes.empty();
}

TBenchSetup& Setup()
{
    static TBenchSetup sSetup = [] {
        TBenchSetup setup;
        if (!bench::MakeLoaderGlSetup(setup.gl) || !MakePng(setup.png))
            return setup;
        for (int i = 0; i < kImages; ++i)
        {
            const str name = str::getFormatted("bench/img%03d.png", i);
            TFile::AddMemoryFile(name, setup.png.data(), unsigned(setup.png.size()));
        }
        setup.manager = std::make_unique<TAssetManager>();
        setup.manager->Idle(); // starts the loader thread
        setup.ready = true;
        return setup;
    }();
    return sSetup;
}

std::vector<str> ImageNames()
{
    std::vector<str> names;
    for (int i = 0; i < kImages; ++i)
        names.push_back(str::getFormatted("bench/img%03d.png", i));
    return names;
}

bool AllFinished(const std::vector<TTexturePtr>& textures)
{
    for (const TTexturePtr& texture : textures)
        if (texture->GetStatus() == TAsset::kNotLoaded)
            return false;
    return true;
}

// Every image queued at once; the main thread idles (dropping handed-back references) until the
// loader thread has finished them all.
void BM_LoaderQueued200(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    if (!setup.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    const std::vector<str> names = ImageNames();
    int64_t failed = 0;
    for (auto _ : state)
    {
        std::vector<TTexturePtr> textures;
        textures.reserve(names.size());
        for (const str& name : names)
            textures.push_back(TTexture::Get(name));
        while (!AllFinished(textures))
        {
            setup.manager->Idle();
            SDL_Delay(0);
        }
        for (const TTexturePtr& texture : textures)
            failed += texture->GetStatus() != TAsset::kLoaded;
        textures.clear();
        setup.manager->Idle();
    }
    state.counters["images/s"] = benchmark::Counter(double(state.iterations()) * kImages, benchmark::Counter::kIsRate);
    state.counters["failed"] = double(failed);
}
BENCHMARK(BM_LoaderQueued200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A caller that needs each image at once: every load is a priority request it waits for.
void BM_LoaderWaitedOneByOne200(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    if (!setup.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    const std::vector<str> names = ImageNames();
    int64_t failed = 0;
    for (auto _ : state)
    {
        std::vector<TAssetPtr> assets;
        assets.reserve(names.size());
        for (const str& name : names)
        {
            assets.push_back(setup.manager->LoadAsset(name, true, false));
            failed += !assets.back() || assets.back()->GetStatus() != TAsset::kLoaded;
        }
        assets.clear();
        setup.manager->Idle();
    }
    state.counters["images/s"] = benchmark::Counter(double(state.iterations()) * kImages, benchmark::Counter::kIsRate);
    state.counters["failed"] = double(failed);
}
BENCHMARK(BM_LoaderWaitedOneByOne200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
