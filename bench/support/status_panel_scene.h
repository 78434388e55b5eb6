// A level status panel of a world (the log ride's, the pirate ship's) laid out on a headless
// 1024 x 768 screen, shown and stepped frame by frame (run from the asset folder, as `make bench`
// does): the platform with the game's strings, the world's configuration, the progress at a
// level with its goals and time, the scene utilities and a window manager holding the panel.
//
//   TStatusPanelScene<TPSPanelStatus> scene(kPirateShip, "PS_PanelStatus{ ... }", "ps_panelstatus");
//   scene.Frame(true);   // the game timers, the panel's step, the window manager's drawing
//
// StatusPanelFrames measures such frames with the score standing still or rising by a step each
// frame, and counts the heap allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// The benchmarks' allocation counter beside this file (the tests have one of that name too).
#include "alloc_counter.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/stringtable.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "support/restaurant_scene.h"
#include "toolkit/shelllink.h"

namespace restaurant_bench {

template <class TPanel>
class TStatusPanelScene
{
public:
    // The layout is a Lua expression for one window (a table or a ReadFile of a layout script).
    TStatusPanelScene(int world, const std::string& layout, const char* name)
    {
        auto* strings = new VT51::TStringTable; // the platform owns it
        new VT51::TPlatform(new VT51::TPlatformData(nullptr, nullptr, strings));
        mWorld = std::make_unique<TWorldConfig>(world);
        strings->LoadStringTable("strings.xml");
        TUserData::Create(nullptr, nullptr);
        GetShellLink().currentWorld = world;
        TUserData* progress = TUserData::GetInstance();
        progress->SetCurrLevelNum(3);
        progress->mLevelGoal = 1000;
        progress->mLevelExpert = 2000;
        progress->mLevelTime = 300.0f;
        progress->mLevelTimeLeft = 150.0f;
        TUtils::Create();
        mWindows = std::make_unique<VT51::TWindowManager>();
        auto* screen = new VT51::TScreen();
        mWindows->SetScreen(screen);
        screen->SetWindowSize(1024, 768);
        mWindows->AttachWindowScript(new VT51::TWindowScript(nullptr));
        mWindows->AddWindowType(TPanel::kTypeName, TPanel::ClassId());
        mWindows->DoLuaString(mWindows->GetScreen(), VT51::str(("MakeDialog{ " + layout + " }").c_str()));
        VT51::TWindow* window = mWindows->GetScreen()->GetChildWindow(name, -1);
        mPanel = window ? window->GetCast<TPanel>() : nullptr;
        if (mPanel)
            mPanel->Show();
    }
    ~TStatusPanelScene()
    {
        mWindows->BeginShutdown();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
        TUtils::Delete();
        TUserData::Delete();
        mWorld.reset();
        delete VT51::TPlatform::GetInstance();
    }
    TStatusPanelScene(const TStatusPanelScene&) = delete;
    TStatusPanelScene& operator=(const TStatusPanelScene&) = delete;

    bool Valid() const { return mPanel != nullptr; }
    // One frame: the game timers, the panel's step and, when asked, the window manager's drawing.
    void Frame(bool draw)
    {
        TUtils::GetInstance()->UpdateTimers();
        mPanel->OnTaskAnimate();
        if (draw)
            mWindows->DrawStack();
    }

private:
    std::unique_ptr<TWorldConfig> mWorld;
    std::unique_ptr<VT51::TWindowManager> mWindows;
    TPanel* mPanel = nullptr;
};

// Frames of the panel from a score of 500, the score rising by the step each frame (0: standing
// still), with or without the window manager's drawing. Counter: heap allocations per frame.
template <class TPanel>
void StatusPanelFrames(benchmark::State& state, int world, const std::string& layout, const char* name,
                       unsigned scoreStep, bool draw)
{
    TScreen screen;
    if (!screen.Valid())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    TStatusPanelScene<TPanel> scene(world, layout, name);
    if (!scene.Valid())
    {
        state.SkipWithError("the layout made no status panel");
        return;
    }
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mLevelScore = 500;
    scene.Frame(draw);
    scene.Frame(draw);
    const long before = VT51::bench::AllocationCount();
    for (auto _ : state)
    {
        record.mLevelScore += scoreStep;
        scene.Frame(draw);
    }
    state.counters["allocs_per_frame"] =
        double(VT51::bench::AllocationCount() - before) / double(std::max<int64_t>(state.iterations(), 1));
}

} // namespace restaurant_bench
