// Script host costs on the paths windows and screens take: style look-ups at each depth of the
// default-style chain, table reads, running a command string, and resuming a coroutine.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "ox/luatable.h"
#include "ox/script.h"
#include "ox/windowstyle.h"

namespace {

using namespace VT51;

// Times script work against small Lua states, with all setup done before the timed loops. The
// style and table benchmarks share a fixture holding a window table and a two-level default style;
// the other two run on a bare TScript. Each benchmark builds its own state, so globals set by one
// don't reach another.
struct TStyleFixture
{
    TStyleFixture()
    {
        script.DoLuaString("gCurrentDefaultStyle = { inDefault = 2, parent = { inParent = 3 } }\n"
                           "window = { own = 1, label = 'Play', color = { 1, 0.5, 0.25, 1 } }");
        lua_getglobal(script.GetOwnState(), "window");
        table = new TLuaTable(script.GetOwnState());
    }
    // Runs before the members are destroyed, so the table goes while the script's Lua state still
    // exists.
    ~TStyleFixture() { delete table; }

    TScript script{nullptr};
    TLuaTable* table = nullptr;
};

void BM_StyleNumber(benchmark::State& state)
{
    // One key per depth: window itself, default style, its parent, then nowhere, which leaves the
    // 0.0 default.
    static const char* const keys[] = {"own", "inDefault", "inParent", "absent"};
    TStyleFixture fixture;
    TWindowStyle style(fixture.table);
    const str key(keys[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(style.GetNumber(key, 0.0));
    state.SetLabel(keys[state.range(0)]);
}
// The range indexes keys, so both must change together.
BENCHMARK(BM_StyleNumber)->DenseRange(0, 3);

void BM_StyleStringAndColor(benchmark::State& state)
{
    TStyleFixture fixture;
    TWindowStyle style(fixture.table);
    const str label("label");
    const str color("color");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(style.GetString(label, str()));
        benchmark::DoNotOptimize(style.GetColor(color, TColor()));
    }
}
BENCHMARK(BM_StyleStringAndColor);

void BM_TableGetNumber(benchmark::State& state)
{
    TStyleFixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.table->GetNumber("own", 0.0));
}
BENCHMARK(BM_TableGetNumber);

void BM_DoLuaString(benchmark::State& state)
{
    TScript script(nullptr);
    // The global persists between runs: nil counts as 0 first, giving 1, then 2.
    const str command("counter = (counter or 0) + 1");
    for (auto _ : state)
        script.DoLuaString(command);
}
BENCHMARK(BM_DoLuaString);

void BM_ResumeCoroutine(benchmark::State& state)
{
    TScript script(nullptr);
    // The endless loop keeps the function from returning, so it can be resumed for any iteration
    // count.
    script.DoLuaString("return function() while true do coroutine.yield() end end");
    for (auto _ : state)
        script.Animate();
}
BENCHMARK(BM_ResumeCoroutine);

} // namespace
