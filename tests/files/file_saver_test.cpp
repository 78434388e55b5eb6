// Saving a file whole: the new content replaces the old only once it is all on the disk; every
// failed step keeps the old file, leaves no temporary behind and says which step failed. And a
// file handle reports the buffered write that fails only as the file closes.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "core/files/file_saver.h"
#include "core/files/temporary_file.h"
#include "file_fixture.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"

namespace VT51::test {
namespace {
// Set by a test: another process's clean-up of stale temporaries runs just before each rename.
bool gCleanUpBeforeRename = false;
} // namespace
} // namespace VT51::test

// The system's rename, with the clean-up of another process run first when a test asks for it.
extern "C" int rename(const char* from, const char* to)
{
    using TRename = int (*)(const char*, const char*);
    static const auto sSystemRename = reinterpret_cast<TRename>(dlsym(RTLD_NEXT, "rename"));
    if (VT51::test::gCleanUpBeforeRename)
    {
        const std::string target = to;
        VT51::RemoveStaleTemporaries(target, ".save-");
    }
    return sSystemRename(from, to);
}

namespace VT51::test {
namespace {

class FileSaverTest : public FileLayerTest
{
protected:
    std::string PathOf(const std::string& name) const { return mRoot + "/" + name; }

    static std::string Content(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every name in the folder, so that a temporary left behind shows.
    std::vector<std::string> Names(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool Save(const std::string& path, const std::string& bytes)
    {
        TFileSaver saver(path);
        return saver.Begin() && saver.Write(bytes.data(), bytes.size()) && saver.Commit();
    }
};

TEST_F(FileSaverTest, TheNewContentReplacesTheOldAndNothingElseIsLeft)
{
    WriteFile("saves/game.dat", "old content");
    ASSERT_TRUE(Save(PathOf("saves/game.dat"), std::string(600, 'n')));
    EXPECT_EQ(Content(PathOf("saves/game.dat")), std::string(600, 'n'));
    EXPECT_EQ(Names("saves"), std::vector<std::string>{"game.dat"});

    // Missing folders are made.
    ASSERT_TRUE(Save(PathOf("new/deeper/file.dat"), "x"));
    EXPECT_EQ(Content(PathOf("new/deeper/file.dat")), "x");
}

// A saved file stays the file everyone named before: a symbolic link stays a link and its
// target gets the content; the file keeps its mode, and a new file gets the mode any new file
// gets (0666 less the umask).
TEST_F(FileSaverTest, ALinkStaysALinkAndAFileKeepsItsMode)
{
    WriteFile("real/hiscore.dat", "old");
    std::filesystem::create_directories(PathOf("saves"));
    std::filesystem::create_symlink("../real/hiscore.dat", PathOf("saves/hiscore.dat"));
    std::filesystem::create_symlink(PathOf("saves/hiscore.dat"), PathOf("saves/link-to-link.dat"));
    ASSERT_TRUE(Save(PathOf("saves/hiscore.dat"), "new"));
    ASSERT_TRUE(Save(PathOf("saves/link-to-link.dat"), "newer"));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("saves/hiscore.dat")));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("saves/link-to-link.dat")));
    EXPECT_EQ(Content(PathOf("real/hiscore.dat")), "newer");
    EXPECT_EQ(Names("saves"), (std::vector<std::string>{"hiscore.dat", "link-to-link.dat"}));
    EXPECT_EQ(Names("real"), std::vector<std::string>{"hiscore.dat"});

    const struct
    {
        int oldMode; // -1: no old file
        mode_t umask;
        unsigned saved;
    } modes[] = {{0600, 022, 0600}, {0640, 077, 0640}, {0664, 022, 0664}, {-1, 022, 0644}, {-1, 077, 0600}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.oldMode);
        std::filesystem::remove_all(PathOf("modes"));
        if (mode.oldMode >= 0)
        {
            WriteFile("modes/file.dat", "old");
            chmod(PathOf("modes/file.dat").c_str(), mode_t(mode.oldMode));
        }
        const mode_t savedUmask = umask(mode.umask);
        const bool saved = Save(PathOf("modes/file.dat"), "new");
        umask(savedUmask);
        ASSERT_TRUE(saved);
        struct stat info
        {
        };
        ASSERT_EQ(stat(PathOf("modes/file.dat").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode.saved);
    }
}

// The temporary a save killed on its way leaves: made as the saver makes it, never removed.
std::string KilledSavesTemporary(const std::string& target)
{
    std::string name;
    const int fd = CreateTemporaryBeside(target, ".save-", name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, "left by a killed process", 24), 24);
    close(fd);
    return std::filesystem::path(name).filename().string();
}

// A process killed while saving leaves its temporary; the next save of that file removes it,
// and leaves alone another file's, a save still writing, and whatever the saver did not make:
// a file of a name like its own (a player's backup), a named pipe, a folder or a link under one
// of its own names.
TEST_F(FileSaverTest, TheTemporaryOfAKilledSaveGoesAtTheNextSave)
{
    WriteFile("saves/game.dat", "old");
    const std::string killed = KilledSavesTemporary(PathOf("saves/game.dat"));
    const std::string others = KilledSavesTemporary(PathOf("saves/other.dat"));
    WriteFile("saves/game.dat.save-backup", "the player's own copy");
    WriteFile("saves/game.dat.save-Ab12Cd", "the player's own copy");
    const std::string notAFile[] = {KilledSavesTemporary(PathOf("saves/game.dat")),
                                    KilledSavesTemporary(PathOf("saves/game.dat")),
                                    KilledSavesTemporary(PathOf("saves/game.dat"))};
    for (const std::string& name : notAFile)
        std::filesystem::remove(PathOf("saves/" + name));
    ASSERT_EQ(mkfifo(PathOf("saves/" + notAFile[0]).c_str(), 0600), 0);
    std::filesystem::create_directory(PathOf("saves/" + notAFile[1]));
    std::filesystem::create_symlink("game.dat", PathOf("saves/" + notAFile[2]));
    TFileSaver writing(PathOf("saves/game.dat"));
    ASSERT_TRUE(writing.Begin());

    // A save that waits on the pipe is released by a writer, so that the test ends.
    auto saved = std::async(std::launch::async, [&] { return Save(PathOf("saves/game.dat"), "new"); });
    if (saved.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the save waits on a named pipe";
        close(open(PathOf("saves/" + notAFile[0]).c_str(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(saved.get());
    const std::vector<std::string> names = Names("saves");
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(std::count(names.begin(), names.end(), killed), 0);
    for (const std::string& kept : {others, std::string("game.dat.save-backup"), std::string("game.dat.save-Ab12Cd"),
                                    notAFile[0], notAFile[1], notAFile[2]})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;

    ASSERT_TRUE(writing.Write("newer", 5));
    ASSERT_TRUE(writing.Commit());
    EXPECT_EQ(Content(PathOf("saves/game.dat")), "newer");
}

// A killed save's temporary goes at the next start, whichever file it was of, before any save.
TEST_F(FileSaverTest, TheStartRemovesTheTemporariesOfKilledSaves)
{
    WriteFile("data/hiscore.dat", "whole");
    WriteFile("data/deeper/time.dat", "whole");
    WriteFile("data/hiscore.dat.save-backup", "the player's own copy");
    const std::string killed = KilledSavesTemporary(PathOf("data/hiscore.dat"));
    const std::string deeper = KilledSavesTemporary(PathOf("data/deeper/time.dat"));
    RemoveStaleSaveTemporaries(PathOf("data"));
    EXPECT_EQ(Names("data"), (std::vector<std::string>{"deeper", "hiscore.dat", "hiscore.dat.save-backup"}));
    EXPECT_EQ(Names("data/deeper"), (std::vector<std::string>{"time.dat"}));
    EXPECT_EQ(Content(PathOf("data/hiscore.dat")), "whole");
}

// Another process's clean-up that runs just before a save renames its temporary (as one may at
// any moment) finds the temporary still held: the save goes through.

TEST_F(FileSaverTest, ACleanUpAtTheRenameLeavesTheSaveAlone)
{
    WriteFile("saves/game.dat", "old");
    gCleanUpBeforeRename = true;
    const bool saved = Save(PathOf("saves/game.dat"), "new");
    gCleanUpBeforeRename = false;
    EXPECT_TRUE(saved);
    EXPECT_EQ(Content(PathOf("saves/game.dat")), "new");
    EXPECT_EQ(Names("saves"), std::vector<std::string>{"game.dat"});
}

TEST_F(FileSaverTest, AFailedStepKeepsTheOldFileAndSaysWhichStep)
{
    const std::string content(10000, 'n');
    struct TCase
    {
        const char* what;
        std::string target;
        std::function<void()> prepare;
        const char* step;
        bool fillTheDisk;
    } cases[] = {
        {"a full disk", "saves/game.dat", [&] { WriteFile("saves/game.dat", "old content"); }, "while writing", true},
        {"a folder in its place", "saves/game.dat",
         [&] { std::filesystem::create_directories(PathOf("saves/game.dat/inside")); }, "while replacing the old file",
         false},
        {"a file where its folder should be", "saves/game.dat/inside.dat",
         [&] { WriteFile("saves/game.dat", "old content"); }, "while creating its temporary file", false},
    };
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        std::filesystem::remove_all(PathOf("saves"));
        test.prepare();
        const std::vector<std::string> before = Names("saves");
        Testing::TDebugCapture capture;
        bool saved = true;
        {
            std::unique_ptr<Testing::TFullDisk> full;
            if (test.fillTheDisk)
                full = std::make_unique<Testing::TFullDisk>(4096);
            saved = Save(PathOf(test.target), content);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Names("saves"), before);
        if (std::filesystem::is_regular_file(PathOf("saves/game.dat")))
            EXPECT_EQ(Content(PathOf("saves/game.dat")), "old content");
        EXPECT_TRUE(capture.Contains("Saving " + PathOf(test.target) + " failed " + test.step)) << capture.Text();
        EXPECT_TRUE(capture.Contains("the previous file is kept.")) << capture.Text();
    }
}

TEST_F(FileSaverTest, AnAbandonedSaveLeavesTheOldFile)
{
    WriteFile("saves/game.dat", "old content");
    {
        TFileSaver saver(PathOf("saves/game.dat"));
        ASSERT_TRUE(saver.Begin());
        ASSERT_TRUE(saver.Write("new", 3));
    }
    EXPECT_EQ(Content(PathOf("saves/game.dat")), "old content");
    EXPECT_EQ(Names("saves"), std::vector<std::string>{"game.dat"});
}

TEST_F(FileSaverTest, LogicalNamesSaveInTheirFolderAndReadOnlyOnesAreRefused)
{
    UseDataFolders();
    ASSERT_TRUE(oxSaveFile(str("user:scores/hiscore.dat"), "abc", 3));
    EXPECT_EQ(ReadAll(str("user:scores/hiscore.dat")), "abc");
    ASSERT_TRUE(oxSaveFile(str(("::" + PathOf("plain.txt")).c_str()), "def", 3));
    EXPECT_EQ(Content(PathOf("plain.txt")), "def");

    static const char kBlock[] = "built in";
    TFile::AddMemoryFile(str("builtin.txt"), kBlock, sizeof kBlock);
    Testing::TDebugCapture capture;
    EXPECT_FALSE(oxSaveFile(str("builtin.txt"), "x", 1));
    EXPECT_FALSE(oxSaveFile(str("not/registered.txt"), "x", 1));
    EXPECT_TRUE(capture.Contains("Saving builtin.txt failed: the name has no place on the disk.")) << capture.Text();
    EXPECT_TRUE(capture.Contains("Saving not/registered.txt failed")) << capture.Text();
    TFile::AddMemoryFile(str("builtin.txt"), nullptr, 0);
}

TEST_F(FileSaverTest, ClosingAFileReportsTheBufferedWriteThatFails)
{
    // A write that fits in the stream's buffer answers success; the full device refuses it only
    // when the buffer is written out as the file closes.
    TFile full;
    ASSERT_TRUE(full.Open(str("::/dev/full"), kFileWrite));
    EXPECT_EQ(full.Write(std::string(600, 'x').data(), 600), 600u);
    EXPECT_FALSE(full.Close());
    EXPECT_FALSE(full.IsValid());

    WriteFile("fine.txt", "");
    TFile fine;
    ASSERT_TRUE(fine.Open(str(("::" + PathOf("fine.txt")).c_str()), kFileWrite));
    EXPECT_EQ(fine.Write("ok", 2), 2u);
    EXPECT_TRUE(fine.Close());
    EXPECT_TRUE(fine.Close()); // closed already
    EXPECT_EQ(Content(PathOf("fine.txt")), "ok");
}

} // namespace
} // namespace VT51::test
