// The real program, started headless on the game's resource folder, runs a few frames and ends
// with status 0 through the orderly shut-down.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/temporary_file.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {
namespace {

// The program is built beside the test folder: <build>/vellop and <build>/tests/test_shell.
std::string ProgramPath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "vellop").string();
}

// Runs the command and answers its exit status and everything it wrote.
int RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1000;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        *output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

TEST(Program, RunsHeadlessForSomeFramesAndEndsWithStatusZero)
{
    const std::string program = ProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    TScratchResources data; // a scratch XDG_DATA_HOME for the program's folders
    // The program is started inside the asset folder, as `make run` does. Its leak check is
    // off: the GL driver is unloaded at exit, after which its allocations cannot be told apart.
    const std::string command = "cd " OX_TEST_SOURCE_DIR "/assets && SDL_VIDEODRIVER=offscreen "
                                "OX_EXIT_AFTER_FRAMES=5 ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                                program;
    std::string output;
    EXPECT_EQ(RunCommand(command, &output), 0) << output;
    EXPECT_NE(output.find("vellop-3-final, version"), std::string::npos) << "the game's name\n" << output;
    EXPECT_NE(output.find("Game ends."), std::string::npos) << "the exit hook ran\n" << output;
}

// A save killed on its way leaves its temporary beside the file; the next start removes it before
// anything is saved, and leaves a player's file of a like name.
TEST(Program, AStartRemovesTheTemporariesOfKilledSaves)
{
    const std::string program = ProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    TScratchResources data;
    const std::filesystem::path user = std::filesystem::path(data.Root()) / "data/vellop-3-final/user";
    std::filesystem::create_directories(user);
    std::ofstream(user / "hiscore.dat") << "whole";
    std::ofstream(user / "hiscore.dat.save-backup") << "the player's own copy";
    std::string killed;
    const int fd = CreateTemporaryBeside((user / "hiscore.dat").string(), ".save-", killed);
    ASSERT_GE(fd, 0);
    close(fd);

    const std::string command = "cd " OX_TEST_SOURCE_DIR "/assets && SDL_VIDEODRIVER=offscreen "
                                "OX_EXIT_AFTER_FRAMES=5 ASAN_OPTIONS=detect_leaks=0 timeout 60 " +
                                program;
    std::string output;
    EXPECT_EQ(RunCommand(command, &output), 0) << output;
    EXPECT_FALSE(std::filesystem::exists(killed)) << killed;
    EXPECT_TRUE(std::filesystem::exists(user / "hiscore.dat.save-backup"));
}

} // namespace
} // namespace VT51::Testing
