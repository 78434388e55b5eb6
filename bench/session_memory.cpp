// A long session in the whole game, run through the game's own hooks from the asset folder (as
// `make bench` does), headless on the software renderer at 1024 x 768, in one game from a fresh
// user folder and a new profile: 20 level starts one after another, and at each start (its start
// panel in, the level's pictures built, the loader idle) the process's resident size and its live
// heap (what malloc holds for all threads, the GL driver's included).
//
// Two roads from each of two first levels, 1 (the pirate ship, then the log ride after the second
// comic) and 11 (the log ride, then the haunted house after the third):
//  - the player's: the level won (the developers' key "W"), its won panel's Next, and where the
//    story puts them the shop (its lesson skipped, left by Continue), the minigame (skipped
//    from its start panel, or where its lesson is due started, ended by the developers' key
//    "C" and left by its continue panel's Restaurant; each panel tapped once it is in) and the
//    comic (its pages turned by Next); levels 2 and 3 start in the pirate ship's own window;
//  - the developers' console's: from each won panel, "SetCurrLevelNum(n); SetLoadPart(2);
//    LuaLoader()" for the next level.
// Each game is played in a process of its own, as a player's is. Per road: the growth per level
// start after the second (the slope of a straight line through
// the starts from the second on; target under 1 MB) and the highest start against the second's
// (target at most 1.25). Beside them, what that growth is made of: the slope within each world
// (from the world's second start on) and the step at each world's change (its first start
// against the previous world's last), with the same two levels started fresh from the menu in a
// new game on the same road: a road that holds the same as the fresh game keeps nothing of the
// world it left, and its step is the new world's own. The clock is the benchmark's own, 16 ms a frame however long a frame
// takes; the loader thread's work is waited for by the wall clock.
//
// The live heap is the whole process's: the GL driver's own memory is part of it. The software
// renderer the benches run on (llvmpipe) compiles and keeps code for every new combination of
// draw state it meets, so a level that draws something new adds to it for the rest of the
// process; GALLIUM_DRIVER=softpipe runs the same on a renderer that compiles nothing (about 30 s
// a start), which leaves the game's own memory to be seen.
//
// Environment: OX_BENCH_LEVEL_STARTS, the starts per road (default 20).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "shell/feedconditions.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shop/paneltutorial.h"
#include "support/fake_time.h"
#include "support/game_session.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;
using game_bench::TGameSession;

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr int kDefaultLevelStarts = 20;
constexpr double kMB = 1024.0 * 1024.0;

enum class eRoad
{
    kPlayer,
    kConsole,
};

// The resident size (from /proc) and the live heap (malloc's bytes in use, all arenas and the
// blocks it mapped on its own).
struct TMemory
{
    double residentMB = 0.0;
    double heapMB = 0.0;
};

TMemory MeasureMemory()
{
    TMemory memory;
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident)
        memory.residentMB = double(resident) * double(sysconf(_SC_PAGESIZE)) / kMB;
    const struct mallinfo2 heap = mallinfo2();
    memory.heapMB = double(heap.uordblks + heap.hblkhd) / kMB;
    return memory;
}

struct TLevelStart
{
    unsigned level;
    TMemory memory;
};

// A button takes taps as a feed's "enabled" condition has it (it shows in the top modal window,
// and it and every window up to there are enabled).
bool TakesTaps(const char* name)
{
    std::string error;
    return FeedConditionHolds(std::string("enabled ") + name, error);
}

class TRoad
{
public:
    TRoad(eRoad road, unsigned firstLevel, int starts) : mRoad(road), mFirstLevel(firstLevel), mStarts(starts) {}

    // Plays the road; false (with why in Failure) when a screen did not come.
    bool Run()
    {
        if (!mGame.Launched())
            return Fail("the game did not start (no OpenGL ES 1.1 context?)");
        if (!Until([] { return game_bench::MainMenuShown() && TResourceManager::GetInstance()->IsConfigLoaded(); },
                   3000))
            return Fail("no main menu");
        TSettings::GetInstance()->CreateNewUser("p1");
        TPlatform::SetConfig(TPlatform::kCheatMode, "1"); // the minigames' developers' keys
        TUserData* progress = TUserData::GetInstance();
        progress->SetHighLevelNum(mFirstLevel, false, false);
        progress->SetCurrLevelNum(mFirstLevel);
        RunScriptCommand("PrepareLoadGame()"); // as the map opens the level chosen
        for (int idle = 0; int(mSamples.size()) < mStarts; ++idle)
        {
            if (Act())
                idle = 0;
            else if (!mFailure.empty())
                return false;
            else if (idle > 3000)
                return Fail("the road stopped: top modal " + TopName());
            Frame();
        }
        return true;
    }

    const std::vector<TLevelStart>& Samples() const { return mSamples; }
    const std::string& Failure() const { return mFailure; }

private:
    // One step of the road when one is due; false when there is nothing to do this frame.
    bool Act()
    {
        TUserData* progress = TUserData::GetInstance();
        const unsigned level = progress->GetCurrLevelNum();
        const bool pirateShip = level <= 10;
        const char* start = pirateShip ? "ps_start" : "lr_start";
        const char* next = pirateShip ? "ps_next" : "lr_next";
        const char* gameLoop = pirateShip ? "ps_gameloop" : "lr_gameloop";
        if (TakesTaps(start))
        {
            if (mSampledLevel != int(level))
                SampleLevelStart(level);
            mToWin = true;
            return Tap(start);
        }
        if (TakesTaps(next))
        {
            if (mRoad == eRoad::kPlayer)
                return Tap(next);
            const std::string console =
                "SetCurrLevelNum(" + std::to_string(level + 1) + "); SetLoadPart(2); LuaLoader()";
            RunScriptCommand(console.c_str());
            return true;
        }
        if (mToWin && game_bench::Find(gameLoop))
        {
            RunScriptCommand("CheatKey('W')");
            mToWin = false;
            return true;
        }
        // The shop: its lesson skipped, then Continue.
        TWindow* shopLesson = game_bench::Find("vlpaneltutorialsh");
        if (shopLesson && shopLesson->GetCast<TSHPanelTutorial>() &&
            shopLesson->GetCast<TSHPanelTutorial>()->IsShown() && TakesTaps("skip"))
            return Tap("skip");
        if (TakesTaps("continue") && game_bench::Find("shshoploop"))
            return Tap("continue");
        // A minigame: skipped from its start panel, or started where its lesson is due (the
        // panel has no Skip then), with one tap once the panel is in: a second tap while it
        // flies out would start its exit again. While it plays the developers' key "C" ends it
        // with its sets done.
        for (const char* panel : {"fp_panel_start", "hog_panel_start", "ua_panel_start", "stacker_panel_start"})
            if (game_bench::Find(panel))
            {
                if (!game_bench::PanelShown(panel))
                    return false;
                return TakesTaps("skip") ? Tap("skip") : TakesTaps("start") && Tap("start");
            }
        // The continue panel's Restaurant, likewise once the panel is in; the fail panel's too
        // (a play that ended without a set: the player goes on to the restaurant).
        for (const char* panel :
             {"fp_panel_continue", "hog_panel_continue", "ua_panel_continue", "stacker_panel_continue", "fp_panel_fail",
              "hog_panel_fail", "ua_panel_fail", "stacker_panel_fail"})
            if (game_bench::PanelShown(panel))
                return TakesTaps("restaurant") && Tap("restaurant");
        for (const char* game : {"fpminigame", "hogminigame", "uaminigame", "stackerminigame"})
            if (TWindow* minigame = game_bench::Find(game); minigame && mFrame % 30 == 0)
                minigame->OnKeyDown('C', 0); // not a step: a game that does not end stops the road
        // A comic's page.
        if (TakesTaps("next"))
            return Tap("next");
        return false;
    }

    // At the level's start panel: the level's pictures built and the loader idle, then measured.
    void SampleLevelStart(unsigned level)
    {
        mSampledLevel = int(level);
        TPictureLists& pictures = TResourceManager::GetInstance()->GetPictures();
        str world("{world}");
        TResourceManager::GetInstance()->ReplaceWorldName(world);
        for (int i = 0; i < 600 && !(pictures.IsBuilt(world) && pictures.IsBuilt(str("guests"))); ++i)
        {
            SDL_Delay(5);
            Frame();
        }
        for (int i = 0; i < 30; ++i)
            Frame();
        mSamples.push_back({level, MeasureMemory()});
        const TLevelStart& sample = mSamples.back();
        std::printf("  start %2zu: level %2u  resident %7.1f MB  live heap %7.1f MB\n", mSamples.size(), level,
                    sample.memory.residentMB, sample.memory.heapMB);
        std::fflush(stdout);
    }

    // A click at the centre of the named window of the top modal window, a frame each for the
    // press and the release, then a few frames for the screen to answer.
    bool Tap(const char* name)
    {
        TWindow* window = game_bench::Find(name);
        if (!window)
            return false;
        TRect rect;
        window->GetWindowRect(&rect);
        for (bool down : {true, false})
        {
            game_bench::PushClick((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, down);
            Frame();
        }
        for (int i = 0; i < 10; ++i)
            Frame();
        return true;
    }

    void Frame()
    {
        ++mFrame;
        mTime.Advance(kFrameMs);
        mGame.Tick();
    }
    template <class TCondition>
    bool Until(TCondition condition, int limit)
    {
        for (int i = 0; i < limit && !condition(); ++i)
        {
            SDL_Delay(1); // the loader thread's start-up delay and slices run on the wall clock too
            Frame();
        }
        return condition();
    }

    static std::string TopName()
    {
        TWindowManager* windows = TWindowManager::GetInstance();
        TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
        return top ? top->GetName().get_utf8() : "none";
    }
    bool Fail(const std::string& why)
    {
        mFailure = why;
        return false;
    }

    eRoad mRoad;
    unsigned mFirstLevel;
    int mStarts;
    Testing::TFakeTime mTime{100000}; // outlives the session, which reads it to its end
    TGameSession mGame;
    std::vector<TLevelStart> mSamples;
    int mSampledLevel = -1;
    bool mToWin = false; // the level started: the key "W" wins it once it plays
    long mFrame = 0;
    std::string mFailure;
};

// The slope of the least-squares line through the values from index `from` on, per start; 0
// with fewer than three of them.
double Slope(const std::vector<double>& values, size_t from)
{
    const size_t n = values.size() > from ? values.size() - from : 0;
    if (n < 3)
        return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = from; i < values.size(); ++i)
    {
        const double x = double(i);
        sx += x;
        sy += values[i];
        sxx += x * x;
        sxy += x * values[i];
    }
    return (double(n) * sxy - sx * sy) / (double(n) * sxx - sx * sx);
}

// The growth per start after the second over the whole run.
double GrowthPerStart(const std::vector<double>& values)
{
    return Slope(values, 1);
}

double HighestAgainstSecond(const std::vector<double>& values)
{
    double highest = 0.0;
    for (size_t i = 1; i < values.size(); ++i)
        highest = std::max(highest, values[i]);
    return values.size() > 1 && values[1] > 0.0 ? highest / values[1] : 0.0;
}

constexpr unsigned kLevelsPerWorld = 10;

unsigned WorldOf(unsigned level)
{
    return (level - 1) / kLevelsPerWorld;
}

const char* WorldName(unsigned world)
{
    static const char* const kNames[] = {"pirate ship", "log ride", "haunted house", "submarine", "tree top"};
    return world < std::size(kNames) ? kNames[world] : "?";
}

std::string RoadLabel(eRoad road, unsigned first)
{
    return std::string(road == eRoad::kPlayer ? "player's road" : "console road") + " from level " +
           std::to_string(first) + " (" + WorldName(WorldOf(first)) + ", then " + WorldName(WorldOf(first) + 1) + ")";
}

// A game on the road from a level, its first `starts` level starts, played in a process of its
// own: this program again, asked by OX_BENCH_ROAD="<road>:<level>:<starts>" to run only BM_Road.
// Every game starts in a new process, as a player's does: what an earlier game left in the
// process (the software renderer's compiled shaders above all) would count for the next one.
// The child's lines are passed on; empty when the child could not play the road.
std::vector<TLevelStart> PlayInOwnProcess(eRoad road, unsigned level, int starts)
{
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return {};
    program[length] = '\0';
    const std::string command = "OX_BENCH_ROAD=" + std::to_string(int(road)) + ":" + std::to_string(level) + ":" +
                                std::to_string(starts) + " '" + program + "' --benchmark_filter=BM_Road 2>/dev/null";
    std::vector<TLevelStart> samples;
    if (FILE* child = popen(command.c_str(), "r"))
    {
        char line[512];
        while (std::fgets(line, sizeof line, child))
        {
            TLevelStart start{};
            if (std::sscanf(line, "level start: level %u resident %lf heap %lf", &start.level, &start.memory.residentMB,
                            &start.memory.heapMB) == 3)
                samples.push_back(start);
            else if (std::strncmp(line, "  ", 2) == 0)
                std::fputs(line, stdout);
        }
        pclose(child);
    }
    std::fflush(stdout);
    return samples;
}

// The child's side of PlayInOwnProcess.
void BM_Road(benchmark::State& state, eRoad road, unsigned level, int starts)
{
    for (auto _ : state)
    {
        TRoad run(road, level, starts);
        if (!run.Run())
        {
            state.SkipWithError(run.Failure().c_str());
            std::printf("  stopped: %s\n", run.Failure().c_str());
            return;
        }
        for (const TLevelStart& start : run.Samples())
            std::printf("level start: level %u resident %.3f heap %.3f\n", start.level, start.memory.residentMB,
                        start.memory.heapMB);
        std::fflush(stdout);
    }
}

[[maybe_unused]] const bool kRoadRegistered = [] {
    int road = 0;
    unsigned level = 0;
    int starts = 0;
    const char* asked = std::getenv("OX_BENCH_ROAD");
    if (!asked || std::sscanf(asked, "%d:%u:%d", &road, &level, &starts) != 3 || level == 0 || starts < 1)
        return false;
    benchmark::RegisterBenchmark("BM_Road", BM_Road, eRoad(road), level, starts)->Iterations(1);
    return true;
}();

// The slope within each world the run passed through and the step at each world's change,
// beside a new game's figures for the changed-to world's first two levels.
void ReportWorlds(eRoad road, const std::vector<TLevelStart>& samples, const std::vector<double>& heap)
{
    size_t worldStart = 0;
    for (size_t i = 1; i <= samples.size(); ++i)
    {
        if (i < samples.size() && WorldOf(samples[i].level) == WorldOf(samples[worldStart].level))
            continue;
        // The starts [worldStart, i) are one world's, measured from its second start on (the
        // first world's first is the session's own, a later world's first carries the change).
        const size_t from = worldStart + 1;
        const std::vector<double> world(heap.begin(), heap.begin() + std::ptrdiff_t(i));
        std::printf("figure:   within the %s (levels %u-%u): %.2f MB a start from level %u on\n",
                    WorldName(WorldOf(samples[worldStart].level)), samples[worldStart].level, samples[i - 1].level,
                    Slope(world, from), from < i ? samples[from].level : samples[i - 1].level);
        if (i == samples.size())
            break;
        const unsigned changedTo = samples[i].level;
        std::printf("  -- a new game from level %u for the comparison\n", changedTo);
        std::fflush(stdout);
        const std::vector<TLevelStart> fresh = PlayInOwnProcess(road, changedTo, 2);
        std::string compared;
        for (size_t k = 0; k < fresh.size() && i + k < samples.size(); ++k)
            compared += (k ? "; level " : "level ") + std::to_string(fresh[k].level) + ": " +
                        std::to_string(int(heap[i + k] + 0.5)) + " MB on the road, " +
                        std::to_string(int(fresh[k].memory.heapMB + 0.5)) + " MB in a new game";
        std::printf("figure:   step at the %s (level %u): %+.1f MB from level %u's start; %s\n",
                    WorldName(WorldOf(changedTo)), changedTo, heap[i] - heap[i - 1], samples[i - 1].level,
                    compared.empty() ? "no new game to compare" : compared.c_str());
        worldStart = i;
    }
}

void BM_LevelStarts(benchmark::State& state)
{
    const eRoad road = state.range(0) == 0 ? eRoad::kPlayer : eRoad::kConsole;
    const unsigned first = unsigned(state.range(1));
    const char* envStarts = std::getenv("OX_BENCH_LEVEL_STARTS");
    const int starts = envStarts ? std::max(3, std::atoi(envStarts)) : kDefaultLevelStarts;
    const std::string label = RoadLabel(road, first);
    for (auto _ : state)
    {
        std::printf("== %s\n", label.c_str());
        const std::vector<TLevelStart> samples = PlayInOwnProcess(road, first, starts);
        if (samples.size() != size_t(starts))
        {
            state.SkipWithError("the road stopped");
            std::printf("  stopped after %zu starts\n", samples.size());
            return;
        }
        std::vector<double> heap, resident;
        for (const TLevelStart& sample : samples)
        {
            heap.push_back(sample.memory.heapMB);
            resident.push_back(sample.memory.residentMB);
        }
        state.counters["heap_growth_MB_per_start"] = GrowthPerStart(heap);
        state.counters["resident_growth_MB_per_start"] = GrowthPerStart(resident);
        state.counters["heap_highest_vs_second"] = HighestAgainstSecond(heap);
        state.counters["resident_highest_vs_second"] = HighestAgainstSecond(resident);
        std::printf("figure: %s, %d level starts: live heap %.0f MB at the second, %.0f MB at the last, "
                    "growth %.2f MB a start (target < 1), highest %.2f x the second's (target <= 1.25); "
                    "resident %.0f MB, %.0f MB, %.2f MB a start, %.2f x\n",
                    label.c_str(), starts, heap[1], heap.back(), GrowthPerStart(heap), HighestAgainstSecond(heap),
                    resident[1], resident.back(), GrowthPerStart(resident), HighestAgainstSecond(resident));
        std::fflush(stdout);
        ReportWorlds(road, samples, heap);
        std::fflush(stdout);
    }
}

} // namespace

BENCHMARK(BM_LevelStarts)
    ->ArgNames({"console", "first_level"})
    ->Args({0, 1})
    ->Args({0, 11})
    ->Args({1, 1})
    ->Args({1, 11})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
