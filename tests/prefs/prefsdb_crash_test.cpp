#include "prefs_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
        const str value = str::getFormattedUnsafe("%d:", generation) +
                          str::dupchar((generation * 37 + k * 11) % 700, 'x');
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
        const str expected = str::getFormattedUnsafe("%d:", generation) +
                             str::dupchar((generation * 37 + k * 11) % 700, 'x');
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
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            RunWriter(fds[1]);
        }
        close(fds[1]);

        // Let the writer commit at least once, then kill it at a random point.
        int reported = 0;
        ASSERT_EQ(read(fds[0], &reported, sizeof(reported)), static_cast<ssize_t>(sizeof(reported)))
            << "the writer died before its first commit";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        confirmed = std::max(confirmed, reported);
        while (read(fds[0], &reported, sizeof(reported)) == static_cast<ssize_t>(sizeof(reported)))
            confirmed = std::max(confirmed, reported);
        close(fds[0]);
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

} // namespace
} // namespace VT51
