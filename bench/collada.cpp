// A COLLADA model file of 50,000 triangles (a 159 x 159 grid with normals and texture
// coordinates) read on the background loader thread: the time from queueing it to its load
// status (ms), and the longest frame of the main thread meanwhile (ms), whose frames idle the
// asset manager and look names up in it, as a game's frames do while a model loads.
#include "support/loader_gl_setup.h"

#include "ox/assetmanager.h"
#include "ox/containerfile.h"
#include "ox/file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace VT51;
using TClock = std::chrono::steady_clock;

constexpr int kSide = 159; // (159 - 1)^2 * 2 = 49,928 triangles

// Returns the whole model as one XML string: a flat grid at z = 0 whose position, normal and
// texture coordinate sources each hold one entry per grid point, so a single index serves all
// three. It describes one geometry, "grid", placed by one node, which is why the benchmark expects
// exactly one mesh.
std::string GridDocument()
{
    std::string positions, normals, uvs, p;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            positions += std::to_string(x) + " " + std::to_string(y) + " 0 ";
            normals += "0 0 1 ";
            // Dividing by kSide - 1 makes the coordinates run from 0 at the first point to 1 at
            // the last (158 / 158); the cast keeps this from being an integer division.
            uvs += std::to_string(float(x) / (kSide - 1)) + " " + std::to_string(float(y) / (kSide - 1)) + " ";
        }
    // Points are numbered row by row, and the index is written three times because the triangles
    // take one index for each input offset (0, 1 and 2): corner(1, 1) appends "160 160 160 ".
    auto corner = [&](int x, int y) {
        const std::string i = std::to_string(y * kSide + x) + " ";
        p += i + i + i;
    };
    for (int y = 0; y + 1 < kSide; ++y)
        for (int x = 0; x + 1 < kSide; ++x)
        {
            // Two triangles share the cell's diagonal and wind the same way: cell (0, 0) gives
            // points 0, 1, 159 and then 1, 160, 159.
            corner(x, y), corner(x + 1, y), corner(x, y + 1);
            corner(x + 1, y), corner(x + 1, y + 1), corner(x, y + 1);
        }
    const int n = kSide * kSide;
    // The array counts floats and the accessor counts points: for positions, 25,281 points with
    // stride 3 make 75,843 floats.
    auto source = [n](const std::string& id, const std::string& values, int stride, const std::string& params) {
        return "<source id=\"" + id + "\"><float_array id=\"" + id + "-a\" count=\"" + std::to_string(n * stride) +
               "\">" + values + "</float_array><technique_common><accessor source=\"#" + id + "-a\" count=\"" +
               std::to_string(n) + "\" stride=\"" + std::to_string(stride) + "\">" + params +
               "</accessor></technique_common></source>";
    };
    const std::string xyz =
        "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/><param name=\"Z\" type=\"float\"/>";
    const int triangles = (kSide - 1) * (kSide - 1) * 2;
    return "<?xml version=\"1.0\"?><COLLADA version=\"1.4.1\"><library_geometries><geometry id=\"grid\"><mesh>" +
           source("pos", positions, 3, xyz) + source("nor", normals, 3, xyz) +
           source("uv", uvs, 2, "<param name=\"S\" type=\"float\"/><param name=\"T\" type=\"float\"/>") +
           "<vertices id=\"v\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices><triangles count=\"" +
           std::to_string(triangles) +
           "\"><input semantic=\"VERTEX\" source=\"#v\" offset=\"0\"/>"
           "<input semantic=\"NORMAL\" source=\"#nor\" offset=\"1\"/><input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\"/>"
           "<p>" +
           p +
           "</p></triangles></mesh></geometry></library_geometries><library_visual_scenes><visual_scene id=\"Scene\">"
           "<node id=\"n\"><instance_geometry url=\"#grid\"/></node></visual_scene></library_visual_scenes>"
           "<scene><instance_visual_scene url=\"#Scene\"/></scene></COLLADA>";
}

void BM_ColladaGridOnTheLoader(benchmark::State& state)
{
    static bench::TLoaderGlSetup sGl;
    // Initialised once, after the sGl it fills, so a repeated call of the benchmark reuses the
    // same setup and result.
    static const bool sReady = bench::MakeLoaderGlSetup(sGl);
    if (!sReady)
    {
        state.SkipWithError("no GL context");
        return;
    }
    static const std::string sDocument = GridDocument();
    TFile::AddMemoryFile("bench/grid.dae", sDocument.data(), unsigned(sDocument.size()));
    TContainerFile::RegisterAssetKinds();
    TAssetManager manager;
    manager.Idle(); // starts the loader thread

    double longestFrameMs = 0, failed = 0;
    for (auto _ : state)
    {
        const auto start = TClock::now();
        TContainerFilePtr file = TContainerFile::Get("bench/grid.dae", false);
        // The first frame starts before the Get call, so the cost of queueing on the main thread
        // counts towards the longest frame.
        auto frameStart = start;
        while (file->GetStatus() == TAsset::kNotLoaded)
        {
            manager.Idle();
            benchmark::DoNotOptimize(manager.GetAsset("bench/grid<grid>"));
            const auto now = TClock::now();
            longestFrameMs =
                std::max(longestFrameMs, std::chrono::duration<double, std::milli>(now - frameStart).count());
            // Taken before the delay, so each later frame's time includes the sleep of at least 1
            // ms.
            frameStart = now;
            SDL_Delay(1);
        }
        state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
        // The wait ends on any status other than kNotLoaded, so a failed load or a wrong mesh
        // count adds 1 here instead of hanging.
        failed += file->GetStatus() != TAsset::kLoaded || file->GetMeshes().Size() != 1;
        // The file is released and the manager idled after the iteration's time is set, so neither
        // is measured.
        file.reset();
        manager.Idle();
    }
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["document_kb"] = double(sDocument.size()) / 1024.0;
    state.counters["failed"] = failed;
    TFile::AddMemoryFile("bench/grid.dae", nullptr, 0);
}
// Manual time makes the library report the value given to SetIterationTime, which leaves out this
// clean-up.
BENCHMARK(BM_ColladaGridOnTheLoader)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
