// The game overlay and the effect pools, without a GL context (sprites without textures: the
// engine's own benchmarks measure drawing textures):
//  - BM_HolderDraw/N: one overlay draw of N sprites on mixed layers, half of them hidden, with
//    the list already sorted.
//  - BM_HolderResort/5000: the stable re-sort by layer that follows adding or removing a sprite
//    (target: under 1 ms), timed with the draw that performs it.
//  - BM_CurveEffectPoolPass: one frame's pool pass (ForEach Update, then Remove) over 200
//    particle effects playing a five-curve set (target: under 0.3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ox/file.h"
#include "ox/sprite.h"
#include "toolkit/curveeffects.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/timer.h"

namespace {

using namespace VT51;

void Fill(TSpriteHolder& holder, int count)
{
    for (int i = 0; i < count; ++i)
    {
        TSpritePtr sprite = TSprite::Create((i * 7919) % 50);
        sprite->SetVisible(i % 2 == 0);
        holder.AddChild(sprite);
    }
}

void BM_HolderDraw(benchmark::State& state)
{
    TSpriteHolder::Create();
    TSpriteHolder& holder = *TSpriteHolder::GetInstance();
    Fill(holder, int(state.range(0)));
    holder.Draw();
    for (auto _ : state)
        holder.Draw();
    TSpriteHolder::Delete();
}
BENCHMARK(BM_HolderDraw)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_HolderResort(benchmark::State& state)
{
    TSpriteHolder::Create();
    TSpriteHolder& holder = *TSpriteHolder::GetInstance();
    Fill(holder, int(state.range(0)));
    for (auto _ : state)
    {
        holder.SetResort();
        holder.Draw();
    }
    TSpriteHolder::Delete();
}
BENCHMARK(BM_HolderResort)->Arg(5000)->Unit(benchmark::kMicrosecond);

std::string CurveSet()
{
    std::string xml = "<Curves count='5'>";
    const char* names[] = {"off_x", "off_y", "alpha", "scale", "rotation"};
    for (int i = 0; i < 5; ++i)
        xml +=
            "<Curve" + std::to_string(i + 1) + " name='" + names[i] +
            "' point_count='3'><Point1 position='0 0'/><Point2 position='500 1'/><Point3 position='1000 0'/></Curve" +
            std::to_string(i + 1) + ">";
    return xml + "</Curves>";
}

void BM_CurveEffectPoolPass(benchmark::State& state)
{
    static const std::string curves = CurveSet();
    TFile::AddMemoryFile("config/curves/bench.xml", curves.data(), unsigned(curves.size()));
    TResourceManager::Create(true);
    TResourceManager::GetInstance()->LoadXml("config/curves/bench.xml");
    TSpriteHolder::Create();
    TTimer timer;
    GetShellLink().gameTimer = &timer;
    for (int i = 0; i < 200; ++i)
        new TVLFXParticle(TVec2(float(i), 0), "", "config/curves/bench.xml");
    for (auto _ : state)
    {
        timer.Update();
        TStorage<TVLFXParticle>::ForEach(&TVLFXParticle::Update);
        TStorage<TVLFXParticle>::Remove();
    }
    state.counters["effects"] = double(TStorage<TVLFXParticle>::mHolder.size());
    TStorage<TVLFXParticle>::DestroyAll();
    GetShellLink() = TShellLink();
    TSpriteHolder::Delete();
    TResourceManager::Delete();
    TFile::AddMemoryFile("config/curves/bench.xml", nullptr, 0);
}
BENCHMARK(BM_CurveEffectPoolPass)->Unit(benchmark::kMicrosecond);

} // namespace
