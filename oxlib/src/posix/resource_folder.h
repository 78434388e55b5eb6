// The program's resource folder on a desktop, where nothing installs it in a place the program
// knows. The asset folder is the one holding "settings.xml" and the program's own mark (a file
// only that program's asset folder holds: "vellop.assets" for the game), in this order:
//   1. the folder named on the command line (the first argument that is not a switch), of any name;
//   2. without one, the working folder when it is the program's (`cd assets && vellop`);
//   3. the folder "assets" in the working folder when it is the program's (a program started
//      beside its assets);
//   4. the folder "assets" beside the executable (the copy a program was shipped with);
//   5. the asset folder of the source tree the program was built from.
// A folder named on the command line is the only one looked at: a wrong name is an error, never
// a silent fall-back to another game's files. Settings alone do not make a folder the program's:
// another program's asset folder holds them too. The folder above the asset folder becomes the
// working folder (the resource folder) and the asset folder's own name stands for "assets/" in
// the file layer.
#pragma once

#include <string>
#include <vector>

namespace VT51 {

// The settings file every asset folder holds.
constexpr const char* kSettingsFile = "settings.xml";

struct TResourceFolderSearch
{
    std::string mark;                // the program's mark the folder must hold beside the settings
    std::string found;               // the asset folder, absolute; empty when none qualified
    std::string why;                 // why the found folder was looked at ("the working folder")
    std::vector<std::string> places; // each folder looked at, in order, with why it was tried
};

// The first argument after the program's own name that does not start with '-'; null when none.
const char* ResourceFolderArgument(int argc, char** argv);

// Looks for the program's asset folder (the order above): the one holding the settings and the
// mark (a file name). `builtFrom` and `besideProgram` may be empty (not known); relative paths
// are taken from the working folder.
TResourceFolderSearch FindResourceFolder(const char* argument, const std::string& workingFolder,
                                         const std::string& builtFrom, const std::string& besideProgram,
                                         const std::string& mark);

// The one line that says where the search looked.
std::string DescribeFailedSearch(const TResourceFolderSearch& search);
// The one line that names the folder found and why it was looked at.
std::string DescribeChosenFolder(const TResourceFolderSearch& search);

// Makes the folder above the asset folder the working folder and the asset folder's name the
// file layer's asset folder; false (changing nothing) when the folder cannot be entered.
bool UseAssetFolder(const std::string& assetFolder);

} // namespace VT51
