/*
 * Finds or creates the container object for a model file and hands out the cameras, meshes, models
 * and animations in it by name. Get asks the asset manager for a known container before it makes a
 * reader chosen from the name. The contents are read at once, from the load queue, or by the first
 * list getter that finds the file not loaded, so a lookup by name can start a load too.
 */
#include "ox/containerfile.h"

#include "core/foundation/str_affixes.h"
#include "core/model/collada/dae_file.h"
#include "core/model/p3dfile.h"
#include "ox/animation.h"
#include "ox/assetmanager.h"
#include "ox/camera.h"
#include "ox/mesh.h"
#include "ox/model.h"

namespace VT51 {

namespace {

bool Contains(const str& text, const char* part)
{
    return text.find(str(part)) >= 0;
}

str CutBefore(const str& text, char mark)
{
    const int at = text.find(mark);
    return at < 0 ? text : text.substr(0, at);
}

// "<name>" as the asset manager hands over a contained part: the name between the brackets.
bool Unbracket(const str& part, str& name)
{
    // "<lid>" has length 5, so three characters from index 1 give "lid". "<>" also passes and
    // gives an empty name; on failure the name is left as it was.
    const int length = part.length_u();
    if (length < 2 || part[0] != '<' || part[length - 1] != '>')
        return false;
    name = part.substr(1, length - 2);
    return true;
}

TAssetPtr MakeContainer(const str& file)
{
    return TContainerFile::Get(file, false);
}

// The asset found under a contained-asset name is either the model file (registered so by the
// asset manager's load) or, once the file was read, the contained asset itself.
TAssetPtr GetContained(const TAssetPtr& asset, const str& part)
{
    if (const TContainerFilePtr container = asset ? asset->GetCast<TContainerFile>() : nullptr)
        return container->GetAsset(part);
    return asset;
}

} // namespace

void TContainerFile::RegisterAssetKinds()
{
    for (const char* extension : {"p3d", "dae"})
        TAssetManager::RegisterAssetKind(extension, TAssetKind{&MakeContainer, &GetContained});
}

TContainerFilePtr TContainerFile::Get(const str& name, bool loadNow)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return nullptr;
    if (const TAssetPtr existing = manager->GetAsset(name))
    {
        // An asset of another kind under this name makes the cast null, and the caller gets null
        // instead of a new container.
        TContainerFilePtr container = existing->GetCast<TContainerFile>();
        if (container && loadNow && container->GetStatus() == kNotLoaded)
            container->InternalLoadNow();
        return container;
    }

    TContainerFilePtr container;
    // The extension may stand anywhere in the name, so "cup.p3d?x" still finds its reader; if both
    // extensions occur, .p3d wins.
    if (Contains(name, ".p3d"))
    {
        container = std::make_shared<TP3dFile>(name);
    }
    else if (Contains(name, ".dae"))
    {
        container = std::make_shared<TDaeFile>(name);
    }
    else
    {
        // No reader of this engine claims the name: only the asset manager may know it.
        const TAssetPtr loaded = manager->LoadAsset(name, loadNow, false);
        container = loaded ? loaded->GetCast<TContainerFile>() : nullptr;
        if (!container)
            return nullptr;
    }
    // Added before any reading starts, so that a Get for the same name during the load can find
    // this container and need not create a second one.
    manager->AddAsset(name, container, false);
    if (!loadNow)
        container->QueueToLoad(false);
    else if (container->GetStatus() == kNotLoaded)
        container->InternalLoadNow();
    return container;
}

std::shared_ptr<TCamera> TContainerFile::GetCamera(const str& name)
{
    return SearchListForAsset(GetCameras(), name);
}
std::shared_ptr<TMesh> TContainerFile::GetMesh(const str& name)
{
    return SearchListForAsset(GetMeshes(), name);
}
std::shared_ptr<TModel> TContainerFile::GetModel(const str& name)
{
    return SearchListForAsset(GetModels(), name);
}
std::shared_ptr<TAnimation> TContainerFile::GetAnimation(const str& name)
{
    return SearchListForAsset(GetAnimations(), name);
}

TAssetPtr TContainerFile::GetAsset(const str& name)
{
    // The order decides between equal names: a camera hides a mesh, model or animation called the
    // same.
    auto find = [this](const str& ownName) -> TAssetPtr {
        if (TAssetPtr asset = GetCamera(ownName))
            return asset;
        if (TAssetPtr asset = GetMesh(ownName))
            return asset;
        if (TAssetPtr asset = GetModel(ownName))
            return asset;
        return GetAnimation(ownName);
    };
    if (TAssetPtr asset = find(name))
        return asset;
    str unbracketed;
    return Unbracket(name, unbracketed) ? find(unbracketed) : nullptr;
}

// Only the status kNotLoaded starts a load. In any other status the getters below return their
// list as it stands, which may be empty.
void TContainerFileImpl::LoadIfNotLoaded()
{
    if (GetStatus() == kNotLoaded)
        InternalLoadNow();
}

TContainerFile::TCameraList& TContainerFileImpl::GetCameras()
{
    LoadIfNotLoaded();
    return mCameras;
}

TContainerFile::TMeshList& TContainerFileImpl::GetMeshes()
{
    LoadIfNotLoaded();
    return mMeshes;
}

TContainerFile::TModelList& TContainerFileImpl::GetModels()
{
    LoadIfNotLoaded();
    return mModels;
}

TContainerFile::TAnimationList& TContainerFileImpl::GetAnimations()
{
    LoadIfNotLoaded();
    return mAnimations;
}

str TContainerFileImpl::GetBaseName() const
{
    // "models/cup.p3d?x" is cut to "models/cup.p3d" and then to "models/cup". The 4 below is the
    // length of both extensions, so one of another length would need its own count.
    str base = CutBefore(CutBefore(GetName(), '?'), '<');
    for (const char* extension : {".dae", ".p3d"})
        if (EndsWith(base, extension))
            base = base.substr(0, base.length_u() - 4);
    return base;
}

void TContainerFileImpl::RegisterAssetsWithManager()
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return;
    const str base = GetBaseName();
    // With base "models/cup", a mesh "lid" is added as "models/cup<lid>". The key does not carry
    // the kind, so a mesh and a model of one name ask for the same key. The member lists are read
    // directly because the getters could start a load.
    auto registerAll = [&](const auto& list) {
        list.ForEach([&](const auto& asset) {
            if (asset)
                manager->AddAsset(base + "<" + asset->GetName() + ">", asset, false);
        });
    };
    registerAll(mCameras);
    registerAll(mMeshes);
    registerAll(mModels);
    registerAll(mAnimations);
}

} // namespace VT51
