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
#include <sstream>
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

// Text a line of the output shows: the line begins with the prefix and holds the text.
struct TShownLine
{
    const char* prefix;
    const char* text;
};

// One comparison of the given cases with prepared pixels: whether it passes, and what its lines
// must show (a ratio that stays, a withheld ratio's reason) and must not.
struct TCompareRun
{
    const char* name;
    const char* cases;
    const char* environment; // FAKE_... settings
    bool passes;
    std::vector<TShownLine> shown;
    std::vector<TShownLine> notShown;
};

// The engine takes 10 ms a frame, the yardstick 40 and the bare program 12.5: a row with a
// ratio shows the other program's median and the ratio, 0.25 against the yardstick and 0.80
// against the bare program. The rows against the bare program are those of the 2,000 sprites
// (the case "sprites") and the 20,000 (the case "manysprites").
constexpr const char* kLoveRatio = "40.00     0.25";
constexpr const char* kBareRatio = "12.50     0.80";
constexpr const char* kBareSprites = "2000 sprites: engine / bare";
constexpr const char* kBareManySprites = "20000 sprites: engine / bare";
const TCompareRun kCompareRuns[] = {
    {"the same pixels, and pixels within the tolerance",
     "sprites manysprites",
     "FAKE_love_manysprites='1029 80.90' FAKE_bare_manysprites='975 79.20'",
     true,
     {{"sprites ", kLoveRatio},
      {"manysprites ", kLoveRatio},
      {kBareSprites, kBareRatio},
      {kBareManySprites, kBareRatio}},
     {{"", "no ratio:"}, {"", "DIFFERENT"}}},
    {"pixels that prove no ratio",
     "sprites manysprites rotated animated",
     // sprites: the engine's frame covers nothing; manysprites: the bare program's covers half;
     // rotated: the yardstick's covers 4 % more; animated: the yardstick's is 1.5 brighter.
     "FAKE_engine_sprites='0 26.00' FAKE_bare_manysprites='500 80.00' FAKE_love_rotated='1040 80.00' "
     "FAKE_love_animated='1000 81.50'",
     false,
     {{"sprites ", "no ratio: the engine's frame covers no pixel"},
      {kBareSprites, "no ratio: the engine's frame covers no pixel"},
      {"manysprites ", kLoveRatio},
      {kBareManySprites, "no ratio: pixels differ"},
      {"rotated ", "no ratio: pixels differ"},
      {"animated ", "no ratio: pixels differ"},
      {"  sprites against love: the engine's frame covers no pixel", ""},
      {"  sprites against bare: the engine's frame covers no pixel", ""},
      {"  manysprites against bare: pixels differ", ""},
      {"  rotated against love: pixels differ", ""},
      {"  animated against love: pixels differ", ""}},
     {{"sprites ", kLoveRatio},
      {kBareSprites, kBareRatio},
      {kBareManySprites, kBareRatio},
      {"rotated ", kLoveRatio},
      {"animated ", kLoveRatio},
      {"  manysprites against love", ""}}},
};

// Whether a line of the output begins with the prefix and holds the text.
bool Shows(const std::string& output, const TShownLine& line)
{
    std::istringstream lines(output);
    std::string text;
    while (std::getline(lines, text))
        if (text.starts_with(line.prefix) && text.find(line.text) != std::string::npos)
            return true;
    return false;
}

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

    // Runs the comparison of the cases, one repetition; answers its exit status (-1 when it did
    // not run) and its output.
    int Compare(const TCompareRun& run, std::string& output) const
    {
        if (mPath.empty())
            return -1;
        const std::string command = "cd '" + mPath.string() + "' && env PATH='" + (mPath / "path").string() +
                                    ":'\"$PATH\" OX_BENCH_CASES='" + run.cases +
                                    "' OX_BENCH_REPEATS=1 OX_BENCH_FRAMES=1 " + run.environment + " bash '" +
                                    OX_TEST_SOURCE_DIR + "/bench/compare.sh' build 2>&1";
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
    // The script spends its time starting small processes: the runs go side by side. The
    // stand-ins are all written first: a script still open for writing in one thread when another
    // starts a process could not be run.
    struct TResult
    {
        std::unique_ptr<TStandInRoot> root = std::make_unique<TStandInRoot>();
        int status = -1;
        std::string output;
    };
    std::vector<TResult> results(std::size(kCompareRuns));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back(
            [&results, i] { results[i].status = results[i].root->Compare(kCompareRuns[i], results[i].output); });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < results.size(); ++i)
    {
        const TCompareRun& run = kCompareRuns[i];
        const TResult& result = results[i];
        SCOPED_TRACE(run.name);
        ASSERT_GE(result.status, 0) << result.output;
        EXPECT_EQ(result.status == 0, run.passes) << "exit status " << result.status << "\n" << result.output;
        for (const TShownLine& line : run.shown)
            EXPECT_TRUE(Shows(result.output, line))
                << "no line \"" << line.prefix << "...\" showing \"" << line.text << "\" in\n"
                << result.output;
        for (const TShownLine& line : run.notShown)
            EXPECT_FALSE(Shows(result.output, line))
                << "a line \"" << line.prefix << "...\" shows \"" << line.text << "\" in\n"
                << result.output;
    }
}

} // namespace VT51::test
