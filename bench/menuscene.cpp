// The main menu's scene player, without a GL context (pictures without textures: the engine's
// own benchmarks measure drawing textures):
//  - BM_MainSceneFrame: one frame of a looping 8 s main scene of 30 pictures in a three-level
//    tree (ten trees of three), each moved by seven curves, and the four window holders: Update
//    then Draw, rewinding at the end as the menu does (target: under 0.3 ms of CPU a frame and
//    no heap allocation; the counter "allocs/frame" reports them).
#include <benchmark/benchmark.h>

#include <string>

#include "menus/scene/menuscene.h"
#include "ox/file.h"
#include "support/alloc_counter.h"
#include "toolkit/resourcemanager.h"

namespace {

using namespace VT51;

constexpr const char* kScene = "config/menu/bench_scene.ini";
constexpr const char* kCurves = "config/curves/bench_menu.xml";
constexpr int kTrees = 10;

// One curve per value a picture reads, for each of the three tree levels (folders l0, l1, l2).
std::string CurveFile()
{
    const char* values[][3] = {{"pos_x", "0", "40"},     {"pos_y", "0", "-20"},     {"scale", "100", "120"},
                               {"scale_x", "100", "90"}, {"scale_y", "100", "110"}, {"angle", "0", "15"},
                               {"alpha", "256", "128"}};
    std::string xml = "<Curves count='21'>";
    int number = 1;
    for (int level = 0; level < 3; ++level)
        for (const auto& value : values)
        {
            const std::string tag = "Curve" + std::to_string(number++);
            xml += "<" + tag + " name='l" + std::to_string(level) + "." + value[0] +
                   "' point_count='3'><Point1 position='0 " + value[1] + "'/><Point2 position='4 " + value[2] +
                   "'/><Point3 position='8 " + value[1] + "'/></" + tag + ">";
        }
    return xml + "</Curves>";
}

std::string SceneFile()
{
    std::string ini = "[COMMON]\ntime = 8\n";
    int number = 1;
    for (int tree = 0; tree < kTrees; ++tree)
        for (int level = 0; level < 3; ++level)
        {
            ini += "[PICTURE_" + std::to_string(number) + "]\ndeep = " + std::to_string(number % 7) +
                   "\nalpha = 1\nscale = \"1 1\"\nposition = \"" + std::to_string(level == 0 ? tree * 100 : 30) +
                   " 20\"\ncurve = " + kCurves + "\nfolder = l" + std::to_string(level) + "\n";
            if (level > 0)
                ini += "parent = PICTURE_" + std::to_string(number - 1) + "\n";
            ++number;
        }
    return ini;
}

void BM_MainSceneFrame(benchmark::State& state)
{
    static const std::string curves = CurveFile();
    static const std::string scene = SceneFile();
    TFile::AddMemoryFile(kCurves, curves.data(), unsigned(curves.size()));
    TFile::AddMemoryFile(kScene, scene.data(), unsigned(scene.size()));
    TResourceManager::Create(true);
    TResourceManager::GetInstance()->LoadXml(kCurves);
    TResourceManager::GetInstance()->LoadIni(kScene);
    {
        TMenuScene menuScene(kScene, nullptr);
        constexpr float kStep = 1.0f / 60.0f;
        // Warm-up: one whole pass, so every lazily made value exists.
        for (int frame = 0; frame < 500; ++frame)
        {
            if (menuScene.Update(kStep))
                menuScene.Stop();
            menuScene.Draw();
        }
        const long before = bench::AllocationCount();
        long frames = 0;
        for (auto _ : state)
        {
            if (menuScene.Update(kStep))
                menuScene.Stop();
            menuScene.Draw();
            ++frames;
        }
        state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(frames);
        state.counters["pictures"] = double(menuScene.GetPictures().size());
    }
    TResourceManager::Delete();
    TFile::AddMemoryFile(kScene, nullptr, 0);
    TFile::AddMemoryFile(kCurves, nullptr, 0);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
