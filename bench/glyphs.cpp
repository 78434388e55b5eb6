// Glyphs per second through the outline rasteriser into a memory target: cold (every glyph
// scan-converted) and cached (every glyph replayed from the span cache), at three text sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ox/minivecdraw.h"
#include "ox/mvecfont.h"

namespace {

using namespace VT51;

const char kText[] = "Whisk the eggs, 2 cups of flour & 125 g butter!";

struct TBench
{
    TMvecFont font{GetDefaultFontImage().bytes, GetDefaultFontImage().size};
    std::vector<TColor32> pixels = std::vector<TColor32>(1024 * 128, TColor32(255, 255, 255, 255));

    // Sets the whole text once; answers the number of glyphs drawn.
    int DrawText(int size)
    {
        TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
        const float scale = TMvecFont::GetLinePercent() * float(size) * 4.0f / (font.GetAscent() + font.GetDescent());
        draw->SetColor(1, TColor(0.1f, 0.1f, 0.1f, 1.0f), 1.0f);
        draw->Start(4.0f, float(size), {pixels.data(), 1024, 128, 1024 * 4});
        float pen = 0.0f;
        int glyphs = 0;
        for (const char* c = kText; *c; ++c)
        {
            const int index = font.GetGlyphIndex(std::uint8_t(*c));
            draw->mScaleX = scale;
            draw->mScaleY = scale * font.GetGlyphScaleY(index);
            draw->Draw(font.GetGlyphData(index), int(std::lround(pen)), 0);
            pen += font.GetGlyphAdvance(index) * scale;
            ++glyphs;
        }
        draw->Stop();
        return glyphs;
    }
};

void BM_GlyphsCold(benchmark::State& state)
{
    TBench bench;
    std::int64_t glyphs = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TOxMiniVecDraw::DestroyInstance(); // an empty span cache: every glyph is scanned
        TOxMiniVecDraw::GetInstance();
        state.ResumeTiming();
        glyphs += bench.DrawText(int(state.range(0)));
    }
    state.SetItemsProcessed(glyphs);
    TOxMiniVecDraw::DestroyInstance();
}

void BM_GlyphsCached(benchmark::State& state)
{
    TBench bench;
    TOxMiniVecDraw::DestroyInstance();
    bench.DrawText(int(state.range(0))); // fills the span cache
    std::int64_t glyphs = 0;
    for (auto _ : state)
        glyphs += bench.DrawText(int(state.range(0)));
    state.SetItemsProcessed(glyphs);
    TOxMiniVecDraw::DestroyInstance();
}

BENCHMARK(BM_GlyphsCold)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_GlyphsCached)->Arg(16)->Arg(32)->Arg(64);

} // namespace
