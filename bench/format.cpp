// Typed formatting against the C library's snprintf on the same debug-line formats.
#include "ox/str.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VT51;

namespace {

// Only the address of an instance is formatted, so its contents have no effect on the resulting
// text.
struct TBenchObject
{
    int mValue = 0;
};

// These strings are built once, outside the timed loops, so the benchmarks that use them don't pay
// for constructing a format on each pass.
const str kAssetName("textures/kitchen/oven_front.png");
const str kLoadFormat("Loading %s (%d of %d)");
const str kTimingFormat("frame %d: update %.2f ms, draw %.2f ms");
const str kObjectFormat("%s: window %s at %d,%d");
// The numbers pick arguments by position, counting from 1: with "Anna" and 3 passed in that order,
// the line reads "3 points for Anna".
const str kPositionalFormat("%2% points for %1%");

void BM_GetFormatted_TextAndIntegers(benchmark::State& state)
{
    for (auto _ : state)
    {
        str line = str::getFormatted(kLoadFormat, kAssetName, 12, 40);
        // Keeps the compiler from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetFormatted_TextAndIntegers);

void BM_Snprintf_TextAndIntegers(benchmark::State& state)
{
    char buffer[1024];
    for (auto _ : state)
    {
        std::snprintf(buffer, sizeof(buffer), "Loading %s (%d of %d)", kAssetName.get_utf8(), 12, 40);
        // getFormatted yields a str, so this side must build one too; without it the comparison
        // would leave out that cost.
        str line(buffer);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Snprintf_TextAndIntegers);

void BM_GetFormatted_Floats(benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state)
    {
        // The rising frame number changes the text on each pass; the first gives "frame 1: update
        // 3.25 ms, draw 7.50 ms".
        str line = str::getFormatted(kTimingFormat, ++frame, 3.25, 7.5f);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetFormatted_Floats);

void BM_Snprintf_Floats(benchmark::State& state)
{
    char buffer[1024];
    int frame = 0;
    for (auto _ : state)
    {
        // A float passed through varargs is promoted to double, so 7.5 here formats the same value
        // as the 7.5f in the typed call.
        std::snprintf(buffer, sizeof(buffer), "frame %d: update %.2f ms, draw %.2f ms", ++frame, 3.25, 7.5);
        str line(buffer);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Snprintf_Floats);

void BM_GetFormatted_ObjectPointer(benchmark::State& state)
{
    TBenchObject object;
    for (auto _ : state)
    {
        str line = str::getFormatted(kObjectFormat, kAssetName, &object, 120, -8);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetFormatted_ObjectPointer);

void BM_Snprintf_ObjectPointer(benchmark::State& state)
{
    TBenchObject object;
    char buffer[1024];
    for (auto _ : state)
    {
        // The cast makes the argument match %llx whatever integer type uintptr_t is on the
        // platform.
        std::snprintf(buffer, sizeof(buffer), "%s: window [%llx] at %d,%d", kAssetName.get_utf8(),
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&object)), 120, -8);
        str line(buffer);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Snprintf_ObjectPointer);

void BM_GetFormatted_Positional(benchmark::State& state)
{
    const str name("Anna");
    for (auto _ : state)
    {
        str line = str::getFormatted(kPositionalFormat, name, 3);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetFormatted_Positional);

void BM_Snprintf_Positional(benchmark::State& state)
{
    const str name("Anna");
    char buffer[1024];
    for (auto _ : state)
    {
        // Standard printf formats take arguments in order, so the count is passed before the name,
        // the reverse of the typed call.
        std::snprintf(buffer, sizeof(buffer), "%d points for %s", 3, name.get_utf8());
        str line(buffer);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Snprintf_Positional);

// A format given as a literal is turned into a str on every call.
void BM_GetFormatted_LiteralFormat(benchmark::State& state)
{
    for (auto _ : state)
    {
        str line = str::getFormatted("tile_%d_%d.png", 4, 17);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetFormatted_LiteralFormat);

void BM_Snprintf_LiteralFormat(benchmark::State& state)
{
    char buffer[1024];
    for (auto _ : state)
    {
        // The format stays a plain char array here, so the only str built per pass is the result,
        // "tile_4_17.png".
        std::snprintf(buffer, sizeof(buffer), "tile_%d_%d.png", 4, 17);
        str line(buffer);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Snprintf_LiteralFormat);

} // namespace
