// The start-up scan and the logical names it serves.
#include <sys/stat.h>

#include "file_fixture.h"
#include "ox/platform.h"

namespace VT51::test {
namespace {

class ResourceScanTest : public FileLayerTest
{
};

TEST_F(ResourceScanTest, AssetsRegisterUnderLowerCaseKeysAndOpenTheirRealFiles)
{
    // Mixed-case names on disk show that just the key is lowered. The path kept for opening must
    // retain its case, or a case-sensitive file system would not find Scripts/Main.LUA.
    WriteFile("assets/config/levels/Pack1.xml", "pack one");
    WriteFile("assets/Scripts/Main.LUA", "main");
    WriteFile("assets/plain.txt", "plain");
    WriteFile("assets/.svn/entries", "svn");
    TFile::ScanForResources();

    // An "assets/" prefix is optional and may be written with a backslash. One capital in the name
    // is enough to miss, and the .svn folder is not registered.
    struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"config/levels/pack1.xml", "pack one"},
        {"scripts/main.lua", "main"},
        {"plain.txt", "plain"},
        {"assets/scripts/main.lua", "main"},
        {"assets\\plain.txt", "plain"},
        // Look-ups do not lower the name.
        {"config/levels/Pack1.xml", "<missing>"},
        {"assets/Scripts/main.lua", "<missing>"},
        {".svn/entries", "<missing>"},
        {"nothing.txt", "<missing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(str(c.name)), c.expected) << c.name;
    EXPECT_EQ(TFile::Source(str("plain.txt")), "filesystem");
}

TEST_F(ResourceScanTest, RealPathsPassThroughWithoutCachingOrIgnoreList)
{
    WriteFile("assets/settings.xml", "<settings/>");
    // After the scan this file acts as the ignore list. It hides the logical name settings.xml but
    // not the real path to the same file.
    WriteFile("final.txt", "settings.xml");
    // Before any scan: the settings file is read by its real path.
    EXPECT_EQ(ReadAll(str("::assets/settings.xml")), "<settings/>");
    // Reading by real path must leave no entry behind, so the map stays a list of logical names.
    EXPECT_EQ(TFile::mResourceMap.count(str("::assets/settings.xml")), 0u);
    TFile::ScanForResources();
    EXPECT_FALSE(TFile::Exists(str("settings.xml")));
    EXPECT_EQ(ReadAll(str("::assets/settings.xml")), "<settings/>");
    // A real path is still checked against the disk: none.xml does not exist, so the answer is
    // empty and not the path.
    EXPECT_TRUE(TFile::TranslateResource(str("::assets/none.xml"), true).empty());
}

TEST_F(ResourceScanTest, IgnoreListTokensApplyInOrder)
{
    struct
    {
        const char* text;
        // True when the text held a "-*" token. In the first row a.png is added, "-*" empties the
        // list and b.png is added after it, so b.png alone remains.
        bool clearedResult;
        // Spaces, tabs and line ends all separate names, and names are lowered: "A.PNG" is listed
        // as "a.png". Text of blanks alone lists nothing.
        std::vector<const char*> listed;
    } cases[] = {
        {"a.png -* b.png", true, {"b.png"}},
        {"A.PNG\tc.png\r\nd.png", false, {"a.png", "c.png", "d.png"}},
        {"  \n ", false, {}},
    };
    for (const auto& c : cases)
    {
        // The ignore list is static and would carry names from one row into the next, so it is
        // emptied first.
        TFile::InternalAddFileMask("-*", true);
        EXPECT_EQ(TFile::InternalAddFileMask(c.text, true), c.clearedResult) << c.text;
        std::set<str> expected;
        for (const char* name : c.listed)
            expected.insert(str(name));
        EXPECT_EQ(TFile::mIgnoredFiles, expected) << c.text;
    }
    TFile::InternalAddFileMask("c.png d.png", true);
    // With false the call takes names off the list instead of adding them. c.png is allowed again
    // and d.png stays hidden.
    TFile::InternalAddFileMask("c.png", false);
    EXPECT_TRUE(TFile::FileAllowed(str("c.png")));
    EXPECT_FALSE(TFile::FileAllowed(str("d.png")));
}

TEST_F(ResourceScanTest, IgnoreListHidesFilesAndWholeFoldersFromReading)
{
    WriteFile("assets/config/levels/a.xml", "a");
    WriteFile("assets/config/b.xml", "b");
    WriteFile("assets/secret.txt", "s");
    // The first entry is a folder, written with capitals. It is matched in lower case and hides
    // config/levels/a.xml below it, while config/b.xml beside that folder stays readable.
    WriteFile("final.txt", "Config/Levels\nsecret.txt\n");
    TFile::ScanForResources();
    EXPECT_EQ(ReadAll(str("config/b.xml")), "b");
    EXPECT_FALSE(TFile::Exists(str("config/levels/a.xml")));
    EXPECT_FALSE(TFile::Exists(str("secret.txt")));
    EXPECT_EQ(ReadAll(str("::assets/secret.txt")), "s");
}

TEST_F(ResourceScanTest, IgnoreListFileChoiceAndSizeLimit)
{
    WriteFile("assets/a.txt", "a");
    WriteFile("assets/b.txt", "b");
    WriteFile("final.txt", "a.txt");
    WriteFile("prevora.txt", "b.txt");
    // The flag chooses prevora.txt in place of final.txt. Both lists exist and name different
    // files, so the hidden one shows which list was read.
    TFile::mPrevora = true;
    TFile::ScanForResources();
    EXPECT_TRUE(TFile::Exists(str("a.txt")));
    EXPECT_FALSE(TFile::Exists(str("b.txt")));

    // A list of 100000 bytes is not read at all.
    TFile::ShutDownFileSystem();
    // b.txt was listed by the first scan, so the list is emptied here to let the second half start
    // clean.
    TFile::InternalAddFileMask("-*", true);
    TFile::mPrevora = false;
    // Five bytes of name and 99995 spaces make exactly 100000. The name is a valid entry, so a.txt
    // would be hidden if the list were read.
    WriteFile("final.txt", "a.txt" + std::string(100000 - 5, ' '));
    TFile::ScanForResources();
    EXPECT_TRUE(TFile::Exists(str("a.txt")));
}

TEST_F(ResourceScanTest, UserAndCommonFoldersAreScannedUnlessActivex)
{
    UseDataFolders();
    WriteFile("xdg/testgame/user/Saves/Slot1.dat", "slot");
    WriteFile("xdg/testgame/common/shared.txt", "shared");
    TFile::ScanForResources();
    // Files from the data folders get their prefix in the key, and the rest of the path is lowered
    // as for assets.
    EXPECT_EQ(TFile::mResourceMap.count(str("user:saves/slot1.dat")), 1u);
    EXPECT_EQ(ReadAll(str("user:saves/slot1.dat")), "slot");
    EXPECT_EQ(ReadAll(str("common:shared.txt")), "shared");

    TFile::ShutDownFileSystem();
    TPlatform::SetConfig(str("activex"), str("1"));
    TFile::ScanForResources();
    // The setting is shared by the process, so it is put back right after the scan, before a check
    // can fail.
    TPlatform::SetConfig(str("activex"), str("0"));
    EXPECT_EQ(TFile::mResourceMap.count(str("user:saves/slot1.dat")), 0u);
}

TEST_F(ResourceScanTest, WritingUnderUserCreatesFoldersAndCachesThePath)
{
    UseDataFolders();
    const str name("user:profiles/p1/progress.dat");
    // For reading, a name without a file resolves to nothing and no entry is stored. A cached miss
    // could get in the way of the write that follows.
    EXPECT_TRUE(TFile::TranslateResource(name, true).empty());
    EXPECT_FALSE(TFile::Exists(name));
    EXPECT_EQ(TFile::mResourceMap.count(name), 0u);
    {
        // The inner block closes the file, so the two bytes have reached the disk before ReadAll
        // opens it again.
        TFile file;
        ASSERT_TRUE(file.Open(name, kFileWrite));
        EXPECT_EQ(file.Write("42", 2), 2u);
    }
    // Opening for writing stored the real path under the logical name, so the read below works
    // without another scan.
    EXPECT_EQ(TFile::mResourceMap[name], TFile::mUserDir + "/profiles/p1/progress.dat");
    EXPECT_EQ(ReadAll(name), "42");
    struct stat info;
    ASSERT_EQ(stat((mRoot + "/xdg/testgame/user/profiles/p1").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // 0022 covers the write bits of the group and of others, so the masked value must be zero.
    EXPECT_EQ(info.st_mode & 0022, 0u) << "folders are not writable by others";
    // Writing is not subject to the ignore list.
    TFile::InternalAddFileMask("user:x.txt", true);
    TFile file;
    EXPECT_TRUE(file.Open(str("user:x.txt"), kFileWrite));
}

TEST_F(ResourceScanTest, DataFolderNamesWithoutAFolderResolveNowhere)
{
    // No folders set: nothing may be written at the root of the file system.
    TFile file;
    EXPECT_FALSE(file.Open(str("user:x.txt"), kFileWrite));
    EXPECT_FALSE(file.Open(str("desktop:x.txt"), kFileWrite));
}

TEST_F(ResourceScanTest, LocalisationOverlayReplacesBaseAssets)
{
    WriteFile("assets/strings.xml", "base");
    WriteFile("assets/menu/Title.png", "base title");
    WriteFile("localization/fr/strings.xml", "french");
    WriteFile("localization/fr/Menu/TITLE.png", "french title");
    TFile::ScanForResources();
    // The overlay has to be scanned after the base assets, because the later entry replaces the
    // earlier one. Menu/TITLE.png and menu/Title.png meet in the key menu/title.png.
    TFile::ScanFolderForResources(str("localization/fr"), str("."));
    EXPECT_EQ(ReadAll(str("strings.xml")), "french");
    EXPECT_EQ(ReadAll(str("menu/title.png")), "french title");
}

TEST_F(ResourceScanTest, BuiltInFilesAreReplacedByFilesOnDisk)
{
    static const char kBuiltIn[] = "built-in";
    // The scan calls this hook. The bytes are static, so the lambda needs no capture and the
    // registered pointer stays valid. The 8 leaves out the terminator.
    TFile::mRegisterBuiltInFiles = [] { TFile::AddMemoryFile(str("__systemcursor__.png"), kBuiltIn, 8); };
    TFile::ScanForResources();
    EXPECT_EQ(ReadAll(str("__systemcursor__.png")), "built-in");
    EXPECT_EQ(TFile::Source(str("__systemcursor__.png")), "memoryfile");

    TFile::ShutDownFileSystem();
    // The same key now has a file on disk as well. The hook is still set, so the disk file must
    // win over the built-in one.
    WriteFile("assets/__systemcursor__.png", "on disk");
    TFile::ScanForResources();
    EXPECT_EQ(ReadAll(str("__systemcursor__.png")), "on disk");
}

TEST_F(ResourceScanTest, GetNextFileWalksKeysBelowAFolder)
{
    UseDataFolders();
    WriteFile("xdg/testgame/user/strings_b.xml", "");
    WriteFile("xdg/testgame/user/strings_a.xml", "");
    WriteFile("xdg/testgame/user/sub/x.xml", "");
    TFile::ScanForResources();

    auto walk = [](bool recursive) {
        std::vector<std::string> keys;
        // Starts empty and then holds the last key delivered, from which the next call goes on.
        // Keys come in sorted order, although strings_b.xml was written first.
        str current;
        while (TFile::GetNextFile(str("user:"), &current, recursive))
            keys.push_back(current.get_utf8());
        return keys;
    };
    EXPECT_EQ(walk(false), (std::vector<std::string>{"user:strings_a.xml", "user:strings_b.xml"}));
    EXPECT_EQ(walk(true), (std::vector<std::string>{"user:strings_a.xml", "user:strings_b.xml", "user:sub/x.xml"}));
}

TEST_F(ResourceScanTest, HandleStatesAndTheBufferName)
{
    // A handle that was never opened answers harmless values: position -1, size 0 and end of file,
    // so a loop that reads until the end stops at once.
    TFile file;
    EXPECT_FALSE(file.IsValid());
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_TRUE(file.AtEOF());
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(file.GetBase(), nullptr);
    EXPECT_TRUE(file.Open(str("buffer:"), kFileRead));
    EXPECT_EQ(file.Size(), 0u);
    // The buffer name must match exactly. The failed open also ends the earlier one, so the handle
    // is invalid afterwards.
    EXPECT_FALSE(file.Open(str("buffer:extra"), kFileWrite));
    EXPECT_FALSE(file.IsValid());
}

TEST_F(ResourceScanTest, PlainWrappersUseTheEngineOrigins)
{
    WriteFile("assets/abc.txt", "abcdef");
    TFile::ScanForResources();
    EXPECT_EQ(::oxOpen("missing.txt", kFileRead), nullptr);
    EXPECT_EQ(oxError(nullptr), 1);
    TFile* file = ::oxOpen("abc.txt", kFileRead);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(oxExists("abc.txt"));
    EXPECT_EQ(oxError(file), 0);
    EXPECT_EQ(oxGetc(file), 'a');
    // Two before the end of six bytes is position 4, the 'e'.
    EXPECT_EQ(oxSeek(file, -2, kSeekEnd), 0);
    EXPECT_EQ(oxTell(file), 4);
    EXPECT_EQ(oxGetc(file), 'e');
    // The call takes no character: it steps back over the last one, so the same 'e' is read again.
    oxUngetc(file);
    EXPECT_EQ(oxGetc(file), 'e');
    char buffer[8] = {};
    // Position 5 leaves one byte, so the count is 1 of the 8 asked for. The next oxGetc answers -1
    // and the end flag is set.
    EXPECT_EQ(oxRead(file, buffer, 8), 1u);
    EXPECT_EQ(oxGetc(file), -1);
    EXPECT_NE(oxEof(file), 0);
    oxClose(file);
    // Closing null must do nothing, since oxOpen answers null on failure.
    oxClose(nullptr);
}

} // namespace
} // namespace VT51::test
