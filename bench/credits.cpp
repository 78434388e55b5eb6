// The credits screen, one frame each on a hidden 1024 x 768 GL ES 1.1 window: the window system's
// update and draw passes over the credits window as the credits layout makes it, the clock moved
// 16 ms a frame so the text scrolls at the same speed whatever the file's length.
//  - BM_CreditsFrame/50 and /2000: credits files of 50 and 2,000 lines. A frame draws only the
//    lines in view, so the long file must cost no more a frame than the short one (the counter
//    "allocs/frame" reports heap allocations).
#include <benchmark/benchmark.h>

#include <string>

#include "menus/credits.h"
#include "ox/file.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/renderer.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "support/alloc_counter.h"
#include "support/gl_test_context.h"

namespace {

using namespace VT51;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr const char* kFile = "bench_credits.txt";

uint32_t sNow = 0;
uint32_t BenchNow()
{
    return sNow;
}

// A heading every ten lines, pairs of role and team between them; the same fifty lines over and
// over, so the two files differ in length only.
std::string CreditsFile(int lines)
{
    std::string text;
    for (int line = 0; line < lines; ++line)
    {
        const int n = line % 50;
        text += n % 10 == 0 ? "[Department " + std::to_string(n / 10) + "]\n"
                            : "Role " + std::to_string(10 + n) + "|Team " + std::to_string(n % 7) + "\n";
    }
    return text;
}

void BM_CreditsFrame(benchmark::State& state)
{
    static test::GlTestContext gl(kWidth, kHeight);
    if (!gl.Valid())
    {
        state.SkipWithError("no GL context");
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", "1024");
    renderer->SetOption("height", "768");
    oxSetTimeSource(&BenchNow);
    const std::string file = CreditsFile(int(state.range(0)));
    TFile::AddMemoryFile(kFile, file.data(), unsigned(file.size()));
    auto* platform = new TPlatform(new TPlatformData(nullptr, nullptr, nullptr));
    {
        TWindowManager windows;
        auto* screen = new TScreen();
        windows.SetScreen(screen);
        screen->SetWindowSize(kWidth, kHeight);
        windows.AttachWindowScript(new TWindowScript(nullptr));
        windows.AddWindowType(TCredits::kTypeName, TCredits::ClassId());
        // The same scrolling speed for both files: 0.8 s a line, as the game's credits.
        const std::string layout = "MakeDialog{ CreditsWindow{ name = 'credits', x = 32, y = 24, w = 960, h = 640, "
                                   "time = " +
                                   std::to_string(800 * state.range(0)) +
                                   ", intropause = 0, columngap = 40, columnwidth = 360, fontsize = 20, "
                                   "file = 'bench_credits.txt' } }";
        windows.DoLuaString(screen, layout.c_str());
        const auto frame = [&] {
            sNow += 16;
            windows.Update(0.016f);
            windows.DrawStack();
        };
        for (int i = 0; i < 10; ++i)
            frame(); // warm-up: the renderer's stacks and caches
        const long before = bench::AllocationCount();
        for (auto _ : state)
            frame();
        state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(state.iterations());
        windows.BeginShutdown();
        windows.AttachWindowScript(nullptr);
    }
    delete platform;
    TFile::AddMemoryFile(kFile, nullptr, 0);
    oxSetTimeSource(nullptr);
}

BENCHMARK(BM_CreditsFrame)->Arg(50)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
