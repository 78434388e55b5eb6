// Models: named groups of meshes, each drawn with its own effect and optionally attached to a
// bone.
//
// TModelImpl draws its mesh records in order under one world matrix; TSkinnedModel adds a
// skeleton of its own (a private copy: posing one model never moves another's bones), posed
// from the animation instances handed to every draw. Model files make them (ox/containerfile.h).
//
//   model->Draw(model->GetMeshDataList(), instances, world);
//
// The renderer's world matrix after a draw is the one before it.
#pragma once

#include "ox/animation3d.h"
#include "ox/asset.h"
#include "ox/matrix.h"
#include "ox/mesh.h"
#include "ox/oxlist.h"
#include "ox/str.h"

#include <memory>
#include <vector>

namespace VtProtoBuf {
class Model;
}

namespace VT51 {

class TEffect;
class TSkeleton;
class TModel;
using TModelPtr = std::shared_ptr<TModel>;
using TInstanceList = std::vector<T3dAnimationInstancePtr>;

class TModel : public TAsset
{
    OX_CLASS(TModel, TAsset)

    // One mesh of a model.
    struct TModelMeshData
    {
        TModelMeshData() = default;
        explicit TModelMeshData(const TMeshPtr& drawn) : mesh(drawn) {}

        TMeshPtr mesh;
        str boneNodeId;                  // the bone the mesh hangs from; empty for none
        std::shared_ptr<TEffect> effect; // drawn with; empty sets no effect
        bool flag = true;                // carried to and from model files; drawing ignores it
    };
    using TMeshDataList = TOxLinkList<TModelMeshData>;

    explicit TModel(const str& name) : mName(name) {}

    void Release() override {}
    void Restore() override {}

    // No model stands in for another.
    virtual TModelPtr GetProxy() const { return nullptr; }
    // Stored and reported; drawing does not use it.
    virtual const TMat4& GetModelingMatrix() = 0;
    // Draws the records (as a rule the model's own list) under the world matrix (row-vector
    // form), posed by the instances where the model has a skeleton.
    virtual void Draw(const TMeshDataList& meshData, const TInstanceList& instances, const TMat4& world) = 0;
    virtual TMat4 GetBoneMatrix(const str& /*boneName*/, const TInstanceList& /*instances*/) { return TMat4(); }
    virtual const TMeshDataList& GetMeshDataList() = 0;
    // The first record whose mesh bears that name; null when none.
    virtual const TModelMeshData* GetMeshData(const str& meshName) = 0;
    virtual void CopyToP3dModel(VtProtoBuf::Model& msg) = 0;

    const str& GetName() const { return mName; }

private:
    str mName;
};

using TModelMeshData = TModel::TModelMeshData;

class TModelImpl : public TModel
{
    OX_CLASS(TModelImpl, TModel)

    // Models without a skeleton are not built from model files: always empty.
    static TModelPtr Create(const str& baseName, const VtProtoBuf::Model& msg);
    // The records of a model-file model: each names a mesh the asset manager knows under
    // "<baseName><<meshname>>" (entries naming none are dropped) with the effect of its record.
    static TMeshDataList ReadMeshDataList(const str& baseName, const VtProtoBuf::Model& msg);

    // Copies the records. The load status stays as the base set it.
    TModelImpl(const str& name, const TMeshDataList& meshData, const TMat4& modelingMatrix);

    bool Process() override { return GetStatus() == kLoaded; }
    const TMat4& GetModelingMatrix() override;
    void Draw(const TMeshDataList& meshData, const TInstanceList& instances, const TMat4& world) override;
    const TMeshDataList& GetMeshDataList() override;
    const TModelMeshData* GetMeshData(const str& meshName) override;
    void CopyToP3dModel(VtProtoBuf::Model& msg) override;

protected:
    void LoadIfNotLoaded();

private:
    TMeshDataList mMeshData;
    TMat4 mModelingMatrix;
};

class TSkinnedModel : public TModelImpl
{
    OX_CLASS(TSkinnedModel, TModelImpl)

    // The model of a model-file record with a skeleton, registered with the asset manager as
    // "<baseName><<modelname>>"; a record without one gives no model (TModelImpl::Create).
    static TModelPtr Create(const str& baseName, const VtProtoBuf::Model& msg);

    // Copies the skeleton (when given) and the records; loaded from construction on.
    TSkinnedModel(const str& name, const std::shared_ptr<TSkeleton>& skeleton, const TMeshDataList& meshData,
                  const TMat4& modelingMatrix);

    // With a skeleton: poses it from the instances (an empty list gives the bind pose), then
    // draws every record through it; without one, as TModelImpl.
    void Draw(const TMeshDataList& meshData, const TInstanceList& instances, const TMat4& world) override;
    TMat4 GetBoneMatrix(const str& boneName, const TInstanceList& instances) override;
    void CopyToP3dModel(VtProtoBuf::Model& msg) override;

    const std::shared_ptr<TSkeleton>& GetSkeleton() const { return mSkeleton; }

private:
    std::shared_ptr<TSkeleton> mSkeleton;
};

} // namespace VT51
