// The restaurant level's status bar (run from the asset folder, as `make bench` does), laid out
// by the log ride's own script on a headless 1024 x 768 screen: one frame of its step (slide,
// clock dial, texts, sign, lamps and bar crops), alone and with the window manager's drawing.
//  - BM_StatusBarStepScoreSteady / BM_StatusBarFrameScoreSteady: the score stands still; the
//    texts are left alone (target: no allocation).
//  - BM_StatusBarStepScoreRising / BM_StatusBarFrameScoreRising: the score rises every frame;
//    the score text is formatted and laid out again and a lamp flash starts each frame.
// Counters: heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/stringtable.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "restaurant/play/statusbar.h"
#include "shell/utils.h"
#include "support/alloc_counter.h"
#include "support/restaurant_scene.h"
#include "toolkit/shelllink.h"

using namespace VT51;
using restaurant_bench::kLogRide;
using restaurant_bench::TLogRide;

namespace {

// The platform with the game's strings, the progress at a level of the log ride, the scene
// utilities and a window manager holding the status bar of the game's layout.
class TStatusBarScene
{
public:
    TStatusBarScene()
    {
        auto* strings = new TStringTable; // the platform owns it
        new TPlatform(new TPlatformData(nullptr, nullptr, strings));
        mLogRide = std::make_unique<TLogRide>();
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        GetShellLink().currentWorld = kLogRide;
        TUserData* progress = TUserData::GetInstance();
        progress->SetCurrLevelNum(14);
        progress->mLevelGoal = 1000;
        progress->mLevelExpert = 2000;
        progress->mLevelTime = 300.0f;
        progress->mLevelTimeLeft = 150.0f;
        TUtils::Create();
        mWindows = std::make_unique<TWindowManager>();
        auto* screen = new VT51::TScreen();
        mWindows->SetScreen(screen);
        screen->SetWindowSize(1024, 768);
        mWindows->AttachWindowScript(new TWindowScript(nullptr));
        mWindows->AddWindowType(TLRPanelStatus::kTypeName, TLRPanelStatus::ClassId());
        mWindows->DoLuaString(mWindows->GetScreen(),
                              "MakeDialog{ ReadFile('scripts/log_ride/lr_panelstatus.lua') }");
        TWindow* window = mWindows->GetScreen()->GetChildWindow("lr_panelstatus", -1);
        mBar = window ? window->GetCast<TLRPanelStatus>() : nullptr;
        if (mBar)
            mBar->Show();
    }
    ~TStatusBarScene()
    {
        mWindows->BeginShutdown();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        TUtils::Delete();
        TUserData::Delete();
        mLogRide.reset();
        delete TPlatform::GetInstance();
    }

    bool Valid() const { return mBar != nullptr; }
    void Frame(bool draw)
    {
        TUtils::GetInstance()->UpdateTimers();
        mBar->OnTaskAnimate();
        if (draw)
            mWindows->DrawStack();
    }

private:
    std::unique_ptr<TLogRide> mLogRide;
    std::unique_ptr<TWindowManager> mWindows;
    TLRPanelStatus* mBar = nullptr;
};

void StatusBarFrames(benchmark::State& state, unsigned scoreStep, bool draw)
{
    restaurant_bench::TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TStatusBarScene scene;
    if (!scene.Valid())
    {
        state.SkipWithError("the layout made no status bar");
        return;
    }
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mLevelScore = 500;
    scene.Frame(draw);
    scene.Frame(draw);
    const long before = bench::AllocationCount();
    for (auto _ : state)
    {
        record.mLevelScore += scoreStep;
        scene.Frame(draw);
    }
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_StatusBarStepScoreSteady(benchmark::State& state)
{
    StatusBarFrames(state, 0, false);
}
BENCHMARK(BM_StatusBarStepScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_StatusBarStepScoreRising(benchmark::State& state)
{
    StatusBarFrames(state, 1, false);
}
BENCHMARK(BM_StatusBarStepScoreRising)->Unit(benchmark::kMicrosecond);

void BM_StatusBarFrameScoreSteady(benchmark::State& state)
{
    StatusBarFrames(state, 0, true);
}
BENCHMARK(BM_StatusBarFrameScoreSteady)->Unit(benchmark::kMicrosecond);

void BM_StatusBarFrameScoreRising(benchmark::State& state)
{
    StatusBarFrames(state, 1, true);
}
BENCHMARK(BM_StatusBarFrameScoreRising)->Unit(benchmark::kMicrosecond);

} // namespace
