// The game toolkit's costs: building the resource list and loading the whole configuration
// of the asset pack (run from the asset folder, as `make bench` does; the longest slice should
// stay under the 100 ms of a loading frame), reading a curve of 500 samples (under 50 ns) and
// testing a point against a polygon of 32 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/xml.h"
#include "toolkit/bezierfunction.h"
#include "toolkit/geometry.h"
#include "toolkit/resourcemanager.h"

using VT51::str;

namespace {

// The asset folder of the working folder, registered for the life of one benchmark.
class TPackFiles
{
public:
    TPackFiles() { VT51::TFile::ScanFolderForResources(str("."), str(".")); }
    ~TPackFiles() { VT51::TFile::ShutDownFileSystem(); }
};

void BM_ResourceListBuild(benchmark::State& state)
{
    TPackFiles files;
    for (auto _ : state)
    {
        TResourceManager::Create(true);
        benchmark::DoNotOptimize(TResourceManager::GetInstance()->GetResourceList().size());
    }
    state.counters["files"] = double(TResourceManager::GetInstance()->GetResourceList().size());
    TResourceManager::Delete();
}
BENCHMARK(BM_ResourceListBuild)->Unit(benchmark::kMicrosecond);

void BM_ConfigurationFullLoad(benchmark::State& state)
{
    TPackFiles files;
    double longestSliceMs = 0.0;
    double slices = 0.0;
    for (auto _ : state)
    {
        const uint32_t start = VT51::oxGetMsSinceStart();
        TResourceManager::Create(false); // queues and runs the first slice
        longestSliceMs = std::max(longestSliceMs, double(VT51::oxGetMsSinceStart() - start));
        TResourceManager* manager = TResourceManager::GetInstance();
        slices = 1;
        for (int guard = 0; !manager->IsConfigLoaded() && guard < 10000; ++guard, ++slices)
        {
            const uint32_t sliceStart = VT51::oxGetMsSinceStart();
            manager->LoadConfig();
            longestSliceMs = std::max(longestSliceMs, double(VT51::oxGetMsSinceStart() - sliceStart));
        }
    }
    state.counters["queued"] = double(TResourceManager::GetInstance()->GetQueuedTotal());
    state.counters["slices"] = slices;
    state.counters["longest_slice_ms"] = longestSliceMs;
    TResourceManager::Delete();
}
BENCHMARK(BM_ConfigurationFullLoad)->Unit(benchmark::kMillisecond);

void BM_CurveGetValue500Samples(benchmark::State& state)
{
    VT51::TiXmlDocument document;
    document.Parse("<Curve1 name='c' point_count='2'><Point1 position='0 0' right_anchor='3 4'/>"
                   "<Point2 position='10 1' left_anchor='-3 -4'/></Curve1>");
    const TBezierFunction curve(document.RootElement());
    float x = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.getValue(x));
        x += 0.0173f;
        if (x > 10.0f)
            x -= 10.0f;
    }
    state.counters["samples"] = double(curve.getSamples().size());
}
BENCHMARK(BM_CurveGetValue500Samples);

void BM_PointInPolygon32(benchmark::State& state)
{
    TPoly polygon;
    for (int i = 0; i < 32; ++i)
    {
        const float angle = float(i) * 6.2831853f / 32.0f;
        polygon.AddPoint(VT51::TVec2(100.0f + 80.0f * std::cos(angle), 100.0f + 60.0f * std::sin(angle)));
    }
    float t = 0.0f;
    for (auto _ : state)
    {
        // Points inside, near the edge and outside the box in turn.
        const VT51::TVec2 point(100.0f + 90.0f * std::cos(t), 100.0f + 70.0f * std::sin(t * 1.3f));
        benchmark::DoNotOptimize(math::PointInPolygon(point, polygon));
        t += 0.37f;
    }
}
BENCHMARK(BM_PointInPolygon32);

} // namespace
