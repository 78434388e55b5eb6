/*
 * Gives each test its own temporary folder as working folder and puts the process back as it was
 * afterwards. SetUp remembers the old working folder and XDG_DATA_HOME before changing them, and
 * TearDown restores both and deletes the folder. The file layer keeps its state in statics, so the
 * same reset runs at both ends. Tests write their files first and then scan, since the reset
 * leaves nothing registered.
 */
#include "file_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/files/oxp_writer.h"
#include "posix/folders.h"

namespace VT51::test {

static void ResetFileLayer()
{
    TFile::ShutDownFileSystem();
    TFile::InternalAddFileMask("-*", true);
    TFile::SetUserDataDirs(str(), str(), str());
    TFile::mPrevora = false;
    TFile::mRegisterBuiltInFiles = nullptr;
    TFile::mAssetFolder = str("assets");
}

void FileLayerTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mOldCwd = cwd;
    // mkdtemp replaces the six X's in this string itself, so afterwards it holds the real folder
    // name.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/oxfiles.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Resolves symbolic links in the temporary path, so that paths built from mRoot have one
    // settled form to compare.
    mRoot = std::filesystem::canonical(pattern).string();
    ASSERT_EQ(chdir(mRoot.c_str()), 0);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
    {
        // Tells a variable that was unset from one set to an empty string; TearDown restores each
        // differently.
        mHadXdg = true;
        mOldXdg = xdg;
    }
    setenv("XDG_DATA_HOME", (mRoot + "/xdg").c_str(), 1);
    ResetFileLayer();
}

void FileLayerTest::TearDown()
{
    ResetFileLayer();
    // Leaves the scratch folder before it is deleted. A failure is recorded without stopping, so
    // the environment is still restored.
    if (chdir(mOldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << mOldCwd;
    if (mHadXdg)
        setenv("XDG_DATA_HOME", mOldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
}

void FileLayerTest::WriteFile(const std::string& relativePath, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::path(mRoot) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

std::string FileLayerTest::ReadAll(const str& name)
{
    TFile file;
    if (!file.Open(name, kFileRead))
        return "<missing>";
    std::string bytes(file.Size(), '\0');
    unsigned long got = file.Read(bytes.data(), bytes.size());
    // A short read drops the zero bytes that filled the rest.
    bytes.resize(got);
    return bytes;
}

void FileLayerTest::UseDataFolders()
{
    TDataFolders folders = oxGetUserCommonAndDesktopDirs(str("testgame"));
    TFile::SetUserDataDirs(folders.user, folders.common, folders.desktop);
}

std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<TOxpEntry> list;
    for (const auto& [name, bytes] : entries)
        list.push_back({name, bytes});
    std::string archive;
    EXPECT_TRUE(BuildOxpArchive(list, &archive));
    return archive;
}

} // namespace VT51::test
