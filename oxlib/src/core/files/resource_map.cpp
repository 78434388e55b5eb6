// Logical names: translation through the resource map and the data folders, the ignore list,
// memory-block registration and the walk over registered keys.
#include <cstring>

#include "core/files/file_locks.h"
#include "core/files/flat_file.h"
#include "core/files/memory_file.h"
#include "core/foundation/str_affixes.h"
#include "ox/file.h"

namespace VT51 {

str TFile::mUserDir;
str TFile::mCommonDir;
str TFile::mDesktopDir;
std::map<str, str> TFile::mResourceMap;
std::set<str> TFile::mIgnoredFiles;
str TFile::mActiveDir;
str TFile::mAssetFolder("assets");
bool TFile::mPrevora = false;
void (*TFile::mRegisterBuiltInFiles)() = nullptr;

// A registered name wins before any other rule, the ignore list included; then come real paths,
// data folder prefixes and the asset prefix. An empty result means the name leads nowhere.
str TFile::TranslateResource(const str& name, bool strict)
{
    TFileLock lock(ResourceMapMutex());
    auto found = mResourceMap.find(name);
    if (found != mResourceMap.end())
        return found->second;

    const char* text = name.get_utf8();
    // A real path: never cached, and the ignore list does not apply.
    if (StartsWith(text, "::"))
    {
        str path(text + 2);
        return oxAccess(path, 4) ? path : str();
    }
    if (strict && !FileAllowed(name))
        return str();

    const struct
    {
        const char* prefix;
        const str& folder;
    } dataFolders[] = {{"user:", mUserDir}, {"common:", mCommonDir}, {"desktop:", mDesktopDir}};
    for (const auto& data : dataFolders)
    {
        if (!StartsWith(text, data.prefix))
            continue;
        // Without its folder the name has nowhere to go (it must not land in the root).
        if (data.folder.empty())
            return str();
        str path = data.folder + "/" + (text + std::strlen(data.prefix));
        if (strict && !oxAccess(path, 6))
            return str();
        // Cached under the name as given, so the next call returns the path without the checks
        // above.
        mResourceMap[name] = path;
        return path;
    }
    // Asset keys are registered without the folder, so "assets/gfx/a.png" is looked up as
    // "gfx/a.png"; both prefixes are 7 characters long. The inner call takes the map lock while
    // this one still holds it, so that lock must be re-entrant.
    if (StartsWith(text, "assets/") || StartsWith(text, "assets\\"))
        return TranslateResource(str(text + 7), false);
    return str();
}

bool TFile::Exists(const str& name)
{
    return !TranslateResource(name, true).empty();
}

str TFile::Source(const str& name)
{
    str reference = TranslateResource(name, true);
    if (reference.empty())
        return str();
    switch (reference.get_utf8()[0])
    {
    case '@': return TFlatFile::Source(reference);
    case '&': return str("memoryfile");
    default: return str("filesystem");
    }
}

// The cursor is the last key returned, not an iterator, so the lock can be dropped between calls:
// if that key has gone meanwhile, the walk goes on from the next one. An empty cursor starts at
// the folder.
bool TFile::GetNextFile(const str& folder, str* current, bool recursive)
{
    TFileLock lock(ResourceMapMutex());
    const str& start = current->empty() ? folder : *current;
    auto it = mResourceMap.lower_bound(start);
    if (it == mResourceMap.end())
        return false;
    if (it->first == *current && ++it == mResourceMap.end())
        return false;

    const size_t folderBytes = size_t(folder.bytes());
    if (!recursive)
    {
        // Skip keys that lie in a sub-folder of the folder.
        for (; it != mResourceMap.end(); ++it)
        {
            const char* key = it->first.get_utf8();
            size_t keyBytes = size_t(it->first.bytes());
            // With folder "gfx", "gfx/a.png" is kept and "gfx/ui/b.png" skipped, as it has a "/"
            // after the first 4 characters. The length test keeps the search inside the key.
            if (keyBytes <= folderBytes + 1 || !std::strchr(key + folderBytes + 1, '/'))
                break;
        }
        if (it == mResourceMap.end())
            return false;
    }
    // The skipping above may have run past the folder, so the prefix is checked last.
    if (std::strncmp(it->first.get_utf8(), folder.get_utf8(), folderBytes) != 0)
        return false;
    *current = it->first;
    return true;
}

void TFile::AddMemoryFile(const str& name, const void* data, unsigned int size)
{
    TFileLock lock(ResourceMapMutex());
    TMemoryFile::AddFile(mResourceMap, name, data, size);
}

// Words are lowered and added or removed in order. "-*" empties the set whatever the flag, so
// adding "a.png -* b.png" leaves only "b.png" and returns true.
bool TFile::InternalAddFileMask(const char* text, bool add)
{
    TFileLock lock(IgnoredFilesMutex());
    bool cleared = false;
    const char* separators = " \t\n\r";
    while (text && *text)
    {
        size_t skip = std::strspn(text, separators);
        text += skip;
        size_t length = std::strcspn(text, separators);
        if (length == 0)
            break;
        str token(text, int(length));
        text += length;
        token.downcase();
        if (token == "-*")
        {
            mIgnoredFiles.clear();
            cleared = true;
        }
        else if (add)
            mIgnoredFiles.insert(token);
        else
            mIgnoredFiles.erase(token);
    }
    return cleared;
}

// Compares the whole name with the lowered entries; there are no wildcards.
bool TFile::FileAllowed(const str& name)
{
    TFileLock lock(IgnoredFilesMutex());
    return mIgnoredFiles.find(name) == mIgnoredFiles.end();
}

// Paths already cached in the resource map keep the folder they were built with.
void TFile::SetUserDataDirs(const str& user, const str& common, const str& desktop)
{
    mUserDir = user;
    mCommonDir = common;
    mDesktopDir = desktop;
}

void TFile::ShutDownFileSystem()
{
    TFileLock lock(ResourceMapMutex());
    mResourceMap.clear();
}

} // namespace VT51
