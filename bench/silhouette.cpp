// The inking pass's per-draw cost: finding the silhouette of a 20,000-triangle sphere in
// perspective and building its bands (triangles per ms). Once the shared buffers have grown on
// the first build, a build should make no heap allocation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ox/effect3d.h"
#include "support/alloc_counter.h"

using namespace VT51;

namespace {

constexpr int kRings = 100;
constexpr int kSegments = 100; // 2 × 100 × 100 = 20,000 triangles

struct TSphere
{
    std::vector<TVert> vertices;
    std::vector<uint16_t> indices;
};

// A unit sphere at (0, 0, 5) with smooth normals.
TSphere MakeSphere()
{
    const float pi = 3.14159265f;
    TSphere sphere;
    for (int r = 0; r <= kRings; ++r)
    {
        const float polar = pi * float(r) / kRings;
        for (int s = 0; s <= kSegments; ++s)
        {
            const float azimuth = 2.0f * pi * float(s) / kSegments;
            const TVec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                               std::sin(polar) * std::sin(azimuth));
            sphere.vertices.push_back(TVert{normal + TVec3(0, 0, 5), normal, TVec2()});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s)
        {
            const uint16_t i = uint16_t(r * (kSegments + 1) + s);
            const uint16_t below = uint16_t(i + kSegments + 1);
            sphere.indices.insert(sphere.indices.end(),
                                  {i, below, uint16_t(i + 1), uint16_t(i + 1), below, uint16_t(below + 1)});
        }
    return sphere;
}

// Looking along +z from the origin.
TMat4 Perspective(float zNear, float zFar)
{
    const float depth = zFar / (zFar - zNear);
    return TMat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
}

void BM_SilhouetteBuild(benchmark::State& state)
{
    const TSphere sphere = MakeSphere();
    const uint32_t triangles = uint32_t(sphere.indices.size() / 3);
    const auto build = [&] {
        TSilhouette silhouette(3.0f, TColor(0, 0, 0, 1), TMat4(), Perspective(1.0f, 100.0f), TRect(0, 0, 1024, 768));
        uint32_t count = 0;
        benchmark::DoNotOptimize(silhouette.Build(sphere.vertices.data(), uint32_t(sphere.vertices.size()),
                                                  sphere.indices.data(), uint32_t(sphere.indices.size()), count));
        return count;
    };
    const uint32_t bandVertices = build(); // the buffers grow here
    const long before = bench::AllocationCount();
    for (auto _ : state)
        build();
    state.counters["allocs_per_build"] = double(bench::AllocationCount() - before) / double(state.iterations());
    state.counters["triangles"] = double(triangles);
    state.counters["bands"] = double(bandVertices / 6);
    state.counters["triangles_per_ms"] =
        benchmark::Counter(double(triangles) * double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SilhouetteBuild)->Unit(benchmark::kMicrosecond);

} // namespace
