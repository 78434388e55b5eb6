// The game's start-up as a player meets it: the real program (the build's "vellop", beside the
// bench folder) launched from the asset folder, as `make bench` runs it, headless on the software
// renderer with a fresh user folder each launch, timed from outside from the moment before the
// process is made to the first drawn frame of the main menu (target under 1.5 s).
//
// The program is told nothing new: it reads a feed file (OX_FEED, the shell's scripted input)
// of two lines that only wait: the first plays on the first drawn frame (the start loader's), the
// second on the first frame drawn with the main menu's buttons showing and the loader gone. A
// feed line plays while its frame is drawn and writes "Feed plays ..." on the debug output at
// once; the benchmark reads that output through a pipe and takes the time each line arrives.
// Then the program is ended as the system ends it (a termination signal: its orderly shut-down)
// and must end with status 0.
//
// Printed: every launch's figures, and the median over the launches beside the target, with the
// program's processor time by the main menu's first frame (all its threads; steadier than the
// wall clock on a busy machine) and the machine's load.
// Environment: OX_BENCH_LAUNCHES (launches, default 5). Never fails on timing; a launch that does
// not reach the main menu within 60 s, or ends badly, is an error.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 1500.0;
constexpr auto kTimeLimit = std::chrono::seconds(60);
constexpr const char* kProgramName = "vellop";

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The program beside the bench folder of the build ("<build>/bench/bench_startup" ->
// "<build>/vellop").
std::filesystem::path ProgramPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / kProgramName;
}

// A folder of its own for one launch (the user folder and the feed file), removed afterwards.
class TLaunchFolder
{
public:
    TLaunchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ox-bench-startup-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            mRoot = pattern;
    }
    ~TLaunchFolder()
    {
        std::error_code ignored;
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot, ignored);
    }
    TLaunchFolder(const TLaunchFolder&) = delete;
    TLaunchFolder& operator=(const TLaunchFolder&) = delete;

    bool Made() const { return !mRoot.empty(); }
    const std::filesystem::path& Root() const { return mRoot; }

private:
    std::filesystem::path mRoot;
};

// The feed of a launch: the first drawn frame, then the first with the main menu's buttons shown.
constexpr const char* kFeed = "# bench_startup: only waits, so the debug output says when each frame came\n"
                              "wait\n"
                              "wait limit 1000000 when window play_buttons_holder\n";
constexpr const char* kFeedPlays = "Feed plays ";
constexpr const char* kMenuLine = "when window play_buttons_holder";

struct TLaunch
{
    bool reached = false; // the main menu's first frame came
    int status = -1;      // the exit status (-1: did not end by itself)
    double firstFrameMs = 0.0;
    double mainMenuMs = 0.0;
    double mainMenuCpuMs = -1.0; // the program's processor time (all threads) at that moment
    double endMs = 0.0;          // from the termination signal to the program's end
    std::string error;
    std::string output;
};

// The environment of the launch: this process's, with the headless drivers, the user folder and
// the feed.
constexpr const char* kReplaced[] = {"SDL_VIDEODRIVER=", "ALSOFT_DRIVERS=",     "XDG_DATA_HOME=",
                                     "OX_FEED=",         "OX_SCRIPTED_CLICKS=", "OX_EXIT_AFTER_FRAMES="};

std::vector<std::string> LaunchEnvironment(const TLaunchFolder& folder, const std::filesystem::path& feed)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                         [&text](const char* replaced) { return text.rfind(replaced, 0) == 0; }))
            entries.push_back(text);
    }
    entries.push_back("SDL_VIDEODRIVER=offscreen");
    entries.push_back("ALSOFT_DRIVERS=null");
    entries.push_back("XDG_DATA_HOME=" + (folder.Root() / "data").string());
    entries.push_back("OX_FEED=" + feed.string());
    return entries;
}

// The processor time a process has used so far (user and system, all its threads), from
// /proc/<pid>/stat; -1 when it cannot be read.
double ProcessCpuMs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(file, text);
    // The fields after the program's name (in parentheses, which may hold spaces): state is the
    // third field, utime and stime the 14th and 15th.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index >= 14)
            ticks += std::atof(field.c_str());
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// One launch: spawned with its debug output (stderr and stdout) on a pipe, timed to the feed's
// lines, ended by the termination signal.
TLaunch Launch(const std::filesystem::path& program)
{
    TLaunch launch;
    TLaunchFolder folder;
    if (!folder.Made())
    {
        launch.error = "no temporary folder";
        return launch;
    }
    const std::filesystem::path feed = folder.Root() / "startup.feed";
    std::ofstream(feed) << kFeed;
    std::filesystem::create_directories(folder.Root() / "data");
    std::vector<std::string> environment = LaunchEnvironment(folder, feed);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programText = program.string();
    char* argv[] = {programText.data(), nullptr};

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    {
        launch.error = "no pipe";
        return launch;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = -1;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        launch.error = "the program did not start: " + programText;
        return launch;
    }

    // Reads the output line by line, each line timed as it arrives, until the menu's line came,
    // the output ended or the time is up.
    std::string pending;
    bool firstFrame = false;
    bool open = true;
    auto readSome = [&](int timeoutMs) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) <= 0)
            return;
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
        {
            open = false;
            return;
        }
        const Clock::time_point now = Clock::now();
        launch.output.append(buffer, size_t(got));
        pending.append(buffer, size_t(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
        {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.find(kFeedPlays) == std::string::npos)
                continue;
            if (line.find(kMenuLine) != std::string::npos && !launch.reached)
            {
                launch.reached = true;
                launch.mainMenuMs = Ms(now - start);
                launch.mainMenuCpuMs = ProcessCpuMs(pid);
            }
            else if (!firstFrame)
            {
                firstFrame = true;
                launch.firstFrameMs = Ms(now - start);
            }
        }
    };
    while (open && !launch.reached && Clock::now() - start < kTimeLimit)
        readSome(100);
    if (!launch.reached)
        launch.error = open ? "the main menu did not come within 60 s" : "the program ended before the main menu came";

    // The orderly end, as the system asks for it; its output read on, so the pipe never fills.
    const Clock::time_point stopping = Clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    while (!ended && Clock::now() - stopping < kTimeLimit)
    {
        readSome(20);
        ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (launch.error.empty())
            launch.error = "the program did not end after the termination signal";
    }
    launch.endMs = Ms(Clock::now() - stopping);
    while (open)
        readSome(50);
    close(pipeEnds[0]);
    launch.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (launch.error.empty() && launch.status != 0)
        launch.error = "the program ended with status " + std::to_string(launch.status);
    return launch;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The machine's load average over the last minute: a busy machine stretches every launch.
std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one.empty() ? std::string("unknown") : one;
}

int Launches()
{
    const char* text = std::getenv("OX_BENCH_LAUNCHES");
    const int launches = text ? std::atoi(text) : 5;
    return std::max(1, launches);
}

void BM_StartupToMainMenuFirstFrame(benchmark::State& state)
{
    const std::filesystem::path program = ProgramPath();
    if (!std::filesystem::exists(program))
    {
        state.SkipWithError(("the program is not built: " + program.string()).c_str());
        return;
    }
    if (!std::filesystem::exists("scripts/mainloop.lua"))
    {
        state.SkipWithError("run from the game's asset folder (scripts/mainloop.lua not found)");
        return;
    }
    std::vector<double> menu;
    std::vector<double> first;
    std::vector<double> end;
    std::vector<double> cpu;
    for (auto _ : state)
    {
        const TLaunch launch = Launch(program);
        std::printf("  launch %zu: first frame %.0f ms, main menu's first frame %.0f ms (the program's processor time "
                    "by then %.0f ms), ended %.0f ms after the termination signal with status %d\n",
                    menu.size() + 1, launch.firstFrameMs, launch.mainMenuMs, launch.mainMenuCpuMs, launch.endMs,
                    launch.status);
        if (!launch.error.empty())
        {
            std::fprintf(stderr, "bench_startup: %s\n%s\n", launch.error.c_str(), launch.output.c_str());
            state.SkipWithError(launch.error.c_str());
            return;
        }
        menu.push_back(launch.mainMenuMs);
        first.push_back(launch.firstFrameMs);
        end.push_back(launch.endMs);
        cpu.push_back(launch.mainMenuCpuMs);
        state.SetIterationTime(launch.mainMenuMs / 1e3);
    }
    const double median = Median(menu);
    state.counters["main_menu_first_frame_ms"] = median;
    state.counters["longest_ms"] = *std::max_element(menu.begin(), menu.end());
    state.counters["first_frame_ms"] = Median(first);
    state.counters["shut_down_ms"] = Median(end);
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["target_ms"] = kTargetMs;
    std::printf("figure: start-up to the main menu's first frame: %.0f ms (median of %zu launches, longest %.0f ms; "
                "target under %.0f ms: %s)\n",
                median, menu.size(), *std::max_element(menu.begin(), menu.end()), kTargetMs,
                median < kTargetMs ? "met" : "NOT MET");
    std::printf("figure:   the program's processor time by then %.0f ms (all threads, median), the first frame (the "
                "start loader's) at %.0f ms; machine load average %s\n",
                Median(cpu), Median(first), LoadAverage().c_str());
    std::fflush(stdout);
}
BENCHMARK(BM_StartupToMainMenuFirstFrame)->UseManualTime()->Iterations(Launches())->Unit(benchmark::kMillisecond);

} // namespace
