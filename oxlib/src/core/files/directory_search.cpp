/*
 * Walks one folder through the system's directory stream, handing out one entry per call. The
 * stream and the folder's path exist only while a listing is open, so a null mData stands both for
 * a folder that could not be opened and for a listing read to its end.
 */
#include "core/files/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

namespace VT51 {

struct TDirectorySearch::TSearchData
{
    DIR* dir = nullptr;
    std::string folder;
};

TDirectorySearch::TDirectorySearch(const str& folder)
{
    Reset(folder);
}

TDirectorySearch::~TDirectorySearch()
{
    CloseListing();
}

void TDirectorySearch::CloseListing()
{
    if (!mData)
        return;
    if (mData->dir)
        closedir(mData->dir);
    delete mData;
    mData = nullptr;
}

void TDirectorySearch::Reset(const str& folder)
{
    CloseListing();
    DIR* dir = opendir(folder.get_utf8());
    if (!dir)
        return;
    mData = new TSearchData;
    mData->dir = dir;
    mData->folder = folder.get_utf8();
}

static bool EntryIsFolder(const std::string& folder, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    // The listing does not say (or the entry is a link): ask the file system.
    struct stat info;
    std::string path = folder + "/" + entry->d_name;
    // stat follows links: a link to a folder counts as a folder, while a dangling link fails the
    // call and counts as a file.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TDirectorySearch::GetNextFile(str* name, bool* isFolder)
{
    if (!mData)
        return false;
    while (dirent* entry = readdir(mData->dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool folder = EntryIsFolder(mData->folder, entry);
        if (!isFolder && folder)
            continue;
        if (isFolder)
            *isFolder = folder;
        if (name)
            *name = str(entry->d_name);
        return true;
    }
    // With the listing gone, further calls return false at once until the next Reset.
    CloseListing();
    return false;
}

} // namespace VT51
