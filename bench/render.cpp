// Renderer throughput on the headless GL context: frames of 2000 textured sprite quads from
// one texture (they batch) and from two alternating textures (every quad is its own draw).
// Counters: device draws and GL calls per frame; the time per iteration is the frame time.
#include "../tests/support/test_texture.h"

#include "gles/gl_call_counter.h"
#include "ox/effect.h"
#include "ox/renderer.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace VT51;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kQuads = 2000;

// One hidden window with an ES 1.1 context for the whole run.
bool MakeContext()
{
    // The static initialiser runs the lambda on the first call alone, so a failure is remembered
    // too and later calls return false without trying again. On success nothing destroys the
    // window or context, which stay current for the benchmarks that follow.
    static bool sReady = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // The attributes have to be set before the window is created, because SDL picks the
        // window's pixel format and the context's version from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        glViewport(0, 0, kWidth, kHeight);
        return true;
    }();
    return sReady;
}

// Textures must be 1 or 2: it is the modulus that indexes the two-entry texture array.
void DrawFrames(benchmark::State& state, int textures)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    TTexturePtr texture[2] = {test::TTestTexture::Solid("one", 16, 16, 0xFFFF8040u),
                              test::TTestTexture::Solid("two", 16, 16, 0xFF4080FFu)};
    // Quads built once: a frame's work is the renderer's, not the caller's.
    std::vector<TTransformedLitVert> quads(size_t(kQuads) * 4);
    for (int i = 0; i < kQuads; ++i)
    {
        // Quads of 16 pixels stand on a 17-pixel grid, 60 to a row, so none overlap and all fit
        // the screen. The last, i = 1999, is in column 19 of row 33, at x = 323, y = 561; the
        // widest row ends at 59 * 17 + 16 = 1019.
        const float x = float(i % 60) * 17.0f, y = float(i / 60) * 17.0f;
        const TColor32 white(255, 255, 255, 255);
        TTransformedLitVert* v = &quads[size_t(i) * 4];
        // The corners go round the quad's edge, as a triangle fan needs: it draws 0-1-2 and 0-2-3.
        v[0] = {TVec3(x, y, 0.1f), white, TVec2(0, 0)};
        v[1] = {TVec3(x + 16, y, 0.1f), white, TVec2(1, 0)};
        v[2] = {TVec3(x + 16, y + 16, 0.1f), white, TVec2(1, 1)};
        v[3] = {TVec3(x, y + 16, 0.1f), white, TVec2(0, 1)};
    }
    TGlCallCounter counter;
    uint64_t draws = 0, calls = 0, frames = 0;
    for (auto _ : state)
    {
        counter.Reset();
        renderer->BeginDraw();
        renderer->ClearZBuffer(1.0f);
        renderer->PushClippingRectangle(TURect(0, 0, kWidth, kHeight));
        renderer->PushViewport(TRect(0, 0, kWidth, kHeight));
        renderer->Begin2d();
        auto effect = renderer->GetDefault2dEffect();
        for (int i = 0; i < kQuads; ++i)
        {
            // With one texture the index stays 0; with two it runs 0, 1, 0, 1, so neighbouring
            // quads never share a texture.
            effect->SetTexture(texture[i % textures]);
            renderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(&quads[size_t(i) * 4], 4));
        }
        // The state is undone in the reverse of the order it was set, leaving the renderer's
        // stacks balanced for the next frame.
        renderer->End2d();
        renderer->PopViewport();
        renderer->PopClippingRectangle();
        renderer->EndDraw(true);
        // Waits until the frame is really drawn; otherwise the iteration could end with work still
        // queued.
        glFinish();
        draws += counter.Draws();
        calls += counter.Total();
        ++frames;
    }
    // Guards the divisions when no iteration ran.
    if (frames)
    {
        state.counters["device_draws_per_frame"] = double(draws) / double(frames);
        state.counters["gl_calls_per_frame"] = double(calls) / double(frames);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    TRenderer::ShutDown();
}

void BM_QuadsOneTexture(benchmark::State& state)
{
    DrawFrames(state, 1);
}
// Wall-clock time is used so that waiting in glFinish counts, not just this thread's processor
// time.
BENCHMARK(BM_QuadsOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuadsTwoAlternatingTextures(benchmark::State& state)
{
    DrawFrames(state, 2);
}
BENCHMARK(BM_QuadsTwoAlternatingTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
