/*
 * Turns environment variables, the password database and fixed fallbacks into the data folders,
 * the language code and the asset path. Each lookup tries its sources in order and takes the first
 * usable one. The data root feeds the user and common folders, which are created on request, while
 * the desktop is only looked up.
 */
#include "posix/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "ox/file.h"

namespace VT51 {

namespace {

const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so callers move on to their next source.
    return value && *value ? value : nullptr;
}

std::string HomeFolder()
{
    if (const char* home = Env("HOME"))
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/tmp";
}

// Creates the folder and its missing parents with mode 0755 (the umask still applies).
void MakeFolders(const std::string& path)
{
    // Parents must exist before their children. Starting at 1 skips the leading slash: "/a/b"
    // gives "/a", then the whole path when no slash is left, which ends the loop.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        std::string folder = path.substr(0, slash);
        if (!folder.empty() && !IsFolder(folder))
            mkdir(folder.c_str(), 0755);
        if (slash == std::string::npos)
            break;
    }
}

std::string GameFolderName(const str& gameName)
{
    // The name must stay a single folder below the data root: "a/b" becomes "a_b", and the dot
    // names, which would lead elsewhere, are replaced below.
    std::string name = gameName.empty() ? "vellop" : gameName.get_utf8();
    for (char& c : name)
        if (c == '/')
            c = '_';
    if (name == "." || name == "..")
        name = "vellop";
    return name;
}

} // namespace

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

str oxGetDataRoot()
{
    // The base-directory convention ignores relative values.
    if (const char* root = Env("XDG_DATA_HOME"); root && root[0] == '/')
        return str(root);
    return str((HomeFolder() + "/.local/share").c_str());
}

TDataFolders oxGetUserCommonAndDesktopDirs(const str& gameName)
{
    std::string game = std::string(oxGetDataRoot().get_utf8()) + "/" + GameFolderName(gameName);
    std::string user = game + "/user";
    std::string common = game + "/common";
    MakeFolders(user);
    MakeFolders(common);

    std::string desktop;
    if (const char* dir = Env("XDG_DESKTOP_DIR"))
        desktop = dir;
    else if (IsFolder(HomeFolder() + "/Desktop"))
        desktop = HomeFolder() + "/Desktop";
    else
        desktop = HomeFolder();
    // Trailing slashes go, but a lone "/" stays, as it would otherwise become empty.
    while (desktop.size() > 1 && desktop.back() == '/')
        desktop.pop_back();

    return TDataFolders{str(user.c_str()), str(common.c_str()), str(desktop.c_str())};
}

str oxGetPreferredLocalization()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = Env(variable);
        if (!value)
            continue;
        // "pt_BR:en" stops at the underscore and gives "pt"; the code is cut at 31 characters.
        std::string code;
        // LANGUAGE may list several; the first is the preferred one.
        for (const char* c = value; *c && *c != ':' && *c != '_' && *c != '.' && *c != '@' && code.size() < 31; ++c)
            code += char(std::tolower(static_cast<unsigned char>(*c)));
        // "C.UTF-8" shortens to "c", which names no language, so the next variable is tried.
        if (code.empty() || code == "c" || code == "posix")
            continue;
        return str(code.c_str());
    }
    return str("en");
}

str SetWorkingDirToResourcesDir(const str& folder)
{
    if (!folder.empty() && chdir(folder.get_utf8()) != 0)
        return str();
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer))
        return str();
    return str(buffer) + "/" + TFile::mAssetFolder;
}

} // namespace VT51
