// A frame of the skinned, inked arm of the model tests on the headless GL context: the model
// re-poses its skeleton from the bend animation, skins the arm, draws it lit and then builds
// and draws its silhouette bands (ms per frame; heap allocations per frame after the first).
#include "../tests/model/p3d_fixtures.h"

#include "core/render/renderer_data.h"
#include "ox/clock.h"
#include "ox/model.h"
#include "ox/renderer.h"
#include "support/alloc_counter.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace VT51;

constexpr int kSize = 512;

// One hidden window with an ES 1.1 context and a depth buffer for the whole run.
bool MakeContext()
{
    static bool sReady = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        glViewport(0, 0, kSize, kSize);
        return true;
    }();
    return sReady;
}

// Looking along +z from the origin; the arm five units away.
const TMat4 kProjection(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 100.0f / 99.0f, 1, 0, 0, -100.0f / 99.0f, 0);
const TMat4 kWorld(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 5, 1);

void BM_InkedArmFrame(benchmark::State& state)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    {
        TAssetManager manager;
        TContainerFile::RegisterAssetKinds();
        test::TMemoryFiles files;
        files.Add("models/arm.p3d", test::MakeArmFile(test::WithInking(test::MakeLitEffect(), 0xFFFF00FFu, 3.0f)));
        const TContainerFilePtr file = TContainerFile::Get("models/arm.p3d", true);
        const TModelPtr arm = file->GetModel("arm");
        if (!arm)
        {
            state.SkipWithError("the arm did not load");
            return;
        }
        const TClockPtr clock = TClock::Create();
        const TInstanceList bend = {std::make_shared<T3dAnimationInstance>(file->GetAnimation("bend"), clock)};

        TRenderer* renderer = TRenderer::GetInstance();
        TRendererData& data = *renderer->GetData();
        TLight light;
        light.direction = TVec3(0, 1, 0);
        data.mLights.push_back(light);
        auto drawFrame = [&] {
            renderer->BeginDraw();
            renderer->ClearZBuffer(1.0f);
            renderer->PushClippingRectangle(TURect(0, 0, kSize, kSize));
            renderer->PushViewport(TRect(0, 0, kSize, kSize));
            data.mIn3d = true;
            renderer->SetViewMatrix(TMat4());
            renderer->SetProjectionMatrix(kProjection);
            arm->Draw(arm->GetMeshDataList(), bend, kWorld);
            renderer->SetEffect(nullptr);
            data.mIn3d = false;
            renderer->PopViewport();
            renderer->PopClippingRectangle();
            renderer->EndDraw(true);
            glFinish();
        };
        drawFrame(); // the first frame makes the posed arrays and the silhouette buffers
        uint32_t time = 0;
        const long before = bench::AllocationCount();
        for (auto _ : state)
        {
            clock->SetTime(time = (time + 16) % 1500); // the bend plays over and over
            drawFrame();
        }
        state.counters["allocs_per_frame"] =
            double(bench::AllocationCount() - before) / double(std::max<int64_t>(state.iterations(), 1));
        data.mLights.clear();
    }
    TRenderer::ShutDown();
}
BENCHMARK(BM_InkedArmFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
