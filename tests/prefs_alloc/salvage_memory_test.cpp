// A crafted preferences file cannot make a start's salvage take memory or time beyond a small
// multiple of the file's size: every cell of a page is read once, however many cell pointers
// name it; an overflow page once, however many trees reach it; a record of null columns costs
// its bytes. Measured in every build by the peak resident size and the processor time of a child
// process that starts on the file, and under the address checker by the live heap too.
#include "prefs/prefs_fixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "core/prefs/sqlite_pages.h"
#include "prefs_alloc/crafted_saves.h"
#include "support/alloc_counter.h"

namespace VT51 {
namespace {

using test::TPeakHeap;
using SalvageMemory = PrefsTest;
using CraftedSaves::SharedCellFile;

// The peak resident size may grow by this many times the file (and a little for SQLite's own
// reading and the new file).
constexpr size_t kMostBytesPerFileByte = 16;
constexpr size_t kFixedBytes = size_t(4) << 20;
// A file twice as large may take this many times the processor time (a square would take four),
// and never more than this: a start on these files takes well under a second even in the
// sanitized build, where a reader of the square of the file takes minutes.
constexpr double kMostTimeRatio = 3.0;
constexpr double kSlackSeconds = 0.3;
constexpr double kMostSeconds = 10.0;

struct TStartCost
{
    bool ran = false;
    size_t growthBytes = 0; // of the peak resident size
    double seconds = 0;     // of processor time
};

size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field)
    {
        size_t kib = 0;
        if (field == "VmRSS:" && status >> kib)
            return kib * 1024;
    }
    return 0;
}

// A start of the game on the file, in a child process, measured from a start on a small damaged
// file before it (which brings in the code and the allocator's first blocks a start needs).
TStartCost CostOfAStart(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const auto startOn = [&](const std::string& file) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(path, std::ios::binary) << file;
        TPrefsDB db(true);
    };
    int report[2];
    if (pipe(report) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(report[0]);
        startOn(std::string(4096, 'x'));
        const size_t before = ResidentBytes();
        startOn(bytes);
        _exit(write(report[1], &before, sizeof before) == sizeof before ? 0 : 1);
    }
    close(report[1]);
    size_t before = 0;
    const bool reported = read(report[0], &before, sizeof before) == sizeof before;
    close(report[0]);
    int status = 0;
    rusage usage{};
    TStartCost cost;
    cost.ran = wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && reported;
    const size_t peak = size_t(usage.ru_maxrss) * 1024;
    cost.growthBytes = peak > before ? peak - before : 0;
    cost.seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return cost;
}

// Starts on a crafted file and on one twice its size: memory within a multiple of each file,
// time growing with the file, not with its square.
void ExpectLinearCost(const std::string& path, const std::function<std::string(size_t)>& file)
{
    const std::string small = file(1);
    const std::string large = file(2);
    const TStartCost smallCost = CostOfAStart(path, small);
    const TStartCost largeCost = CostOfAStart(path, large);
    ASSERT_TRUE(smallCost.ran && largeCost.ran);
    std::printf("%zu bytes: %.2f s, %zu bytes more; %zu bytes: %.2f s, %zu bytes more\n", small.size(),
                smallCost.seconds, smallCost.growthBytes, large.size(), largeCost.seconds, largeCost.growthBytes);
    EXPECT_LT(smallCost.growthBytes, kMostBytesPerFileByte * small.size() + kFixedBytes);
    EXPECT_LT(largeCost.growthBytes, kMostBytesPerFileByte * large.size() + kFixedBytes);
    EXPECT_LT(largeCost.seconds, kMostTimeRatio * smallCost.seconds + kSlackSeconds);
    EXPECT_LT(largeCost.seconds, kMostSeconds);
}

// Pages of records of null columns (1 and 2 MiB).
TEST_F(SalvageMemory, RecordsOfNullColumnsCostTheirBytes)
{
    ExpectLinearCost(DatabasePath(), [](size_t scale) { return CraftedSaves::NullColumnsFile(16 * scale); });
}

// A schema naming 320 and 640 roots over one overflow chain of 320 and 640 KiB.
TEST_F(SalvageMemory, AnOverflowChainIsReadOnceWhateverTheTreesNamingIt)
{
    ExpectLinearCost(DatabasePath(),
                     [](size_t scale) { return CraftedSaves::RootsOverOneChainFile(320 * scale, 320 * scale); });
}

// The page scanner alone: the file, its rows and the gaps of its trees.
TEST_F(SalvageMemory, ACellNamedByEveryPointerOfItsPageIsReadOnce)
{
    if (!TPeakHeap::Seen())
        GTEST_SKIP() << "the live heap is seen under the address checker only";
    const std::string bytes = SharedCellFile();
    size_t growth = 0;
    {
        TPeakHeap peak;
        TSqlitePages pages(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        for (const bool index : {false, true})
        {
            const TSqliteTree tree = pages.ReadTree(2, index);
            EXPECT_LE(tree.rows.size(), 1u);
        }
        pages.UnreachedPages();
        growth = peak.GrowthBytes();
    }
    EXPECT_LT(growth, 4 * bytes.size());
}

// A whole start on the crafted file: the scanner, the salvage's gap checks and SQLite's own
// reading of the file's 64 KiB pages.
TEST_F(SalvageMemory, AStartOnACraftedFileStaysWithinAMultipleOfItsSize)
{
    const std::string bytes = SharedCellFile();
    const TStartCost cost = CostOfAStart(DatabasePath(), bytes);
    ASSERT_TRUE(cost.ran);
    EXPECT_LT(cost.growthBytes, kMostBytesPerFileByte * bytes.size() + kFixedBytes);
    if (!TPeakHeap::Seen())
        return;
    WriteFile(DatabasePath(), bytes);
    std::filesystem::remove(DatabasePath() + ".damaged");
    std::filesystem::remove(DatabasePath() + ".damaged.salvaged");
    size_t growth = 0;
    {
        TPeakHeap peak;
        TPrefsDB db(true);
        growth = peak.GrowthBytes();
    }
    EXPECT_LT(growth, 16 * bytes.size());
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged") == bytes);
}

} // namespace
} // namespace VT51
