// Where a desktop program finds its asset folder, the one holding the settings and the program's
// own mark: the folder named on the command line, or the working folder, the one beside the
// program or the source tree's, never another program's; and an asset folder of any name serves
// as "assets/".
#include <unistd.h>

#include <vector>

#include "file_fixture.h"
#include "ox/platform.h"
#include "posix/resource_folder.h"

namespace VT51::test {
namespace {

// The file that marks a folder as this program's own. The search accepts a folder only if it holds
// this file as well as settings.xml.
constexpr const char* kMark = "program.assets";

// Gives the tests a scratch tree with the possible kinds of folder: complete ones, ones with
// settings but no mark, one with the mark but no settings, and one with neither.
class ResourceFolderTest : public FileLayerTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the files below are written under its scratch folder.
        FileLayerTest::SetUp();
        for (const char* folder : {"copy", "source/assets", "bin/assets", "started/assets"})
        {
            WriteFile(std::string(folder) + "/settings.xml", "<s/>");
            WriteFile(std::string(folder) + "/" + kMark, "this program's assets");
        }
        WriteFile("empty/readme.txt", "no settings here");
        // Another program's folders: settings, but not this program's mark.
        for (const char* folder : {"stranger", "stranger/assets", "strangerbin/assets"})
            WriteFile(std::string(folder) + "/settings.xml", "<s/>");
        // This program's mark without the settings it needs.
        WriteFile("marked/" + std::string(kMark), "this program's assets");
    }
    // A path below the scratch folder; empty stays empty.
    std::string At(const char* relative) const { return *relative ? mRoot + "/" + relative : std::string(); }
};

struct SearchCase
{
    const char* name;
    // Handed to the search as written, not put below the scratch folder, so a relative name has to
    // be resolved against the working folder: "../copy" from "empty" means "copy".
    const char* argument; // null: none
    const char* working;  // below the scratch folder
    const char* builtFrom;
    const char* beside;
    const char* found; // below the scratch folder; empty: none
    // Counts the places tried, the one found included. Without an argument the order is the
    // working folder, its assets folder, the one beside the program, then the source tree's, so a
    // hit beside the program counts 3. An empty path is not counted.
    size_t placesLookedAt;
};

// In the rows with a failing argument the working folder is "copy", which would qualify by itself.
// Finding nothing after one place proves that a named folder is the sole candidate.
const SearchCase kSearchCases[] = {
    {"a folder of any name on the command line", "copy", ".", "source/assets", "bin/assets", "copy", 1},
    {"the command line's folder, given relative to the working folder", "../copy", "empty", "", "", "copy", 1},
    {"a named folder without settings has no fall-back", "../empty", "copy", "source/assets", "bin/assets", "", 1},
    {"a named folder that does not exist", "nowhere", "copy", "source/assets", "bin/assets", "", 1},
    {"a named folder of another program", "../stranger", "copy", "source/assets", "bin/assets", "", 1},
    {"a named folder with the mark but no settings", "../marked", "copy", "source/assets", "bin/assets", "", 1},
    {"the working folder holding the settings and the mark", nullptr, "copy", "source/assets", "bin/assets", "copy", 1},
    {"the assets in the working folder, before the program's own", nullptr, "started", "source/assets", "bin/assets",
     "started/assets", 2},
    {"another program's working folder and its assets are passed over", nullptr, "stranger", "source/assets",
     "bin/assets", "bin/assets", 3},
    {"the asset folder beside the program, before the source tree's", nullptr, "empty", "source/assets", "bin/assets",
     "bin/assets", 3},
    {"another program's folder beside the program is passed over", nullptr, "empty", "source/assets",
     "strangerbin/assets", "source/assets", 4},
    {"the source tree's asset folder", nullptr, "empty", "source/assets", "bin/gone", "source/assets", 4},
    {"no folder anywhere", nullptr, "empty", "source/gone", "", "", 3},
};

TEST_F(ResourceFolderTest, TheSearchTakesTheFirstFolderHoldingTheSettings)
{
    for (const SearchCase& c : kSearchCases)
    {
        SCOPED_TRACE(c.name);
        const std::string working = At(c.working);
        const TResourceFolderSearch search =
            FindResourceFolder(c.argument, working, At(c.builtFrom), At(c.beside), kMark);
        // Compared as plain text, so the search has to answer a tidied path: working folder "."
        // with argument "copy" must give the scratch folder plus "/copy", with no "/./" left in
        // it.
        EXPECT_EQ(search.found, At(c.found));
        EXPECT_EQ(search.places.size(), c.placesLookedAt);
    }
}

TEST_F(ResourceFolderTest, AFailedSearchNamesEveryPlaceItLookedAtInOneLine)
{
    // None of the four places holds both files, so the message must list them all in search order,
    // with "or" before the last.
    const TResourceFolderSearch search =
        FindResourceFolder(nullptr, At("empty"), At("source/gone"), At("bin/gone"), kMark);
    ASSERT_TRUE(search.found.empty());
    EXPECT_EQ(DescribeFailedSearch(search),
              "Cannot start: no asset folder (holding settings.xml and program.assets) in " + mRoot +
                  "/empty (the working folder), " + mRoot + "/empty/assets (in the working folder), " + mRoot +
                  "/bin/gone (beside the program) or " + mRoot + "/source/gone (the source tree's)");
    // "copy" would qualify as the working folder, but the argument excludes it, so the message
    // names one place and has no "or".
    const TResourceFolderSearch named = FindResourceFolder("/nonexistent", At("copy"), "", "", kMark);
    EXPECT_EQ(DescribeFailedSearch(named), "Cannot start: no asset folder (holding settings.xml and program.assets) in "
                                           "/nonexistent (named on the command line)");
}

TEST_F(ResourceFolderTest, TheFolderFoundIsNamedInOneLine)
{
    // "started" has no settings of its own while its assets folder has both files, so the second
    // place wins and the text says "in" the working folder.
    const TResourceFolderSearch search = FindResourceFolder(nullptr, At("started"), At("source/assets"), "", kMark);
    EXPECT_EQ(DescribeChosenFolder(search), "Asset folder: " + mRoot + "/started/assets (in the working folder)");
}

TEST_F(ResourceFolderTest, TheFolderArgumentIsTheFirstThatIsNoSwitch)
{
    struct Case
    {
        std::vector<const char*> arguments;
        const char* folder; // null: none
    };
    // The first entry is the program's name and is skipped. Entries beginning with a dash are
    // passed over, the first remaining one is taken and later ones are ignored. An empty argument
    // counts as none.
    const Case cases[] = {
        {{"vellop"}, nullptr},
        {{"vellop", "--cheat=AB", "-url=http://x", "--stringtest"}, nullptr},
        {{"vellop", "--cheat=AB", "/games/copy", "later"}, "/games/copy"},
        {{"vellop", ""}, nullptr},
    };
    for (const Case& c : cases)
    {
        std::vector<char*> argv;
        // The function takes arguments in the form main receives them, as char*, so the const of
        // the literals is cast away. No null pointer ends this array, so the count passed must be
        // exact.
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        const char* found = ResourceFolderArgument(int(argv.size()), argv.data());
        // EXPECT_STREQ treats two null pointers as equal, so the rows without a folder need no
        // branch of their own.
        EXPECT_STREQ(found, c.folder) << c.arguments.size() << " arguments";
    }
}

TEST_F(ResourceFolderTest, AnAssetFolderOfAnyNameIsScannedAndItsSettingsRead)
{
    WriteFile("games/kitchen copy/settings.xml", "<settings><where>copy</where></settings>");
    WriteFile("games/kitchen copy/config/Levels.xml", "levels");
    // The path is split in two: the process moves to the parent folder and the last part becomes
    // mAssetFolder.
    ASSERT_TRUE(UseAssetFolder(mRoot + "/games/kitchen copy"));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // getcwd answers a path without symbolic links, so this comparison needs mRoot to be free of
    // them too.
    EXPECT_EQ(std::string(cwd), mRoot + "/games") << "the folder above is the resource folder";
    EXPECT_EQ(TFile::mAssetFolder, "kitchen copy");

    TFile::ScanForResources();
    // The file on disk is Levels.xml, but its key is lower case. The "assets/" prefix works too,
    // although no folder of that name exists here.
    EXPECT_EQ(ReadAll(str("config/levels.xml")), "levels");
    EXPECT_EQ(ReadAll(str("assets/config/levels.xml")), "levels");
    // A name with "::" is a real path relative to the working folder, so it must use the folder's
    // actual name and not "assets".
    EXPECT_TRUE(TPlatform::LoadConfigFile(str("::kitchen copy/settings.xml")));
    EXPECT_EQ(TPlatform::GetConfig("where"), "copy");

    EXPECT_FALSE(UseAssetFolder(mRoot + "/no/such/folder"));
    EXPECT_EQ(TFile::mAssetFolder, "kitchen copy") << "nothing changes";
}

} // namespace
} // namespace VT51::test
