// Every screen of the game's tour in the whole game, run through the game's own hooks from the
// asset folder (as `make bench` does), headless on the software renderer at 1024 x 768, in one
// game from a fresh user folder: the start loader and main menu, a new profile, the first comic,
// the map, a level of each world (start panel, play, won panel), a lost level (failed panel, try
// again), a pause panel, the shop, each minigame (start panel, play, end panel), the high scores,
// the medals board, the options, the help pages and the credits, and the main menu again.
//
// The screens are reached as a player or a developer reaches them: taps on their buttons (mouse
// events through the platform's queue), the load parts the map and the shop hand over with, the
// developer's console routes (a level by its number, the credits) and the developer's win and
// lose keys; the levels and minigames play on in real time while a player taps over the field.
// Frames are paced at 60 a second (the waits are not measured).
//
// For each screen, the longest frame's engine CPU (the main thread's processor time of one
// application tick: events, update, draw; target under 16 ms) over the frames the screen shows,
// but for the start loader, whose frames are the configuration's loading slices (100 ms each,
// by design, so that its progress bar moves; one file may run over: target under 116 ms),
// beside the frame that opens it (the tick that builds the screen, until its window first shows,
// with the script command that asked for it; a level's start has its own target of 200 ms, see
// bench_levelframe) and the frame that closes it (the way out to the next screen), the mean and
// the frame count. A screen that does not come is listed as not reached, a restaurant level whose
// world's content is missing (no guest places in its pack) is marked so. Never fails on timing.
//
// Environment: OX_BENCH_SCREEN_SECONDS scales the time spent on each screen (default 1);
// OX_BENCH_MINIGAME_SECONDS, the seconds each minigame is played (default 20; their clocks run
// out, and their end panels come, after 45 s to two minutes or more); OX_BENCH_SCREENS, a text:
// only the screens whose label holds it; OX_BENCH_LONG_FRAMES set: a line for every frame at or
// over its screen's target, with its span on the monotonic clock, to find it in a profile
// (`perf record -k CLOCK_MONOTONIC`).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/renderer.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "sdl/gl_view.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "support/game_session.h"

using namespace VT51;
using game_bench::Clock;
using game_bench::Ms;
using game_bench::ThreadCpuMs;
using game_bench::TGameSession;

namespace {

constexpr double kTargetMs = 16.0;
// The start loader's frames: a loading slice of 100 ms, and a frame's time for the file that runs
// over and the drawing.
constexpr double kLoadingSliceTargetMs = 116.0;
constexpr uint32_t kFrameMs = 16;

// ---- what is measured ----

// The frames of one screen of the tour.
struct TScreenFigures
{
    std::string label;
    std::string window; // the window that shows the screen (in any modal window)
    double targetMs = kTargetMs;
    bool shown = false;
    int frames = 0;          // all the screen's frames: opening, shown and closing
    int shownFrames = 0;     // those after the opening
    double openingCpu = 0.0; // the longest frame until the screen's window first showed
    double longestCpu = 0.0; // the longest frame after that, before the way out
    double closingCpu = 0.0; // the longest frame on the way out
    double shownCpu = 0.0;   // the sum over the shown frames
    int overTarget = 0;      // shown frames of the target's length or longer
    std::string note;        // why the screen was not reached, or what was missing on it
};

std::vector<TScreenFigures>& Figures()
{
    static std::vector<TScreenFigures> figures;
    return figures;
}

// The mixes of device state first drawn after the start's warm-up of the driver's drawing code,
// over the tour (each a frame that waited for the driver to build code); -1 for a tree without
// the warm-up.
int gLateDrawStateMixes = -1;

template <class TRendererType>
int LateDrawStateMixes(const TRendererType* renderer)
{
    if constexpr (requires { renderer->GetLateDrawStateMixes(); })
        return renderer ? int(renderer->GetLateDrawStateMixes()) : -1;
    else
        return -1;
}

// The named window shows in any modal window (a level's screen under the panel open over it);
// a modal window counts by its own name too.
bool Shows(const std::string& name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
    {
        TModalWindow* modal = windows->GetModal(i);
        TWindow* window = modal->GetName() == str(name.c_str()) ? modal : modal->GetChildWindow(name.c_str(), -1);
        if (window && window->IsVisible())
            return true;
    }
    return false;
}

// The names of the modal windows, the bottom one first ("a > b").
std::string ModalNames()
{
    std::string names;
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = 0; windows && i < windows->GetModalCount(); ++i)
    {
        TModalWindow* modal = windows->GetModal(i);
        TWindow* first = modal->GetLastChild();
        names += (i ? " > " : "") + std::string(modal->GetName().get_utf8()) + "(" +
                 (first ? first->GetName().get_utf8() : "") + ")";
    }
    return names;
}

// The restaurant level under the panels, or null.
TLRLevel* RestaurantLevel()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow("lr_gameloop", -1))
            if (TLRGameLoop* loop = window->GetCast<TLRGameLoop>())
                return loop->GetLevel();
    return nullptr;
}

bool MainMenuUp()
{
    return game_bench::MainMenuShown() && game_bench::Find("mainmenu");
}

// Frames of that many seconds: a wait's limit.
constexpr int Seconds(int seconds)
{
    return seconds * 60;
}

// The restaurant's and a minigame's play field, where a player taps.
constexpr TRect kLevelField(40, 120, 984, 700);
constexpr TRect kMinigameField(60, 100, 964, 700);

// The screens whose label holds the text of OX_BENCH_SCREENS (all when it is unset); the start
// loader and the main menu are always run.
bool Wanted(const std::string& label)
{
    const char* text = std::getenv("OX_BENCH_SCREENS");
    return !text || !*text || label.find(text) != std::string::npos;
}

// Frames of that many seconds on a screen, scaled by OX_BENCH_SCREEN_SECONDS.
int ScreenSeconds(int seconds)
{
    const char* text = std::getenv("OX_BENCH_SCREEN_SECONDS");
    const double scale = text ? std::atof(text) : 1.0;
    return std::max(1, int(double(seconds) * 60.0 * (scale > 0.0 ? scale : 1.0)));
}

// ---- the tour's driver ----

class TTour
{
public:
    explicit TTour(TGameSession& game) : mGame(game) {}

    // Frames from now on are the screen's, its opening first.
    void Begin(const std::string& label, const std::string& window, double targetMs = kTargetMs)
    {
        Figures().push_back(TScreenFigures{label, window, targetMs});
        mCurrent = int(Figures().size()) - 1;
        mClosing = false;
    }
    // The frames from now on are the way out of the screen.
    void Leave() { mClosing = true; }
    void Note(const std::string& note)
    {
        if (mCurrent >= 0 && Figures()[size_t(mCurrent)].note.empty())
            Figures()[size_t(mCurrent)].note = note;
    }

    // A script command, as a button, the console or a screen's hand-over runs it; its processor
    // time counts in the next frame.
    void Command(const char* text)
    {
        const double before = ThreadCpuMs();
        RunScriptCommand(text);
        mCarried += ThreadCpuMs() - before;
    }

    // One paced frame, measured.
    void Frame()
    {
        SDL_Delay(kFrameMs);
        const double start = MonotonicSeconds();
        const double before = ThreadCpuMs();
        mGame.Tick();
        const double cpu = ThreadCpuMs() - before + mCarried;
        mCarried = 0.0;
        Record(cpu);
        static const bool sLongFrames = std::getenv("OX_BENCH_LONG_FRAMES") != nullptr;
        if (sLongFrames && mCurrent >= 0 && cpu >= Figures()[size_t(mCurrent)].targetMs)
            std::printf("long frame: %s, %.2f ms of engine CPU, monotonic clock %.6f to %.6f s\n",
                        Figures()[size_t(mCurrent)].label.c_str(), cpu, start, MonotonicSeconds());
    }
    static double MonotonicSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the condition holds; false when it did not within the limit.
    template <class TCondition>
    bool FramesUntil(TCondition condition, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }

    // A click at a point of the logical screen: pressed in one frame, released in the next.
    void TapAt(int x, int y)
    {
        for (bool down : {true, false})
        {
            game_bench::PushClick(x, y, down);
            Frame();
        }
    }
    // A click at the centre of the named window of the top modal window.
    bool Tap(const char* name)
    {
        TWindow* window = game_bench::Find(name);
        if (!window || !window->IsVisible())
            return false;
        TRect rect;
        window->GetWindowRect(&rect);
        TapAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        return true;
    }
    // Taps spread over a part of the screen, one every third of a second, for that many frames
    // or until the condition holds: a player trying things on a play field, who skips a lesson's
    // hints (its skip button) when one shows.
    template <class TCondition>
    void PlayByTaps(int frames, const TRect& field, TCondition done)
    {
        for (int frame = 0; frame < frames && !done(); frame += 22)
        {
            if (!TapSkipButton())
            {
                // A fixed walk over the field, the same every run.
                mWalk = mWalk * 1103515245u + 12345u;
                const int x = field.left + int((mWalk >> 8) % uint32_t(field.right - field.left));
                const int y = field.top + int((mWalk >> 20) % uint32_t(field.bottom - field.top));
                TapAt(x, y);
            }
            Frames(20);
        }
    }
    void PlayByTaps(int frames, const TRect& field)
    {
        PlayByTaps(frames, field, [] { return false; });
    }

private:
    // The skip button of a lesson's hint or of a whole lesson, when one shows.
    bool TapSkipButton()
    {
        for (const char* name : {"lr_button_skip", "ps_skip", "tut_button_skip_step"})
            if (Tap(name))
                return true;
        return false;
    }

    void Record(double cpu)
    {
        if (mCurrent < 0)
            return;
        TScreenFigures& screen = Figures()[size_t(mCurrent)];
        ++screen.frames;
        if (mClosing)
        {
            screen.closingCpu = std::max(screen.closingCpu, cpu);
            return;
        }
        if (!screen.shown)
        {
            screen.openingCpu = std::max(screen.openingCpu, cpu);
            screen.shown = Shows(screen.window);
            return;
        }
        ++screen.shownFrames;
        screen.shownCpu += cpu;
        screen.overTarget += cpu >= screen.targetMs ? 1 : 0;
        screen.longestCpu = std::max(screen.longestCpu, cpu);
    }

    TGameSession& mGame;
    int mCurrent = -1; // in Figures()
    bool mClosing = false;
    double mCarried = 0.0;
    uint32_t mWalk = 20261213u;
};

// ---- the screens ----

// The windows of a world's level screen and its panels.
struct TLevelWindows
{
    const char* gameLoop;
    const char* startPanel;
    const char* start;
    const char* winPanel;
    const char* failPanel;
    const char* tryAgain;
    const char* pauseScript;
    const char* pausePanel;
};
constexpr TLevelWindows kPirateShip{"ps_gameloop",
                                    "ps_panelstart",
                                    "ps_start",
                                    "ps_panelwin",
                                    "ps_panelfail",
                                    "ps_tryagain",
                                    "scripts/pirate_ship/ps_pause.lua",
                                    "ps_panel_pause"};
constexpr TLevelWindows kRestaurant{"lr_gameloop",
                                    "lr_panelstart",
                                    "lr_start",
                                    "lr_panelwin",
                                    "lr_panelfail",
                                    "lr_tryagain",
                                    "scripts/log_ride/lr_pause.lua",
                                    "lr_panel_pause"};

// The windows of a minigame's screen and its panels.
struct TMinigameWindows
{
    const char* label;
    int loadPart;
    unsigned level; // the story level it comes before, for its world's pictures and level file
    const char* screen;
    const char* startPanel;
    const char* continuePanel;
    const char* failPanel;
};
constexpr TMinigameWindows kMinigames[] = {
    {"flip the plate", 6, 4, "fpminigame", "fp_panel_start", "fp_panel_continue", "fp_panel_fail"},
    {"hidden objects", 5, 16, "hogminigame", "hog_panel_start", "hog_panel_continue", "hog_panel_fail"},
    {"stacker", 8, 23, "stackerminigame", "stacker_panel_start", "stacker_panel_continue", "stacker_panel_fail"},
    {"up in the air", 7, 12, "uaminigame", "ua_panel_start", "ua_panel_continue", "ua_panel_fail"},
};

void SelectLevel(unsigned level)
{
    TUserData* progress = TUserData::GetInstance();
    progress->SetHighLevelNum(std::max(level, progress->GetHighLevelNum()), false, false);
    progress->SetCurrLevelNum(level);
}

// Back to the main menu from any screen, as its buttons go; the frames until the menu shows are
// the way out of the screen being left.
bool ToMainMenu(TTour& tour)
{
    tour.Leave();
    tour.Command("QuitToMainMenu()");
    return tour.FramesUntil(MainMenuUp, Seconds(10));
}

// A screen opened by a script command over the main menu: shown for a while, then left.
void SimpleScreen(TTour& tour, const char* label, const char* window, const char* open, int seconds,
                  const std::function<void()>& onScreen = {})
{
    if (!Wanted(label))
        return;
    tour.Begin(label, window);
    tour.Command(open);
    if (!tour.FramesUntil([window] { return Shows(window); }, Seconds(10)))
    {
        tour.Note(std::string("the window \"") + window + "\" did not show");
        ToMainMenu(tour);
        return;
    }
    tour.Frames(ScreenSeconds(seconds));
    if (onScreen)
        onScreen();
    ToMainMenu(tour);
}

// A level through the developer's console route: the start panel, play by taps over the
// restaurant, a pause panel when asked, the developer's win (or lose) key and the won (or
// failed) panel; a lost level is tried again.
void LevelScreen(TTour& tour, const std::string& label, unsigned level, const TLevelWindows& windows, bool win,
                 bool pause)
{
    if (!Wanted(label))
        return;
    tour.Begin(label, windows.gameLoop);
    SelectLevel(level);
    tour.Command("SetLoadPart(9) LuaLoader()");
    if (!tour.FramesUntil([&windows] { return game_bench::PanelShown(windows.startPanel); }, Seconds(10)))
    {
        tour.Note("no start panel: the level did not build");
        ToMainMenu(tour);
        return;
    }
    // A restaurant level whose world's content is missing builds from its pack's attributes alone.
    if (&windows == &kRestaurant)
        if (TLRLevel* restaurant = RestaurantLevel(); restaurant && restaurant->GetPlaces().empty())
            tour.Note("its pack gives no guest places: the world's content is missing (an empty restaurant)");
    tour.Frames(ScreenSeconds(1));
    tour.Tap(windows.start);
    if (!tour.FramesUntil([&windows] { return game_bench::Find(windows.gameLoop) != nullptr; }, Seconds(5)))
        tour.Note("the start panel did not let play begin");
    tour.PlayByTaps(ScreenSeconds(6), kLevelField);
    if (pause)
    {
        // What the game runs when its window loses the focus or the player presses Escape.
        tour.Begin("pause panel (" + label + ")", windows.pausePanel);
        tour.Command((std::string("DoModal('") + windows.pauseScript + "')").c_str());
        tour.Frames(ScreenSeconds(2));
        tour.Leave();
        tour.Tap("resume");
        tour.Frames(10);
        tour.Begin(label + ", played on", windows.gameLoop);
        tour.PlayByTaps(ScreenSeconds(2), kLevelField);
    }
    tour.Command(win ? "CheatKey('W')" : "CheatKey('L')");
    const char* panel = win ? windows.winPanel : windows.failPanel;
    if (!tour.FramesUntil([panel] { return game_bench::PanelShown(panel); }, Seconds(10)))
        tour.Note(std::string("no ") + (win ? "won" : "failed") + " panel");
    tour.Frames(ScreenSeconds(2));
    if (!win)
    {
        if (!tour.Tap(windows.tryAgain))
            tour.Note("no try-again button");
        if (!tour.FramesUntil([&windows] { return game_bench::PanelShown(windows.startPanel); }, Seconds(20)))
            tour.Note("trying again brought no start panel; on screen: " + ModalNames());
        tour.Frames(ScreenSeconds(1));
    }
    ToMainMenu(tour);
}

// The seconds a minigame is played before the tour moves on: OX_BENCH_MINIGAME_SECONDS, default
// 20. A level's clock gives 45 s to two minutes, more with the bonus time of its sets, so the end
// panel comes only with a longer play (up in the air's after about 90 s).
int MinigameSeconds()
{
    const char* text = std::getenv("OX_BENCH_MINIGAME_SECONDS");
    const int seconds = text ? std::atoi(text) : 20;
    return seconds > 0 ? seconds : 20;
}

// A minigame as the shop hands over to it: the start panel, play by taps over the field until
// its time runs out and the end panel comes (or for MinigameSeconds()), the end panel.
void MinigameScreen(TTour& tour, const TMinigameWindows& game)
{
    if (!Wanted(game.label))
        return;
    tour.Begin(game.label, game.screen);
    SelectLevel(game.level);
    tour.Command(("SetLoadPart(" + std::to_string(game.loadPart) + ") LuaLoader()").c_str());
    if (!tour.FramesUntil([&game] { return game_bench::PanelShown(game.startPanel); }, Seconds(10)))
    {
        tour.Note("no start panel");
        ToMainMenu(tour);
        return;
    }
    tour.Frames(ScreenSeconds(1));
    tour.Tap("start");
    const auto ended = [&game] {
        return game_bench::PanelShown(game.continuePanel) || game_bench::PanelShown(game.failPanel);
    };
    tour.PlayByTaps(Seconds(MinigameSeconds()), kMinigameField, ended);
    if (ended())
        tour.Frames(ScreenSeconds(2));
    else
        tour.Note("end panel not reached: its clock had not run out after " + std::to_string(MinigameSeconds()) +
                  " s of play (OX_BENCH_MINIGAME_SECONDS)");
    ToMainMenu(tour);
}

// The whole tour, once.
void RunTour()
{
    TGameSession game;
    if (!game.Launched())
    {
        Figures().push_back(TScreenFigures{"start loader", "startloader"});
        Figures().back().note = "the game did not launch";
        return;
    }
    TTour tour(game);
    tour.Begin("start loader (loading slices)", "startloader", kLoadingSliceTargetMs);
    const bool menu = tour.FramesUntil(MainMenuUp, 60 * 60);
    if (!menu)
    {
        tour.Note("the main menu did not come");
        return;
    }
    tour.Begin("main menu (start and main scene)", "mainmenu");
    tour.Frames(ScreenSeconds(5));

    SimpleScreen(tour, "new profile", "chooseplayer_screen", "DoModal('scripts/chooseplayer.lua')", 2, [] {
        // The profile the screen's Create makes.
        if (TSettings* settings = TSettings::GetInstance())
            settings->CreateNewUser("player1");
    });
    SimpleScreen(tour, "comic 1", "comic1", "SwapToModal('scripts/comics/comic1/scene1.lua')", 2, [&tour] {
        tour.Tap("next");
        tour.Frames(ScreenSeconds(2));
    });
    SelectLevel(1);
    SimpleScreen(tour, "map", "map", "SetLoadPart(4) LuaLoader()", 3);

    LevelScreen(tour, "level 1 (pirate ship)", 1, kPirateShip, true, false);
    SelectLevel(13);
    for (unsigned level : {11u, 12u})
        TUserData::GetInstance()->Mode().mLevels[level].mLevelHighScore = 400;
    SimpleScreen(tour, "shop", "shshoploop", "SetLoadPart(15) LuaLoader()", 4);
    for (const TMinigameWindows& minigame : kMinigames)
        MinigameScreen(tour, minigame);
    LevelScreen(tour, "level 15 (log ride)", 15, kRestaurant, true, true);
    LevelScreen(tour, "level 25 (haunted house)", 25, kRestaurant, true, false);
    LevelScreen(tour, "level 35 (submarine)", 35, kRestaurant, true, false);
    LevelScreen(tour, "level 45 (tree tops)", 45, kRestaurant, true, false);
    // The first level of a world: trying again plays it again at once (after a later one, a
    // minigame comes first, for a new dish of the day).
    LevelScreen(tour, "level 11 lost (log ride)", 11, kRestaurant, false, false);

    SimpleScreen(tour, "high scores (local)", "hiscore", "SetLoadPart(3) LuaLoader()", 3);
    SimpleScreen(tour, "medals board", "medalswindow", "DoModal('scripts/medals.lua')", 3);
    SimpleScreen(tour, "options", "options_screen", "DoModal('scripts/options.lua')", 2);
    SimpleScreen(tour, "help", "help_screen", "DoModal('scripts/help.lua')", 1, [&tour] {
        for (int page = 0; page < 3; ++page)
        {
            tour.Tap("next");
            tour.Frames(ScreenSeconds(1));
        }
    });
    SimpleScreen(tour, "credits (from the console)", "credits_screen", "SwapToModal('scripts/credits.lua')", 5);
    tour.Begin("main menu again", "mainmenu");
    tour.Frames(ScreenSeconds(3));
    gLateDrawStateMixes = LateDrawStateMixes(TRenderer::GetExistingInstance());
}

// The tour is run once, by the first screen's benchmark.
void RunTourOnce()
{
    static bool run = false;
    if (run)
        return;
    run = true;
    RunTour();
    std::printf("figure: per screen of the tour, the longest frame's engine CPU (main thread, one tick; target under "
                "%.0f ms, the start loader's loading slices under %.0f ms)\n",
                kTargetMs, kLoadingSliceTargetMs);
    std::printf("figure:   %-40s %7s %9s %6s %9s %9s %8s\n", "screen", "frames", "longest", "over", "opening",
                "closing", "mean");
    for (const TScreenFigures& screen : Figures())
    {
        if (!screen.shown)
        {
            std::printf("figure:   %-40s %7d %9s %6s %9s %9s %8s  not reached: %s\n", screen.label.c_str(),
                        screen.frames, "-", "-", "-", "-", "-",
                        screen.note.empty() ? "its window never showed" : screen.note.c_str());
            continue;
        }
        const double mean = screen.shownFrames ? screen.shownCpu / screen.shownFrames : 0.0;
        const std::string target =
            screen.targetMs == kTargetMs ? "" : " (target " + std::to_string(int(screen.targetMs)) + " ms)";
        std::printf("figure:   %-40s %7d %9.2f %6d %9.2f %9.2f %8.2f  %s%s%s%s\n", screen.label.c_str(), screen.frames,
                    screen.longestCpu, screen.overTarget, screen.openingCpu, screen.closingCpu, mean,
                    screen.longestCpu < screen.targetMs ? "met" : "NOT MET", target.c_str(),
                    screen.note.empty() ? "" : "; ", screen.note.c_str());
    }
    if (gLateDrawStateMixes >= 0)
        std::printf("figure:   mixes of device state first drawn after the start's warm-up: %d\n", gLateDrawStateMixes);
    std::printf("figure:   (ms of engine CPU; longest: over the frames the screen shows, over: how many of them "
                "reached the screen's target; opening: the frame that builds it; closing: the way out; mean: of the "
                "shown frames)\n");
    std::fflush(stdout);
}

void BM_TourScreens(benchmark::State& state)
{
    RunTourOnce();
    for (auto _ : state)
    {
        double longest = 0.0;
        int reached = 0;
        int met = 0;
        for (const TScreenFigures& screen : Figures())
        {
            if (!screen.shown)
                continue;
            ++reached;
            met += screen.longestCpu < screen.targetMs ? 1 : 0;
            // The longest of the frames held to the frame target (not the loading slices).
            if (screen.targetMs == kTargetMs)
                longest = std::max(longest, screen.longestCpu);
        }
        state.SetIterationTime(longest / 1e3);
        state.counters["screens"] = double(Figures().size());
        state.counters["reached"] = reached;
        state.counters["within_target"] = met;
        state.counters["longest_frame_ms"] = longest;
        state.counters["target_ms"] = kTargetMs;
    }
}
BENCHMARK(BM_TourScreens)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
