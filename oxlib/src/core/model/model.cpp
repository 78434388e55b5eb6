/*
 * Holds models as lists of mesh records with a modelling matrix, draws them and converts them to
 * and from model-file messages. Reading a model looks its meshes up in the asset manager, so they
 * must be registered before the model is created. Accessors and drawing first trigger a pending
 * load, then use the data. A skinned model poses its skeleton and draws each mesh through it;
 * without a skeleton it falls back to the plain drawing path.
 */
#include "ox/model.h"

#include "core/model/p3dconvert.h"
#include "ox/assetmanager.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/skeleton.h"

#include "model/proto/model.pb.h"

namespace VT51 {

namespace {

// Makes the world matrix current for the life of the object, then puts the earlier one back.
class TWorldMatrixScope
{
public:
    // Holds a reference, so the renderer must outlive the scope. The old matrix is fetched before
    // the new one is set; the other order would save the new one.
    TWorldMatrixScope(TRenderer& renderer, const TMat4& world) : mRenderer(renderer)
    {
        mRenderer.GetWorldMatrix(mSaved);
        mRenderer.SetWorldMatrix(world);
    }
    ~TWorldMatrixScope() { mRenderer.SetWorldMatrix(mSaved); }
    // A copy would put the saved matrix back a second time, possibly after other code had set a
    // new one.
    TWorldMatrixScope(const TWorldMatrixScope&) = delete;
    TWorldMatrixScope& operator=(const TWorldMatrixScope&) = delete;

private:
    TRenderer& mRenderer;
    TMat4 mSaved;
};

} // namespace

TModelPtr TModelImpl::Create(const str& /*baseName*/, const VtProtoBuf::Model& /*msg*/)
{
    return nullptr;
}

// Turns the message's mesh entries into records, in message order. Entries whose mesh is not
// registered, or is registered as something other than a mesh, are dropped, so the list can be
// shorter than msg.meshes() and positions need not match. Without an asset manager the list is
// empty.
TModel::TMeshDataList TModelImpl::ReadMeshDataList(const str& baseName, const VtProtoBuf::Model& msg)
{
    TMeshDataList list;
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return list;
    for (const VtProtoBuf::Model_MeshData& entry : msg.meshes())
    {
        const TAssetPtr asset = manager->GetAsset(baseName + "<" + str(entry.meshname().c_str()) + ">");
        const TMeshPtr mesh = asset ? asset->GetCast<TMesh>() : nullptr;
        if (!mesh)
            continue;
        TModelMeshData record(mesh);
        // Tested for presence so that an entry without an effect keeps the record's initial one
        // instead of getting one built from default values.
        if (entry.has_effect())
            record.effect = TEffect::Create(baseName, entry.effect());
        record.flag = entry.meshflag();
        list.PushBack(record);
    }
    return list;
}

TModelImpl::TModelImpl(const str& name, const TMeshDataList& meshData, const TMat4& modelingMatrix)
    : TModel(name), mModelingMatrix(modelingMatrix)
{
    meshData.ForEach([&](const TModelMeshData& record) { mMeshData.PushBack(record); });
}

void TModelImpl::LoadIfNotLoaded()
{
    // Only the not-loaded state starts a load; a model whose load has failed is not tried again
    // here.
    if (GetStatus() == kNotLoaded)
        InternalLoadNow();
}

const TMat4& TModelImpl::GetModelingMatrix()
{
    LoadIfNotLoaded();
    return mModelingMatrix;
}

const TModel::TMeshDataList& TModelImpl::GetMeshDataList()
{
    LoadIfNotLoaded();
    return mMeshData;
}

const TModelMeshData* TModelImpl::GetMeshData(const str& meshName)
{
    LoadIfNotLoaded();
    const TModelMeshData* found = nullptr;
    mMeshData.ForEach([&](const TModelMeshData& record) {
        // The first record with the name wins, since ForEach visits the rest regardless. The
        // answer points into mMeshData, so it must not be kept across changes to that list; null
        // means no match.
        if (!found && record.mesh && record.mesh->GetName() == meshName)
            found = &record;
    });
    return found;
}

// Draws the list passed in, not the model's own mMeshData. The world matrix is used as given:
// mModelingMatrix is not multiplied in here, so a caller who wants it must include it in world.
void TModelImpl::Draw(const TMeshDataList& meshData, const TInstanceList& /*instances*/, const TMat4& world)
{
    LoadIfNotLoaded();
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    TWorldMatrixScope scope(*renderer, world);
    meshData.ForEach([&](const TModelMeshData& record) {
        // The effect is renderer state and has to be set before the mesh issues its draw call.
        renderer->SetEffect(record.effect);
        if (record.mesh)
            record.mesh->Draw();
    });
}

void TModelImpl::CopyToP3dModel(VtProtoBuf::Model& msg)
{
    msg.set_modelname(GetName().get_utf8());
    // GetModelingMatrix also triggers a pending load, so it has to run before mMeshData is read
    // directly below.
    WriteMatToProto(GetModelingMatrix(), *msg.mutable_modelingmatrix());
    mMeshData.ForEach([&](const TModelMeshData& record) {
        VtProtoBuf::Model_MeshData& entry = *msg.add_meshes();
        // A record without a mesh is still written, with an empty name, so that the entries match
        // the records one for one.
        entry.set_meshname(record.mesh ? record.mesh->GetName().get_utf8() : "");
        entry.set_meshflag(record.flag);
        entry.set_bonenodeid(record.boneNodeId.get_utf8());
        if (record.effect)
            record.effect->CopyToP3dEffect(*entry.mutable_effect());
    });
}

TModelPtr TSkinnedModel::Create(const str& baseName, const VtProtoBuf::Model& msg)
{
    if (!msg.has_skeleton())
        return TModelImpl::Create(baseName, msg);
    const std::shared_ptr<TSkeleton> skeleton = TSkeleton::Create(baseName, msg.skeleton());
    TMat4 modeling;
    // Read without a presence test: an absent matrix gives all zeros.
    ReadMatFromProto(msg.modelingmatrix(), modeling);
    const str name(msg.modelname().c_str());
    auto model = std::make_shared<TSkinnedModel>(name, skeleton, ReadMeshDataList(baseName, msg), modeling);
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(baseName + "<" + name + ">", model, false);
    return model;
}

// Makes its own TSkeleton instead of sharing the caller's pointer, since Draw poses the skeleton
// it holds. A null skeleton is accepted and stays null.
TSkinnedModel::TSkinnedModel(const str& name, const std::shared_ptr<TSkeleton>& skeleton, const TMeshDataList& meshData,
                             const TMat4& modelingMatrix)
    : TModelImpl(name, meshData, modelingMatrix), mSkeleton(skeleton ? std::make_shared<TSkeleton>(*skeleton) : nullptr)
{
    // Everything arrived through the constructor, so the status keeps LoadIfNotLoaded from
    // starting a load.
    SetStatus(kLoaded);
}

void TSkinnedModel::Draw(const TMeshDataList& meshData, const TInstanceList& instances, const TMat4& world)
{
    LoadIfNotLoaded();
    if (!mSkeleton)
    {
        TModelImpl::Draw(meshData, instances, world);
        return;
    }
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    // The pose must be set before the bone matrices are updated, and both must precede the drawing
    // below, or the meshes would be drawn with the matrices of an earlier pose.
    mSkeleton->SetToAnimatedState(instances);
    mSkeleton->UpdateBoneMatrices();
    TWorldMatrixScope scope(*renderer, world);
    meshData.ForEach([&](const TModelMeshData& record) {
        renderer->SetEffect(record.effect);
        if (record.mesh)
            mSkeleton->Draw(record.mesh, record.boneNodeId);
    });
}

TMat4 TSkinnedModel::GetBoneMatrix(const str& /*boneName*/, const TInstanceList& /*instances*/)
{
    LoadIfNotLoaded();
    return TMat4::IDENTITY;
}

void TSkinnedModel::CopyToP3dModel(VtProtoBuf::Model& msg)
{
    // mutable_skeleton marks the field present even if nothing is written to it, and Create picks
    // the skinned path by that presence. Calling it without a skeleton would change how the model
    // is read back.
    if (mSkeleton)
        mSkeleton->CopyToP3dSkeleton(*msg.mutable_skeleton());
    TModelImpl::CopyToP3dModel(msg);
}

} // namespace VT51
