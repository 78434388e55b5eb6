// The start-up scan that fills the resource map from the asset folder, the packed archives in
// it and the user and common data folders.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/files/directory_search.h"
#include "core/files/file_locks.h"
#include "core/files/flat_file.h"
#include "core/foundation/str_affixes.h"
#include "ox/file.h"
#include "ox/platform.h"

namespace VT51 {

namespace {

constexpr long kMaxIgnoreListBytes = 99999;

// The ignore list lives in the resource folder and is read before the file layer can
// translate names, so it is read with the standard library.
void ReadIgnoreList(const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file)
        return;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size >= 0 && size <= kMaxIgnoreListBytes)
    {
        std::unique_ptr<char[]> text(new char[size_t(size) + 1]);
        if (std::fread(text.get(), 1, size_t(size), file) == size_t(size))
        {
            text[size_t(size)] = 0;
            TFile::InternalAddFileMask(text.get(), true);
        }
    }
    std::fclose(file);
}

// The asset key of a folder below one of the asset roots (the asset folder and its low and
// high resolution variants): its text after the root and the separator, lowered; empty for a
// root itself or a folder outside them.
str RelativeToAssetRoot(const str& folder)
{
    const str& assets = TFile::mAssetFolder;
    for (const str& root : {assets + "_lowres", assets + "_highres", assets})
    {
        if (!StartsWith(folder, root.get_utf8()))
            continue;
        size_t skip = size_t(root.bytes()) + 1;
        if (size_t(folder.bytes()) <= skip)
            return str();
        str relative(folder.get_utf8() + skip);
        relative.downcase();
        return relative;
    }
    return str();
}

} // namespace

void TFile::ScanForResources()
{
    if (mRegisterBuiltInFiles)
        mRegisterBuiltInFiles();
    ReadIgnoreList(mPrevora ? "prevora.txt" : "final.txt");
    ScanFolderForResources(mAssetFolder, str());
    if (TPlatform::GetConfig(str("activex"), str()) != "1")
    {
        if (!mUserDir.empty())
            ScanFolderForResources(mUserDir, str("user:"));
        if (!mCommonDir.empty())
            ScanFolderForResources(mCommonDir, str("common:"));
    }
}

void TFile::ScanFolderForResources(const str& folder, const str& prefix)
{
    TFileLock lock(ResourceMapMutex());
    // The folder is listed once, and closed before its subfolders are scanned.
    struct TEntry
    {
        str name;
        bool isFolder;
    };
    std::vector<TEntry> entries;
    std::vector<str> fileNames;
    {
        TDirectorySearch search(folder);
        str name;
        bool isFolder = false;
        while (search.GetNextFile(&name, &isFolder))
        {
            entries.push_back({name, isFolder});
            if (!isFolder)
                fileNames.push_back(name);
        }
    }
    // Archives first, so that loose files of the same name replace their entries.
    TFlatFile::InitFlatFiles(folder, fileNames, mResourceMap);

    const bool prefixGiven = !prefix.empty();
    str relative = prefixGiven ? str() : RelativeToAssetRoot(folder);
    if (!relative.empty())
        relative += "/";
    // "." (the localisation overlay) registers names relative to the folder itself.
    str keyPrefix = prefix == "." ? str() : prefix;
    keyPrefix.downcase();

    for (const TEntry& entry : entries)
    {
        const str& name = entry.name;
        const bool isFolder = entry.isFolder;
        str lowered = name;
        lowered.downcase();
        str key = keyPrefix + relative + lowered;
        if (!FileAllowed(key))
            continue; // a folder with its whole subtree
        // The physical path keeps the name as stored: file systems here tell case apart.
        str path = folder + "/" + name;
        if (isFolder)
        {
            if (lowered == ".svn" || lowered == ".cvs")
                continue;
            ScanFolderForResources(path, prefixGiven ? keyPrefix + lowered + "/" : str());
        }
        else
            mResourceMap[key] = path;
    }
}

} // namespace VT51
