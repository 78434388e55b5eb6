#include "prefs_fixture.h"
#include "support/killed_writer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace VT51 {
namespace {

using PrefsCrash = PrefsTest;

constexpr int kKeys = 30;

// Generation g writes every key of the globals and of two users with texts that start with
// g and vary in length, so each commit rewrites many pages; "generation" is written last.
void WriteGeneration(TPrefsDB& db, int generation)
{
    for (int k = 0; k < kKeys; ++k)
    {
        const str key = str::getFormattedUnsafe("key%d", k);
        const str value =
            str::getFormattedUnsafe("%d:", generation) + str::dupchar((generation * 37 + k * 11) % 700, 'x');
        db.SetStr(key, value, TPrefsDB::kGlobal);
        db.SetStr(key, value, 0);
        db.SetStr(key, value, 1 + generation % 2); // users come and go between commits
    }
    db.SetInt("generation", generation, TPrefsDB::kGlobal, true);
}

// Commits generation after generation, reporting each one committed, until killed.
[[noreturn]] void RunWriter(int reportFd)
{
    TPrefsDB db(true);
    for (int generation = db.GetInt("generation", 0, TPrefsDB::kGlobal) + 1;; ++generation)
    {
        WriteGeneration(db, generation);
        if (write(reportFd, &generation, sizeof(generation)) != sizeof(generation))
            _exit(2);
    }
}

// Every value of the file belongs to one generation, the one "generation" names.
void ExpectOneCompleteGeneration(TPrefsDB& db, int generation)
{
    for (int k = 0; k < kKeys; ++k)
    {
        const str key = str::getFormattedUnsafe("key%d", k);
        const str expected =
            str::getFormattedUnsafe("%d:", generation) + str::dupchar((generation * 37 + k * 11) % 700, 'x');
        ASSERT_EQ(db.GetStr(key, "missing", TPrefsDB::kGlobal), expected) << key.get_utf8();
        ASSERT_EQ(db.GetStr(key, "missing", 0), expected) << key.get_utf8();
        ASSERT_EQ(db.GetStr(key, "missing", 1 + generation % 2), expected) << key.get_utf8();
    }
}

TEST_F(PrefsCrash, AKilledCommitLeavesTheLastCompleteState)
{
    std::mt19937 random(1234);
    int confirmed = 0;
    int interrupted = 0; // kills that left a commit's journal behind
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        const TKilledWriterRun run = RunAndKillWriter(RunWriter, random, 40000);
        ASSERT_TRUE(run.started) << "the writer died before its first commit";
        EXPECT_TRUE(run.killed);
        confirmed = std::max(confirmed, run.confirmed);
        interrupted += std::filesystem::exists(DatabasePath() + "-journal") ? 1 : 0;

        // Reopening finds every confirmed commit, and perhaps the one the writer finished but
        // could not report: never a mixture and never less.
        TPrefsDB db(false);
        const int generation = db.GetInt("generation", 0, TPrefsDB::kGlobal);
        EXPECT_GE(generation, confirmed);
        EXPECT_LE(generation, confirmed + 1);
        ExpectOneCompleteGeneration(db, generation);
        confirmed = generation;
    }
    EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".damaged"));
    // Most kills land inside a commit (its journal is left behind); the test must have
    // exercised that case, not only kills between commits.
    EXPECT_GT(interrupted, 0);
}

// Three named profiles of 60 values each; then the file's header is zeroed, so the next start
// salvages it.
void WriteDamagedProfiles(const std::string& path)
{
    {
        TPrefsDB db(true);
        for (int user = 0; user < 3; ++user)
        {
            db.SetStr("name", str::getFormattedUnsafe("cook%d", user), user);
            for (int i = 0; i < 60; ++i)
                db.SetInt(str::getFormattedUnsafe("%d0_levelscore", i), user * 100 + i, user);
        }
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.write(std::string(100, '\0').data(), 100);
}

bool HoldsTheDamagedProfiles(TPrefsDB& db)
{
    if (db.GetNumUsers() != 3)
        return false;
    for (int user = 0; user < 3; ++user)
    {
        if (db.GetStr("name", "", user) != str::getFormattedUnsafe("cook%d", user))
            return false;
        for (int i = 0; i < 60; ++i)
            if (db.GetInt(str::getFormattedUnsafe("%d0_levelscore", i), -1, user) != user * 100 + i)
                return false;
    }
    return true;
}

// A start killed at any moment of the salvage of a damaged file leaves the damaged file in its
// place or its whole successor: the next start has every profile back either way.
TEST_F(PrefsCrash, AKilledSalvageLosesNothing)
{
    // How long one salvage takes here, so the kills fall before, inside and after it.
    WriteDamagedProfiles(DatabasePath());
    const auto start = std::chrono::steady_clock::now();
    {
        TPrefsDB db(true);
    }
    const auto salvageMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();

    std::mt19937 random(4321);
    int cut = 0;
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(mRoot / "user");
        WriteDamagedProfiles(DatabasePath());
        const TKilledWriterRun run = RunAndKillWriter(
            [](int reportFd) {
                int step = 1;
                if (write(reportFd, &step, sizeof step) != sizeof step)
                    _exit(2);
                TPrefsDB db(true);
                step = 2;
                if (write(reportFd, &step, sizeof step) != sizeof step)
                    _exit(2);
                for (;;)
                    pause();
            },
            random, int(std::max<int64_t>(salvageMicros * 3 / 2, 1000)));
        ASSERT_TRUE(run.started);
        cut += run.confirmed < 2 ? 1 : 0;
        TPrefsDB db(true);
        EXPECT_TRUE(HoldsTheDamagedProfiles(db));
    }
    // Some kills must have landed inside the salvage, not only after it.
    EXPECT_GT(cut, 0);
}

} // namespace
} // namespace VT51
