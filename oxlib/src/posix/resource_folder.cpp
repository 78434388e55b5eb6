#include "posix/resource_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "ox/file.h"

namespace VT51 {

namespace fs = std::filesystem;

namespace {

// The program's asset folder holds the settings every asset folder holds and the program's own
// mark, which no other program's folder holds.
bool IsProgramsFolder(const fs::path& folder, const std::string& mark)
{
    std::error_code error;
    return fs::is_regular_file(folder / kSettingsFile, error) && fs::is_regular_file(folder / mark, error);
}

fs::path Absolute(const std::string& path, const std::string& workingFolder)
{
    const fs::path given(path);
    fs::path absolute = (given.is_absolute() ? given : fs::path(workingFolder) / given).lexically_normal();
    // "/games/copy/" names the folder "/games/copy"; the root stays itself.
    if (!absolute.has_filename() && absolute.has_relative_path())
        absolute = absolute.parent_path();
    return absolute;
}

// Looks at one place; true when it is the asset folder.
bool LookAt(TResourceFolderSearch& search, const fs::path& folder, const char* why)
{
    search.places.push_back(folder.string() + " (" + why + ")");
    if (!IsProgramsFolder(folder, search.mark))
        return false;
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    search.found = (error ? folder : resolved).string();
    search.why = why;
    return true;
}

} // namespace

const char* ResourceFolderArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] && argv[i][0] && argv[i][0] != '-')
            return argv[i];
    return nullptr;
}

TResourceFolderSearch FindResourceFolder(const char* argument, const std::string& workingFolder,
                                         const std::string& builtFrom, const std::string& besideProgram,
                                         const std::string& mark)
{
    TResourceFolderSearch search;
    search.mark = mark;
    if (argument)
    {
        LookAt(search, Absolute(argument, workingFolder), "named on the command line");
        return search;
    }
    if (LookAt(search, Absolute(".", workingFolder), "the working folder"))
        return search;
    if (LookAt(search, Absolute("assets", workingFolder), "in the working folder"))
        return search;
    // The copy a program was shipped with comes before the tree it was built from, which may
    // hold other assets by now.
    if (!besideProgram.empty() && LookAt(search, Absolute(besideProgram, workingFolder), "beside the program"))
        return search;
    if (!builtFrom.empty())
        LookAt(search, Absolute(builtFrom, workingFolder), "the source tree's");
    return search;
}

std::string DescribeFailedSearch(const TResourceFolderSearch& search)
{
    std::string line = "Cannot start: no asset folder (holding ";
    line += kSettingsFile;
    line += " and " + search.mark + ") in ";
    for (size_t i = 0; i < search.places.size(); ++i)
    {
        if (i > 0)
            line += i + 1 == search.places.size() ? " or " : ", ";
        line += search.places[i];
    }
    return line;
}

std::string DescribeChosenFolder(const TResourceFolderSearch& search)
{
    return "Asset folder: " + search.found + " (" + search.why + ")";
}

bool UseAssetFolder(const std::string& assetFolder)
{
    const fs::path folder = fs::path(assetFolder).lexically_normal();
    // The root, or a path ending in a separator, is the asset folder "." of itself.
    const fs::path above = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    const fs::path name = folder.has_filename() ? folder.filename() : fs::path(".");
    if (chdir(above.c_str()) != 0)
        return false;
    TFile::mAssetFolder = str(name.c_str());
    return true;
}

} // namespace VT51
