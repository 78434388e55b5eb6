// The engine string against std::string on the same inputs: copying, appending and searching.
#include "ox/str.h"

#include <benchmark/benchmark.h>

#include <string>

using VT51::str;

namespace {

// Repeats a phrase until it covers length bytes, cuts it there and adds "needle", so 64 gives 70
// bytes. The phrase has no n, so the only match starts at offset length, behind all the filler.
std::string SampleText(int length, bool nonAscii)
{
    std::string text;
    while (int(text.size()) < length)
        text += nonAscii ? "caf\xC3\xA9 au lait, " : "cafe au lait, ";
    text.resize(size_t(length));
    if (nonAscii && (static_cast<unsigned char>(text.back()) & 0x80))
        text.back() = 'x';
    return text + "needle";
}

void BM_StrCopy(benchmark::State& state)
{
    // Built before the loop, so only the copy and its destruction are timed.
    const str source(SampleText(int(state.range(0)), false).c_str());
    for (auto _ : state)
    {
        str copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StrCopy)->Arg(8)->Arg(64)->Arg(4096);

void BM_StdStringCopy(benchmark::State& state)
{
    const std::string source = SampleText(int(state.range(0)), false);
    for (auto _ : state)
    {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
}
// The argument 8 gives 14 bytes, which libstdc++ holds inside the string object; 64 and 4096 need
// the heap.
BENCHMARK(BM_StdStringCopy)->Arg(8)->Arg(64)->Arg(4096);

void BM_StrAppend(benchmark::State& state)
{
    const str piece("item_");
    for (auto _ : state)
    {
        // Starts empty each round with nothing reserved, so growing is part of the time: 256
        // pieces of 5 bytes reach 1280.
        str text;
        for (int i = 0; i < state.range(0); ++i)
            text += piece;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StrAppend)->Arg(16)->Arg(256);

void BM_StdStringAppend(benchmark::State& state)
{
    const std::string piece("item_");
    for (auto _ : state)
    {
        std::string text;
        for (int i = 0; i < state.range(0); ++i)
            text += piece;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_StdStringAppend)->Arg(16)->Arg(256);

void BM_StrFind(benchmark::State& state)
{
    const str text(SampleText(int(state.range(0)), state.range(1) != 0).c_str());
    const str needle("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(needle));
}
// The second argument picks the filler: 0 is plain ASCII, 1 has a two-byte character in each
// phrase.
BENCHMARK(BM_StrFind)->Args({64, 0})->Args({4096, 0})->Args({4096, 1});

void BM_StdStringFind(benchmark::State& state)
{
    const std::string text = SampleText(int(state.range(0)), state.range(1) != 0);
    const std::string needle("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(needle));
}
BENCHMARK(BM_StdStringFind)->Args({64, 0})->Args({4096, 0})->Args({4096, 1});

void BM_StrFindCharReverse(benchmark::State& state)
{
    const str text(SampleText(int(state.range(0)), state.range(1) != 0).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(text.find(uint32_t('c'), str::kReverse));
}
BENCHMARK(BM_StrFindCharReverse)->Args({4096, 0})->Args({4096, 1});

// "needle" has no c, so the backward search ends in the last phrase: at 4096 ASCII bytes the hit
// is offset 4088 of 4102.
void BM_StdStringFindCharReverse(benchmark::State& state)
{
    const std::string text = SampleText(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(text.rfind('c'));
}
BENCHMARK(BM_StdStringFindCharReverse)->Args({4096, 0})->Args({4096, 1});

void BM_StrWalkCharacters(benchmark::State& state)
{
    const str text(SampleText(4096, true).c_str());
    for (auto _ : state)
    {
        uint32_t sum = 0;
        // length_u() is called at every step, so its cost is measured together with the indexing.
        for (int i = 0; i < text.length_u(); ++i)
            sum += text[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StrWalkCharacters);

} // namespace
