#include "core/model/p3dfile.h"

#include "core/model/p3dparse.h"
#include "ox/animation3d.h"
#include "ox/camera.h"
#include "ox/file.h"
#include "ox/model.h"
#include "ox/skinmesh.h"

#include <vector>

namespace VT51 {

namespace {

// The whole file, or false when it cannot be opened or read whole.
bool ReadWholeFile(const str& name, std::vector<uint8_t>& bytes)
{
    TFile file;
    if (!file.Open(name, kFileRead))
        return false;
    bytes.resize(file.Size());
    const bool whole = bytes.empty() || file.Read(bytes.data(), bytes.size()) == bytes.size();
    file.Close();
    return whole;
}

template <class TList, class TPtr>
void Append(TList& list, const TPtr& asset)
{
    if (asset)
        list.PushBack(asset);
}

} // namespace

bool TP3dFile::Process()
{
    if (GetStatus() != kNotLoaded)
        return GetStatus() == kLoaded;
    if (mName.empty())
        return false;

    std::vector<uint8_t> bytes;
    VtProtoBuf::P3dFile file;
    if (!ReadWholeFile(TAsset::BaseName(mName), bytes) || !ParseP3dFile(bytes.data(), bytes.size(), file))
    {
        SetStatus(kFailed);
        return false;
    }
    bytes = {};

    // Models come last: they find their meshes and skins through the asset manager, under the
    // names the mesh and skin factories registered them with.
    for (const auto& msg : file.animations())
        Append(mAnimations, TSkeletalAnimation::Create(GetBaseName(), msg));
    for (const auto& msg : file.cameras())
        Append(mCameras, TCameraImpl::Create(GetBaseName(), msg));
    for (const auto& msg : file.meshes())
        Append(mMeshes, TMeshImpl::Create(GetBaseName(), msg));
    for (const auto& msg : file.skins())
        Append(mMeshes, TSkinMesh::Create(GetBaseName(), msg));
    for (const auto& msg : file.models())
        Append(mModels,
               msg.has_skeleton() ? TSkinnedModel::Create(GetBaseName(), msg) : TModelImpl::Create(GetBaseName(), msg));
    SetStatus(kLoaded);
    return true;
}

} // namespace VT51
