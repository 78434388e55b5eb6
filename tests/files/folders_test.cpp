// The Linux data folders and the preferred localisation.
#include <sys/stat.h>

#include <cstdlib>

#include "file_fixture.h"
#include "posix/folders.h"

namespace VT51::test {
namespace {

class FoldersTest : public FileLayerTest
{
};

// False for a missing path too, as stat fails there, and true for a link to a folder, as stat
// follows links.
bool IsFolder(const str& path)
{
    struct stat info;
    return stat(path.get_utf8(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST_F(FoldersTest, UserAndCommonAreSiblingFoldersBelowTheDataRoot)
{
    // The trailing slash is deliberate: the desktop folder is expected back without it.
    setenv("XDG_DESKTOP_DIR", (mRoot + "/desk/").c_str(), 1);
    TDataFolders folders = oxGetUserCommonAndDesktopDirs(str("Kitchen"));
    unsetenv("XDG_DESKTOP_DIR");
    EXPECT_EQ(oxGetDataRoot(), str((mRoot + "/xdg").c_str()));
    EXPECT_EQ(folders.user, str((mRoot + "/xdg/Kitchen/user").c_str()));
    EXPECT_EQ(folders.common, str((mRoot + "/xdg/Kitchen/common").c_str()));
    EXPECT_EQ(folders.desktop, str((mRoot + "/desk").c_str()));
    EXPECT_TRUE(IsFolder(folders.user));
    EXPECT_TRUE(IsFolder(folders.common));
    struct stat info;
    ASSERT_EQ(stat(folders.user.get_utf8(), &info), 0);
    // Neither the group nor others may write to the user folder. The remaining mode bits are left
    // open, as they can depend on the umask.
    EXPECT_EQ(info.st_mode & 0022, 0u);

    EXPECT_EQ(oxGetUserCommonAndDesktopDirs(str()).user, str((mRoot + "/xdg/vellop/user").c_str()));
}

TEST_F(FoldersTest, RelativeDataRootIsIgnored)
{
    const char* home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string savedHome = home ? home : "";
    setenv("XDG_DATA_HOME", "relative/path", 1);
    setenv("HOME", mRoot.c_str(), 1);
    // An EXPECT goes on after a failure, so HOME is still restored below. XDG_DATA_HOME is left to
    // the fixture's TearDown.
    EXPECT_EQ(oxGetDataRoot(), str((mRoot + "/.local/share").c_str()));
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(FoldersTest, PreferredLocalisationFromTheEnvironment)
{
    const char* variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i)
    {
        const char* value = std::getenv(variables[i]);
        had[i] = value != nullptr;
        if (value)
            saved[i] = value;
    }
    // An empty string means the variable stays unset. LANGUAGE wins over LANG and its first entry
    // counts, so "de:en" with "fr_FR" gives "de"; the country and encoding are dropped, and "C",
    // "POSIX" or nothing at all gives "en".
    struct
    {
        const char* language;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"", "fr_FR.UTF-8", "fr"}, {"de:en", "fr_FR", "de"}, {"", "C.UTF-8", "en"},
        {"", "POSIX", "en"},       {"", "", "en"},           {"pt_BR:pt", "", "pt"},
    };
    for (const auto& c : cases)
    {
        // All four are cleared for each case, so neither the previous case nor the locale of the
        // machine running the test can decide the result.
        for (const char* variable : variables)
            unsetenv(variable);
        if (*c.language)
            setenv("LANGUAGE", c.language, 1);
        if (*c.lang)
            setenv("LANG", c.lang, 1);
        EXPECT_EQ(oxGetPreferredLocalization(), str(c.expected)) << c.language << " / " << c.lang;
    }
    // Variables that were unset before are removed again rather than left empty.
    for (int i = 0; i < 4; ++i)
        if (had[i])
            setenv(variables[i], saved[i].c_str(), 1);
        else
            unsetenv(variables[i]);
}

TEST_F(FoldersTest, ResourceFolderBecomesTheWorkingFolder)
{
    WriteFile("res/assets/a.txt", "a");
    str assets = SetWorkingDirToResourcesDir(str((mRoot + "/res").c_str()));
    EXPECT_EQ(assets, str((mRoot + "/res/assets").c_str()));
    // The asset folder is still the relative "assets" here, so finding a.txt shows that the
    // working folder really moved to res. TearDown moves it back.
    TFile::ScanForResources();
    EXPECT_EQ(ReadAll(str("a.txt")), "a");
    EXPECT_TRUE(SetWorkingDirToResourcesDir(str("/no/such/folder")).empty());
}

} // namespace
} // namespace VT51::test
