// Sound: the decoding time of one 128 KiB playback fill (Ogg Vorbis and IMA4) against the sound
// thread's 300 ms period, and how long the main thread can wait on the OpenAL lock while the
// sound thread holds it for a fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "openal/openal_lock.h"
#include "ox/mutex.h"
#include "ox/sounddatasource.h"
#include "support/sound_fixtures.h"

namespace {

using namespace VT51;

constexpr uint32_t kFill = 0x20000;
constexpr double kPeriodMs = 300.0;

struct TFixture
{
    const char* name;
    int channels;
    int rate;
    bool ima4;
};

// Registered once: 20 s of each kind, so every fill is a full one.
void RegisterFixtures()
{
    static bool done = [] {
        TOggDataSource::Register();
        TIma4DataSource::Register();
        const TFixture fixtures[] = {
            {"bench/mono22.ogg", 1, 22050, false},
            {"bench/stereo44.ogg", 2, 44100, false},
            {"bench/mono22.caf", 1, 22050, true},
        };
        for (const TFixture& f : fixtures)
        {
            std::vector<int16_t> pcm = Testing::MakeSine(f.rate, f.channels, 20.0, 440.0, 12000.0, 110.0);
            Testing::RegisterSoundFile(f.name, f.ima4 ? Testing::EncodeCafIma4(pcm, f.channels, f.rate)
                                                      : Testing::EncodeOgg(pcm, f.channels, f.rate));
        }
        return true;
    }();
    (void)done;
}

// One fill after another through the source, as playback reads it, wrapping at the end.
void BM_Fill(benchmark::State& state, const char* name)
{
    RegisterFixtures();
    TSoundDataSourcePtr source = TSoundDataSourceFactory::Create(name, true);
    if (!source)
    {
        state.SkipWithError("fixture did not open");
        return;
    }
    std::vector<uint8_t> buffer(kFill);
    uint32_t position = 0;
    double totalMs = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        uint32_t got = source->Read(buffer.data(), position, kFill);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        position = got < kFill ? 0 : position + got;
        benchmark::DoNotOptimize(buffer.data());
    }
    double fillMs = state.iterations() ? totalMs / double(state.iterations()) : 0.0;
    state.counters["fill_ms"] = fillMs;
    state.counters["period_pct"] = 100.0 * fillMs / kPeriodMs;
    state.counters["sound_s_per_fill"] = double(kFill) / (2.0 * source->GetChannels() * source->GetBitRate());
    state.SetBytesProcessed(int64_t(state.iterations()) * kFill);
}
BENCHMARK_CAPTURE(BM_Fill, ogg_mono_22k, "bench/mono22.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fill, ogg_stereo_44k, "bench/stereo44.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Fill, ima4_mono_22k, "bench/mono22.caf")->Unit(benchmark::kMillisecond);

// A stand-in sound thread fills back to back under the OpenAL and staging-buffer locks, as the
// streaming step does; the main thread takes the OpenAL lock as a volume change or a pause does
// and reports how long it had to wait (the worst case is one whole fill).
void BM_MainThreadWaitOnFill(benchmark::State& state)
{
    RegisterFixtures();
    TSoundDataSourcePtr source = TSoundDataSourceFactory::Create("bench/stereo44.ogg", true);
    if (!source)
    {
        state.SkipWithError("fixture did not open");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread filler([&] {
        uint32_t position = 0;
        while (!stop)
        {
            oxOpenAl::Lock().Lock();
            oxOpenAl::BufferLock().Lock();
            uint32_t got = source->Read(oxOpenAl::StreamingBuffer(), position, kFill);
            position = got < kFill ? 0 : position + got;
            oxOpenAl::BufferLock().Unlock();
            oxOpenAl::Lock().Unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    double worstMs = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        oxOpenAl::Lock().Lock();
        oxOpenAl::Lock().Unlock();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
        std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
    stop = true;
    filler.join();
    state.counters["worst_wait_ms"] = worstMs;
}
BENCHMARK(BM_MainThreadWaitOnFill)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace
