// Two starts of the game at once on one data folder, as a double click makes them: two real
// processes, released at the same moment, each making a profile of its own (a commit) and
// quitting. On a damaged save and on an empty data folder, every try must end with both
// profiles saved, or with the start that was not saved having said that it stays out of the
// saves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "sample_folder.h"
#include "support/cheat_code.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

// The game's data key and its folder name below the data root (the shell's configuration).
constexpr const char* kDataKeyOfTheGame = "qwxrtmzpKLNP";
constexpr const char* kFolderOfTheGame = "vellop-3-final";
// Every submission tries each case a few times; the suites named "...Long" (the long_play label,
// docs/testing.md) try each 50 times, about 8 minutes each on eight busy cores.
constexpr int kTries = 8;
constexpr int kLongTries = 50;
constexpr int kStarts = 2;
constexpr const char* kStaysOut = "stays out of the saves";

// Once the main menu can be used, a profile named after the start is made, and the game quits.
std::string MakeAProfileAndQuit(int start)
{
    return "console \"CreateNewUser('start" + std::to_string(start) +
           "')\" limit 2400 when enabled gamemode1\n"
           "console \"PostMessage(CreateNamedMessage(kQuitNow, 'done'))\" after 5\n";
}

class TwoStartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(ProgramPath("vellop"))) << ProgramPath("vellop") << " is not built";
        ASSERT_NO_FATAL_FAILURE(AddTheCheatCode(mFolder.Assets()));
        for (int start = 0; start < kStarts; ++start)
            std::ofstream(Feed(start), std::ios::binary) << MakeAProfileAndQuit(start);
    }

    fs::path User() const { return mFolder.Root() / "data" / kFolderOfTheGame / "user"; }
    fs::path Feed(int start) const { return mFolder.Root() / ("start" + std::to_string(start) + ".feed"); }
    fs::path Output(int start) const { return mFolder.Root() / ("start" + std::to_string(start) + ".txt"); }

    // The test process's view of the game's database (as the game's next start reads it).
    template <class Look>
    void WithDatabase(bool writable, Look look) const
    {
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(User().c_str()), str((User().parent_path() / "common").c_str()), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, kDataKeyOfTheGame);
        {
            TPrefsDB db(writable);
            look(db);
        }
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
    }

    // Three profiles of many values, the file's header then zeroed: the next start salvages it.
    void WriteDamagedSave() const
    {
        fs::create_directories(User());
        WithDatabase(true, [](TPrefsDB& db) {
            for (int user = 0; user < 3; ++user)
            {
                db.SetStr("name", str::getFormattedUnsafe("old%d", user), user);
                for (int i = 0; i < 100; ++i)
                    db.SetInt(str::getFormattedUnsafe("%d0_levelscore", i), i, user);
            }
        });
        std::fstream file(User() / "prefsdb.dat", std::ios::binary | std::ios::in | std::ios::out);
        file.write(std::string(100, '\0').data(), 100);
    }

    // Both starts at once: each waits on one pipe, which closing releases for both together.
    // Their exit statuses.
    std::vector<int> StartTogether() const
    {
        int release[2];
        if (pipe(release) != 0)
            return {};
        std::vector<pid_t> starts;
        for (int start = 0; start < kStarts; ++start)
        {
            const std::string command =
                "( " +
                ProgramCommand(mFolder,
                               "OX_FEED='" + Feed(start).string() + "' OX_EXIT_AFTER_FRAMES=9000 " + UnwatchedRun(),
                               240) +
                " ) > '" + Output(start).string() + "'";
            const pid_t pid = fork();
            if (pid == 0)
            {
                close(release[1]);
                char go = 0;
                if (read(release[0], &go, 1) < 0)
                    _exit(126);
                execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            starts.push_back(pid);
        }
        close(release[0]);
        close(release[1]);
        std::vector<int> statuses;
        for (const pid_t pid : starts)
        {
            int status = 0;
            waitpid(pid, &status, 0);
            statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1000);
        }
        return statuses;
    }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs the tries, each on a data folder the preparation makes afresh.
    void EveryTry(int tries, const std::function<void()>& prepare)
    {
        int bothSaved = 0;
        for (int attempt = 0; attempt < tries; ++attempt)
        {
            SCOPED_TRACE(testing::Message() << "try " << attempt);
            fs::remove_all(mFolder.Root() / "data");
            prepare();
            const std::vector<int> statuses = StartTogether();
            ASSERT_EQ(statuses.size(), size_t(kStarts));
            std::string names;
            WithDatabase(false, [&](TPrefsDB& db) {
                for (int user = 0; user < db.GetNumUsers(); ++user)
                    names += std::string(db.GetStr("name", "", user).get_utf8()) + "|";
            });
            int saved = 0;
            for (int start = 0; start < kStarts; ++start)
            {
                const std::string output = ReadText(Output(start));
                ASSERT_EQ(statuses[size_t(start)], 0) << output;
                ASSERT_FALSE(HasSanitizerReport(output)) << output;
                const bool found = names.find("start" + std::to_string(start) + "|") != std::string::npos;
                saved += found ? 1 : 0;
                if (!found)
                    EXPECT_NE(output.find(kStaysOut), std::string::npos)
                        << "start " << start << "'s profile is lost; saved: " << names << "\n"
                        << output;
            }
            ASSERT_GE(saved, 1) << names;
            bothSaved += saved == kStarts ? 1 : 0;
        }
        std::printf("%d of %d tries saved both starts' profiles\n", bothSaved, tries);
    }

    TSampleFolder mFolder{"assets", "vellop"};
};

// Each folder is a suite of its own: a process of its own, with a time limit of its own.
using DamagedSaveTwoStartsTest = TwoStartsTest;
using EmptyFolderTwoStartsTest = TwoStartsTest;
using DamagedSaveTwoStartsLong = TwoStartsTest;
using EmptyFolderTwoStartsLong = TwoStartsTest;

TEST_F(DamagedSaveTwoStartsTest, NeitherStartLosesItsProfile)
{
    EveryTry(kTries, [&] { WriteDamagedSave(); });
}

TEST_F(EmptyFolderTwoStartsTest, NeitherStartLosesItsProfile)
{
    EveryTry(kTries, [] {});
}

TEST_F(DamagedSaveTwoStartsLong, NeitherStartLosesItsProfile)
{
    EveryTry(kLongTries, [&] { WriteDamagedSave(); });
}

TEST_F(EmptyFolderTwoStartsLong, NeitherStartLosesItsProfile)
{
    EveryTry(kLongTries, [] {});
}

} // namespace
} // namespace VT51::Testing
