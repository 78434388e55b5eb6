// One running program per data folder: a folder another process holds is in use, and nothing is
// written into it (a saver refuses, the folder stays as it was); the holder killed, the folder is
// free at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "core/files/data_folder_lock.h"
#include "core/files/disk_file.h"
#include "core/files/file_saver.h"
#include "file_fixture.h"

namespace VT51::test {
namespace {

using DataFolderLockTest = FileLayerTest;

// A child process that takes the folder, says so, and waits to be killed.
pid_t HoldInAnotherProcess(const std::string& folder)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        const char taken = TakeDataFolder(folder) == EDataFolder::kTaken ? 1 : 0;
        if (write(ready[1], &taken, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    char taken = 0;
    close(ready[1]);
    const bool told = read(ready[0], &taken, 1) == 1 && taken == 1;
    close(ready[0]);
    return told ? child : -1;
}

TEST_F(DataFolderLockTest, AFolderAnotherProcessHoldsIsWrittenNothingAndFreedByItsKill)
{
    const std::string folder = mRoot + "/data/user";
    const pid_t holder = HoldInAnotherProcess(folder);
    ASSERT_GT(holder, 0);

    EXPECT_EQ(TakeDataFolder(folder), EDataFolder::kInUse);
    const auto before = std::filesystem::last_write_time(folder);
    EXPECT_FALSE(oxSaveFile(str(("::" + folder + "/hiscore.dat").c_str()), "x", 1));
    TDiskFileData metrics;
    EXPECT_FALSE(metrics.Open(str((folder + "/metrics.txt").c_str()), kFileAppend));
    // Another folder is written as ever.
    EXPECT_TRUE(oxSaveFile(str(("::" + mRoot + "/data/elsewhere/hiscore.dat").c_str()), "x", 1));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "only the lock";
    EXPECT_TRUE(std::filesystem::last_write_time(folder) == before);

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(TakeDataFolder(folder), EDataFolder::kTaken);
    EXPECT_TRUE(oxSaveFile(str(("::" + folder + "/hiscore.dat").c_str()), "x", 1));
    ReleaseDataFolder();
}

} // namespace
} // namespace VT51::test
