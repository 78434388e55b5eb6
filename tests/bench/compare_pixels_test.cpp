// bench/compare.sh gives a ratio only where the pixels prove it. Run on stand-in programs that
// print prepared result lines (the engine, the yardstick engine and the bare program), a case whose
// engine frame covers nothing, or whose pixels are not the other program's beyond the stated
// tolerance (3 % of the engine's covered pixels, 1 of the mean), gives no ratio against that
// program and fails the comparison; pixels within the tolerance give ratios and pass.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace VT51::test {
namespace {

namespace fs = std::filesystem;

// A stand-in program: prints the result line of its case from the environment's
// FAKE_<program>_<case> ("<covered> <mean>", by default 1000 pixels of mean 80), at a time a
// frame of its own; a start-up run ("startup" as the case) just ends.
void WriteStandIn(const fs::path& path, const std::string& program, int caseArgument, const std::string& ms)
{
    fs::create_directories(path.parent_path());
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "c=$" << caseArgument << "; m=$" << caseArgument + 1 << "\n"
           << "[ \"$c\" = startup ] && exit 0\n"
           << "eval \"pixels=\\\"\\${FAKE_" << program << "_$c:-1000 80.00}\\\"\"\n"
           << "echo \"" << program << " $c $m 100.0 fps " << ms << " ms/frame ${pixels% *} covered ${pixels#* } mean "
           << ms << " cpu-ms/frame " << ms << " all-cpu-ms/frame\"\n";
    script.close();
    fs::permissions(path, fs::perms::owner_all);
}

struct TCompareCase
{
    const char* name;
    const char* environment; // FAKE_... settings
    bool passes;
    // Text the output must hold (a withheld ratio's reason, a ratio that stays), and must not.
    std::vector<const char*> shown;
    std::vector<const char*> notShown;
};

// The engine takes 10 ms a frame, the yardstick 40 and the bare program 12.5: a row with a
// ratio shows the other program's median and the ratio, 0.25 against the yardstick and 0.80
// against the bare program.
constexpr const char* kLoveRatio = "40.00     0.25";
constexpr const char* kBareRatio = "12.50     0.80";
const TCompareCase kCompareCases[] = {
    {"the same pixels everywhere", "", true, {kLoveRatio, kBareRatio}, {"no ratio:", "DIFFERENT"}},
    {"the engine's frame covers nothing",
     "FAKE_engine_sprites='0 26.00'",
     false,
     {"no ratio: the engine's frame covers no pixel", "sprites against love", "sprites against bare"},
     {kLoveRatio, kBareRatio}},
    {"the yardstick's frame covers 4 % more",
     "FAKE_love_sprites='1040 80.00'",
     false,
     {"no ratio: pixels differ", "sprites against love: pixels differ", kBareRatio},
     {kLoveRatio, "sprites against bare"}},
    {"the yardstick's frame is 1.5 brighter",
     "FAKE_love_sprites='1000 81.50'",
     false,
     {"sprites against love: pixels differ"},
     {kLoveRatio}},
    {"the bare program's frame covers half",
     "FAKE_bare_sprites='500 80.00'",
     false,
     {"sprites against bare: pixels differ", kLoveRatio},
     {kBareRatio, "sprites against love"}},
    {"within the tolerance",
     "FAKE_love_sprites='1029 80.90' FAKE_bare_sprites='975 79.20'",
     true,
     {kLoveRatio, kBareRatio},
     {"no ratio:"}},
};

// A folder laid out as the repository and its build folder are, holding the stand-ins.
class TStandInRoot
{
public:
    TStandInRoot()
    {
        char folder[] = "/tmp/ox-compare-XXXXXX";
        if (!mkdtemp(folder))
            return;
        mPath = folder;
        fs::create_directories(mPath / "samples" / "assets");
        WriteStandIn(mPath / "build" / "bench" / "bench_engine", "engine", 1, "10.000");
        WriteStandIn(mPath / "build" / "bench" / "bench_bare_gles", "bare", 1, "12.500");
        WriteStandIn(mPath / "build" / "vellop_sample", "game", 1, "0");
        // love <script folder> <asset folder> <case> <mode> <frames>
        WriteStandIn(mPath / "path" / "love", "love", 3, "40.000");
    }
    ~TStandInRoot()
    {
        if (!mPath.empty())
            fs::remove_all(mPath);
    }
    TStandInRoot(const TStandInRoot&) = delete;
    TStandInRoot& operator=(const TStandInRoot&) = delete;

    // Runs the comparison of the sprite case, one repetition; answers its exit status (-1 when it
    // did not run) and its output.
    int Compare(const std::string& environment, std::string& output) const
    {
        if (mPath.empty())
            return -1;
        const std::string command = "cd '" + mPath.string() + "' && env PATH='" + (mPath / "path").string() +
                                    ":'\"$PATH\" OX_BENCH_CASES=sprites OX_BENCH_REPEATS=1 OX_BENCH_FRAMES=1 " +
                                    environment + " bash '" + OX_TEST_SOURCE_DIR + "/bench/compare.sh' build 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return -1;
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path mPath;
};

} // namespace

TEST(BenchCompareTest, GivesRatiosOnlyWherePixelsProveThem)
{
    // The script spends its time starting small processes: the cases run side by side. The
    // stand-ins are all written first: a script still open for writing in one thread when another
    // starts a process could not be run.
    struct TRun
    {
        std::unique_ptr<TStandInRoot> root = std::make_unique<TStandInRoot>();
        int status = -1;
        std::string output;
    };
    std::vector<TRun> runs(std::size(kCompareCases));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); ++i)
        threads.emplace_back(
            [&runs, i] { runs[i].status = runs[i].root->Compare(kCompareCases[i].environment, runs[i].output); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const TCompareCase& c = kCompareCases[i];
        const TRun& run = runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_GE(run.status, 0) << run.output;
        EXPECT_EQ(run.status == 0, c.passes) << "exit status " << run.status << "\n" << run.output;
        for (const char* text : c.shown)
            EXPECT_NE(run.output.find(text), std::string::npos) << "missing \"" << text << "\" in\n" << run.output;
        for (const char* text : c.notShown)
            EXPECT_EQ(run.output.find(text), std::string::npos) << "unexpected \"" << text << "\" in\n" << run.output;
    }
}

} // namespace VT51::test
