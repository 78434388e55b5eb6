// The resource manager's life and its caches of documents, curve sets and INI files.
#include "toolkit/resourcemanager.h"

#include "ox/oxos.h"
#include "ox/strformat.h"
#include "toolkit/bezierunion.h"

using VT51::str;
using VT51::TiXmlDocument;

namespace {

// A configuration file that does not parse: every screen that asks for it gets nothing, so the
// reason is told once, here.
void ReportUnreadable(const str& path, const TiXmlDocument& document, const char* outcome)
{
    VT51::oxWriteDbg(str::getFormatted("Configuration: %s does not parse (%s, line %d, column %d); %s.", path,
                                       str(document.ErrorDesc()), document.ErrorRow(), document.ErrorCol(),
                                       str(outcome)));
}

} // namespace

TResourceManager* TResourceManager::gRM = nullptr;

// Any old instance goes first, so every pointer got from it or its caches dies here. Without
// deferral the call still runs just one slice of loading, so a long queue may be unfinished on
// return.
void TResourceManager::Create(bool deferred)
{
    Delete();
    gRM = new TResourceManager();
    TPictureLists::PublishScriptFunctions();
    if (deferred)
    {
        gRM->mRebuildPending = true;
        return;
    }
    gRM->ClearLoadQueue();
    gRM->QueueConfiguration();
    gRM->LoadConfig();
}

void TResourceManager::Delete()
{
    delete gRM;
    gRM = nullptr;
}

TResourceManager::TResourceManager()
{
    mAssetGroups[0] = std::make_unique<VT51::TAssetMap>();
    mAssetGroups[1] = std::make_unique<VT51::TAssetMap>();
    // Both are plain pointers into mAssetGroups, which owns the groups; afterwards they only trade
    // places.
    mCurrentAssets = mAssetGroups[1].get();
    mPreviousAssets = mAssetGroups[0].get();
    mExtensions = {{".xml", kXml}, {".ini", kIni}, {".png", kTexture}, {".jpg", kTexture}};
    CreateResourceList();
}

TResourceManager::~TResourceManager()
{
    UnloadConfig();
}

// Reloading the set in place keeps its address, so a pointer from GetBSet survives ReloadConfig as
// long as the root stays "Curves". With another root the set is freed and such a pointer dangles.
void TResourceManager::ReadCurves(const str& path, TXmlData& data)
{
    const VT51::TiXmlElement* root = data.document->FirstChildElement();
    const bool isCurveFile = root && root->ValueStr() == "Curves";
    if (!isCurveFile)
        data.curves.reset();
    else if (data.curves)
        data.curves->Reload(root);
    else
        data.curves = std::make_unique<TBezierFunctionSet>(path, root);
}

void TResourceManager::LoadXml(const str& path)
{
    if (mXmlCache.count(path))
        return;
    TXmlData data;
    data.document = std::make_unique<TiXmlDocument>();
    if (!data.document->LoadFile(path, VT51::TIXML_ENCODING_UTF8))
    {
        ReportUnreadable(path, *data.document, "it is left out");
        return;
    }
    ReadCurves(path, data);
    mXmlCache.emplace(path, std::move(data));
}

void TResourceManager::LoadIni(const str& path)
{
    if (mIniCache.count(path))
        return;
    // The entry is made without testing what was read, unlike in LoadXml, so a non-null GetIni
    // does not promise content; RollercoasterSettings tests IsEmpty for that reason.
    mIniCache.emplace(path, std::make_unique<TIni>(path));
}

void TResourceManager::ReloadConfig()
{
    for (auto& [path, data] : mXmlCache)
    {
        // The document object is reused, so pointers from GetXml stay valid, but its elements are
        // destroyed: an element kept from before, such as TInterior::element, must be looked up
        // again.
        data.document->Clear();
        // A file that no longer parses stays cached empty (not half read), its curves as they were.
        if (data.document->LoadFile(path, VT51::TIXML_ENCODING_UTF8))
        {
            ReadCurves(path, data);
        }
        else
        {
            ReportUnreadable(path, *data.document, "it stays empty");
            data.document->Clear();
        }
    }
    for (auto& [path, ini] : mIniCache)
        ini->Reload();
}

void TResourceManager::UnloadConfig()
{
    mXmlCache.clear();
    mIniCache.clear();
}

TiXmlDocument* TResourceManager::GetXml(const str& path)
{
    // Using find rather than the map's index operator keeps a miss from adding an empty entry.
    const auto found = mXmlCache.find(WithWorld(path));
    return found == mXmlCache.end() ? nullptr : found->second.document.get();
}

TBezierFunctionSet* TResourceManager::GetBSet(const str& path)
{
    const auto found = mXmlCache.find(WithWorld(path));
    return found == mXmlCache.end() ? nullptr : found->second.curves.get();
}

TIni* TResourceManager::GetIni(const str& path)
{
    const auto found = mIniCache.find(WithWorld(path));
    return found == mIniCache.end() ? nullptr : found->second.get();
}

TBezierFunctionUnion* TResourceManager::GetBezierUnion(const str& path)
{
    // A path without a curve set still yields an object, built over null, so the caller gets
    // something to own and delete either way.
    return new TBezierFunctionUnion(GetBSet(path));
}

void TResourceManager::CreateMenuData()
{
    FlushCurrentAssets();
}

void TResourceManager::StartMenuPictures()
{
    mPictures->Start("menu");
}

void TResourceManager::FlushCurrentAssets()
{
    // At first group 1 is current and group 0 previous; after the swap group 0 is current and
    // group 1, now previous, is released. Releasing before the swap would empty the other group.
    std::swap(mCurrentAssets, mPreviousAssets);
    mPreviousAssets->Release();
}
