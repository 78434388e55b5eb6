// The resource manager's list of known files, its load queue and the loading slices.
#include <vector>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/strutils.h"

using VT51::str;

namespace {

// The folders (with sub-folders) and files of the configuration, queued by Create.
const char* const kConfigFolders[] = {
    "config/curves",
    "config/graph",
    "config/haunted_house",
    "config/levels/version1",
    "config/levels/version2",
    "config/log_ride",
    "config/menu",
    "config/minigame_flip_the_plate",
    "config/minigame_hog",
    "config/minigame_stacker",
    "config/minigame_up_in_the_air",
    "config/pirate_ship",
    "config/submarine",
    "config/tree_top",
    "config/gold_mine",
};
const char* const kConfigFiles[] = {
    "config/c_customers_boxes.xml", "config/items.xml", "config/minigame.xml", "config/sounds.xml", "config/trophy.xml",
};

// Platform milliseconds; unsigned differences survive the wrap.
bool Reached(uint32_t now, uint32_t deadline)
{
    return int32_t(now - deadline) >= 0;
}

} // namespace

void TResourceManager::CreateResourceList()
{
    mResourceList.clear();
    std::vector<str> xmlNames;
    str name;
    while (VT51::TFile::GetNextFile(str(), &name, true))
    {
        str lowered(name);
        lowered.downcase();
        const auto kind = mExtensions.find(str_utils::extractFileExtension(lowered));
        if (kind == mExtensions.end())
            continue;
        switch (kind->second)
        {
        case kXml: xmlNames.push_back(lowered); break;
        case kTexture: mResourceList[str_utils::changeFileExtension(lowered, str())] = kTexture; break;
        default: mResourceList[lowered] = kind->second; break;
        }
    }
    // An XML file beside an image of the same base name describes the image (an animation).
    for (const str& xml : xmlNames)
    {
        const auto image = mResourceList.find(str_utils::changeFileExtension(xml, str()));
        if (image != mResourceList.end() && image->second == kTexture)
            image->second = kTextureWithXml;
        else
            mResourceList[xml] = kXml;
    }
}

bool TResourceManager::FileInDirectory(const str& path, const str& folder, bool recursive)
{
    if (!str_utils::startWith(path, folder))
        return false;
    return recursive || path.find(uint32_t('/'), str::StrFlag(), folder.length_u()) < 0;
}

void TResourceManager::EnqueueDirectory(const str& folder, bool recursive)
{
    str prefix(folder);
    prefix.downcase();
    ReplaceWorldName(prefix);
    if (prefix.empty() || prefix[prefix.length_u() - 1] != '/')
        prefix += "/";
    for (auto entry = mResourceList.lower_bound(prefix); entry != mResourceList.end(); ++entry)
    {
        if (!str_utils::startWith(entry->first, prefix))
            break;
        if (FileInDirectory(entry->first, prefix, recursive))
            mLoadQueue.insert(*entry);
    }
    mQueuedTotal = unsigned(mLoadQueue.size());
}

void TResourceManager::EnqueueFile(const str& path)
{
    str key(path);
    key.downcase();
    ReplaceWorldName(key);
    const auto entry = mResourceList.find(key);
    if (entry != mResourceList.end())
        mLoadQueue.insert(*entry);
    mQueuedTotal = unsigned(mLoadQueue.size());
}

void TResourceManager::ClearLoadQueue()
{
    mLoadQueue.clear();
    mQueuedTotal = 0;
}

void TResourceManager::QueueConfiguration()
{
    for (const char* folder : kConfigFolders)
        EnqueueDirectory(folder, true);
    for (const char* file : kConfigFiles)
        EnqueueFile(file);
}

void TResourceManager::LoadConfig(uint32_t sliceMs)
{
    const uint32_t deadline = VT51::oxGetMsSinceStart() + sliceMs;
    for (;;)
    {
        if (mLoadQueue.empty())
        {
            ReportProgress(100);
            return;
        }
        if (Reached(VT51::oxGetMsSinceStart(), deadline))
        {
            ReportProgress();
            return;
        }
        const auto first = mLoadQueue.begin();
        const str path = first->first;
        const eResourceType kind = first->second;
        mLoadQueue.erase(first);
        // Images are only counted: textures load when a screen asks for them.
        if (kind == kXml)
            LoadXml(path);
        if (kind == kIni)
            LoadIni(path);
        if (mLoadQueue.empty())
        {
            mConfigLoaded = true;
            ReportProgress(100);
            return;
        }
        ReportProgress();
    }
}

void TResourceManager::ReportProgress()
{
    const float remaining = float(mLoadQueue.size());
    const int percent = mQueuedTotal == 0 ? 100 : int(100.0f - 100.0f * remaining / float(mQueuedTotal));
    // 100 means done, which it is not while anything is left.
    ReportProgress(percent >= 100 && !mLoadQueue.empty() ? 99 : percent);
}

void TResourceManager::ReportProgress(int percent)
{
    VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance();
    VT51::TWindowScript* script = windows ? windows->GetScript() : nullptr;
    if (script)
        script->DoLuaString(str::getFormatted("SetProgress(%d)", percent));
}
