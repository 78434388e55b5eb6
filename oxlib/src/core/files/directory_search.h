// Lists the entries of one folder ("." and ".." skipped), for the resource scans.
#pragma once

#include "ox/str.h"

namespace VT51 {

class TDirectorySearch
{
public:
    TDirectorySearch() = default;
    explicit TDirectorySearch(const str& folder);
    ~TDirectorySearch();
    TDirectorySearch(const TDirectorySearch&) = delete;
    TDirectorySearch& operator=(const TDirectorySearch&) = delete;

    // Opens a folder listing (closing any open one). A missing folder lists nothing.
    void Reset(const str& folder);
    // The next entry's name as stored on disk. With isFolder null, folders are skipped;
    // otherwise it receives whether the entry is a folder (a link is judged by its target).
    // false at the end of the listing, which closes it.
    bool GetNextFile(str* name, bool* isFolder);

private:
    void CloseListing();

    struct TSearchData;
    TSearchData* mData = nullptr;
};

} // namespace VT51
