// Model files: one asset that holds named cameras, meshes (static and skinned), models and
// animations, in the order of the file.
//
// The asset manager hands every ".p3d" and ".dae" name to TContainerFile::Get, which finds or
// makes the file and queues it for the loader. Each contained asset is known to the asset manager as the
// file's base name (no flags, no extension), "<", its own name and ">": the mesh "body" of
// "models/chef.p3d" is "models/chef<body>". The file holds its contents strongly; the asset
// manager only weakly, so contents live while their file (or another holder) does.
//
//   TMeshPtr body = TContainerFile::Get("models/chef.p3d", true)->GetMesh("body");
//   TAssetPtr same = TAssetManager::GetInstance()->LoadAsset("models/chef.p3d<body>");
#pragma once

#include "ox/asset.h"
#include "ox/oxlist.h"
#include "ox/str.h"

#include <memory>

namespace VT51 {

class TCamera;
class TMesh;
class TModel;
class TAnimation;
class TContainerFile;
using TContainerFilePtr = std::shared_ptr<TContainerFile>;

class TContainerFile : public TAsset
{
    OX_CLASS(TContainerFile, TAsset)

    using TCameraList = TOxLinkList<std::shared_ptr<TCamera>>;
    using TMeshList = TOxLinkList<std::shared_ptr<TMesh>>;
    using TModelList = TOxLinkList<std::shared_ptr<TModel>>;
    using TAnimationList = TOxLinkList<std::shared_ptr<TAnimation>>;

    // The model file registered under exactly that name (empty when what is registered there
    // is no model file), else a new one: a name containing ".p3d" makes a P3D file, else one
    // containing ".dae" a COLLADA file; any other name goes to the asset manager's load and
    // counts only when that gives a model file. A new file is registered under the name and loaded at once or queued for the loader. An
    // existing file still waiting for its load is loaded at once when loadNow asks for it.
    static TContainerFilePtr Get(const str& name, bool loadNow);
    // Lets the asset manager load ".p3d" and ".dae" names through Get (and find contained parts
    // in the files it gets). The start-up calls it when it makes the asset manager.
    static void RegisterAssetKinds();

    // The full name the file was made with, flags included.
    virtual const str& GetName() const = 0;
    // The lists; a file that is not loaded yet is read at once first. A file whose read
    // failed is not tried again.
    virtual TCameraList& GetCameras() = 0;
    virtual TMeshList& GetMeshes() = 0;
    virtual TModelList& GetModels() = 0;
    virtual TAnimationList& GetAnimations() = 0;

    // The first contained asset of that kind with that own name; empty when none.
    std::shared_ptr<TCamera> GetCamera(const str& name);
    std::shared_ptr<TMesh> GetMesh(const str& name);
    std::shared_ptr<TModel> GetModel(const str& name);
    std::shared_ptr<TAnimation> GetAnimation(const str& name);
    // The first contained asset of any kind with that own name, cameras first, then meshes,
    // models and animations. The name may also come in the bracketed form "<name>" in which
    // the asset manager hands over the contained part of a requested name.
    TAssetPtr GetAsset(const str& name);
};

// The first element of the list whose own name equals name exactly; empty when none.
template <class T>
std::shared_ptr<T> SearchListForAsset(TOxLinkList<std::shared_ptr<T>>& list, const str& name)
{
    std::shared_ptr<T> found;
    list.ForEach([&](const std::shared_ptr<T>& element) {
        if (!found && element && element->GetName() == name)
            found = element;
    });
    return found;
}

// What every model-file format shares: the four lists and the contained-asset names. Each
// format supplies the reader (Process) that fills the lists.
class TContainerFileImpl : public TContainerFile
{
    OX_CLASS(TContainerFileImpl, TContainerFile)

    void Release() override {}
    void Restore() override {}
    bool Process() override = 0;

    TCameraList& GetCameras() override;
    TMeshList& GetMeshes() override;
    TModelList& GetModels() override;
    TAnimationList& GetAnimations() override;

    // The name without flags, without a contained part and without ".dae", then ".p3d":
    // "models/chef.p3d?flag" gives "models/chef", "a.p3d.dae" gives "a", "a.dae.p3d" "a.dae".
    str GetBaseName() const;
    // Registers every contained asset under its contained-asset name, cameras, meshes, models,
    // then animations; of equally named assets the last one stays registered. For readers
    // whose factories do not register what they make.
    void RegisterAssetsWithManager();

protected:
    // Reads the file when it has not been tried yet.
    void LoadIfNotLoaded();

    TCameraList mCameras;
    TMeshList mMeshes;
    TModelList mModels;
    TAnimationList mAnimations;
};

} // namespace VT51
