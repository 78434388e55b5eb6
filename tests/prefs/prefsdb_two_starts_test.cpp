// Two starts of the game opening the same preferences file at once (a double click): each is a
// process of its own, released together, and each commits a value of its own. Whatever the file
// was (damaged, missing), both commits must be in it afterwards, or the second start must have
// said that it stays out of the saves and saved nothing.
#include "prefs_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "support/debug_capture.h"

namespace VT51 {
namespace {

using PrefsTwoStarts = PrefsTest;

constexpr int kStarts = 2;
constexpr int kTries = 12;
constexpr const char* kStaysOut = "stays out of the saves";

// One start: waits for the release, opens the database, commits its own value and exits with
// 0 when the commit reached the file, 1 when it did not.
[[noreturn]] void RunStart(int release, int number)
{
    char go = 0;
    if (read(release, &go, 1) < 0)
        _exit(2);
    TPrefsDB db(true);
    db.SetStr(str::getFormattedUnsafe("start%d", number), "saved", TPrefsDB::kGlobal);
    _exit(db.SavePrefs() ? 0 : 1);
}

void WriteDamagedFile(const std::string& path)
{
    {
        TPrefsDB db(true);
        for (int i = 0; i < 200; ++i)
            db.SetStr(str::getFormattedUnsafe("key%d", i), str::dupchar(100, 'v'), i % 3);
    }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.write(std::string(100, '\0').data(), 100);
}

TEST_F(PrefsTwoStarts, BothCommitsSurviveOrTheSecondStartStaysOut)
{
    const struct
    {
        const char* name;
        std::function<void(const std::string& path)> prepare;
    } folders[] = {
        {"a damaged file", WriteDamagedFile},
        {"no file", [](const std::string&) {}},
    };
    for (const auto& folder : folders)
    {
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            SCOPED_TRACE(testing::Message() << folder.name << ", try " << attempt);
            EmptyUserFolder();
            folder.prepare(DatabasePath());
            Testing::TDebugCapture capture;
            int release[2];
            ASSERT_EQ(pipe(release), 0);
            pid_t starts[kStarts];
            for (int number = 0; number < kStarts; ++number)
            {
                starts[number] = fork();
                if (starts[number] == 0)
                {
                    close(release[1]);
                    RunStart(release[0], number);
                }
            }
            close(release[0]);
            close(release[1]); // both read the end of the pipe at once
            int saved = 0;
            for (int number = 0; number < kStarts; ++number)
            {
                int status = 0;
                ASSERT_EQ(waitpid(starts[number], &status, 0), starts[number]);
                ASSERT_TRUE(WIFEXITED(status)) << capture.Text();
                const bool committed = WEXITSTATUS(status) == 0;
                saved += committed ? 1 : 0;
                if (committed)
                    EXPECT_EQ(
                        TPrefsDB(false).GetStr(str::getFormattedUnsafe("start%d", number), "lost", TPrefsDB::kGlobal),
                        str("saved"))
                        << capture.Text();
            }
            EXPECT_GE(saved, 1) << capture.Text();
            if (saved < kStarts)
                EXPECT_TRUE(capture.Contains(kStaysOut)) << capture.Text();
        }
    }
}

} // namespace
} // namespace VT51
