// Window system per frame: one update pass and one draw pass over a tree of 200 windows (10
// panels of 19 animated children under a full-screen game modal window), and the same tree covered
// by an opaque full-screen dialog, which must cost nothing to draw.
// Counters: windows drawn and heap allocations per frame (both passes).
#include "ox/modalwindow.h"
#include "ox/renderer.h"
#include "ox/window.h"
#include "ox/windowmanager.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using namespace VT51;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPanels = 10;
constexpr int kChildrenPerPanel = 19;

int sDrawn = 0;

// A widget with a little work in each pass.
class TBenchWidget : public TWindow
{
public:
    void Draw() override { ++sDrawn; }
    bool OnTaskAnimate() override
    {
        ++mTicks;
        return true;
    }
    int mTicks = 0;
};

bool MakeContext()
{
    static bool sReady = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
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
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetOption("width", "1024");
        renderer->SetOption("height", "768");
        renderer->SetViewport(TRect(0, 0, kWidth, kHeight));
        return true;
    }();
    return sReady;
}

void Place(TWindow* parent, TWindow* child, TRect rect)
{
    parent->AdoptChild(child, true);
    child->SetWindowPos(rect.left, rect.top);
    child->SetWindowSize(unsigned(rect.Width()), unsigned(rect.Height()));
}

// The screen, a game modal window and 200 windows in it (10 panels, 190 animated widgets).
void BuildTree(TWindowManager& manager)
{
    manager.SetScreen(new TScreen());
    auto* game = new TModalWindow();
    manager.PushModal(game);
    for (int p = 0; p < kPanels; ++p)
    {
        auto* panel = new TBenchWidget();
        Place(game, panel, TRect(p * 100, 0, p * 100 + 100, kHeight));
        for (int c = 0; c < kChildrenPerPanel; ++c)
        {
            auto* widget = new TBenchWidget();
            Place(panel, widget, TRect(5, c * 40, 95, c * 40 + 35));
            widget->StartWindowAnimation(0, TAnimTask::kRepeatEveryPass);
        }
    }
}

void RunFrames(benchmark::State& state, bool covered)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TWindowManager manager;
    BuildTree(manager);
    if (covered)
    {
        auto* dialog = new TModalWindow();
        manager.PushModal(dialog);
        auto* backdrop = new TBenchWidget();
        backdrop->SetFlags(backdrop->GetFlags() | TWindow::kOpaque);
        Place(dialog, backdrop, TRect(0, 0, kWidth, kHeight));
    }
    // Warm-up: the renderer's stacks and caches reach their working size.
    for (int i = 0; i < 3; ++i)
    {
        manager.Update(0.016f);
        manager.DrawStack();
    }
    sDrawn = 0;
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
    {
        manager.Update(0.016f);
        manager.DrawStack();
    }
    const double frames = double(state.iterations());
    state.counters["windows_drawn"] = double(sDrawn) / frames;
    state.counters["allocs_per_frame"] = double(bench::AllocationCount() - allocationsBefore) / frames;
}

void BM_UpdateAndDraw200Windows(benchmark::State& state)
{
    RunFrames(state, false);
}
void BM_UnderOpaqueFullScreenDialog(benchmark::State& state)
{
    RunFrames(state, true);
}

BENCHMARK(BM_UpdateAndDraw200Windows);
BENCHMARK(BM_UnderOpaqueFullScreenDialog);

} // namespace
