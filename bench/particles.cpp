// Particle system costs: updating 1000 live particles with a 20-instruction animation stream,
// spawning 1000 particles, and drawing 1000 particles on the headless GL context. Counters:
// heap allocations per iteration (through operator new; the per-particle paths must show 0) and,
// for drawing, device draws per frame.
#include "../tests/support/test_texture.h"

#include "gles/gl_call_counter.h"
#include "ox/particles.h"
#include "ox/renderer.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

using namespace VT51;

// Must agree with SetNumParticles(1000) in kEffect, since the spawn calls and the items-per-second
// figures use this constant.
constexpr int kParticles = 1000;

// Three statements of 7, 7 and 6 instructions: 20 in the animation stream.
const char kEffect[] = "pVelocity = Allocate(2)\n"
                       "pLife = Allocate(1)\n"
                       "pVelocity:Init(f2dRadius(50))\n"
                       "pPosition:Init(Vec2(512, 384))\n"
                       "pLife:Init(fRange(500, 1000))\n"
                       "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                       "pLife:Anim(pLife - fTimeScale(1))\n"
                       "pScale:Anim(pScale * 1)\n"
                       "SetNumParticles(1000)\n";

// Counts the allocations made while it is alive.
struct TCounting
{
    size_t Count() const { return size_t(bench::AllocationCount() - mStart); }
    // Read when the object is constructed, so declare a TCounting directly before the calls to be
    // measured.
    long mStart = bench::AllocationCount();
};

// Compiles kEffect with any extra statements appended. The size check is a minimum because extra
// can lengthen the stream. On failure the system is still returned: the caller's setup runs on,
// but the marked state makes its timing loop run zero times.
std::unique_ptr<TLuaParticleSystem> MakeSystem(benchmark::State& state, const char* extra = "")
{
    auto system = std::make_unique<TLuaParticleSystem>(nullptr);
    system->Load((std::string(kEffect) + extra).c_str());
    if (system->GetAnimStream().size() < 20)
        state.SkipWithError("the effect did not compile");
    return system;
}

// pLife counts down here, but nothing in kEffect expires a particle on it, so the pool made before
// the loop serves every iteration. The "particles" counter shows how many are left at the end.
void BM_UpdateLiveParticles(benchmark::State& state)
{
    auto system = MakeSystem(state);
    system->CreateParticles(kParticles);
    size_t allocations = 0;
    for (auto _ : state)
    {
        TCounting counting;
        system->Update(16);
        allocations += counting.Count();
    }
    state.counters["particles"] = double(system->GetParticleCount());
    state.counters["instructions"] = double(system->GetAnimStream().size());
    // The sum is divided by the iteration count, so a few early allocations show as a small
    // fraction: 3 over 1000 iterations give 0.003.
    state.counters["allocs/iter"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_UpdateLiveParticles);

void BM_SpawnAndExpire(benchmark::State& state)
{
    // Every particle expires on its first animation pass, so each iteration spawns the whole pool.
    auto system = MakeSystem(state, "Anim(fExpire(1))\n");
    size_t allocations = 0;
    for (auto _ : state)
    {
        TCounting counting;
        system->CreateParticles(kParticles);
        // Has to follow the spawn: this pass clears the particles just made, so the next iteration
        // starts from an empty pool. The time reported covers both calls.
        system->ProcessParticles(16);
        allocations += counting.Count();
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_SpawnAndExpire);

// One hidden window with an ES 1.1 context for the whole run.
bool MakeContext()
{
    // The static initializer runs once and its result is kept, so a failure is not retried either.
    // On success the window and context stay in place until the process ends.
    static bool sReady = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // SDL applies these attributes when the window is created, so they must be set before
        // SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        glViewport(0, 0, 1024, 768);
        return true;
    }();
    return sReady;
}

// The context has to be current before the renderer is used, so MakeContext comes first. The width
// and height options repeat the size of the window and viewport.
void BM_UpdateAndDraw(benchmark::State& state)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", "1024");
    renderer->SetOption("height", "768");
    auto system = MakeSystem(state);
    system->GetRenderer()->SetTexture(test::TTestTexture::Solid("spark", 8, 8, 0xFFFFC040u));
    system->CreateParticles(kParticles);
    TGlCallCounter counter;
    uint64_t draws = 0;
    for (auto _ : state)
    {
        system->Update(16);
        // Reset after the update and read before glFinish, so the count covers just the drawing
        // between BeginDraw and EndDraw. A frame that BeginDraw refuses adds nothing from that
        // block.
        counter.Reset();
        if (renderer->BeginDraw())
        {
            renderer->Begin2d();
            system->Draw(TVec3(0, 0, 0));
            renderer->End2d();
            renderer->EndDraw(false);
        }
        draws += counter.Draws();
        // Waits until GL has carried out the frame; otherwise an iteration could end with its
        // drawing still queued and the work would fall into a later one.
        glFinish();
    }
    state.counters["draws/frame"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_UpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
