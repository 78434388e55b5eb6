// Texture loading on the headless GL context: decoding a 1024 x 1024 image file and uploading
// it to a device texture, for PNG, JPEG and uncompressed PVR. Each iteration makes a fresh
// texture that is neither registered nor queued ("noqueue") and loads it by measuring it.
#include "gles/gl_state_cache.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/surfacetexture.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace VT51;

constexpr int kSide = 1024;

// One hidden window with an ES 1.1 context for the whole run.
bool MakeContext()
{
    static bool sReady = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        return true;
    }();
    return sReady;
}

// A picture with detail for the encoders: smooth gradients with a pattern, alpha varying.
std::vector<uint32_t> Picture()
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[size_t(y) * kSide + size_t(x)] = uint32_t((x ^ y) & 0xFF) << 24 | uint32_t(x & 0xFF) << 16 |
                                                    uint32_t(y & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
    return pixels;
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A legacy PVR file of 32-bit pixels (bytes red, green, blue, alpha), one level.
bool WritePvr(const std::string& path, const std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> bytes;
    for (uint32_t field :
         {52u, uint32_t(kSide), uint32_t(kSide), 0u, 18u, uint32_t(argb.size() * 4), 32u, 0u, 0u, 0u, 0xFFu})
        PutU32(bytes, field);
    bytes.insert(bytes.end(), {'P', 'V', 'R', '!'});
    PutU32(bytes, 1);
    for (uint32_t p : argb)
        bytes.insert(bytes.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The fixture folder, written once: big.png, big.jpg, big.pvr under "user:".
bool MakeFixtures()
{
    static bool sReady = [] {
        const std::string folder = (std::filesystem::temp_directory_path() / "ox_bench_texture").string();
        std::filesystem::create_directories(folder);
        TFile::SetUserDataDirs(folder.c_str(), folder.c_str(), folder.c_str());
        const std::vector<uint32_t> picture = Picture();
        const auto* bytes = reinterpret_cast<const uint8_t*>(picture.data());
        return EzPngSaveImage("user:big.png", 0.0f, kSide, kSide, kSide * 4, bytes) &&
               EzJpegSaveImage("user:big.jpg", 0.9f, kSide, kSide, kSide * 4, bytes) &&
               WritePvr(folder + "/big.pvr", picture);
    }();
    return sReady;
}

void LoadTexture(benchmark::State& state, const char* name)
{
    if (!MakeContext() || !MakeFixtures())
    {
        state.SkipWithError("no GL context or fixtures");
        return;
    }
    for (auto _ : state)
    {
        TSurfaceTexturePtr texture = TSurfaceTexture::Get(str(name) + "?noqueue", false);
        if (!texture || texture->GetWidth() != uint32_t(kSide))
        {
            state.SkipWithError("the texture did not load");
            return;
        }
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}

void BM_LoadPng(benchmark::State& state)
{
    LoadTexture(state, "user:big.png");
}
void BM_LoadJpeg(benchmark::State& state)
{
    LoadTexture(state, "user:big.jpg");
}
void BM_LoadPvr(benchmark::State& state)
{
    LoadTexture(state, "user:big.pvr");
}

BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPvr)->Unit(benchmark::kMillisecond);

} // namespace
