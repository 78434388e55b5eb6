// Rich text: laying out a 200-character marked-up text, its first draw (rasterised into the
// rendered-text cache, texture included) and a redraw from the cache (one sprite), on a hidden
// GL ES 1.1 window.
#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "ox/cachedtextgraphic.h"
#include "ox/renderer.h"

namespace {

using namespace VT51;

constexpr int kWidth = 512;
constexpr int kHeight = 256;

// 200 characters with bold, italic, a link, a colour change and a line break.
const char kMarkup[] = "<b>Whisk</b> the eggs with <i>two cups</i> of flour, then fold in "
                       "<font color=\"ff8000\">125 g butter</font> and a pinch of salt.<br>"
                       "Bake until golden; <a id=\"more\">serve</a> warm with cream and berries on top.";
static_assert(sizeof(kMarkup) - 1 >= 190 && sizeof(kMarkup) - 1 <= 210, "about 200 characters");

bool MakeContext()
{
    static bool sReady = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        glViewport(0, 0, kWidth, kHeight);
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetOption("width", std::to_string(kWidth).c_str());
        renderer->SetOption("height", std::to_string(kHeight).c_str());
        renderer->SetViewport(TRect(0, 0, kWidth, kHeight));
        return true;
    }();
    return sReady;
}

TCachedTextGraphic MakeGraphic()
{
    return TCachedTextGraphic(str(kMarkup), 400, 120, 0, str(), 18, TColor(0.2f, 0.2f, 0.2f, 1.0f));
}

// One frame drawing the graphic onto the screen, as a text window does.
void DrawFrame(TCachedTextGraphic& graphic)
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->BeginDraw();
    renderer->Begin2d();
    graphic.Draw(TVec2(8, 8), 120, 1.0f, 1.0f, nullptr);
    renderer->End2d();
    renderer->EndDraw(false);
}

void BM_Layout(benchmark::State& state)
{
    // Two texts of the same length, so every SetText lays out anew.
    const str texts[2] = {str(kMarkup), str(kMarkup).substr(1) + "."};
    TTextGraphic graphic(texts[0], 400, 120, 0, str(), 18, TColor(0, 0, 0, 1));
    int i = 0;
    for (auto _ : state)
    {
        graphic.SetText(texts[++i & 1]);
        benchmark::DoNotOptimize(graphic.GetLineCount());
    }
}
BENCHMARK(BM_Layout);

void BM_FirstDraw(benchmark::State& state)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TCachedTextGraphic graphic = MakeGraphic();
    for (auto _ : state)
    {
        graphic.ReleaseCache();
        DrawFrame(graphic);
    }
}
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMicrosecond);

void BM_CachedRedraw(benchmark::State& state)
{
    if (!MakeContext())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TCachedTextGraphic graphic = MakeGraphic();
    DrawFrame(graphic);
    for (auto _ : state)
        DrawFrame(graphic);
    state.counters["cached"] = graphic.IsCacheValid(120, 1.0f) ? 1 : 0;
}
BENCHMARK(BM_CachedRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
